/*
 * Queries and edits on a circular arc: snapping, grips, transforms, offset, explosion and
 * construction from points. The shape is held as centre, radius, start angle and signed sweep; the
 * start, middle and end points are derived from these. Edits through points go the other way: the
 * three points are read first, one or more is replaced, and a kernel builder fits a new arc that
 * TakeGeometry copies in. The property setters report their own id and the transforms a general
 * change, while TakeGeometry and the SetFrom methods report nothing.
 */
#include "entities/arc.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/sel_set.h"
#include "database/snap_query.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/exploded_copy_output.h"
#include "entities/snap_candidates.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kx {

namespace arc_detail {

// Sizes the stack array in GetGeOutline, so it has to remain a compile-time constant.
constexpr int kOutlinePoints = 72;
// In radians. SetFromCenterStartEnd refuses a turn that does not exceed it.
constexpr double kMinSweep = 0.0001;
// Where the radius handle sits along the sweep.
constexpr double kRadiusHandleAt = 0.33;

// The signed sweep from a start direction to a direction, turning the way the arc turns.
double SweepTowards(double from, double to, bool counterClockwise)
{
    // The difference is taken in the turning direction, made positive, and only then signed. From
    // 350 to 10 degrees this gives 20 counter-clockwise and -340 clockwise.
    return counterClockwise ? PositiveTurn(to - from) : -PositiveTurn(from - to);
}

} // namespace arc_detail

KxDbArc::KxDbArc(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntArc, objectId) {}

