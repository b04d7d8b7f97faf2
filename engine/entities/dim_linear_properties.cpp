// The linear dimensions' property tables: their rows, their texts and typed values. Only the rotated
// dimension has an angle row; the aligned one turns with its points.
#include "entities/dim_linear.h"

#include "database/measure_text.h"
#include "entities/dim_rows.h"
#include "entities/entity_rows.h"

namespace kx {

namespace dim_linear_properties_detail {

using Lin = KxDbDimLinear;
using Rot = KxDbDimRot;

constexpr KxPropSpec<Lin> kRotProps[] = {
    DimHeadRow<Lin>(),
    DimStyleRow<Lin>(),
    {{kPropDimRotAngle, kPropKindText, 0, u"PROP_DIM_ANGLE"},
     "kxPropDimRotAngle",
     KxPropValue::Float,
     [](const Lin& o, PropertyCells& cells) { return (cells.floatValue = o.angle, true); },
     [](Lin& o, const PropertyCells& cells, PropCellKind) {
         return (static_cast<Rot&>(o).SetAngle(cells.floatValue), true);
     },
     [](const Lin& o, std::u16string& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.angle), true);
     },
     [](Lin& o, std::u16string_view text) { return ParseAngleThen(static_cast<Rot&>(o), text, &Rot::SetAngle); }},
    DimCoordinateRow<Lin, kPropDimRotDef1X, &Lin::defPoint1, false>(u"PROP_DIM_DP1X", "kxPropDimRotDef1X"),
    DimCoordinateRow<Lin, kPropDimRotDef1Y, &Lin::defPoint1, true>(u"PROP_DIM_DP1Y", "kxPropDimRotDef1Y"),
    DimCoordinateRow<Lin, kPropDimRotDef2X, &Lin::defPoint2, false>(u"PROP_DIM_DP2X", "kxPropDimRotDef2X"),
    DimCoordinateRow<Lin, kPropDimRotDef2Y, &Lin::defPoint2, true>(u"PROP_DIM_DP2Y", "kxPropDimRotDef2Y"),
    DimCoordinateRow<Lin, kPropDimRotTextX, &Lin::textPoint, false>(u"PROP_DIM_TPX", "kxPropDimRotTextX"),
    DimCoordinateRow<Lin, kPropDimRotTextY, &Lin::textPoint, true>(u"PROP_DIM_TPY", "kxPropDimRotTextY"),
    DimElevationRow<Lin>(),
    DimMeasuredRow<Lin>(),
    DimOverrideRow<Lin>(),
};

constexpr KxPropSpec<Lin> kAliProps[] = {
    DimHeadRow<Lin>(),
    DimStyleRow<Lin>(),
    DimCoordinateRow<Lin, kPropDimAliDef1X, &Lin::defPoint1, false>(u"PROP_DIM_DP1X", "kxPropDimAliDef1X"),
    DimCoordinateRow<Lin, kPropDimAliDef1Y, &Lin::defPoint1, true>(u"PROP_DIM_DP1Y", "kxPropDimAliDef1Y"),
    DimCoordinateRow<Lin, kPropDimAliDef2X, &Lin::defPoint2, false>(u"PROP_DIM_DP2X", "kxPropDimAliDef2X"),
    DimCoordinateRow<Lin, kPropDimAliDef2Y, &Lin::defPoint2, true>(u"PROP_DIM_DP2Y", "kxPropDimAliDef2Y"),
    DimCoordinateRow<Lin, kPropDimAliTextX, &Lin::textPoint, false>(u"PROP_DIM_TPX", "kxPropDimAliTextX"),
    DimCoordinateRow<Lin, kPropDimAliTextY, &Lin::textPoint, true>(u"PROP_DIM_TPY", "kxPropDimAliTextY"),
    DimElevationRow<Lin>(),
    DimMeasuredRow<Lin>(),
    DimOverrideRow<Lin>(),
};

} // namespace dim_linear_properties_detail

std::span<const KxPropSpec<KxDbDimLinear>> KxDbDimRot::PropTable()
{
    return dim_linear_properties_detail::kRotProps;
}

std::span<const KxPropSpec<KxDbDimLinear>> KxDbDimAli::PropTable()
{
    return dim_linear_properties_detail::kAliProps;
}

int KxDbDimLinear::GetSubCount() const
{
    return ListedRowCount(Props());
}

bool KxDbDimLinear::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListDimRow(ListedRow(Props(), row), descriptor);
}

bool KxDbDimLinear::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(Props(), *this, propertyId, text);
}

bool KxDbDimLinear::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable(Props(), *this, propertyId, text);
}

bool KxDbDimLinear::GetPropValue(int propertyId) const
{
    return ReadByTable(Props(), *this, propertyId);
}

bool KxDbDimLinear::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable(Props(), *this, propertyId, cell);
}

} // namespace kx
