// The rectangle's property rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "entities/rectangle.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>
#include <string>

namespace kx {

namespace rectangle_properties_detail {

constexpr int kAreaPrecision = 5;
constexpr KxFillRowIds kFillRows{kPropRectFilled, kPropRectBorder};

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_RECT"},
    {kPropRectCenterX, kPropKindText, 0, u"PROP_RECT_X"},
    {kPropRectCenterY, kPropKindText, 0, u"PROP_RECT_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropRectWidth, kPropKindText, 0, u"PROP_RECT_W"},
    {kPropRectHeight, kPropKindText, 0, u"PROP_RECT_H"},
    {kPropRectRotation, kPropKindText, 0, u"PROP_RECT_ANGLE"},
    {kPropRectRadius, kPropKindText, 0, u"PROP_RECT_RAD"},
    {kPropRectChamfer, kPropKindSwitch, 0, u"PROP_RECT_CHAMFER"},
    {kPropRectPerimeter, kPropKindText, kPropReadOnly, u"PROP_RECT_PERIM"},
    {kPropRectArea, kPropKindText, kPropReadOnly, u"PROP_RECT_AREA"},
    {kPropRectFilled, kPropKindSwitch, 0, u"PROP_RECT_FILLED"},
    {kPropRectBorder, kPropKindSwitch, 0, u"PROP_RECT_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
    {kPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
};

} // namespace rectangle_properties_detail

int KxDbRect::GetSubCount() const
{
    return int(std::size(rectangle_properties_detail::kRows));
}

bool KxDbRect::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = rectangle_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbRect::GetPropText(int propertyId, std::u16string& text) const
{
    double value = 0;
    switch (propertyId) {
    case kPropRectRotation:
        text = FormatAngle(kAngleUnitOfDrawing, GetDrawing(), true, rotation);
        return true;
    case kPropRectChamfer:
        text = FlagText(cornerStyle == kRectChamfer);
        return true;
    case kPropRectArea:
        text = FormatReal(GetArea(), rectangle_properties_detail::kAreaPrecision);
        return true;
    case kPropEntFillAlpha:
        text = platform::FormatInteger(Alpha());
        return true;
    case kPropRectCenterX:
        value = centre.x;
        break;
    case kPropRectCenterY:
        value = centre.y;
        break;
    case kPropRectWidth:
        value = width;
        break;
    case kPropRectHeight:
        value = height;
        break;
    case kPropRectRadius:
        value = cornerRadius;
        break;
    case kPropRectPerimeter:
        value = GetPerimeter();
        break;
    case kPropEntZ:
        value = Z();
        break;
    default:
        return GetFillRowText(*this, rectangle_properties_detail::kFillRows, propertyId, text);
    }
    text = FormatDistance(value, GetDrawing());
    return true;
}

bool KxDbRect::SetPropText(int propertyId, std::u16string_view text)
{
    switch (propertyId) {
    case kPropRectRotation: {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (angle)
            SetRotation(*angle);
        return angle.has_value();
    }
    case kPropEntFillAlpha: {
        const std::optional<int32_t> alpha = ParsePlainInteger(text);
        if (alpha)
            SetAlpha(*alpha);
        return alpha.has_value();
    }
    case kPropRectPerimeter:
    case kPropRectArea:
        return false;
    default:
        break;
    }
    // The fill rows read their own texts.
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return SetFillRowText(*this, rectangle_properties_detail::kFillRows, propertyId, text);
    const double value = *number;
    switch (propertyId) {
    case kPropRectCenterX:
        SetCenterX(value);
        return true;
    case kPropRectCenterY:
        SetCenterY(value);
        return true;
    case kPropRectWidth:
        SetWidth(value);
        return true;
    case kPropRectHeight:
        SetHeight(value);
        return true;
    case kPropRectRadius:
        SetCornerRadius(value);
        return true;
    case kPropRectChamfer:
        SetChamfer(value != 0 ? kRectChamfer : kRectFillet);
        return true;
    case kPropEntZ:
        SetZ(value);
        return true;
    default:
        return SetFillRowText(*this, rectangle_properties_detail::kFillRows, propertyId, text);
    }
}

bool KxDbRect::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropRectCenterX:
        cells.floatValue = centre.x;
        return true;
    case kPropRectCenterY:
        cells.floatValue = centre.y;
        return true;
    case kPropRectWidth:
        cells.floatValue = width;
        return true;
    case kPropRectHeight:
        cells.floatValue = height;
        return true;
    case kPropRectRotation:
        cells.floatValue = rotation;
        return true;
    case kPropRectRadius:
        cells.floatValue = cornerRadius;
        return true;
    case kPropRectPerimeter:
        cells.floatValue = GetPerimeter();
        return true;
    case kPropRectArea:
        cells.floatValue = GetArea();
        return true;
    case kPropRectChamfer:
        cells.boolValue = cornerStyle == kRectChamfer;
        return true;
    default:
        return GetFillRowValue(*this, rectangle_properties_detail::kFillRows, propertyId);
    }
}

bool KxDbRect::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropRectCenterX:
        SetCenterX(cells.floatValue);
        return true;
    case kPropRectCenterY:
        SetCenterY(cells.floatValue);
        return true;
    case kPropRectWidth:
        return SetWidth(cells.floatValue);
    case kPropRectHeight:
        return SetHeight(cells.floatValue);
    case kPropRectRotation:
        SetRotation(cells.floatValue);
        return true;
    case kPropRectRadius:
        SetCornerRadius(cells.floatValue);
        return true;
    case kPropRectChamfer:
        SetChamfer(cells.boolValue ? kRectChamfer : kRectFillet);
        return true;
    default:
        return PutFillRowValue(*this, rectangle_properties_detail::kFillRows, propertyId);
    }
}

} // namespace kx
