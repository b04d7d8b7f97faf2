// The ordinate dimension's property table: its rows, their texts and typed values.
#include "entities/dim_ordinate.h"

#include "entities/dim_rows.h"

namespace kx {

namespace dim_ordinate_properties_detail {

using Ord = KxDbDimOrd;

constexpr KxPropSpec<Ord> kProps[] = {
    DimHeadRow<Ord>(),
    DimStyleRow<Ord>(),
    DimCoordinateRow<Ord, kPropDimOrdDefX, &Ord::defPoint, false>(u"PROP_DIM_DPX", "kxPropDimOrdDefX"),
    DimCoordinateRow<Ord, kPropDimOrdDefY, &Ord::defPoint, true>(u"PROP_DIM_DPY", "kxPropDimOrdDefY"),
    DimCoordinateRow<Ord, kPropDimOrdTextX, &Ord::textPoint, false>(u"PROP_DIM_TPX", "kxPropDimOrdTextX"),
    DimCoordinateRow<Ord, kPropDimOrdTextY, &Ord::textPoint, true>(u"PROP_DIM_TPY", "kxPropDimOrdTextY"),
    DimElevationRow<Ord>(),
    DimMeasuredRow<Ord>(),
    DimOverrideRow<Ord>(),
    {{kPropDimOrdAxis, 0, 0, nullptr},
     "kxPropDimOrdAxis",
     KxPropValue::Bool,
     [](const Ord& o, PropertyCells& cells) { return (cells.boolValue = o.IsXOrdinate(), true); },
     [](Ord& o, const PropertyCells& cells, PropCellKind) { return (o.SetAxisFlag(cells.boolValue), true); }},
};

} // namespace dim_ordinate_properties_detail

std::span<const KxPropSpec<KxDbDimOrd>> KxDbDimOrd::PropTable()
{
    return dim_ordinate_properties_detail::kProps;
}

bool KxDbDimOrd::SetCoordinate(int propertyId, double value)
{
    const bool definition = propertyId == kPropDimOrdDefX || propertyId == kPropDimOrdDefY;
    CGePoint point = definition ? defPoint : textPoint;
    (propertyId == kPropDimOrdDefX || propertyId == kPropDimOrdTextX ? point.x : point.y) = value;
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
