// The radial and diametric dimensions' property rows, their texts and typed values.
#include "database/prop_desc.h"
#include "entities/dim_radial.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

namespace kx {

namespace dim_radial_properties_detail {

constexpr int kPointRows = 6;
const char16_t* const kPointKeys[kPointRows] = {u"PROP_DIM_CPX", u"PROP_DIM_CPY", u"PROP_DIM_RPX",
                                                u"PROP_DIM_RPY", u"PROP_DIM_TPX", u"PROP_DIM_TPY"};

} // namespace dim_radial_properties_detail

bool KxDbDimRad::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace dim_radial_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    KxPropRow entry{0, kPropKindHeader, 0, u"PROP_DIM"};
    if (row == 1)
        entry = {kPropDimStyle, kPropKindChoice, 0, u"PROP_DIM_STYLE"};
    else if (row >= 2 && row < 2 + kPointRows)
        entry = {Ids().coordinates[row - 2], kPropKindText, 0, kPointKeys[row - 2]};
    else if (row == 8)
        entry = {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"};
    else if (row == 9)
        entry = {kPropDimMeasured, kPropKindText, kPropReadOnly, u"PROP_DIM_MEAS"};
    else if (row == 10)
        entry = {kPropDimOverride, kPropKindText, 0, u"PROP_DIM_TEXT"};
    FillEntityRow(*this, entry, entry.switches, descriptor);
    if (entry.propertyId == kPropDimStyle)
        FillStyleRow(descriptor);
    return true;
}

bool KxDbDimRad::GetPropText(int propertyId, std::u16string& text) const
{
    const int* ids = Ids().coordinates;
    const double values[6] = {center.x, center.y, radialPoint.x, radialPoint.y, textPoint.x, textPoint.y};
    for (int i = 0; i < 6; ++i) {
        if (ids[i] == propertyId) {
            text = FormatReal(values[i], 5);
            return true;
        }
    }
    return GetDimPropText(propertyId, text);
}

bool KxDbDimRad::SetPropText(int propertyId, std::u16string_view text)
{
    for (int coordinateId : Ids().coordinates) {
        if (coordinateId == propertyId) {
            const std::optional<double> value = ParsePlainNumber(text);
            return value && SetCoordinate(propertyId, *value);
        }
    }
    return SetDimPropText(propertyId, text);
}

bool KxDbDimRad::GetPropValue(int propertyId) const
{
    const int* ids = Ids().coordinates;
    const double values[6] = {center.x, center.y, radialPoint.x, radialPoint.y, textPoint.x, textPoint.y};
    for (int i = 0; i < 6; ++i) {
        if (ids[i] == propertyId) {
            ValueCells().floatValue = values[i];
            return true;
        }
    }
    return KxDbDim::GetPropValue(propertyId);
}

bool KxDbDimRad::PutPropValue(int propertyId, PropCellKind cell)
{
    return SetCoordinate(propertyId, ValueCells().floatValue) || KxDbDim::PutPropValue(propertyId, cell);
}

} // namespace kx
