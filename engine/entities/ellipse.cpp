/*
 * Gives the ellipse entity its behaviour on top of the kernel ellipse: snaps, grips, transforms,
 * offsets, explosion and property setters. The entity is itself a CGeEllipse, so kernel operations
 * change its own fields and this layer adds the change notices. Setters of one property announce
 * its id through Changed, while the transforms announce through GeometryChanged. Work that needs
 * points samples the curve, mostly with a length that PointCount derives from the sweep. Angles
 * are kept in the ellipse's own frame, so code that starts from a direction in the drawing first
 * takes the rotation off.
 */
#include "entities/ellipse.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/exploded_copy_output.h"
#include "entities/line.h"
#include "entities/snap_candidates.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace kx {

namespace ellipse_detail {

// Points of the chain the perpendicular snap is sought on.
constexpr int kPerpendicularChainPoints = 500;

// Quarter turns the sweep reaches into: 4 for a full ellipse.
int QuarterCount(double sweep)
{
    // The sign of a sweep only tells the turning direction, so the magnitude is what counts
    // quarters. A sweep of -2 has magnitude 2, which is above a quarter turn (about 1.57) but not
    // above a half, and gives 2.
    const double magnitude = std::fabs(sweep);
    // Zero has to be caught here, as it stands for the full ellipse; the tests below would count
    // it as one quarter.
    if (sweep == 0 || magnitude > 3 * kHalfPi)
        return 4;
    if (magnitude > kPi)
        return 3;
    if (magnitude > kHalfPi)
        return 2;
    return 1;
}

std::vector<CGePoint> PointsOf(const CGeEllipse& ellipse, int count)
{
    // The length comes from the kernel's CGeEllipse::PointCount, not from the count itself, so
    // callers should go by the size of the result. KxDbEllipse::PointCount is a different
    // function, which takes points per quarter.
    std::vector<CGePoint> points(size_t(CGeEllipse::PointCount(count)));
    ellipse.ToPoints(count, points.data());
    return points;
}

} // namespace ellipse_detail

KxDbEllipse::KxDbEllipse(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntEllipse, objectId)
{
    keepMajor = true;
}

KxDbEntity* KxDbEllipse::Clone(KxDbBlock* target)
{
    // A null target gives no copy; the ellipse's own block is not used in its place.
    KxDbEllipse* copy = target ? NewEllipse(*target) : nullptr;
    if (!copy)
        return nullptr;
    // The qualified call copies the ellipse part. Offset also carries over the common properties,
    // with TakeSourceProperties.
    copy->CGeEllipse::Copy(*this);
    return copy;
}

bool KxDbEllipse::HitTest(KxSnapQuery& query)
{
    SnapCandidates candidates(query);
    const CGePoint start = GetStartPoint();
    const CGePoint end = GetEndPoint();
    // A full ellipse has no ends, so its start point is not offered as one.
    if ((query.modes & kSnapEndpoint) && IsArc()) {
        candidates.Offer(kSnapEndpoint, start);
        candidates.Offer(kSnapEndpoint, end);
    }
    if (query.modes & kSnapCenter)
        candidates.Offer(kSnapCenter, center);
    if (query.modes & kSnapQuadrant) {
        // The axis ends are laid out as if the rotation were 0 and then turned about the centre.
        // With centre (10, 0), first radius 4 and a quarter turn of rotation, (14, 0) becomes (10,
        // 4).
        const CGePoint inFrame[4] = {{center.x + majorRadius, center.y},
                                     {center.x, center.y + minorRadius},
                                     {center.x - majorRadius, center.y},
                                     {center.x, center.y - minorRadius}};
        for (CGePoint point : inFrame) {
            RotatePoint(point, center, rotation);
            // An arc may not reach all four axis ends, so those outside its sweep are dropped.
            if (ContainsAngleOf(point))
                candidates.Offer(kSnapQuadrant, point);
        }
    }
    if (query.modes & kSnapNearest) {
        if (ContainsAngleOf(query.point)) {
            // The point is chosen by the query's direction from the centre, not by a search for
            // the least distance. PointAtAngle works in the ellipse's frame, hence the rotation
            // taken off.
            candidates.Offer(kSnapNearest, PointAtAngle(AngleFromPoints(query.point, center) - rotation));
        } else {
            // In this direction the arc has no point, so its ends stand in, each only when it lies
            // within the tolerance.
            for (const CGePoint& point : {start, end})
                if (query.point.DistanceTo(point) <= query.tolerance)
                    candidates.Offer(kSnapNearest, point);
        }
    }
    if ((query.modes & kSnapPerpendicular) && query.hasReference) {
        CGeVertexList chain;
        // The foot is sought on straight chords between sampled points, so it is an approximation
        // of the foot on the curve.
        for (const CGePoint& point : ellipse_detail::PointsOf(*this, ellipse_detail::kPerpendicularChainPoints))
            chain.AddPoint(point);
        CGePoint foot;
        if (chain.NearestSegment(query.reference, query.reference, query.tolerance / 2, foot))
            candidates.Offer(kSnapPerpendicular, foot);
    }
    return candidates.Answer(query);
}

