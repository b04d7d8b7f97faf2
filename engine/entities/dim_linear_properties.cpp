// The linear dimensions' property rows, their texts and typed values.
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/dim_linear.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

namespace kx {

namespace dim_linear_properties_detail {

constexpr int kPointRows = 6;
// Header, style, (angle), six coordinates, elevation, measured value, override.
constexpr int kRowsWithoutAngle = 11;

const char16_t* const kPointKeys[kPointRows] = {u"PROP_DIM_DP1X", u"PROP_DIM_DP1Y", u"PROP_DIM_DP2X",
                                                u"PROP_DIM_DP2Y", u"PROP_DIM_TPX",  u"PROP_DIM_TPY"};

} // namespace dim_linear_properties_detail

int KxDbDimLinear::GetSubCount() const
{
    return dim_linear_properties_detail::kRowsWithoutAngle + (HasAngleRow() ? 1 : 0);
}

bool KxDbDimLinear::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace dim_linear_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const int angleRows = HasAngleRow() ? 1 : 0;
    KxPropRow entry{0, kPropKindHeader, 0, u"PROP_DIM"};
    if (row == 1) {
        entry = {kPropDimStyle, kPropKindChoice, 0, u"PROP_DIM_STYLE"};
    } else if (angleRows && row == 2) {
        entry = {kPropDimRotAngle, kPropKindText, 0, u"PROP_DIM_ANGLE"};
    } else if (row >= 2 + angleRows) {
        const int index = row - 2 - angleRows;
        if (index < kPointRows)
            entry = {Ids().coordinates[index], kPropKindText, 0, kPointKeys[index]};
        else if (index == kPointRows)
            entry = {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"};
        else if (index == kPointRows + 1)
            entry = {kPropDimMeasured, kPropKindText, kPropReadOnly, u"PROP_DIM_MEAS"};
        else
            entry = {kPropDimOverride, kPropKindText, 0, u"PROP_DIM_TEXT"};
    }
    FillEntityRow(*this, entry, entry.switches, descriptor);
    if (entry.propertyId == kPropDimStyle)
        FillStyleRow(descriptor);
    return true;
}

bool KxDbDimLinear::GetPropText(int propertyId, std::u16string& text) const
{
    if (HasAngleRow() && propertyId == kPropDimRotAngle) {
        text = FormatAngle(kAngleUnitOfDrawing, GetDrawing(), true, angle);
        return true;
    }
    const int* ids = Ids().coordinates;
    const double values[6] = {defPoint1.x, defPoint1.y, defPoint2.x, defPoint2.y, textPoint.x, textPoint.y};
    for (int i = 0; i < 6; ++i) {
        if (ids[i] == propertyId) {
            text = FormatReal(values[i], 5);
            return true;
        }
    }
    if (propertyId == kPropDimOverride) {
        text = TextOverride().substr(0, 4095);
        return true;
    }
    return GetDimPropText(propertyId, text);
}

bool KxDbDimLinear::SetPropText(int propertyId, std::u16string_view text)
{
    if (HasAngleRow() && propertyId == kPropDimRotAngle) {
        const std::optional<double> value = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (!value)
            return false;
        return TakeAngle(*value);
    }
    for (int coordinateId : Ids().coordinates) {
        if (coordinateId == propertyId) {
            const std::optional<double> value = ParsePlainNumber(text);
            return value && SetCoordinate(propertyId, *value);
        }
    }
    return SetDimPropText(propertyId, text);
}

bool KxDbDimLinear::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    if (HasAngleRow() && propertyId == kPropDimRotAngle) {
        cells.floatValue = angle;
        return true;
    }
    const int* ids = Ids().coordinates;
    const double values[6] = {defPoint1.x, defPoint1.y, defPoint2.x, defPoint2.y, textPoint.x, textPoint.y};
    for (int i = 0; i < 6; ++i) {
        if (ids[i] == propertyId) {
            cells.floatValue = values[i];
            return true;
        }
    }
    return KxDbDim::GetPropValue(propertyId);
}

bool KxDbDimLinear::PutPropValue(int propertyId, PropCellKind cell)
{
    const double value = ValueCells().floatValue;
    if (HasAngleRow() && propertyId == kPropDimRotAngle) {
        return TakeAngle(value);
    }
    return SetCoordinate(propertyId, value) || KxDbDim::PutPropValue(propertyId, cell);
}

} // namespace kx
