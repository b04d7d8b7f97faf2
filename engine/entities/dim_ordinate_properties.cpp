// The ordinate dimension's property rows, their texts and typed values.
#include "database/prop_desc.h"
#include "entities/dim_ordinate.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <iterator>

namespace kx {

namespace dim_ordinate_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_DIM"},
    {kPropDimStyle, kPropKindChoice, 0, u"PROP_DIM_STYLE"},
    {kPropDimOrdDefX, kPropKindText, 0, u"PROP_DIM_DPX"},
    {kPropDimOrdDefY, kPropKindText, 0, u"PROP_DIM_DPY"},
    {kPropDimOrdTextX, kPropKindText, 0, u"PROP_DIM_TPX"},
    {kPropDimOrdTextY, kPropKindText, 0, u"PROP_DIM_TPY"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropDimMeasured, kPropKindText, kPropReadOnly, u"PROP_DIM_MEAS"},
    {kPropDimOverride, kPropKindText, 0, u"PROP_DIM_TEXT"},
};

// The coordinate a row shows; false for any other row.
bool Coordinate(const KxDbDimOrd& dim, int propertyId, double& value)
{
    switch (propertyId) {
    case kPropDimOrdDefX:
        value = dim.defPoint.x;
        return true;
    case kPropDimOrdDefY:
        value = dim.defPoint.y;
        return true;
    case kPropDimOrdTextX:
        value = dim.textPoint.x;
        return true;
    case kPropDimOrdTextY:
        value = dim.textPoint.y;
        return true;
    default:
        return false;
    }
}

bool SetCoordinate(KxDbDimOrd& dim, int propertyId, double value)
{
    CGePoint point = propertyId <= kPropDimOrdDefY ? dim.defPoint : dim.textPoint;
    switch (propertyId) {
    case kPropDimOrdDefX:
    case kPropDimOrdTextX:
        point.x = value;
        break;
    case kPropDimOrdDefY:
    case kPropDimOrdTextY:
        point.y = value;
        break;
    default:
        return false;
    }
    if (propertyId <= kPropDimOrdDefY)
        dim.SetDefPoint(point);
    else
        dim.SetTextPoint(point, -1);
    return true;
}

} // namespace dim_ordinate_properties_detail

bool KxDbDimOrd::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace dim_ordinate_properties_detail;
    if (row < 0 || row >= int(std::size(kRows)))
        return false;
    FillEntityRow(*this, kRows[row], kRows[row].switches, descriptor);
    if (kRows[row].propertyId == kPropDimStyle)
        FillStyleRow(descriptor);
    return true;
}

bool KxDbDimOrd::GetPropText(int propertyId, std::u16string& text) const
{
    double value = 0;
    if (dim_ordinate_properties_detail::Coordinate(*this, propertyId, value)) {
        text = FormatReal(value, 5);
        return true;
    }
    return GetDimPropText(propertyId, text);
}

bool KxDbDimOrd::SetPropText(int propertyId, std::u16string_view text)
{
    double current = 0;
    if (dim_ordinate_properties_detail::Coordinate(*this, propertyId, current)) {
        const std::optional<double> value = ParsePlainNumber(text);
        return value && dim_ordinate_properties_detail::SetCoordinate(*this, propertyId, *value);
    }
    return SetDimPropText(propertyId, text);
}

bool KxDbDimOrd::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    if (propertyId == kPropDimOrdAxis) {
        cells.boolValue = IsXOrdinate();
        return true;
    }
    return dim_ordinate_properties_detail::Coordinate(*this, propertyId, cells.floatValue) ||
        KxDbDim::GetPropValue(propertyId);
}

bool KxDbDimOrd::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    if (propertyId == kPropDimOrdAxis) {
        SetAxisFlag(cells.boolValue);
        return true;
    }
    return dim_ordinate_properties_detail::SetCoordinate(*this, propertyId, cells.floatValue) ||
        KxDbDim::PutPropValue(propertyId, cell);
}

} // namespace kx
