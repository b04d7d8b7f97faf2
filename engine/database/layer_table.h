#pragma once
// The drawing's layers; its current record is the layer new entities go on. The table also keeps
// what the layer manager shows and the drawing file stores beside the layers: the tree of layer
// filters and the saved layer states.
#include "database/layer_filter.h"
#include "database/symbol_table.h"

#include <cstdint>
#include <string_view>

namespace kx {

class KxDbLayer;
class KxDbLinetype;
class KxLayStates;

class KxDbLayerTable : public KxDbSymbolTable {
public:
    static constexpr int kLastGeneratedName = 299;

    // The filter tree holds "All" (current) and, below it, "All Used Layers".
    explicit KxDbLayerTable(KxDbDrawing* drawing);

    KxDbLayer* FirstLayer() const;

    // A new layer; a null linetype becomes the drawing's "Continuous". An empty name takes the first
    // free "Layer1" to "Layer299". Null for a taken name or when no name is free.
    KxDbLayer* Add(std::u16string_view name, uint32_t color, KxDbLinetype* linetype, int32_t lineweight, bool locked,
                   bool on);
    // The standard layer "0".
    KxDbLayer* AddLayerZero();
    // The layer of this table with the other layer's name, made as a copy of it when missing.
    KxDbLayer* CopyIn(const KxDbLayer& other);
    KxDbLayer* FindStandard() const;
    // Removes the layer and rebuilds the sorted index.
    bool Remove(KxDbLayer* layer);

    // ---- Filters. ----
    KxLayFilter& RootFilter() { return rootFilter_; }
    // The root when it is current, else the first current filter below it.
    KxLayFilter& CurrentFilter();
    // Lists show the layers that do not pass the current filter.
    bool invertFilter = false;
    // Saved with the drawing; with it the entities' layer rows offer only the filtered layers.
    bool applyToLayersToolbar = false;
    // Whether a filter shows the layer, the inversion applied.
    bool Shows(const KxLayFilter& filter, const KxDbLayer& layer) const;
    // The layers the current filter shows, in list order.
    KxDbLayer* FirstInFilter();
    KxDbLayer* NextInFilter(const KxDbLayer* layer);
    // Turns on or off every layer the filter shows. The current layer goes off only when the callback
    // (asked whether to keep it on) answers false, or when there is no callback.
    void SetFilterLayersOn(bool (*keepCurrentOn)(), const KxLayFilter& filter, bool on);
    void SetFilterLayersLocked(const KxLayFilter& filter, bool locked);

    // ---- Saved states. ----
    KxLayStates* FirstLayerState() const;
    // A state of every layer under that name, numbered one above the greatest state number; an empty
    // name appends an empty state (number 0) for a reader to fill.
    KxLayStates* AddLayerState(std::u16string_view name);
    KxLayStates* FindLayerState(uint64_t stateId) const;
    // Deletes the state; false when it is not one of this table's.
    bool DeleteLayerState(KxLayStates* state);
    // Orders the states by name, code unit by code unit.
    void SortLayerStates();
    // After a load: a state numbered like an earlier one goes, and so do the entries of layers that are
    // no longer in the table.
    void PruneLayerStates();

    // Drops every filter below the root and every saved state (with the layers, when the drawing is
    // cleared).
    void ClearFiltersAndStates();

    // The drawing file's sections after the layers: the filter tree with the name of the current
    // filter and the two switches, then the saved states. Filters of any depth are read back.
    bool WriteFilters(CVyStream& stream);
    bool ReadFilters(CVyStream& stream);
    bool WriteLayerStates(CVyStream& stream) const;
    bool ReadLayerStates(CVyStream& stream);

private:
    KxLayFilter rootFilter_;
    CVyList states_; // of KxLayStates
};

} // namespace kx
