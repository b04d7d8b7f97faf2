// The ellipse's property rows, their texts and its typed property values.
#include "entities/ellipse.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>

namespace kx {

namespace ellipse_properties_detail {

constexpr int kAreaPrecision = 5;
constexpr KxFillRowIds kFillRows{kPropEllFilled, kPropEllBorder};

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_ELLIPSE"},
    {kPropEllCenterX, kPropKindText, 0, u"PROP_ELL_XCEN"},
    {kPropEllCenterY, kPropKindText, 0, u"PROP_ELL_YCEN"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropEllStartX, kPropKindText, kPropReadOnly, u"PROP_ELL_XSTA"},
    {kPropEllStartY, kPropKindText, kPropReadOnly, u"PROP_ELL_YSTA"},
    {kPropEllEndX, kPropKindText, kPropReadOnly, u"PROP_ELL_XEND"},
    {kPropEllEndY, kPropKindText, kPropReadOnly, u"PROP_ELL_YEND"},
    {kPropEllRadius1, kPropKindText, 0, u"PROP_ELL_R1"},
    {kPropEllRadius2, kPropKindText, 0, u"PROP_ELL_R2"},
    {kPropEllRatio, kPropKindText, 0, u"PROP_ELL_RATIO"},
    {kPropEllRotation, kPropKindText, 0, u"PROP_ELL_ROTATION"},
    {kPropEllStartAngle, kPropKindText, 0, u"PROP_ELL_ANGSTA"},
    {kPropEllArcAngle, kPropKindText, 0, u"PROP_ELL_ANGARC"},
    {kPropEllEndAngle, kPropKindText, kPropReadOnly, u"PROP_ELL_ANGEND"},
    {kPropEllLength, kPropKindText, kPropReadOnly, u"PROP_ELL_LEN"},
    {kPropEllArea, kPropKindText, kPropReadOnly, u"PROP_ELL_AREA"},
    {kPropEllSector, kPropKindSwitch, 0, u"PROP_ARC_SECTOR"},
    {kPropEllFilled, kPropKindSwitch, 0, u"PROP_ELL_FILLED"},
    {kPropEllBorder, kPropKindSwitch, 0, u"PROP_ARC_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
    {kPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
};

// The distance-like values, by property id; false for any other id.
bool DistanceValue(const KxDbEllipse& ellipse, int propertyId, double& value)
{
    switch (propertyId) {
    case kPropEllCenterX:
        value = ellipse.center.x;
        return true;
    case kPropEllCenterY:
        value = ellipse.center.y;
        return true;
    case kPropEllRadius1:
        value = ellipse.majorRadius;
        return true;
    case kPropEllRadius2:
        value = ellipse.minorRadius;
        return true;
    case kPropEllRatio:
        value = ellipse.GetRatio();
        return true;
    case kPropEllStartX:
        value = ellipse.GetStartPoint().x;
        return true;
    case kPropEllStartY:
        value = ellipse.GetStartPoint().y;
        return true;
    case kPropEllEndX:
        value = ellipse.GetEndPoint().x;
        return true;
    case kPropEllEndY:
        value = ellipse.GetEndPoint().y;
        return true;
    case kPropEllLength:
        value = ellipse.GetLength();
        return true;
    default:
        return false;
    }
}

} // namespace ellipse_properties_detail

int KxDbEllipse::GetSubCount() const
{
    return int(std::size(ellipse_properties_detail::kRows)) + 1;
}

bool KxDbEllipse::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= int(std::size(ellipse_properties_detail::kRows)))
        return false;
    const KxPropRow& entry = ellipse_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbEllipse::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace ellipse_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    double value = 0;
    if (DistanceValue(*this, propertyId, value)) {
        text = FormatDistance(value, drawing);
        return true;
    }
    switch (propertyId) {
    case kPropEntZ:
        text = FormatDistance(Z(), drawing);
        return true;
    case kPropEllRotation:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, rotation);
        return true;
    case kPropEllStartAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, startAngle);
        return true;
    case kPropEllEndAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, GetEndAngle());
        return true;
    case kPropEllArcAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, false, sweep);
        return true;
    case kPropEllArea:
        text = FormatReal(GetArea(), kAreaPrecision);
        return true;
    case kPropEllSector:
        text = FlagText(sector);
        return true;
    case kPropEntFillAlpha:
        text = platform::FormatInteger(Alpha());
        return true;
    default:
        return GetFillRowText(*this, kFillRows, propertyId, text);
    }
}

