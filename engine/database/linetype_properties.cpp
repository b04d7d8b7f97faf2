// The linetype's property table through the engine's value cells, with the one element cursor through
// which a host reads a linetype's elements one by one.
#include "database/drawing.h"
#include "database/linetype.h"
#include "database/prop_table.h"
#include "database/text_style_table.h"
#include "foundation/engine_context.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"

namespace kx {

namespace linetype_properties_detail {

// A copy of the element last selected, and the text style its text names in its drawing; the copy
// outlives the linetype it came from.
struct ElementCursor {
    KxLinetypeElement element;
    CVyObject* textStyle = nullptr;
};

ElementCursor& Cursor()
{
    return EngineArea<ElementCursor>();
}

} // namespace linetype_properties_detail

std::span<const KxPropSpec<KxDbLinetype>> KxDbLinetype::PropTable()
{
    using namespace linetype_properties_detail;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // The element rows read the element last selected.
    static constexpr KxPropSpec<KxDbLinetype> kProps[] = {
        {{kxPropLinetypeDefinition, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbLinetype& o, Cells&) { return (SetTextCell(o.format_), true); },
         [](KxDbLinetype& o, const Cells&, Cell) { return o.ParseDefinition(TextCell()); }},
        {{kxPropLinetypeScale, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.floatValue = o.scale_, true); },
         [](KxDbLinetype& o, const Cells& cells, Cell) { return o.SetScale(cells.floatValue); }},
        {{kxPropLinetypeIsContinuous, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) {
             return (cells.boolValue = o.StandardKind() == KxLinetypeKind::Continuous, true);
         }},
        {{kxPropLinetypeIsByLayer, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) {
             return (cells.boolValue = o.StandardKind() == KxLinetypeKind::ByLayer, true);
         }},
        {{kxPropLinetypeIsByBlock, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) {
             return (cells.boolValue = o.StandardKind() == KxLinetypeKind::ByBlock, true);
         }},
        {{kxPropLinetypeIsStandard, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.boolValue = o.IsStandard(), true); }},
        {{kxPropLinetypeLength, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.floatValue = o.totalLength_ * o.scale_, true); }},
        {{kxPropLinetypeElementCount, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.intValue = o.elements_.count, true); }},
        {{kxPropLinetypeSelectElement, 0, 0, nullptr},
         KxPropValue::Int,
         nullptr,
         [](KxDbLinetype& o, const Cells& cells, Cell) {
             const int index = cells.intValue;
             if (index < 0 || index >= o.elements_.count)
                 return false;
             ElementCursor& cursor = Cursor();
             cursor.element = o.elements_.slots[size_t(index)];
             cursor.textStyle = nullptr;
             if (cursor.element.content == KxLinetypeContent::Text && o.Drawing())
                 cursor.textStyle = o.Drawing()->TextStyles().FindByName(cursor.element.source);
             return true;
         }},
        {{kxPropLinetypeElementLength, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.length, true); }},
        {{kxPropLinetypeElementHasContent, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLinetype&, Cells& cells) { return (cells.boolValue = Cursor().element.HasContent(), true); }},
        {{kxPropLinetypeElementIsText, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLinetype&, Cells& cells) {
             return (cells.boolValue = Cursor().element.content == KxLinetypeContent::Text, true);
         }},
        {{kxPropLinetypeElementText, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbLinetype&, Cells&) { return (SetTextCell(Cursor().element.text), true); }},
        {{kxPropLinetypeElementTextStyle, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbLinetype&, Cells&) { return (SetObjectHandleCell(Cursor().textStyle), true); }},
        {{kxPropLinetypeElementSource, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbLinetype&, Cells&) { return (SetTextCell(Cursor().element.source), true); }},
        {{kxPropLinetypeElementScale, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.scale, true); }},
        {{kxPropLinetypeElementRotation, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.rotation, true); }},
        {{kxPropLinetypeElementAbsolute, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbLinetype&, Cells& cells) { return (cells.boolValue = Cursor().element.absoluteRotation, true); }},
        {{kxPropLinetypeElementX, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.xOffset, true); }},
        {{kxPropLinetypeElementY, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.yOffset, true); }},
    };
    return kProps;
}

bool KxDbLinetype::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbLinetype::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
