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
    // Until a first successful selection this holds a default element and a null style, and the
    // element rows report those.
    KxLinetypeElement element;
    CVyObject* textStyle = nullptr;
};

// The cursor is not tied to a linetype: after an element of one linetype is selected, the element
// rows of any other linetype report that same element.
ElementCursor& Cursor()
{
    return EngineArea<ElementCursor>();
}

} // namespace linetype_properties_detail

// Each row ties a property identifier to the way it is read or written. The definition and scale
// are read straight from their fields but written through ParseDefinition and SetScale. The length
// is worked out at each read, so a pattern of 1.5 at scale 2 reports 3. The select row has no
// reader, and its writer changes the shared cursor, not the linetype.
std::span<const KxPropSpec<KxDbLinetype>> KxDbLinetype::PropTable()
{
    using namespace linetype_properties_detail;
    using enum KxPropValue;
    using L = KxDbLinetype;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // The element rows read the element last selected.
    static constexpr KxPropSpec<KxDbLinetype> kProps[] = {
        ValueRow<L, &L::format_, &L::ParseDefinition>(kxPropLinetypeDefinition),
        ValueRow<L, &L::scale_, &L::SetScale>(kxPropLinetypeScale),
        ValueRow<L, [](const L& o) { return o.StandardKind() == KxLinetypeKind::Continuous; }>(
            kxPropLinetypeIsContinuous),
        ValueRow<L, [](const L& o) { return o.StandardKind() == KxLinetypeKind::ByLayer; }>(kxPropLinetypeIsByLayer),
        ValueRow<L, [](const L& o) { return o.StandardKind() == KxLinetypeKind::ByBlock; }>(kxPropLinetypeIsByBlock),
        ValueRow<L, &L::IsStandard>(kxPropLinetypeIsStandard),
        ValueRow<L, [](const L& o) { return o.totalLength_ * o.scale_; }>(kxPropLinetypeLength),
        ValueRow<L, [](const L& o) { return o.elements_.count; }>(kxPropLinetypeElementCount),
        {{kxPropLinetypeSelectElement, 0, 0, nullptr},
         Int,
         nullptr,
         [](L& o, const Cells& cells, Cell) {
             // Indexes count from 0, so with 3 elements 0 to 2 are accepted. A refused index
             // returns before the cursor is touched, and the earlier selection stays readable.
             const int index = cells.intValue;
             if (index < 0 || index >= o.elements_.count)
                 return false;
             ElementCursor& cursor = Cursor();
             cursor.element = o.elements_.slots[size_t(index)];
             // Cleared first, so that a simple or shape element, or a linetype outside a drawing,
             // does not keep the style of the earlier selection.
             cursor.textStyle = nullptr;
             // The source names a text style only for a text element; for a shape it is the font
             // file name, which must not be looked up here.
             if (cursor.element.content == KxLinetypeContent::Text && o.Drawing())
                 cursor.textStyle = o.Drawing()->TextStyles().FindByName(cursor.element.source);
             return true;
         }},
        ValueRow<L, [](const L&) { return Cursor().element.length; }>(kxPropLinetypeElementLength),
        ValueRow<L, [](const L&) { return Cursor().element.HasContent(); }>(kxPropLinetypeElementHasContent),
        ValueRow<L, [](const L&) { return Cursor().element.content == KxLinetypeContent::Text; }>(
            kxPropLinetypeElementIsText),
        ValueRow<L, [](const L&) { return Cursor().element.text; }>(kxPropLinetypeElementText),
        ObjectHandleRow<L, [](const L&) { return Cursor().textStyle; }>(kxPropLinetypeElementTextStyle),
        ValueRow<L, [](const L&) { return Cursor().element.source; }>(kxPropLinetypeElementSource),
        ValueRow<L, [](const L&) { return Cursor().element.scale; }>(kxPropLinetypeElementScale),
        ValueRow<L, [](const L&) { return Cursor().element.rotation; }>(kxPropLinetypeElementRotation),
        ValueRow<L, [](const L&) { return Cursor().element.absoluteRotation; }>(kxPropLinetypeElementAbsolute),
        ValueRow<L, [](const L&) { return Cursor().element.xOffset; }>(kxPropLinetypeElementX),
        ValueRow<L, [](const L&) { return Cursor().element.yOffset; }>(kxPropLinetypeElementY),
    };
    // The span stays valid after the return because the array is static.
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