// The copy is created in the target block, so a null target yields null. Only the arc's own fields
// are filled in here.
KxDbEntity* KxDbArc::Clone(KxDbBlock* target)
{
    KxDbArc* copy = target ? NewArc(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->TakeGeometry(*this);
    // TakeGeometry leaves the sector flag alone, so it has to be carried over separately.
    copy->sector = sector;
    return copy;
}

// Each mode set in the query offers its points to the shared candidates, which give the answer at
// the end; several modes can compete in one call.
bool KxDbArc::HitTest(KxSnapQuery& query)
{
    SnapCandidates candidates(query);
    const CGePoint start = GetStartPoint();
    const CGePoint end = GetEndPoint();
    // Quadrant and perpendicular points are worked out on the full circle, so those that fall
    // outside the sweep are dropped here.
    auto offerOnArc = [&](uint32_t snapMode, const CGePoint& point) {
        if (ContainsAngleOf(point))
            candidates.Offer(snapMode, point);
    };
    if (query.modes & kSnapEndpoint) {
        candidates.Offer(kSnapEndpoint, start);
        candidates.Offer(kSnapEndpoint, end);
    }
    if (query.modes & kSnapMidpoint)
        candidates.Offer(kSnapMidpoint, GetMidPoint());
    if (query.modes & kSnapCenter)
        candidates.Offer(kSnapCenter, center);
    if (query.modes & kSnapQuadrant) {
        offerOnArc(kSnapQuadrant, CGePoint(center.x + radius, center.y));
        offerOnArc(kSnapQuadrant, CGePoint(center.x, center.y + radius));
        offerOnArc(kSnapQuadrant, CGePoint(center.x - radius, center.y));
        offerOnArc(kSnapQuadrant, CGePoint(center.x, center.y - radius));
    }
    if (query.modes & kSnapNearest) {
        // Within the sweep's angles the nearest point is the query point projected radially onto
        // the circle.
        if (ContainsAngleOf(query.point)) {
            CGePoint nearest;
            GetPolarPoint(center, AngleFromPoints(query.point, center), radius, nearest);
            candidates.Offer(kSnapNearest, nearest);
        } else {
            // Beyond the sweep the radial projection would miss the arc, so only the two ends
            // remain, and each must lie within the tolerance.
            for (const CGePoint& point : {start, end})
                if (query.point.DistanceTo(point) <= query.tolerance)
                    candidates.Offer(kSnapNearest, point);
        }
    }
    if (query.modes & kSnapPerpendicular) {
        if (query.hasReference) {
            const CGePoint& last = query.reference;
            const double towards = AngleFromPoints(last, center);
            // The line through the reference and the centre cuts the circle twice; the negative
            // distance gives the cut on the far side of the centre.
            for (double distance : {radius, -radius}) {
                CGePoint point;
                GetPolarPoint(center, towards, distance, point);
                // A reference lying on the circle coincides with one of the cuts, and no
                // perpendicular can be drawn to it from itself.
                if (point.DistanceTo(last) > kGeTolerance)
                    offerOnArc(kSnapPerpendicular, point);
            }
        } else {
            // Without a reference point there is no foot to compute yet, so the snap is deferred
            // with this arc as its subject. The tangent mode does the same.
            DeferSnap(query, kSnapPerpendicular, this);
        }
    }
    if (query.modes & kSnapTangent) {
        if (query.hasReference) {
            CGePoint touching[2];
            const int found = TangentPoints(query.reference, touching);
            for (int i = 0; i < found; ++i)
                candidates.Offer(kSnapTangent, touching[i]);
        } else {
            DeferSnap(query, kSnapTangent, this);
        }
    }
    return candidates.Answer(query);
}

// The layout is five doubles followed by one byte for the sector flag. The buffer must have room
// for all of it, and SetGeomSnapshot must read the same order; memcpy spares the buffer any
// alignment demand.
void KxDbArc::GetGeomSnapshot(void* buffer) const
{
    const double values[5] = {center.x, center.y, radius, startAngle, sweep};
    std::memcpy(buffer, values, sizeof values);
    static_cast<unsigned char*>(buffer)[sizeof values] = sector ? 1 : 0;
}

// Fields are written directly, so no event fires and no setter adjusts the stored values.
void KxDbArc::SetGeomSnapshot(const void* buffer)
{
    double values[5];
    std::memcpy(values, buffer, sizeof values);
    center.Set(values[0], values[1]);
    radius = values[2];
    startAngle = values[3];
    sweep = values[4];
    sector = static_cast<const unsigned char*>(buffer)[sizeof values] != 0;
}

bool KxDbArc::GetGrip(int index, KxGrip& grip)
{
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, GetStartPoint());
        return true;
    case 1:
        grip.SetPoint(kGripPoint, GetMidPoint());
        return true;
    case 2:
        grip.SetPoint(kGripPoint, GetEndPoint());
        return true;
    case 3:
        grip.SetPoint(kGripPoint, center);
        return true;
    case 4:
        // Shares its position with grip 3, but also carries the start angle, which is what
        // MoveGrip sets for this index.
        grip.SetPoint(kGripRotation, center);
        grip.angle = startAngle;
        return true;
    case 5:
        grip.SetPoint(kGripHandle, GetStartPoint());
        grip.basePoint = center;
        grip.angle = startAngle;
        return true;
    case 6:
        grip.SetPoint(kGripHandle, GetEndPoint());
        grip.basePoint = center;
        grip.angle = GetEndAngle();
        return true;
    case 7: {
        // With a start of 0 and a sweep of 90 degrees the handle sits at 29.7 degrees, clear of
        // the middle grip at 45. The signed sweep keeps it on the curve of a clockwise arc too.
        const double direction = startAngle + arc_detail::kRadiusHandleAt * sweep;
        CGePoint onCurve;
        GetPolarPoint(center, direction, radius, onCurve);
        grip.SetPoint(kGripOnCurve, onCurve);
        grip.basePoint = center;
        grip.angle = direction;
        return true;
    }
    default:
        return false;
    }
}