void KxDbEllipse::GetGeomSnapshot(void* buffer) const
{
    CGeEllipseSnapshot snapshot;
    SaveSnapshot(snapshot);
    // The buffer must hold at least sizeof(CGeEllipseSnapshot) bytes. Copying through a local
    // object means it needs no particular alignment.
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbEllipse::SetGeomSnapshot(const void* buffer)
{
    CGeEllipseSnapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    LoadSnapshot(snapshot);
}

bool KxDbEllipse::GetGrip(int index, KxGrip& grip)
{
    CGePoint axisPoints[4];
    GetAxisPoints(axisPoints);
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, center);
        return true;
    case 1:
        grip.SetPoint(kGripRotation, center);
        grip.angle = rotation;
        return true;
    case 2:
    case 3:
    case 4:
    case 5:
        // Grips 2 to 5 map to axis points 0 to 3, so grip 4 shows axisPoints[2].
        grip.SetPoint(kGripPoint, axisPoints[index - 2]);
        return true;
    case 6:
        grip.SetPoint(kGripHandle, GetStartPoint());
        grip.basePoint = center;
        // Grip angles are directions in the drawing, so the rotation is added here; MoveGrip takes
        // it off again.
        grip.angle = startAngle + rotation;
        return true;
    case 7:
        grip.SetPoint(kGripVector, GetEndPoint());
        grip.basePoint = center;
        grip.angle = GetEndAngle() + rotation;
        return true;
    default:
        return false;
    }
}

bool KxDbEllipse::MoveGrip(int index, const CGePoint& point, double angle, bool /*detach*/)
{
    // Fixed before any case changes the sweep, so that the arc keeps its turning direction during
    // the edit. A full ellipse, with sweep 0, counts as counterclockwise.
    const bool counterClockwise = sweep >= 0;
    // The signed sweep from one point to another about the centre, turning the way the arc turns.
    auto sweepBetween = [&](const CGePoint& from, const CGePoint& to) {
        return counterClockwise ? AngleBetweenPoints(to, center, from) : -AngleBetweenPoints(from, center, to);
    };
    switch (index) {
    case 0:
        center = point;
        return true;
    case 1:
        SetRotation(angle);
        return true;
    case 2:
    case 3:
        // Only the distance counts, so dragging an axis end sideways does not turn the ellipse:
        // centre (0, 0) and point (3, 4) give radius 5.
        SetRadius1(center.DistanceTo(point));
        return true;
    case 4:
    case 5:
        SetRadius2(center.DistanceTo(point));
        return true;
    case 6: {
        // The end must be taken before the start angle changes, because with an unchanged sweep
        // the end would turn along with the start.
        const CGePoint end = GetEndPoint();
        // The kernel's setter is called so that the drag is announced once, by SetArcAngle, after
        // both values are in place.
        CGeEllipse::SetStartAngle(AngleFromPoints(point, center) - rotation);
        SetArcAngle(sweepBetween(point, end));
        return true;
    }
    case 7:
        SetArcAngle(sweepBetween(GetStartPoint(), point));
        return true;
    default:
        return false;
    }
}

