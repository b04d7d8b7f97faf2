// The layer's property table through the engine's value cells: its colours, linetype, lineweight
// and switches.
#include "database/layer.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "foundation/property_ids.h"

namespace kx {

std::span<const KxPropSpec<KxDbLayer>> KxDbLayer::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<KxDbLayer> kProps[] = {
        {{kxPropLayerColor, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbLayer& o, Cells&) { return (ColorToTextCell(o.color_), true); },
         [](KxDbLayer& o, const Cells&, Cell) { return o.SetColorFromText(TextCell()); }},
        {{kxPropLayerBorderColor, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbLayer& o, Cells&) { return (ColorToTextCell(o.borderColor_), true); },
         [](KxDbLayer& o, const Cells&, Cell) { return o.SetBorderColorFromText(TextCell()); }},
        {{kxPropLayerColorIndex, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbLayer& o, Cells&) { return (ColorToIndexCells(o.color_), true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetColorFromInt(cells.intValue, true), true); }},
        {{kxPropLayerColorRgb, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbLayer& o, Cells&) { return (ColorToRgbCells(o.color_), true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetColorFromInt(cells.intValue, false), true); }},
        {{kxPropLayerBorderColorIndex, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbLayer& o, Cells&) { return (ColorToIndexCells(o.borderColor_), true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetBorderColorFromInt(cells.intValue, true), true); }},
        {{kxPropLayerBorderColorRgb, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbLayer& o, Cells&) { return (ColorToRgbCells(o.borderColor_), true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetBorderColorFromInt(cells.intValue, false), true); }},
        {{kxPropLayerLinetype, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbLayer& o, Cells&) { return (RecordToCells(o.linetype_), true); },
         [](KxDbLayer& o, const Cells& cells, Cell cell) {
             if (cell == Cell::Text)
                 return o.SetLinetypeByName(TextCell());
             auto* linetype = static_cast<KxDbLinetype*>(RecordOfKind(cells.handle, KxObjectType::Linetype));
             if (linetype)
                 o.SetLinetype(linetype);
             return linetype != nullptr;
         }},
        {{kxPropLayerLineweight, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbLayer& o, Cells& cells) { return (cells.intValue = o.lineweight_, true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetLineweight(cells.intValue), true); }},
        {{kxPropLayerLocked, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLayer& o, Cells& cells) { return (cells.boolValue = !o.IsUnlocked(), true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetFlagBit1(cells.boolValue), true); }},
        {{kxPropLayerNotPrintable, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLayer& o, Cells& cells) { return (cells.boolValue = !o.IsPrintable(), true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetPrintable(!cells.boolValue), true); }},
        {{kxPropLayerOn, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLayer& o, Cells& cells) { return (cells.boolValue = o.IsOn(), true); },
         [](KxDbLayer& o, const Cells& cells, Cell) { return (o.SetOn(cells.boolValue), true); }},
        {{kxPropLayerStandard, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLayer& o, Cells& cells) { return (cells.boolValue = o.IsStandard(), true); }},
        {{kxPropLayerHiddenFromList, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLayer& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kLayerHiddenFromList) != 0, true);
         },
         [](KxDbLayer& o, const Cells& cells, Cell) {
             return (o.SetFlagBits(kLayerHiddenFromList, cells.boolValue), true);
         }},
    };
    return kProps;
}

bool KxDbLayer::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbLayer::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