bool KxDbArc::MoveGrip(int index, const CGePoint& point, double angle, bool /*detach*/)
{
    // Points and turning direction are captured before any change, because they derive from the
    // fields the cases below overwrite.
    const CGePoint start = GetStartPoint();
    const CGePoint middle = GetMidPoint();
    const CGePoint end = GetEndPoint();
    const bool counterClockwise = sweep >= 0;
    CGeArc rebuilt;
    switch (index) {
    case 0:
    case 1:
    case 2: {
        // The dragged point replaces its own among the three while the other two stay, so radius
        // and centre may both change.
        const bool built = index == 0 ? ArcFrom3Points(point, middle, end, rebuilt)
            : index == 1              ? ArcFrom3Points(start, point, end, rebuilt)
                                      : ArcFrom3Points(start, middle, point, rebuilt);
        if (!built)
            return false;
        TakeGeometry(rebuilt);
        return true;
    }
    case 3:
        SetCenter(point);
        return true;
    case 4:
        // Uses the angle argument, not the point, and sets no sweep, so the arc turns as a whole
        // about its centre.
        SetStartAngle(angle);
        return true;
    case 5: {
        // The end angle depends on the start angle, so it is read before the start moves; the new
        // sweep then holds the end in place. Dragging the start of a 0 to 90 degree arc to 30
        // leaves a sweep of 60.
        const double endAngle = GetEndAngle();
        SetStartAngle(AngleFromPoints(point, center));
        SetArcAngle(arc_detail::SweepTowards(startAngle, endAngle, counterClockwise));
        return true;
    }
    case 6:
        SetArcAngle(arc_detail::SweepTowards(startAngle, AngleFromPoints(point, center), counterClockwise));
        return true;
    case 7:
        SetRadius(center.DistanceTo(point));
        return true;
    default:
        return false;
    }
}

