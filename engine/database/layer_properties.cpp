// The layer's property table through the engine's value cells: its colours, linetype, lineweight
// and switches.
#include "database/layer.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "foundation/property_ids.h"

namespace kx {

// Pairs each property identifier with a reader and, where the layer can be changed through it, a
// writer; the standard-layer row has a reader alone. One field can back several rows: color_ is
// offered as text, as a palette index and as an RGB number.
std::span<const KxPropSpec<KxDbLayer>> KxDbLayer::PropTable()
{
    using enum KxPropValue;
    using enum KxColorNumber;
    using L = KxDbLayer;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // Static storage keeps the rows alive after the return, as the span handed out only points at
    // them.
    static constexpr KxPropSpec<KxDbLayer> kProps[] = {
        ColorTextRow<L, &L::color_, &L::SetColorFromText>(kxPropLayerColor),
        ColorTextRow<L, &L::borderColor_, &L::SetBorderColorFromText>(kxPropLayerBorderColor),
        ColorNumberRow<L, &L::color_, &L::SetColorFromInt, PaletteIndex>(kxPropLayerColorIndex),
        ColorNumberRow<L, &L::color_, &L::SetColorFromInt, Rgb>(kxPropLayerColorRgb),
        ColorNumberRow<L, &L::borderColor_, &L::SetBorderColorFromInt, PaletteIndex>(kxPropLayerBorderColorIndex),
        ColorNumberRow<L, &L::borderColor_, &L::SetBorderColorFromInt, Rgb>(kxPropLayerBorderColorRgb),
        {{kxPropLayerLinetype, 0, 0, nullptr},
         Handle,
         [](const L& o, Cells&) { return (RecordToCells(o.linetype_), true); },
         [](L& o, const Cells& cells, Cell cell) {
             // A text cell carries a linetype name, so SetLinetypeByName decides the result; any
             // other cell is taken as a record handle.
             if (cell == Cell::Text)
                 return o.SetLinetypeByName(TextCell());
             // The cast relies on RecordOfKind having been asked for linetype records only.
             auto* linetype = static_cast<KxDbLinetype*>(RecordOfKind(cells.handle, KxObjectType::Linetype));
             // A handle that yields no linetype leaves the layer's present one in place and
             // reports false, so this row cannot clear a linetype.
             if (linetype)
                 o.SetLinetype(linetype);
             return linetype != nullptr;
         }},
        ValueRow<L, &L::lineweight_, &L::SetLineweight>(kxPropLayerLineweight),
        ValueRow<L, [](const L& o) { return !o.IsUnlocked(); }, &L::SetFlagBit1>(kxPropLayerLocked),
        ValueRow<L, [](const L& o) { return !o.IsPrintable(); },
                 [](L& o, bool notPrintable) { o.SetPrintable(!notPrintable); }>(kxPropLayerNotPrintable),
        ValueRow<L, &L::IsOn, &L::SetOn>(kxPropLayerOn),
        ValueRow<L, &L::IsStandard>(kxPropLayerStandard),
        ValueRow<L, FlagIsOn<kLayerHiddenFromList>{},
                 [](L& o, bool hidden) { o.SetFlagBits(kLayerHiddenFromList, hidden); }>(kxPropLayerHiddenFromList),
    };
    return kProps;
}

bool KxDbLayer::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

// Writes through the same rows that GetKindProp reads, so a new row in PropTable serves both
// directions.
bool KxDbLayer::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
