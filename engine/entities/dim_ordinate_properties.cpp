// The ordinate dimension's property table: its rows, their texts and typed values.
#include "entities/dim_ordinate.h"

#include "entities/dim_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace dim_ordinate_properties_detail {

using Ord = KxDbDimOrd;

// The order of the entries is the order of the table. Two neighbouring coordinate rows name the
// same point member and differ in the last flag, which picks Y when true; their writes go through
// SetCoordinate with the row's own identifier.
constexpr KxPropSpec<Ord> kProps[] = {
    DimHeadRow<Ord>(),
    DimStyleRow<Ord>(),
    DimCoordinateRow<Ord, kxPropDimOrdDefX, &Ord::defPoint, false>(u"PROP_DIM_DPX"),
    DimCoordinateRow<Ord, kxPropDimOrdDefY, &Ord::defPoint, true>(u"PROP_DIM_DPY"),
    DimCoordinateRow<Ord, kxPropDimOrdTextX, &Ord::textPoint, false>(u"PROP_DIM_TPX"),
    DimCoordinateRow<Ord, kxPropDimOrdTextY, &Ord::textPoint, true>(u"PROP_DIM_TPY"),
    DimElevationRow<Ord>(),
    DimMeasuredRow<Ord>(),
    DimOverrideRow<Ord>(),
    ValueRow<Ord, &Ord::IsXOrdinate, &Ord::SetAxisFlag>(kxPropDimOrdAxis),
};

} // namespace dim_ordinate_properties_detail

std::span<const KxPropSpec<KxDbDimOrd>> KxDbDimOrd::PropTable()
{
    return dim_ordinate_properties_detail::kProps;
}

// Expects one of the four coordinate identifiers of the table; the identifier is not checked here.
bool KxDbDimOrd::SetCoordinate(int propertyId, double value)
{
    const bool definition = propertyId == kxPropDimOrdDefX || propertyId == kxPropDimOrdDefY;
    // Works on a copy of the whole point, so the other coordinate is kept and the setter still
    // runs its own follow-up. With defPoint at (2, 3), a value of 5 for kxPropDimOrdDefX ends in
    // SetDefPoint with (5, 3).
    CGePoint point = definition ? defPoint : textPoint;
    (propertyId == kxPropDimOrdDefX || propertyId == kxPropDimOrdTextX ? point.x : point.y) = value;
    if (definition)
        SetDefPoint(point);
    else
        SetTextPoint(point, -1);
    return true;
}

int KxDbDimOrd::GetSubCount() const
{
    return ListedRowCount(PropTable());
}

// The row counts through the listed rows of the same table that GetSubCount counts, so the two
// must keep using one table.
bool KxDbDimOrd::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListDimRow(ListedRow(PropTable(), row), descriptor);
}

bool KxDbDimOrd::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(PropTable(), *this, propertyId, text);
}

bool KxDbDimOrd::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable(PropTable(), *this, propertyId, text);
}

bool KxDbDimOrd::GetPropValue(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbDimOrd::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