void KxDbEllipse::Move(const CGePoint& displacement)
{
    MovePoint(center, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbEllipse::Scale(const CGePoint* base, double factorX, double factorY)
{
    // A null base stands for a default-constructed point; Rotate follows the same rule.
    CGeEllipse::Scale(base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbEllipse::Rotate(const CGePoint* base, double angle)
{
    CGeEllipse::Rotate(base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbEllipse::Mirror(const CGeLine& axis)
{
    CGeEllipse::Mirror(axis);
    GeometryChanged();
}

void KxDbEllipse::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

bool KxDbEllipse::Explode(int* count, KxDbEntity** made)
{
    if (!CurrentOptions().explodeArcs)
        return false;
    const int stepsPerTurn = 4 * ExplodeStepsPerQuarter();
    int n = stepsPerTurn;
    if (IsArc()) {
        // The steps follow the share of a full turn, rounded: with 8 per quarter a turn has 32, so
        // a half-turn arc gets 16. The floor of 3 keeps a very short arc from being reduced to a
        // single chord.
        n = std::max(3, int(std::fabs(sweep) / kTwoPi * stepsPerTurn + 0.5));
        if (sector)
            n += 2;
    }
    const std::vector<CGePoint> points = ellipse_detail::PointsOf(*this, n);
    return ExplodeToPolyline(*this, IsFull() || sector, points.data(), int(points.size()), count, made);
}

// The chain the ellipse is drawn with; only a full ellipse or a sector closes it (an open arc gets no
// chord back to its start).
void KxDbEllipse::AddExplodedPieces(KxExplodedCopy& copy) const
{
    std::vector<CGePoint> points = ellipse_detail::PointsOf(*this, PointCount(0));
    if (IsFull() || sector)
        points.push_back(points.front());
    AddExplodedChain(copy, points);
}

bool KxDbEllipse::Offset(double distance, int* count, KxDbEntity** made)
{
    const double radius1 = majorRadius + distance;
    // Both radii grow by the same factor, which keeps the ratio: radii 4 and 2 with distance 2
    // become 6 and 3, so the second grows by 1.
    const double radius2 = minorRadius * radius1 / majorRadius;
    // An inward offset past the centre leaves no ellipse to make.
    if (!(radius1 > 0 && radius2 > 0) || !Block())
        return false;
    KxDbEllipse* ellipse = NewEllipse(*Block());
    if (!ellipse)
        return false;
    ellipse->CGeEllipse::Copy(*this);
    // The radii have to be set after Copy, which brings in those of the source.
    ellipse->majorRadius = radius1;
    ellipse->minorRadius = radius2;
    TakeSourceProperties(*ellipse, *this);
    return AnswerOneMade(*ellipse, count, made);
}

void KxDbEllipse::SetCenter(const CGePoint& point)
{
    center = point;
    Changed(kPropEllCenter);
}

void KxDbEllipse::SetCenterX(double value)
{
    center.x = value;
    Changed(kxPropEllipseCenterX);
}

void KxDbEllipse::SetCenterY(double value)
{
    center.y = value;
    Changed(kxPropEllipseCenterY);
}

bool KxDbEllipse::SetRadius1(double value)
{
    if (!SetMajorRadius(value))
        return false;
    Changed(kxPropEllipseRadius1);
    return true;
}

bool KxDbEllipse::SetRadius2(double value)
{
    if (!SetMinorRadius(value))
        return false;
    Changed(kxPropEllipseRadius2);
    return true;
}

void KxDbEllipse::SetRatio(double value)
{
    CGeEllipse::SetRatio(value);
    Changed(kxPropEllipseRatio);
}

void KxDbEllipse::SetRotation(double angle)
{
    CGeEllipse::SetRotation(angle);
    Changed(kxPropEllipseRotation);
}

void KxDbEllipse::SetStartAngle(double angle)
{
    // The sweep is not set here, so the end follows the start; grip 6 sets a new sweep to hold the
    // end in place.
    CGeEllipse::SetStartAngle(angle);
    Changed(kxPropEllipseStartAngle);
}

void KxDbEllipse::SetArcAngle(double angle)
{
    CGeEllipse::SetSweep(angle);
    Changed(kxPropEllipseArcAngle);
}

void KxDbEllipse::SetSector(bool on)
{
    sector = on;
    Changed(kxPropEllipseSector);
}

int KxDbEllipse::PointCount(int perQuarter) const
{
    // The setting is kept within the range its put accepts, so the chain stays of a sensible size.
    const int steps = perQuarter > 0 ? perQuarter : ExplodeStepsPerQuarter();
    // The count goes by quarters begun, plus one for the last point. At 8 steps a half turn takes
    // 2 * 8 + 1 = 17 points, and a sweep slightly over it takes 25.
    return ellipse_detail::QuarterCount(sweep) * steps + 1;
}

void KxDbEllipse::GetGeOutline(CGeVertexList& outline, int perQuarter) const
{
    outline.Clear();
    const std::vector<CGePoint> points = ellipse_detail::PointsOf(*this, PointCount(perQuarter));
    for (const CGePoint& point : points)
        outline.AddPoint(point);
    outline.AddPoint(points.front());
}

bool KxDbEllipse::OffsetDistanceTo(const CGePoint& point, double& distance) const
{
    const double direction = AngleFromPoints(point, center);
    // This is the distance from the centre to the curve in the point's direction. With radii 4 and
    // 2 and a point 3 along the second axis it is 2, so the result is 3 / 2 * 4 - 4 = 2; Offset by
    // 2 gives radii 6 and 3, which pass through the point.
    const double onCurve = center.DistanceTo(PointAtAngle(direction - rotation));
    distance = center.DistanceTo(point) / onCurve * majorRadius - majorRadius;
    // The distance is written in either case; inside the curve it is negative.
    return distance != 0;
}

} // namespace kx
