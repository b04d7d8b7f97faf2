// The line's property rows, their texts and its typed property values.
#include "entities/line.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <iterator>

namespace kx {

namespace line_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_LINE"},
    {kPropLineStartX, kPropKindText, 0, u"PROP_LINE_X0"},
    {kPropLineStartY, kPropKindText, 0, u"PROP_LINE_Y0"},
    {kPropLineStartZ, kPropKindText, 0, u"PROP_LINE_Z0"},
    {kPropLineEndX, kPropKindText, 0, u"PROP_LINE_X1"},
    {kPropLineEndY, kPropKindText, 0, u"PROP_LINE_Y1"},
    {kPropLineEndZ, kPropKindText, 0, u"PROP_LINE_Z1"},
    {kPropLineDeltaX, kPropKindText, 0, u"PROP_LINE_DX"},
    {kPropLineDeltaY, kPropKindText, 0, u"PROP_LINE_DY"},
    {kPropLineDeltaZ, kPropKindText, 0, u"PROP_LINE_DZ"},
    {kPropLineLength, kPropKindText, 0, u"PROP_LINE_LEN"},
    {kPropLineAngle, kPropKindText, 0, u"PROP_LINE_ANG"},
};

// The coordinates of the two ends, the deltas from start to end and the length; false for any other
// row.
bool GetMeasure(const KxDbLine& line, int propertyId, double& value)
{
    switch (propertyId) {
    case kPropLineStartX:
        value = line.x1;
        return true;
    case kPropLineStartY:
        value = line.y1;
        return true;
    case kPropLineStartZ:
        value = line.startZ;
        return true;
    case kPropLineEndX:
        value = line.x2;
        return true;
    case kPropLineEndY:
        value = line.y2;
        return true;
    case kPropLineEndZ:
        value = line.endZ;
        return true;
    case kPropLineDeltaX:
        value = line.x2 - line.x1;
        return true;
    case kPropLineDeltaY:
        value = line.y2 - line.y1;
        return true;
    case kPropLineDeltaZ:
        value = line.endZ - line.startZ;
        return true;
    case kPropLineLength:
        value = line.Length();
        return true;
    default:
        return false;
    }
}

// Sets a coordinate of either end, or the length; false for any other row.
bool SetMeasure(KxDbLine& line, int propertyId, double value)
{
    switch (propertyId) {
    case kPropLineStartX:
        line.SetStartX(value);
        return true;
    case kPropLineStartY:
        line.SetStartY(value);
        return true;
    case kPropLineStartZ:
        line.SetStartZ(value);
        return true;
    case kPropLineEndX:
        line.SetEndX(value);
        return true;
    case kPropLineEndY:
        line.SetEndY(value);
        return true;
    case kPropLineEndZ:
        line.SetEndZ(value);
        return true;
    case kPropLineLength:
        line.SetLength(value);
        return true;
    default:
        return false;
    }
}

} // namespace line_properties_detail

int KxDbLine::GetSubCount() const
{
    return int(std::size(line_properties_detail::kRows));
}

bool KxDbLine::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = line_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbLine::GetPropText(int propertyId, std::u16string& text) const
{
    const KxDbDrawing* drawing = GetDrawing();
    if (propertyId == kPropLineAngle) {
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, GetAngle());
        return true;
    }
    double value = 0;
    if (!line_properties_detail::GetMeasure(*this, propertyId, value))
        return false;
    text = FormatDistance(value, drawing);
    return true;
}

bool KxDbLine::SetPropText(int propertyId, std::u16string_view text)
{
    // The length and angle rows move the end point directly, without an announcement.
    if (propertyId == kPropLineAngle) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (!angle)
            return false;
        SetAngle(*angle);
        return true;
    }
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return false;
    const double value = *number;
    switch (propertyId) {
    case kPropLineDeltaX:
        SetEndX(x1 + value);
        return true;
    case kPropLineDeltaY:
        SetEndY(y1 + value);
        return true;
    case kPropLineDeltaZ:
        SetEndZ(startZ + value);
        return true;
    default:
        return line_properties_detail::SetMeasure(*this, propertyId, value);
    }
}

bool KxDbLine::GetPropValue(int propertyId) const
{
    double& cell = ValueCells().floatValue;
    if (propertyId == kPropLineAngle) {
        cell = GetAngle();
        return true;
    }
    return line_properties_detail::GetMeasure(*this, propertyId, cell);
}

bool KxDbLine::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const double value = ValueCells().floatValue;
    if (propertyId == kPropLineAngle) {
        SetAngle(value);
        return true;
    }
    return line_properties_detail::SetMeasure(*this, propertyId, value);
}

} // namespace kx
