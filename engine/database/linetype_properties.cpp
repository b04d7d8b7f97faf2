// The linetype's property table through the engine's value cells, with the one element cursor through
// which a host reads a linetype's elements one by one.
#include "database/drawing.h"
#include "database/linetype.h"
#include "database/prop_table.h"
#include "database/text_style_table.h"
#include "foundation/engine_context.h"
#include "foundation/property_cells.h"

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
        {{kPropLinetypeDefinition, 0, 0, nullptr},
         "kxPropLinetypeDefinition",
         KxPropValue::Text,
         [](const KxDbLinetype& o, Cells&) { return (SetTextCell(o.format_), true); },
         [](KxDbLinetype& o, const Cells&, Cell) { return o.ParseDefinition(TextCell()); }},
        {{kPropLinetypeScale, 0, 0, nullptr},
         "kxPropLinetypeScale",
         KxPropValue::Float,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.floatValue = o.scale_, true); },
         [](KxDbLinetype& o, const Cells& cells, Cell) { return o.SetScale(cells.floatValue); }},
        {{kPropLinetypeIsContinuous, 0, 0, nullptr},
         "kxPropLinetypeIsContinuous",
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) {
             return (cells.boolValue = o.StandardKind() == KxLinetypeKind::Continuous, true);
         }},
        {{kPropLinetypeIsByLayer, 0, 0, nullptr},
         "kxPropLinetypeIsByLayer",
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) {
             return (cells.boolValue = o.StandardKind() == KxLinetypeKind::ByLayer, true);
         }},
        {{kPropLinetypeIsByBlock, 0, 0, nullptr},
         "kxPropLinetypeIsByBlock",
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) {
             return (cells.boolValue = o.StandardKind() == KxLinetypeKind::ByBlock, true);
         }},
        {{kPropLinetypeIsStandard, 0, 0, nullptr},
         "kxPropLinetypeIsStandard",
         KxPropValue::Bool,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.boolValue = o.IsStandard(), true); }},
        {{kPropLinetypeLength, 0, 0, nullptr},
         "kxPropLinetypeLength",
         KxPropValue::Float,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.floatValue = o.totalLength_ * o.scale_, true); }},
        {{kPropLinetypeElementCount, 0, 0, nullptr},
         "kxPropLinetypeElementCount",
         KxPropValue::Int,
         [](const KxDbLinetype& o, Cells& cells) { return (cells.intValue = o.elements_.count, true); }},
        {{kPropLinetypeSelectElement, 0, 0, nullptr},
         "kxPropLinetypeSelectElement",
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
        {{kPropLinetypeElementLength, 0, 0, nullptr},
         "kxPropLinetypeElementLength",
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.length, true); }},
        {{kPropLinetypeElementHasContent, 0, 0, nullptr},
         "kxPropLinetypeElementHasContent",
         KxPropValue::Bool,
         [](const KxDbLinetype&, Cells& cells) { return (cells.boolValue = Cursor().element.HasContent(), true); }},
        {{kPropLinetypeElementIsText, 0, 0, nullptr},
         "kxPropLinetypeElementIsText",
         KxPropValue::Bool,
         [](const KxDbLinetype&, Cells& cells) {
             return (cells.boolValue = Cursor().element.content == KxLinetypeContent::Text, true);
         }},
        {{kPropLinetypeElementText, 0, 0, nullptr},
         "kxPropLinetypeElementText",
         KxPropValue::Text,
         [](const KxDbLinetype&, Cells&) { return (SetTextCell(Cursor().element.text), true); }},
        {{kPropLinetypeElementTextStyle, 0, 0, nullptr},
         "kxPropLinetypeElementTextStyle",
         KxPropValue::Handle,
         [](const KxDbLinetype&, Cells&) { return (SetObjectHandleCell(Cursor().textStyle), true); }},
        {{kPropLinetypeElementSource, 0, 0, nullptr},
         "kxPropLinetypeElementSource",
         KxPropValue::Text,
         [](const KxDbLinetype&, Cells&) { return (SetTextCell(Cursor().element.source), true); }},
        {{kPropLinetypeElementScale, 0, 0, nullptr},
         "kxPropLinetypeElementScale",
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.scale, true); }},
        {{kPropLinetypeElementRotation, 0, 0, nullptr},
         "kxPropLinetypeElementRotation",
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.rotation, true); }},
        {{kPropLinetypeElementAbsolute, 0, 0, nullptr},
         "kxPropLinetypeElementAbsolute",
         KxPropValue::Bool,
         [](const KxDbLinetype&, Cells& cells) { return (cells.boolValue = Cursor().element.absoluteRotation, true); }},
        {{kPropLinetypeElementX, 0, 0, nullptr},
         "kxPropLinetypeElementX",
         KxPropValue::Float,
         [](const KxDbLinetype&, Cells& cells) { return (cells.floatValue = Cursor().element.xOffset, true); }},
        {{kPropLinetypeElementY, 0, 0, nullptr},
         "kxPropLinetypeElementY",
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
