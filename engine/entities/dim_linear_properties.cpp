// The linear dimensions' property tables: their rows, their texts and typed values. Only the rotated
// dimension has an angle row; the aligned one turns with its points.
#include "entities/dim_linear.h"

#include "entities/dim_rows.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace dim_linear_properties_detail {

using Lin = KxDbDimLinear;
using Rot = KxDbDimRot;

// The angle is set as the rotated form sets it.
void SetRotatedAngle(Lin& dimension, double angle)
{
    // The unchecked downcast holds because this setter is named in kRotProps alone, which the
    // Props of KxDbDimRot hands out. Putting it in the aligned table would make the cast undefined
    // behaviour.
    static_cast<Rot&>(dimension).SetAngle(angle);
}

// Rows are typed on the base class, so one set of lookup methods serves both kinds. The last
// template argument of a coordinate row picks Y when true and X when false.
constexpr KxPropSpec<Lin> kRotProps[] = {
    DimHeadRow<Lin>(),
    DimStyleRow<Lin>(),
    AngleRow<Lin, &Lin::angle, SetRotatedAngle>(kxPropDimRotAngle, u"PROP_DIM_ANGLE"),
    DimCoordinateRow<Lin, kxPropDimRotDef1X, &Lin::defPoint1, false>(u"PROP_DIM_DP1X"),
    DimCoordinateRow<Lin, kxPropDimRotDef1Y, &Lin::defPoint1, true>(u"PROP_DIM_DP1Y"),
    DimCoordinateRow<Lin, kxPropDimRotDef2X, &Lin::defPoint2, false>(u"PROP_DIM_DP2X"),
    DimCoordinateRow<Lin, kxPropDimRotDef2Y, &Lin::defPoint2, true>(u"PROP_DIM_DP2Y"),
    DimCoordinateRow<Lin, kxPropDimRotTextX, &Lin::textPoint, false>(u"PROP_DIM_TPX"),
    DimCoordinateRow<Lin, kxPropDimRotTextY, &Lin::textPoint, true>(u"PROP_DIM_TPY"),
    DimElevationRow<Lin>(),
    DimMeasuredRow<Lin>(),
    DimOverrideRow<Lin>(),
};

// The points are the same members as in the rotated table but carry the aligned kind's own
// property numbers, so a number from one table does not fit the other.
constexpr KxPropSpec<Lin> kAliProps[] = {
    DimHeadRow<Lin>(),
    DimStyleRow<Lin>(),
    DimCoordinateRow<Lin, kxPropDimAliDef1X, &Lin::defPoint1, false>(u"PROP_DIM_DP1X"),
    DimCoordinateRow<Lin, kxPropDimAliDef1Y, &Lin::defPoint1, true>(u"PROP_DIM_DP1Y"),
    DimCoordinateRow<Lin, kxPropDimAliDef2X, &Lin::defPoint2, false>(u"PROP_DIM_DP2X"),
    DimCoordinateRow<Lin, kxPropDimAliDef2Y, &Lin::defPoint2, true>(u"PROP_DIM_DP2Y"),
    DimCoordinateRow<Lin, kxPropDimAliTextX, &Lin::textPoint, false>(u"PROP_DIM_TPX"),
    DimCoordinateRow<Lin, kxPropDimAliTextY, &Lin::textPoint, true>(u"PROP_DIM_TPY"),
    DimElevationRow<Lin>(),
    DimMeasuredRow<Lin>(),
    DimOverrideRow<Lin>(),
};

} // namespace dim_linear_properties_detail

std::span<const KxPropSpec<KxDbDimLinear>> KxDbDimRot::PropTable()
{
    // The span points at a constant array of static storage, so it stays valid without any
    // dimension object.
    return dim_linear_properties_detail::kRotProps;
}

std::span<const KxPropSpec<KxDbDimLinear>> KxDbDimAli::PropTable()
{
    return dim_linear_properties_detail::kAliProps;
}

int KxDbDimLinear::GetSubCount() const
{
    // Props() is virtual, so the count follows the concrete kind. ListProps indexes the same
    // table, which keeps row numbers and count in step.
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
    // The table row does the parsing and setting, so a new property needs a row, not a new branch
    // here.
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
