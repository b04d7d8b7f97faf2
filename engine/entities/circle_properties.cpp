// The circle's property rows, their texts and its typed property values.
#include "entities/circle.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <string>

namespace kx {

namespace circle_properties_detail {

constexpr int kAreaPrecision = 5;
constexpr KxFillRowIds kFillRows{kPropCircleFilled, kPropCircleBorder};

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_CIRCLE"},
    {kPropCircleCenterX, kPropKindText, 0, u"PROP_CIRCLE_X"},
    {kPropCircleCenterY, kPropKindText, 0, u"PROP_CIRCLE_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropCircleRadius, kPropKindText, 0, u"PROP_CIRCLE_RAD"},
    {kPropCircleDiameter, kPropKindText, 0, u"PROP_CIRCLE_DIAM"},
    {kPropCircleCircumference, kPropKindText, 0, u"PROP_CIRCLE_CFER"},
    {kPropCircleArea, kPropKindText, 0, u"PROP_CIRCLE_AREA"},
    {kPropCircleFilled, kPropKindSwitch, 0, u"PROP_CIRCLE_FILLED"},
    {kPropCircleBorder, kPropKindSwitch, 0, u"PROP_CIRCLE_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
    {kPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
};

} // namespace circle_properties_detail

int KxDbCircle::GetSubCount() const
{
    return int(std::size(circle_properties_detail::kRows));
}

bool KxDbCircle::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = circle_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbCircle::GetPropText(int propertyId, std::u16string& text) const
{
    double value = 0;
    switch (propertyId) {
    case kPropCircleArea:
        text = FormatReal(kPi * radius * radius, circle_properties_detail::kAreaPrecision);
        return true;
    case kPropEntFillAlpha:
        text = platform::FormatInteger(Alpha());
        return true;
    case kPropCircleCenterX:
        value = center.x;
        break;
    case kPropCircleCenterY:
        value = center.y;
        break;
    case kPropCircleRadius:
        value = radius;
        break;
    case kPropCircleDiameter:
        value = 2 * radius;
        break;
    case kPropCircleCircumference:
        value = kTwoPi * radius;
        break;
    case kPropEntZ:
        value = Z();
        break;
    default:
        return GetFillRowText(*this, circle_properties_detail::kFillRows, propertyId, text);
    }
    text = FormatDistance(value, GetDrawing());
    return true;
}

bool KxDbCircle::SetPropText(int propertyId, std::u16string_view text)
{
    if (propertyId == kPropEntFillAlpha) {
        const std::optional<int32_t> alpha = ParsePlainInteger(text);
        if (alpha)
            SetAlpha(*alpha);
        return alpha.has_value();
    }
    // The fill rows read their own texts.
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return SetFillRowText(*this, circle_properties_detail::kFillRows, propertyId, text);
    const double value = *number;
    switch (propertyId) {
    case kPropCircleCenterX:
        SetCenterX(value);
        return true;
    case kPropCircleCenterY:
        SetCenterY(value);
        return true;
    case kPropCircleRadius:
        SetRadius(value);
        return true;
    case kPropCircleDiameter:
        SetDiameter(value);
        return true;
    case kPropCircleCircumference:
        SetCircumference(value);
        return true;
    case kPropCircleArea:
        SetArea(value);
        return true;
    case kPropEntZ:
        SetZ(value);
        return true;
    default:
        return SetFillRowText(*this, circle_properties_detail::kFillRows, propertyId, text);
    }
}

bool KxDbCircle::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropCircleCenterX:
        cells.floatValue = center.x;
        return true;
    case kPropCircleCenterY:
        cells.floatValue = center.y;
        return true;
    case kPropCircleRadius:
        cells.floatValue = radius;
        return true;
    case kPropCircleDiameter:
        cells.floatValue = 2 * radius;
        return true;
    case kPropCircleCircumference:
        cells.floatValue = kTwoPi * radius;
        return true;
    case kPropCircleArea:
        cells.floatValue = kPi * radius * radius;
        return true;
    default:
        return GetFillRowValue(*this, circle_properties_detail::kFillRows, propertyId);
    }
}

bool KxDbCircle::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropCircleCenterX:
        SetCenterX(cells.floatValue);
        return true;
    case kPropCircleCenterY:
        SetCenterY(cells.floatValue);
        return true;
    case kPropCircleRadius:
        return SetRadius(cells.floatValue);
    case kPropCircleDiameter:
        return SetDiameter(cells.floatValue);
    case kPropCircleCircumference:
        return SetCircumference(cells.floatValue);
    case kPropCircleArea:
        return SetArea(cells.floatValue);
    default:
        return PutFillRowValue(*this, circle_properties_detail::kFillRows, propertyId);
    }
}

} // namespace kx
