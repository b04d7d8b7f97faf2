// The Bezier curve's property rows and their texts; it has no values by property identifier.
#include "entities/bezier.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/plain_number.h"

#include <iterator>
#include <optional>

namespace kx {

namespace bezier_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_BEZ"},
    {kPropBezStartX, kPropKindText, 0, u"PROP_BEZ_X1"},
    {kPropBezStartY, kPropKindText, 0, u"PROP_BEZ_Y1"},
    {kPropBezStartAngle, kPropKindText, 0, u"PROP_BEZ_ANG1"},
    {kPropBezEndX, kPropKindText, 0, u"PROP_BEZ_X2"},
    {kPropBezEndY, kPropKindText, 0, u"PROP_BEZ_Y2"},
    {kPropBezEndAngle, kPropKindText, 0, u"PROP_BEZ_ANG2"},
    {kPropBezVertexX, kPropKindText, 0, u"PROP_BEZ_XV"},
    {kPropBezVertexY, kPropKindText, 0, u"PROP_BEZ_YV"},
    {kPropBezLength, kPropKindText, kPropReadOnly, u"PROP_BEZ_LEN"},
    {kPropBezIncludedAngle, kPropKindText, kPropReadOnly, u"PROP_BEZ_INCANG"},
};

} // namespace bezier_properties_detail

int KxDbBezier2::GetSubCount() const
{
    return int(std::size(bezier_properties_detail::kRows));
}

bool KxDbBezier2::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = bezier_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbBezier2::GetPropText(int propertyId, std::u16string& text) const
{
    const KxDbDrawing* drawing = GetDrawing();
    double value = 0;
    switch (propertyId) {
    case kPropBezStartAngle:
    case kPropBezEndAngle:
    case kPropBezIncludedAngle:
        value = propertyId == kPropBezStartAngle ? startAngle
            : propertyId == kPropBezEndAngle     ? endAngle
                                                 : includedAngle;
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, value);
        return true;
    case kPropBezStartX:
        value = start.x;
        break;
    case kPropBezStartY:
        value = start.y;
        break;
    case kPropBezEndX:
        value = end.x;
        break;
    case kPropBezEndY:
        value = end.y;
        break;
    case kPropBezVertexX:
        value = vertex.x;
        break;
    case kPropBezVertexY:
        value = vertex.y;
        break;
    case kPropBezLength:
        value = length;
        break;
    default:
        return false;
    }
    text = FormatDistance(value, drawing);
    return true;
}

bool KxDbBezier2::SetPropText(int propertyId, std::u16string_view text)
{
    if (propertyId == kPropBezStartAngle || propertyId == kPropBezEndAngle) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (!angle)
            return false;
        (propertyId == kPropBezStartAngle ? startAngle : endAngle) = *angle;
        UpdateGeometry();
        return true;
    }
    const std::optional<double> number = ParsePlainNumber(text);
    switch (propertyId) {
    case kPropBezStartX:
    case kPropBezStartY:
    case kPropBezEndX:
    case kPropBezEndY:
    case kPropBezVertexX:
    case kPropBezVertexY:
        if (!number)
            return false;
        break;
    default:
        return false;
    }
    switch (propertyId) {
    case kPropBezStartX:
        start.x = *number;
        break;
    case kPropBezStartY:
        start.y = *number;
        break;
    case kPropBezEndX:
        end.x = *number;
        break;
    case kPropBezEndY:
        end.y = *number;
        break;
    case kPropBezVertexX:
        SetVertexX(*number);
        return true;
    default:
        SetVertexY(*number);
        return true;
    }
    UpdateGeometry();
    return true;
}

} // namespace kx
