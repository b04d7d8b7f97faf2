// The radial and diametric dimensions' property tables: their rows, their texts and typed values.
#include "entities/dim_radial.h"

#include "entities/dim_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace dim_radial_properties_detail {

using Rad = KxDbDimRad;

// The coordinate identifiers have to match those in KxDbDimRad::Ids, because a write through a row
// reaches SetCoordinate, which returns false for an identifier it does not find there.
constexpr KxPropSpec<Rad> kRadProps[] = {
    DimHeadRow<Rad>(),
    DimStyleRow<Rad>(),
    DimCoordinateRow<Rad, kxPropDimRadCenterX, &Rad::center, false>(u"PROP_DIM_CPX"),
    DimCoordinateRow<Rad, kxPropDimRadCenterY, &Rad::center, true>(u"PROP_DIM_CPY"),
    DimCoordinateRow<Rad, kxPropDimRadRadialX, &Rad::radialPoint, false>(u"PROP_DIM_RPX"),
    DimCoordinateRow<Rad, kxPropDimRadRadialY, &Rad::radialPoint, true>(u"PROP_DIM_RPY"),
    DimCoordinateRow<Rad, kxPropDimRadTextX, &Rad::textPoint, false>(u"PROP_DIM_TPX"),
    DimCoordinateRow<Rad, kxPropDimRadTextY, &Rad::textPoint, true>(u"PROP_DIM_TPY"),
    DimElevationRow<Rad>(),
    DimMeasuredRow<Rad>(),
    DimOverrideRow<Rad>(),
};

// Matches the radial table row for row but carries the identifiers of KxDbDimDia::Ids. The rows
// are typed on KxDbDimRad, where the points are declared, so both tables fit the one span type
// that Props returns.
constexpr KxPropSpec<Rad> kDiaProps[] = {
    DimHeadRow<Rad>(),
    DimStyleRow<Rad>(),
    DimCoordinateRow<Rad, kxPropDimDiaCenterX, &Rad::center, false>(u"PROP_DIM_CPX"),
    DimCoordinateRow<Rad, kxPropDimDiaCenterY, &Rad::center, true>(u"PROP_DIM_CPY"),
    DimCoordinateRow<Rad, kxPropDimDiaRadialX, &Rad::radialPoint, false>(u"PROP_DIM_RPX"),
    DimCoordinateRow<Rad, kxPropDimDiaRadialY, &Rad::radialPoint, true>(u"PROP_DIM_RPY"),
    DimCoordinateRow<Rad, kxPropDimDiaTextX, &Rad::textPoint, false>(u"PROP_DIM_TPX"),
    DimCoordinateRow<Rad, kxPropDimDiaTextY, &Rad::textPoint, true>(u"PROP_DIM_TPY"),
    DimElevationRow<Rad>(),
    DimMeasuredRow<Rad>(),
    DimOverrideRow<Rad>(),
};

} // namespace dim_radial_properties_detail

std::span<const KxPropSpec<KxDbDimRad>> KxDbDimRad::PropTable()
{
    return dim_radial_properties_detail::kRadProps;
}

// Hides the base's static function of the same name rather than overriding it; the virtual Props
// picks between the two.
std::span<const KxPropSpec<KxDbDimRad>> KxDbDimDia::PropTable()
{
    return dim_radial_properties_detail::kDiaProps;
}

int KxDbDimRad::GetSubCount() const
{
    // Asks Props and not PropTable, since a static call here would give a diametric dimension the
    // radial table. The methods below do the same.
    return ListedRowCount(Props());
}

bool KxDbDimRad::ListProps(int row, KxPropDesc& descriptor) const
{
    // The row must be numbered as GetSubCount counts, over the listed rows of the same table.
    return ListDimRow(ListedRow(Props(), row), descriptor);
}

bool KxDbDimRad::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(Props(), *this, propertyId, text);
}

bool KxDbDimRad::SetPropText(int propertyId, std::u16string_view text)
{
    // A coordinate row ends in SetCoordinate and so in the point setters, which means that one
    // edited number can also move the other points.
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
