// The line's property rows, their texts and its typed property values.
#include "entities/line.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/typed_number.h"
#include "entities/entity_rows.h"
#include "foundation/property_cells.h"

#include <iterator>

namespace kx {

namespace line_properties_detail {

constexpr KxEntityRow kRows[] = {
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

} // namespace line_properties_detail

int KxDbLine::GetSubCount() const
{
    return int(std::size(line_properties_detail::kRows));
}

bool KxDbLine::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxEntityRow& entry = line_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbLine::GetPropText(int propertyId, std::u16string& text) const
{
    const KxDbDrawing* drawing = GetDrawing();
    double value = 0;
    switch (propertyId) {
    case kPropLineAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, GetAngle());
        return true;
    case kPropLineStartX:
        value = x1;
        break;
    case kPropLineStartY:
        value = y1;
        break;
    case kPropLineStartZ:
        value = startZ;
        break;
    case kPropLineEndX:
        value = x2;
        break;
    case kPropLineEndY:
        value = y2;
        break;
    case kPropLineEndZ:
        value = endZ;
        break;
    case kPropLineDeltaX:
        value = x2 - x1;
        break;
    case kPropLineDeltaY:
        value = y2 - y1;
        break;
    case kPropLineDeltaZ:
        value = endZ - startZ;
        break;
    case kPropLineLength:
        value = Length();
        break;
    default:
        return false;
    }
    text = FormatDistance(value, drawing);
    return true;
}

bool KxDbLine::SetPropText(int propertyId, std::u16string_view text)
{
    // The length and angle rows move the end point directly, without an announcement.
    if (propertyId == kPropLineAngle) {
        SetAngle(ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false));
        return true;
    }
    const double value = TypedReal(text);
    switch (propertyId) {
    case kPropLineStartX:
        SetStartX(value);
        return true;
    case kPropLineStartY:
        SetStartY(value);
        return true;
    case kPropLineStartZ:
        SetStartZ(value);
        return true;
    case kPropLineEndX:
        SetEndX(value);
        return true;
    case kPropLineEndY:
        SetEndY(value);
        return true;
    case kPropLineEndZ:
        SetEndZ(value);
        return true;
    case kPropLineDeltaX:
        SetEndX(x1 + value);
        return true;
    case kPropLineDeltaY:
        SetEndY(y1 + value);
        return true;
    case kPropLineDeltaZ:
        SetEndZ(startZ + value);
        return true;
    case kPropLineLength:
        SetLength(value);
        return true;
    default:
        return false;
    }
}

bool KxDbLine::GetPropValue(int propertyId) const
{
    double& cell = ValueCells().floatValue;
    switch (propertyId) {
    case kPropLineStartX:
        cell = x1;
        return true;
    case kPropLineStartY:
        cell = y1;
        return true;
    case kPropLineStartZ:
        cell = startZ;
        return true;
    case kPropLineEndX:
        cell = x2;
        return true;
    case kPropLineEndY:
        cell = y2;
        return true;
    case kPropLineEndZ:
        cell = endZ;
        return true;
    case kPropLineDeltaX:
        cell = x2 - x1;
        return true;
    case kPropLineDeltaY:
        cell = y2 - y1;
        return true;
    case kPropLineDeltaZ:
        cell = endZ - startZ;
        return true;
    case kPropLineAngle:
        cell = GetAngle();
        return true;
    case kPropLineLength:
        cell = Length();
        return true;
    default:
        return false;
    }
}

bool KxDbLine::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const double value = ValueCells().floatValue;
    switch (propertyId) {
    case kPropLineStartX:
        SetStartX(value);
        return true;
    case kPropLineStartY:
        SetStartY(value);
        return true;
    case kPropLineStartZ:
        SetStartZ(value);
        return true;
    case kPropLineEndX:
        SetEndX(value);
        return true;
    case kPropLineEndY:
        SetEndY(value);
        return true;
    case kPropLineEndZ:
        SetEndZ(value);
        return true;
    case kPropLineAngle:
        SetAngle(value);
        return true;
    case kPropLineLength:
        SetLength(value);
        return true;
    default:
        return false;
    }
}

} // namespace kx
