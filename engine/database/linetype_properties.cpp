// The linetype's properties through the engine's value cells, with the one element cursor through
// which a host reads a linetype's elements one by one.
#include "database/drawing.h"
#include "database/linetype.h"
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

bool KxDbLinetype::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    const KxLinetypeElement& element = linetype_properties_detail::Cursor().element;
    auto answer = [&](bool value) {
        cells.boolValue = value;
        return true;
    };
    switch (propertyId) {
    case kPropLinetypeDefinition:
        SetTextCell(format_);
        return true;
    case kPropLinetypeScale:
        cells.floatValue = scale_;
        return true;
    case kPropLinetypeIsContinuous:
        return answer(StandardKind() == KxLinetypeKind::Continuous);
    case kPropLinetypeIsByLayer:
        return answer(StandardKind() == KxLinetypeKind::ByLayer);
    case kPropLinetypeIsByBlock:
        return answer(StandardKind() == KxLinetypeKind::ByBlock);
    case kPropLinetypeIsStandard:
        return answer(IsStandard());
    case kPropLinetypeLength:
        cells.floatValue = totalLength_ * scale_;
        return true;
    case kPropLinetypeElementCount:
        cells.intValue = elements_.count;
        return true;
    case kPropLinetypeElementLength:
        cells.floatValue = element.length;
        return true;
    case kPropLinetypeElementHasContent:
        return answer(element.HasContent());
    case kPropLinetypeElementIsText:
        return answer(element.content == KxLinetypeContent::Text);
    case kPropLinetypeElementText:
        SetTextCell(element.text);
        return true;
    case kPropLinetypeElementTextStyle:
        SetObjectHandleCell(linetype_properties_detail::Cursor().textStyle);
        return true;
    case kPropLinetypeElementSource:
        SetTextCell(element.source);
        return true;
    case kPropLinetypeElementScale:
        cells.floatValue = element.scale;
        return true;
    case kPropLinetypeElementRotation:
        cells.floatValue = element.rotation;
        return true;
    case kPropLinetypeElementAbsolute:
        return answer(element.absoluteRotation);
    case kPropLinetypeElementX:
        cells.floatValue = element.xOffset;
        return true;
    case kPropLinetypeElementY:
        cells.floatValue = element.yOffset;
        return true;
    default:
        return false;
    }
}

bool KxDbLinetype::PutProp(int propertyId)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropLinetypeDefinition:
        return ParseDefinition(TextCell());
    case kPropLinetypeScale:
        return SetScale(cells.floatValue);
    case kPropLinetypeSelectElement: {
        const int index = cells.intValue;
        if (index < 0 || index >= elements_.count)
            return false;
        auto& cursor = linetype_properties_detail::Cursor();
        cursor.element = elements_.slots[size_t(index)];
        cursor.textStyle = nullptr;
        if (cursor.element.content == KxLinetypeContent::Text && Drawing())
            cursor.textStyle = Drawing()->TextStyles().FindByName(cursor.element.source);
        return true;
    }
    default:
        return false;
    }
}

} // namespace kx
