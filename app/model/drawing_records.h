#pragma once
// Record operations the program's forms and commands share: finding or adding layers and text
// styles by name, copying them between drawings, the layer values of the layer manager, and
// counting and listing a drawing's records.
#include "app/model/entity.h"
#include "app/model/table_cursor.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A drawing that was never saved has no name yet: the engine calls a new drawing "Nouveau", or
// leaves its name empty (or blank, as the program stores an empty name).
bool HasNoName(const std::u16string& name);
// What the program calls such a drawing.
inline constexpr char16_t kUnnamedDrawing[] = u"Sans Nom";

// The record of that kind and name (the engine ignores case), null when missing.
KxHandle FindNamedObject(KxHandle drawing, const std::u16string& name, int kind);
// The named layer, added when missing (null linetype and lineweight 0 leave the engine's defaults);
// its colour value is remembered, then the layer becomes current. The layer panel follows the
// engine's change event of the layer added, which comes while the former layer is still current.
// The cursor is left on it.
KxHandle SelectOrCreateLayer(cTable& cursor, KxHandle drawing, const std::u16string& name,
                             const std::u16string& colourText, KxHandle linetype, int lineweight);
// A layer of the source's name, colour, linetype and lineweight added to the target (no lookup
// first), with the source's colour as its border colour, its printable flag and its comment.
KxHandle CopyLayerTo(cTable& cursor, KxHandle targetDrawing, KxHandle sourceLayer);
// The named style, added when missing; it becomes current.
KxHandle SelectOrCreateTextStyle(cTable& cursor, KxHandle drawing, const std::u16string& name,
                                 const std::u16string& fontFile);
// The target's style of the source's name; created with the source's font and settings (and made
// current) when the target has none.
KxHandle CopyTextStyleTo(const cTable& sourceStyle, KxHandle targetDrawing);

int GetLayerSource(const cTable& layer);
void SetLayerSource(cTable& layer, int kind);
// The layer's attribute-table description (coordinate-system name and column definitions) in place
// of an earlier one, the layer's other pairs kept: one "SIG" pair holding the "SYS" and "COL" pairs,
// so that "COL" also reads as a pair of the layer's own list.
void WriteLayerTableDescription(cTable& layer, const std::u16string& systemName, const std::u16string& definitions);
// The column definitions of such a description's "COL" text, each that a "|" ends (what follows the
// last "|" is none), read in place: views into the text, which must outlive them.
std::vector<std::u16string_view> LayerColumnDefinitions(std::u16string_view columns);
// The coordinate-system name of the layer's table description; empty when none.
std::u16string LayerSystemName(const cTable& layer);
// The block's entities on the cursor's layer (or on no layer).
int CountLayerEntities(const cTable& layer, KxHandle block);

// The drawing's layers, in the engine's order.
std::vector<KxHandle> DrawingLayers(KxHandle drawing);
// The block's live entities on each layer of the drawing, counted by the engine in one walk, those on
// no layer under null: what CountLayerEntities answers for every layer at once.
class LayerEntityCounts {
public:
    LayerEntityCounts(KxHandle drawing, KxHandle block);
    // The same for these layers only.
    LayerEntityCounts(KxHandle block, std::vector<KxHandle> layers);
    // The entities on the layer or on no layer.
    int Of(KxHandle layer) const;

private:
    std::unordered_map<KxHandle, int> counts_;
};
// Names of the blocks that carry attribute definitions, neither model nor paper space, each once.
void ListAttributeBlocks(KxHandle drawing, TaggedLines& list);
// Tags of the block's attribute definitions.
void ListBlockAttDefs(KxHandle block, TaggedLines& list);

// The attribute-table window links that layers keep are valid for one run only: every layer's goes
// to 0 (a drawing read from a file brings the values of an earlier run).
void ClearLayerTables(KxHandle drawing);
