// The arc's property rows, their texts and its typed property values.
#include "entities/arc.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <cmath>
#include <iterator>

namespace kx {

namespace arc_properties_detail {

constexpr int kAreaPrecision = 5;
constexpr KxFillRowIds kFillRows{kPropArcFilled, kPropArcBorder};

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_ARC"},
    {kPropArcCenterX, kPropKindText, 0, u"PROP_ARC_XCEN"},
    {kPropArcCenterY, kPropKindText, 0, u"PROP_ARC_YCEN"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropArcStartX, kPropKindText, kPropReadOnly, u"PROP_ARC_XSTA"},
    {kPropArcStartY, kPropKindText, kPropReadOnly, u"PROP_ARC_YSTA"},
    {kPropArcEndX, kPropKindText, kPropReadOnly, u"PROP_ARC_XEND"},
    {kPropArcEndY, kPropKindText, kPropReadOnly, u"PROP_ARC_YEND"},
    {kPropArcRadius, kPropKindText, 0, u"PROP_ARC_RAD"},
    {kPropArcStartAngle, kPropKindText, 0, u"PROP_ARC_ANGSTA"},
    {kPropArcArcAngle, kPropKindText, 0, u"PROP_ARC_ANGARC"},
    {kPropArcEndAngle, kPropKindText, kPropReadOnly, u"PROP_ARC_ANGEND"},
    {kPropArcLength, kPropKindText, kPropReadOnly, u"PROP_ARC_LEN"},
    {kPropArcChordLength, kPropKindText, kPropReadOnly, u"PROP_ARC_CHLEN"},
    {kPropArcArea, kPropKindText, kPropReadOnly, u"PROP_ARC_AREA"},
    {kPropArcSector, kPropKindSwitch, 0, u"PROP_ARC_SECTOR"},
    {kPropArcFilled, kPropKindSwitch, 0, u"PROP_ARC_FILLED"},
    {kPropArcBorder, kPropKindSwitch, 0, u"PROP_ARC_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
};

} // namespace arc_properties_detail

int KxDbArc::GetSubCount() const
{
    return int(std::size(arc_properties_detail::kRows));
}

bool KxDbArc::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = arc_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbArc::GetPropText(int propertyId, std::u16string& text) const
{
    const KxDbDrawing* drawing = GetDrawing();
    double value = 0;
    switch (propertyId) {
    case kPropArcStartAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, startAngle);
        return true;
    case kPropArcEndAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, GetEndAngle());
        return true;
    case kPropArcArcAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, false, sweep);
        return true;
    case kPropArcArea:
        text = FormatReal(GetSegmentArea(), arc_properties_detail::kAreaPrecision);
        return true;
    case kPropArcSector:
        text = FlagText(sector);
        return true;
    case kPropArcCenterX:
        value = center.x;
        break;
    case kPropArcCenterY:
        value = center.y;
        break;
    case kPropArcRadius:
        value = radius;
        break;
    case kPropArcStartX:
        value = GetStartPoint().x;
        break;
    case kPropArcStartY:
        value = GetStartPoint().y;
        break;
    case kPropArcEndX:
        value = GetEndPoint().x;
        break;
    case kPropArcEndY:
        value = GetEndPoint().y;
        break;
    case kPropArcLength:
        value = radius * std::fabs(sweep);
        break;
    case kPropArcChordLength:
        value = GetChordLength();
        break;
    case kPropEntZ:
        value = Z();
        break;
    default:
        return GetFillRowText(*this, arc_properties_detail::kFillRows, propertyId, text);
    }
    text = FormatDistance(value, drawing);
    return true;
}

bool KxDbArc::SetPropText(int propertyId, std::u16string_view text)
{
    const std::optional<double> number = ParsePlainNumber(text);
    switch (propertyId) {
    case kPropArcCenterX:
    case kPropArcCenterY:
    case kPropArcRadius:
    case kPropEntZ:
        if (!number)
            return false;
        break;
    default:
        break;
    }
    switch (propertyId) {
    case kPropArcCenterX:
        SetCenterX(*number);
        return true;
    case kPropArcCenterY:
        SetCenterY(*number);
        return true;
    case kPropArcRadius:
        SetRadius(*number);
        return true;
    case kPropEntZ:
        SetZ(*number);
        return true;
    // Both angles are read as directions, so that the sweep reads back as it is shown.
    case kPropArcStartAngle:
    case kPropArcArcAngle: {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (!angle)
            return false;
        if (propertyId == kPropArcStartAngle)
            SetStartAngle(*angle);
        else
            SetArcAngle(*angle);
        return true;
    }
    case kPropArcSector: {
        const std::optional<int32_t> flag = ParsePlainInteger(text);
        if (flag)
            SetSector(*flag != 0);
        return flag.has_value();
    }
    default:
        return SetFillRowText(*this, arc_properties_detail::kFillRows, propertyId, text);
    }
}

bool KxDbArc::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropArcCenterX:
        cells.floatValue = center.x;
        return true;
    case kPropArcCenterY:
        cells.floatValue = center.y;
        return true;
    case kPropArcRadius:
        cells.floatValue = radius;
        return true;
    case kPropArcStartAngle:
        cells.floatValue = startAngle;
        return true;
    case kPropArcArcAngle:
        cells.floatValue = sweep;
        return true;
    case kPropArcEndAngle:
        cells.floatValue = GetEndAngle();
        return true;
    case kPropArcStartX:
        cells.floatValue = GetStartPoint().x;
        return true;
    case kPropArcStartY:
        cells.floatValue = GetStartPoint().y;
        return true;
    case kPropArcEndX:
        cells.floatValue = GetEndPoint().x;
        return true;
    case kPropArcEndY:
        cells.floatValue = GetEndPoint().y;
        return true;
    case kPropArcLength:
        cells.floatValue = radius * std::fabs(sweep);
        return true;
    case kPropArcChordLength:
        cells.floatValue = GetChordLength();
        return true;
    case kPropArcArea:
        cells.floatValue = GetSegmentArea();
        return true;
    case kPropArcCounterClockwise:
        cells.boolValue = sweep >= 0;
        return true;
    case kPropArcSector:
        cells.boolValue = sector;
        return true;
    default:
        return GetFillRowValue(*this, arc_properties_detail::kFillRows, propertyId);
    }
}

bool KxDbArc::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropArcCenterX:
        SetCenterX(cells.floatValue);
        return true;
    case kPropArcCenterY:
        SetCenterY(cells.floatValue);
        return true;
    case kPropArcRadius:
        return SetRadius(cells.floatValue);
    case kPropArcStartAngle:
        SetStartAngle(cells.floatValue);
        return true;
    case kPropArcArcAngle:
        SetArcAngle(cells.floatValue);
        return true;
    case kPropArcSector:
        SetSector(cells.boolValue);
        return true;
    default:
        return PutFillRowValue(*this, arc_properties_detail::kFillRows, propertyId);
    }
}

} // namespace kx
