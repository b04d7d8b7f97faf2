#pragma once
// Layer filters: a tree, rooted in the layer table, of the selections of layers that the layer
// manager lists. The root "All" shows every layer, its child "All Used Layers" the layers something
// refers to; group filters list their layers by identifier.
#include "foundation/vy_list.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx {

class CVyStream;
class KxDbLayer;

enum class KxLayFilterType : int32_t { All = 0, AllUsed = 1, Properties = 2, Group = 3 };

class KxLayFilter : public CVyObject {
public:
    static constexpr size_t kMaxNameLength = 63;
    static constexpr int kMaxLayers = 1000;
    // MakeUniqueName tries base + 1 up to base + this.
    static constexpr int kLastUniqueNumber = 98;

    KxLayFilter(KxLayFilterType type, std::u16string_view name);

    const std::u16string& Name() const { return name_; }
    void SetName(std::u16string_view name) { name_ = name.substr(0, kMaxNameLength); }
    KxLayFilterType Type() const { return type_; }
    bool IsCurrent() const { return current_; }
    std::span<const uint64_t> LayerIds() const
    {
        return layerIds_ ? std::span<const uint64_t>(*layerIds_) : std::span<const uint64_t>();
    }

    // Set by the layer manager to the filter's tree item while it lists it; not saved.
    uint32_t itemHandle = 0;

    KxLayFilter* FirstChild() const { return static_cast<KxLayFilter*>(children_.Head()); }
    KxLayFilter* NextSibling() const { return static_cast<KxLayFilter*>(Next()); }
    // Appends a child; a group filter starts with an empty list of layers.
    KxLayFilter* AddChild(KxLayFilterType type, std::u16string_view name);
    // Deletes every filter below this one.
    void ClearChildren() { children_.Clear(); }

    // On the root: the first of base + "1" to base + "98" that no filter of the tree has (any case).
    bool MakeUniqueName(std::u16string_view base, std::u16string& name) const;

    // Group filters: false when the list is full or holds the identifier already; true without
    // adding anything for a filter without a list.
    bool AddLayer(uint64_t layerId);
    bool RemoveLayer(uint64_t layerId);

    // A properties filter becomes a group filter with no layers.
    void ConvertToGroup();

    // Whether this filter shows the layer (a properties filter shows none).
    bool Passes(const KxDbLayer& layer) const;

    // In this subtree, the given filter (or the one with the item handle) becomes current and every
    // other one not current.
    void SetCurrent(const KxLayFilter* filter);
    void SetCurrentById(uint32_t handle);
    // This filter when current, else the first current one below it, depth first.
    KxLayFilter* FindCurrent();
    // This filter or the first below it, depth first, with that name (any case).
    KxLayFilter* FindByName(std::u16string_view name);
    int CountDescendants() const;
    // (filter, depth) for this filter and, one level deeper each, the filters below it, depth first.
    void Flatten(std::vector<std::pair<KxLayFilter*, int>>& output, int depth);

    // On the root: deletes the filter from the tree (never "All" or "All Used Layers"). When it was
    // current, the first remaining child of its parent, else the parent, becomes current.
    bool RemoveFilter(KxLayFilter* filter);

    bool Write(CVyStream& stream) const;
    bool Read(CVyStream& stream);

private:
    std::u16string name_;
    KxLayFilterType type_;
    bool current_ = false;
    CVyList children_;
    std::optional<std::vector<uint64_t>> layerIds_; // group filters
};

} // namespace kx