void KxDbArc::Move(const CGePoint& displacement)
{
    MovePoint(center, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbArc::Scale(const CGePoint* base, double factorX, double factorY)
{
    // A null base stands for the origin, here and in Rotate.
    CGeArc::Scale(base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbArc::Rotate(const CGePoint* base, double angle)
{
    CGeArc::Rotate(base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbArc::Mirror(const CGeLine& axis)
{
    CGeArc::Mirror(axis);
    GeometryChanged();
}

bool KxDbArc::Explode(int* count, KxDbEntity** made)
{
    if (!CurrentOptions().explodeArcs)
        return false;
    // Room for a full turn at the largest step setting; the point count below must not exceed it.
    CGePoint points[4 * kMaxExplodeStepsPerQuarter];
    const int stepsPerTurn = 4 * ExplodeStepsPerQuarter();
    // A sweep is at most one turn; the bound keeps the points within the array whatever it holds.
    const double wanted = std::fabs(sweep) / kTwoPi * stepsPerTurn + 0.5;
    // The added half makes the truncation round to nearest: at 32 steps a turn, a 90 degree sweep
    // wants 8.5 and passes 8 to PointCount.
    const int n = PointCount(int(std::min(double(stepsPerTurn), wanted)));
    ToPoints(n, points);
    return ExplodeToPolyline(*this, false, points, n, count, made);
}

// A positive distance grows the radius and a negative one shrinks it: radius 5 with -2 gives 3.
bool KxDbArc::Offset(double distance, int* count, KxDbEntity** made)
{
    // An inward offset past the centre leaves no arc to make.
    if (radius + distance <= kMinRadius || !Block())
        return false;
    KxDbArc* arc = NewArc(*Block());
    if (!arc)
        return false;
    arc->SetCenter(center);
    // The guard above applies the same limit as SetRadius, so the setter does not refuse an
    // ordinary number here.
    arc->SetRadius(radius + distance);
    arc->SetStartAngle(startAngle);
    arc->SetArcAngle(sweep);
    TakeSourceProperties(*arc, *this);
    return AnswerOneMade(*arc, count, made);
}

void KxDbArc::AddExplodedPieces(KxExplodedCopy& copy) const
{
    AddExplodedArc(copy, *this);
}

// The window argument goes unused: StretchPoint receives the entity and decides for each point
// whether it moves.
void KxDbArc::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    CGePoint start = GetStartPoint();
    CGePoint middle = GetMidPoint();
    CGePoint end = GetEndPoint();
    StretchPoint(*this, start, displacement);
    StretchPoint(*this, middle, displacement);
    StretchPoint(*this, end, displacement);
    CGeArc rebuilt;
    // The refit is copied in only when the builder succeeds, so a failed one leaves the arc
    // untouched.
    if (ArcFrom3Points(start, middle, end, rebuilt))
        TakeGeometry(rebuilt);
}

void KxDbArc::SetCenter(const CGePoint& point)
{
    // Reported under one engine-only id, unlike the single coordinates, which have public ids of
    // their own.
    center = point;
    Changed(kPropArcCenter);
}

void KxDbArc::SetCenterX(double value)
{
    center.x = value;
    Changed(kxPropArcCenterX);
}

void KxDbArc::SetCenterY(double value)
{
    center.y = value;
    Changed(kxPropArcCenterY);
}

bool KxDbArc::SetRadius(double value)
{
    // The negated comparison also refuses NaN, which a plain "less or equal" test would let
    // through.
    if (!(value > kMinRadius))
        return false;
    radius = value;
    Changed(kxPropArcRadius);
    return true;
}

void KxDbArc::SetStartAngle(double angle)
{
    // The qualified name reaches the kernel setter; unqualified, the method would call itself.
    CGeArc::SetStartAngle(angle);
    Changed(kxPropArcStartAngle);
}

void KxDbArc::SetArcAngle(double angle)
{
    CGeArc::SetSweep(angle);
    Changed(kxPropArcArcAngle);
}

void KxDbArc::SetSector(bool on)
{
    sector = on;
    Changed(kxPropArcSector);
}

// Builds into a local arc and copies it over only on success, which is how a failure leaves this
// one unchanged.
bool KxDbArc::SetFromStartEndTangent(const CGePoint& start, const CGePoint& end, double tangentAngle)
{
    CGeArc built;
    if (!ArcFromTangent(start, end, tangentAngle, built))
        return false;
    TakeGeometry(built);
    return true;
}

bool KxDbArc::SetFromEndsAndRadius(const CGePoint& start, const CGePoint& end, double radiusWanted)
{
    CGeArc built;
    if (!ArcFromRadius(start, end, radiusWanted, true, built))
        return false;
    TakeGeometry(built);
    return true;
}

// The third point gives only a direction. With centre (0, 0), start (2, 0) and third point (0, 5)
// the radius is 2, the start angle 0 and the sweep 90 degrees.
bool KxDbArc::SetFromCenterStartEnd(const CGePoint& start, const CGePoint& centre, const CGePoint& endDirection)
{
    const double startDirection = AngleFromPoints(start, centre);
    const double turn = PositiveTurn(AngleFromPoints(endDirection, centre) - startDirection);
    const double distance = centre.DistanceTo(start);
    // Both tests come before the first assignment, so a refusal changes nothing; negated, they
    // turn away NaN as well.
    if (!(distance > 0) || !(turn > arc_detail::kMinSweep))
        return false;
    center = centre;
    radius = distance;
    // The kernel setters are called by name because this class's own would fire property events.
    CGeArc::SetStartAngle(startDirection);
    CGeArc::SetSweep(turn);
    return true;
}

// The result fits Offset: for radius 5 and a point 3 from the centre it is -2, and offsetting by
// -2 passes through that point. The distance is written even when the answer is false.
bool KxDbArc::OffsetDistanceTo(const CGePoint& point, double& distance) const
{
    distance = point.DistanceTo(center) - radius;
    return distance != 0;
}

void KxDbArc::GetGeOutline(CGeVertexList& outline) const
{
    CGePoint points[arc_detail::kOutlinePoints];
    ToPoints(arc_detail::kOutlinePoints, points);
    // Whatever the list held before is discarded.
    outline.Clear();
    for (const CGePoint& point : points)
        outline.AddPoint(point);
}

// The sign of the sweep is ignored. Larger sweeps get coarser steps, so the count is not
// monotonic: about 90 for 90 degrees, 60 for 120 and 90 for 270, with a flat 30 up to 40 degrees.
int KxDbArc::SegmentCount(double sweepAngle)
{
    const double degrees = std::fabs(sweepAngle) * kDegreesPerRadian;
    if (degrees > 180)
        return int(degrees / 3);
    if (degrees > 90)
        return int(degrees * 0.5);
    if (degrees > 40)
        return int(degrees);
    return 30;
}

// Copies the fields raw, so a clockwise sweep arrives exactly as built and no event fires.
void KxDbArc::TakeGeometry(const CGeArc& built)
{
    radius = built.radius;
    startAngle = built.startAngle;
    sweep = built.sweep;
    center = built.center;
}

} // namespace kx