bool KxDbEllipse::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace ellipse_properties_detail;
    switch (propertyId) {
    case kPropEllRotation:
    case kPropEllStartAngle:
    case kPropEllArcAngle: {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (!angle)
            return false;
        if (propertyId == kPropEllRotation)
            SetRotation(*angle);
        else if (propertyId == kPropEllStartAngle)
            SetStartAngle(*angle);
        else
            SetArcAngle(*angle);
        return true;
    }
    case kPropEllSector:
    case kPropEntFillAlpha: {
        const std::optional<int32_t> number = ParsePlainInteger(text);
        if (!number)
            return false;
        if (propertyId == kPropEllSector)
            SetSector(*number != 0);
        else
            SetAlpha(*number);
        return true;
    }
    case kPropEllCenterX:
    case kPropEllCenterY:
    case kPropEllRadius1:
    case kPropEllRadius2:
    case kPropEllRatio:
    case kPropEntZ:
        break;
    default:
        return SetFillRowText(*this, kFillRows, propertyId, text);
    }
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return false;
    switch (propertyId) {
    case kPropEllCenterX:
        SetCenterX(*number);
        break;
    case kPropEllCenterY:
        SetCenterY(*number);
        break;
    case kPropEllRadius1:
        SetRadius1(*number);
        break;
    case kPropEllRadius2:
        SetRadius2(*number);
        break;
    case kPropEllRatio:
        SetRatio(*number);
        break;
    default:
        SetZ(*number);
        break;
    }
    return true;
}

bool KxDbEllipse::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    if (ellipse_properties_detail::DistanceValue(*this, propertyId, cells.floatValue))
        return true;
    switch (propertyId) {
    case kPropEllRotation:
        cells.floatValue = rotation;
        return true;
    case kPropEllStartAngle:
        cells.floatValue = startAngle;
        return true;
    case kPropEllArcAngle:
        cells.floatValue = sweep;
        return true;
    case kPropEllEndAngle:
        cells.floatValue = GetEndAngle();
        return true;
    case kPropEllArea:
        cells.floatValue = GetArea();
        return true;
    case kPropEllFull:
        cells.boolValue = IsFull();
        return true;
    case kPropEllCounterClockwise:
        cells.boolValue = sweep >= 0;
        return true;
    case kPropEllSector:
        cells.boolValue = sector;
        return true;
    default:
        return GetFillRowValue(*this, ellipse_properties_detail::kFillRows, propertyId);
    }
}

bool KxDbEllipse::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    const double value = cells.floatValue;
    switch (propertyId) {
    case kPropEllCenterX:
        SetCenterX(value);
        return true;
    case kPropEllCenterY:
        SetCenterY(value);
        return true;
    case kPropEllRadius1:
        SetRadius1(value);
        return true;
    case kPropEllRadius2:
        SetRadius2(value);
        return true;
    case kPropEllRatio:
        SetRatio(value);
        return true;
    case kPropEllRotation:
        SetRotation(value);
        return true;
    case kPropEllStartAngle:
        SetStartAngle(value);
        return true;
    case kPropEllArcAngle:
        SetArcAngle(value);
        return true;
    case kPropEllSector:
        SetSector(cells.boolValue);
        return true;
    default:
        return PutFillRowValue(*this, ellipse_properties_detail::kFillRows, propertyId);
    }
}

} // namespace kx
