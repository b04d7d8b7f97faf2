// The Bezier curve's property rows, their texts and their values (floats: points, angles, length).
#include "entities/bezier.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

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

// The value a property shows; false for an id the curve does not have.
bool ValueOf(const KxDbBezier2& curve, int propertyId, double& value)
{
    switch (propertyId) {
    case kPropBezStartX:
        value = curve.start.x;
        return true;
    case kPropBezStartY:
        value = curve.start.y;
        return true;
    case kPropBezStartAngle:
        value = curve.startAngle;
        return true;
    case kPropBezEndX:
        value = curve.end.x;
        return true;
    case kPropBezEndY:
        value = curve.end.y;
        return true;
    case kPropBezEndAngle:
        value = curve.endAngle;
        return true;
    case kPropBezVertexX:
        value = curve.vertex.x;
        return true;
    case kPropBezVertexY:
        value = curve.vertex.y;
        return true;
    case kPropBezLength:
        value = curve.length;
        return true;
    case kPropBezIncludedAngle:
        value = curve.includedAngle;
        return true;
    default:
        return false;
    }
}

bool IsAngle(int propertyId)
{
    return propertyId == kPropBezStartAngle || propertyId == kPropBezEndAngle || propertyId == kPropBezIncludedAngle;
}

// Writes an editable value and derives the rest; false for a read-only or unknown id.
bool Store(KxDbBezier2& curve, int propertyId, double value)
{
    switch (propertyId) {
    case kPropBezStartX:
        curve.start.x = value;
        break;
    case kPropBezStartY:
        curve.start.y = value;
        break;
    case kPropBezEndX:
        curve.end.x = value;
        break;
    case kPropBezEndY:
        curve.end.y = value;
        break;
    case kPropBezStartAngle:
        curve.startAngle = value;
        break;
    case kPropBezEndAngle:
        curve.endAngle = value;
        break;
    case kPropBezVertexX:
        curve.SetVertexX(value);
        return true;
    case kPropBezVertexY:
        curve.SetVertexY(value);
        return true;
    default:
        return false;
    }
    curve.UpdateGeometry();
    return true;
}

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
    using namespace bezier_properties_detail;
    double value = 0;
    if (!ValueOf(*this, propertyId, value))
        return false;
    text = IsAngle(propertyId) ? FormatAngle(kAngleUnitOfDrawing, GetDrawing(), true, value)
                               : FormatDistance(value, GetDrawing());
    return true;
}

bool KxDbBezier2::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace bezier_properties_detail;
    const std::optional<double> value =
        IsAngle(propertyId) ? ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false) : ParsePlainNumber(text);
    return value && Store(*this, propertyId, *value);
}

bool KxDbBezier2::GetPropValue(int propertyId) const
{
    return bezier_properties_detail::ValueOf(*this, propertyId, ValueCells().floatValue);
}

bool KxDbBezier2::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    return bezier_properties_detail::Store(*this, propertyId, ValueCells().floatValue);
}

} // namespace kx
