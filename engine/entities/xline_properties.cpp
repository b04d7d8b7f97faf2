// The construction line's property rows, their texts and its typed property values.
#include "entities/xline.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <iterator>

namespace kx {

namespace xline_properties_detail {

constexpr int kPrecision = 5;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_XLINE"},
    {kPropXlineBaseX, kPropKindText, 0, u"PROP_XLINE_X0"},
    {kPropXlineBaseY, kPropKindText, 0, u"PROP_XLINE_Y0"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropXlineAngle, kPropKindText, 0, u"PROP_XLINE_ANG"},
    {kPropXlineDirX, kPropKindText, kPropReadOnly, u"PROP_XLINE_DIRX"},
    {kPropXlineDirY, kPropKindText, kPropReadOnly, u"PROP_XLINE_DIRY"},
    {kPropXlineRay, kPropKindSwitch, 0, u"PROP_XLINE_RAY"},
};

} // namespace xline_properties_detail

int KxDbXline::GetSubCount() const
{
    return int(std::size(xline_properties_detail::kRows));
}

bool KxDbXline::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = xline_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbXline::GetPropText(int propertyId, std::u16string& text) const
{
    using xline_properties_detail::kPrecision;
    switch (propertyId) {
    case kPropXlineBaseX:
        text = FormatReal(basePoint.x, kPrecision);
        return true;
    case kPropXlineBaseY:
        text = FormatReal(basePoint.y, kPrecision);
        return true;
    case kPropEntZ:
        text = FormatReal(Z(), kPrecision);
        return true;
    case kPropXlineAngle:
        text = FormatAngle(kAngleUnitOfDrawing, GetDrawing(), false, angle);
        return true;
    case kPropXlineDirX:
        text = FormatReal(GetDirection().x, kPrecision);
        return true;
    case kPropXlineDirY:
        text = FormatReal(GetDirection().y, kPrecision);
        return true;
    case kPropXlineRay:
        text = FlagText(ray);
        return true;
    default:
        return false;
    }
}

bool KxDbXline::SetPropText(int propertyId, std::u16string_view text)
{
    if (propertyId == kPropXlineAngle) {
        const std::optional<double> value = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (value)
            SetAngle(*value);
        return value.has_value();
    }
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return false;
    switch (propertyId) {
    case kPropXlineBaseX:
        SetBaseX(*number);
        return true;
    case kPropXlineBaseY:
        SetBaseY(*number);
        return true;
    case kPropEntZ:
        SetZ(*number);
        return true;
    case kPropXlineRay:
        SetRay(*number != 0);
        return true;
    default:
        return false;
    }
}

bool KxDbXline::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropXlineBaseX:
        cells.floatValue = basePoint.x;
        return true;
    case kPropXlineBaseY:
        cells.floatValue = basePoint.y;
        return true;
    case kPropXlineAngle:
        cells.floatValue = angle;
        return true;
    case kPropXlineDirX:
        cells.floatValue = GetDirection().x;
        return true;
    case kPropXlineDirY:
        cells.floatValue = GetDirection().y;
        return true;
    case kPropXlineRay:
        cells.boolValue = ray;
        return true;
    default:
        return false;
    }
}

bool KxDbXline::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropXlineBaseX:
        SetBaseX(cells.floatValue);
        return true;
    case kPropXlineBaseY:
        SetBaseY(cells.floatValue);
        return true;
    case kPropXlineAngle:
        SetAngle(cells.floatValue);
        return true;
    case kPropXlineRay:
        SetRay(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
