// The radial and diametric dimensions' property tables: their rows, their texts and typed values.
#include "entities/dim_radial.h"

#include "entities/dim_rows.h"

namespace kx {

namespace dim_radial_properties_detail {

using Rad = KxDbDimRad;

constexpr KxPropSpec<Rad> kRadProps[] = {
    DimHeadRow<Rad>(),
    DimStyleRow<Rad>(),
    DimCoordinateRow<Rad, kPropDimRadCenterX, &Rad::center, false>(u"PROP_DIM_CPX", "kxPropDimRadCenterX"),
    DimCoordinateRow<Rad, kPropDimRadCenterY, &Rad::center, true>(u"PROP_DIM_CPY", "kxPropDimRadCenterY"),
    DimCoordinateRow<Rad, kPropDimRadRadialX, &Rad::radialPoint, false>(u"PROP_DIM_RPX", "kxPropDimRadRadialX"),
    DimCoordinateRow<Rad, kPropDimRadRadialY, &Rad::radialPoint, true>(u"PROP_DIM_RPY", "kxPropDimRadRadialY"),
    DimCoordinateRow<Rad, kPropDimRadTextX, &Rad::textPoint, false>(u"PROP_DIM_TPX", "kxPropDimRadTextX"),
    DimCoordinateRow<Rad, kPropDimRadTextY, &Rad::textPoint, true>(u"PROP_DIM_TPY", "kxPropDimRadTextY"),
    DimElevationRow<Rad>(),
    DimMeasuredRow<Rad>(),
    DimOverrideRow<Rad>(),
};

constexpr KxPropSpec<Rad> kDiaProps[] = {
    DimHeadRow<Rad>(),
    DimStyleRow<Rad>(),
    DimCoordinateRow<Rad, kPropDimDiaCenterX, &Rad::center, false>(u"PROP_DIM_CPX", "kxPropDimDiaCenterX"),
    DimCoordinateRow<Rad, kPropDimDiaCenterY, &Rad::center, true>(u"PROP_DIM_CPY", "kxPropDimDiaCenterY"),
    DimCoordinateRow<Rad, kPropDimDiaRadialX, &Rad::radialPoint, false>(u"PROP_DIM_RPX", "kxPropDimDiaRadialX"),
    DimCoordinateRow<Rad, kPropDimDiaRadialY, &Rad::radialPoint, true>(u"PROP_DIM_RPY", "kxPropDimDiaRadialY"),
    DimCoordinateRow<Rad, kPropDimDiaTextX, &Rad::textPoint, false>(u"PROP_DIM_TPX", "kxPropDimDiaTextX"),
    DimCoordinateRow<Rad, kPropDimDiaTextY, &Rad::textPoint, true>(u"PROP_DIM_TPY", "kxPropDimDiaTextY"),
    DimElevationRow<Rad>(),
    DimMeasuredRow<Rad>(),
    DimOverrideRow<Rad>(),
};

} // namespace dim_radial_properties_detail

std::span<const KxPropSpec<KxDbDimRad>> KxDbDimRad::PropTable()
{
    return dim_radial_properties_detail::kRadProps;
}

std::span<const KxPropSpec<KxDbDimRad>> KxDbDimDia::PropTable()
{
    return dim_radial_properties_detail::kDiaProps;
}

int KxDbDimRad::GetSubCount() const
{
    return ListedRowCount(Props());
}

bool KxDbDimRad::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListDimRow(ListedRow(Props(), row), descriptor);
}

bool KxDbDimRad::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(Props(), *this, propertyId, text);
}

bool KxDbDimRad::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable(Props(), *this, propertyId, text);
}

bool KxDbDimRad::GetPropValue(int propertyId) const
{
    return ReadByTable(Props(), *this, propertyId);
}

bool KxDbDimRad::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable(Props(), *this, propertyId, cell);
}

} // namespace kx
