// A vertex's property table of typed values (5001 to 5025): its own fields, the segment to its successor and
// the arc its bulge makes.
#include "database/vertex.h"

#include "database/prop_table.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>

namespace kx {

namespace vertex_properties_detail {

// A sweep this close to a full turn makes no arc between two vertices.
constexpr double kFullTurnLimit = 2 * kPi - 0.001;

// A field stored as given and announced under the row's identifier.
template <int32_t Id, auto Field>
constexpr KxPropSpec<KxVertex> AnnouncedRow()
{
    // The notice follows the store and carries the row's own number, so writing X announces
    // kxPropVertexX, where SetPoint announces kPropVertexPoint.
    return ValueRow<KxVertex, Field, [](KxVertex& vertex, double value) {
        ApplySetter<Field>(vertex, value);
        vertex.NotifyChanged(Id);
    }>(Id);
}

// Gives the table a setter of one value. Without force, a write to the last vertex of an open path
// leaves 0 and no event.
void SetBulgeUnforced(KxVertex& vertex, double bulge)
{
    vertex.SetBulge(bulge, false);
}

} // namespace vertex_properties_detail

std::span<const KxPropSpec<KxVertex>> KxVertex::PropTable()
{
    using namespace vertex_properties_detail;
    using enum KxPropValue;
    using V = KxVertex;
    // The segment rows move the successor; the radius row reads and writes the bulge.
    static constexpr KxPropSpec<KxVertex> kProps[] = {
        AnnouncedRow<kxPropVertexX, Through<&V::point, &CGePoint::x>{}>(),
        AnnouncedRow<kxPropVertexY, Through<&V::point, &CGePoint::y>{}>(),
        ValueRow<V, &V::z, &V::SetZ>(kxPropVertexZ),
        ValueRow<V, &V::IsPathEnd, &V::SetPathEnd>(kxPropVertexPathEnd),
        ValueRow<V, [](const V& o) { return o.bulge == 0; }, &V::SetFixed>(kxPropVertexFixed),
        ValueRow<V, &V::bulge, SetBulgeUnforced>(kxPropVertexRadius),
        ValueRow<V, &V::bulge, SetBulgeUnforced>(kxPropVertexBulge),
        ValueRow<V, &V::GetIndex>(kxPropVertexIndex),
        ValueRow<V, [](const V& o) { return o.PrevVertex() == nullptr; }>(kxPropVertexIsFirst),
        ValueRow<V, [](const V& o) { return o.NextVertex() == nullptr; }>(kxPropVertexIsLast),
        AnnouncedRow<kxPropVertexStartWidth, &V::startWidth>(),
        AnnouncedRow<kxPropVertexEndWidth, &V::endWidth>(),
        ValueRow<V, &V::GetSegDX, &V::SetSegRun<&CGePoint::x>>(kxPropVertexSegDX),
        ValueRow<V, &V::GetSegDY, &V::SetSegRun<&CGePoint::y>>(kxPropVertexSegDY),
        ValueRow<V, &V::GetSegAngle, &V::SetSegAngle>(kxPropVertexSegAngle),
        ValueRow<V, &V::GetSegLength, &V::SetSegLength>(kxPropVertexSegLength),
        ValueRow<V, &V::GetArcAngle, &V::SetArcAngle>(kxPropVertexArcAngle),
        ValueRow<V, &V::GetArcHeight, &V::SetArcHeight>(kxPropVertexArcHeight),
        ValueRow<V, &V::GetArcLength>(kxPropVertexArcLength),
        ValueRow<V, &V::GetArcRadius>(kxPropVertexArcRadius),
    };
    // The table has static storage, so the span stays valid after the return.
    return kProps;
}

bool KxVertex::GetProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxVertex::SetArcAngle(double angle)
{
    // The far end is the one the arc getters use, so the last vertex of a closed polyline is
    // refused although it has a successor. With a far end found, SetBulge below cannot take its
    // silent branch for an open end.
    const KxVertex* next = ArcEnd();
    if (!next)
        return false;
    CGeArc arc;
    // An angle of 0, or one whose size reaches the limit just under a full turn, makes the segment
    // straight and still counts as taken.
    const bool makesArc = angle != 0 && std::fabs(angle) < vertex_properties_detail::kFullTurnLimit &&
        ArcFromStartEndSweep(point, next->point, angle, arc);
    SetBulge(makesArc ? arc.GetBulge() : 0, false);
    return true;
}

bool KxVertex::SetArcHeight(double height)
{
    const KxVertex* next = ArcEnd();
    if (!next)
        return false;
    const double halfChord = point.DistanceTo(next->point) / 2;
    // The inverse of GetArcHeight: a height of 2 on a chord of 8 gives 2 / 4 = 0.5. Coincident
    // ends give 0 instead of a division by zero.
    SetBulge(height != 0 && halfChord > 0 ? height / halfChord : 0, false);
    return true;
}

template <double CGePoint::*Axis>
bool KxVertex::SetSegRun(double run)
{
    KxVertex* next = Successor();
    if (!next)
        return false;
    // Only one coordinate changes: from x 3 a run of 10 puts the successor at x 13 and leaves its
    // y. On the last vertex of a closed path it is the first vertex that moves, and the segment
    // after the moved one changes too.
    next->point.*Axis = point.*Axis + run;
    OwnerPathChanged();
    return true;
}

bool KxVertex::SetSegAngle(double angle)
{
    const double length = GetSegLength();
    // Zero stands both for no successor and for coincident points, so past this test Successor()
    // cannot be null.
    if (length == 0)
        return false;
    GetPolarPoint(point, angle, length, Successor()->point);
    OwnerPathChanged();
    return true;
}

bool KxVertex::SetSegLength(double length)
{
    KxVertex* next = Successor();
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!next || !(length > 0))
        return false;
    // The angle is taken from the successor's old position before the call overwrites that point,
    // so the segment keeps its direction while its length changes.
    GetPolarPoint(point, GetSegAngle(), length, next->point);
    OwnerPathChanged();
    return true;
}

bool KxVertex::PutProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
