// The Bezier curve's property table: its rows, their texts and their values (floats: points, angles,
// length).
#include "entities/bezier.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace bezier_properties_detail {

using Bezier = KxDbBezier2;

// Writes an end or angle, found through the members of Path, and derives the rest.
template <auto... Path>
bool Store(Bezier& curve, double value)
{
    (curve.*....*Path) = value;
    // The assignment above follows Path one member at a time, so start and then x reaches
    // curve.start.x. The vertex, side, included angle and length would be out of date without this
    // call.
    curve.UpdateGeometry();
    // Every number is accepted, so a store never reports a refusal.
    return true;
}

// Each row serves both the typed text and the numeric value. End and angle rows write one source
// value and keep the others: with tangents of 45 and -45 degrees and ends (0,0) and (10,0),
// setting the start X to 2 moves the vertex from (5,5) to (6,4). Vertex rows go through the
// setters instead and turn both tangents while the ends stay. Length and included angle are
// results, so they have no setter and are marked read-only.
constexpr KxPropSpec<Bezier> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_BEZ"}},
    DistanceRow<Bezier, kPointX<&Bezier::start>, Store<&Bezier::start, &CGePoint::x>>(kxPropBezierStartX,
                                                                                      u"PROP_BEZ_X1"),
    DistanceRow<Bezier, kPointY<&Bezier::start>, Store<&Bezier::start, &CGePoint::y>>(kxPropBezierStartY,
                                                                                      u"PROP_BEZ_Y1"),
    AngleRow<Bezier, &Bezier::startAngle, Store<&Bezier::startAngle>>(kxPropBezierStartAngle, u"PROP_BEZ_ANG1"),
    DistanceRow<Bezier, kPointX<&Bezier::end>, Store<&Bezier::end, &CGePoint::x>>(kxPropBezierEndX, u"PROP_BEZ_X2"),
    DistanceRow<Bezier, kPointY<&Bezier::end>, Store<&Bezier::end, &CGePoint::y>>(kxPropBezierEndY, u"PROP_BEZ_Y2"),
    AngleRow<Bezier, &Bezier::endAngle, Store<&Bezier::endAngle>>(kxPropBezierEndAngle, u"PROP_BEZ_ANG2"),
    DistanceRow<Bezier, kPointX<&Bezier::vertex>, &Bezier::SetVertexX>(kxPropBezierVertexX, u"PROP_BEZ_XV"),
    DistanceRow<Bezier, kPointY<&Bezier::vertex>, &Bezier::SetVertexY>(kxPropBezierVertexY, u"PROP_BEZ_YV"),
    DistanceRow<Bezier, &Bezier::length, nullptr>(kxPropBezierLength, u"PROP_BEZ_LEN", kPropReadOnly),
    AngleRow<Bezier, &Bezier::includedAngle, nullptr>(kxPropBezierIncludedAngle, u"PROP_BEZ_INCANG", kPropReadOnly),
};

} // namespace bezier_properties_detail

std::span<const KxPropSpec<KxDbBezier2>> KxDbBezier2::PropTable()
{
    return bezier_properties_detail::kProps;
}

int KxDbBezier2::GetSubCount() const
{
    // The count is taken from the table itself, so a row added there needs no second number
    // changed here.
    return ListedRowCount<KxDbBezier2>(bezier_properties_detail::kProps);
}

bool KxDbBezier2::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbBezier2>(bezier_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbBezier2::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId, text);
}

// The row found for the identifier stores through Store or a vertex setter, so the geometry is
// already updated when this returns.
bool KxDbBezier2::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbBezier2::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId);
}

bool KxDbBezier2::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
