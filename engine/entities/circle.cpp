/*
 * Implements the circle entity on top of the plain geometric circle it inherits, adding snaps,
 * grips, edits, offsetting and conversion to polygons. Edits reach the shared centre and radius by
 * two routes. The property setters report the property that changed, with the radius setters
 * meeting in one range check, while moving, scaling, rotating and mirroring change the geometry
 * first and then report a geometry change. Cloning and restoring a snapshot write the values
 * without those reports.
 */
#include "entities/circle.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/exploded_copy_output.h"
#include "entities/snap_candidates.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>

namespace kx {

namespace circle_detail {

// Size of the point buffer in GetGeOutline, and so the number of sides of the outline.
constexpr int kOutlinePoints = 72;

} // namespace circle_detail

KxDbCircle::KxDbCircle(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntCircle, objectId) {}

KxDbEntity* KxDbCircle::Clone(KxDbBlock* target)
{
    // Without a target block, or when no circle can be made there, the answer is null.
    KxDbCircle* copy = target ? NewCircle(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->center = center;
    // The base class setter is named on purpose: KxDbCircle::SetRadius would also report a
    // property change on a copy still being filled in.
    copy->CGeCircle::SetRadius(radius);
    return copy;
}

bool KxDbCircle::HitTest(KxSnapQuery& query)
{
    // The modes are independent bits, so one query may offer several points; the choice among them
    // is left to Answer at the end.
    SnapCandidates candidates(query);
    if (query.modes & kSnapCenter)
        candidates.Offer(kSnapCenter, center);
    if (query.modes & kSnapQuadrant) {
        candidates.Offer(kSnapQuadrant, CGePoint(center.x + radius, center.y));
        candidates.Offer(kSnapQuadrant, CGePoint(center.x - radius, center.y));
        candidates.Offer(kSnapQuadrant, CGePoint(center.x, center.y + radius));
        candidates.Offer(kSnapQuadrant, CGePoint(center.x, center.y - radius));
    }
    if (query.modes & kSnapNearest) {
        CGePoint nearest;
        // The nearest point lies where the ray from the centre through the query point crosses the
        // circle.
        GetPolarPoint(center, AngleFromPoints(query.point, center), radius, nearest);
        candidates.Offer(kSnapNearest, nearest);
    }
    if (query.modes & kSnapPerpendicular) {
        if (query.hasReference) {
            const CGePoint& last = query.reference;
            const double towards = AngleFromPoints(last, center);
            CGePoint near;
            CGePoint far;
            GetPolarPoint(center, towards, radius, near);
            // The negative radius gives the opposite end of the same diameter. With centre (0,0),
            // radius 5 and reference (10,0), the two perpendicular feet are (5,0) and (-5,0).
            GetPolarPoint(center, towards, -radius, far);
            if (last.DistanceTo(center) > kGeTolerance)
                candidates.Offer(kSnapPerpendicular, near);
            if (far.DistanceTo(last) > kGeTolerance)
                candidates.Offer(kSnapPerpendicular, far);
        } else {
            // A perpendicular depends on where the line starts; with no reference point yet, the
            // query is handed this circle instead of a point.
            DeferSnap(query, kSnapPerpendicular, this);
        }
    }
    if (query.modes & kSnapTangent) {
        CGePoint touching[2];
        if (!query.hasReference) {
            DeferSnap(query, kSnapTangent, this);
        } else if (TangentPoints(query.reference, touching)) {
            // From a point inside the circle no tangent exists, so the points are offered only
            // when TangentPoints succeeds.
            candidates.Offer(kSnapTangent, touching[0]);
            candidates.Offer(kSnapTangent, touching[1]);
        }
    }
    return candidates.Answer(query);
}

void KxDbCircle::GetGeomSnapshot(void* buffer) const
{
    // The buffer must have room for three doubles. Their order, centre x, centre y, radius, is
    // what SetGeomSnapshot expects.
    const double values[3] = {center.x, center.y, radius};
    std::memcpy(buffer, values, sizeof values);
}

void KxDbCircle::SetGeomSnapshot(const void* buffer)
{
    double values[3];
    std::memcpy(values, buffer, sizeof values);
    center.Set(values[0], values[1]);
    // Stored directly, without the range check of ChangeRadius, so the buffer must come from
    // GetGeomSnapshot.
    radius = values[2];
}

bool KxDbCircle::GetGrip(int index, KxGrip& grip)
{
    // Grip 0 is the centre and 1 to 4 are the quadrant points; MoveGrip relies on the same
    // numbering.
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, center);
        return true;
    case 1:
        grip.SetPoint(kGripPoint, CGePoint(center.x + radius, center.y));
        return true;
    case 2:
        grip.SetPoint(kGripPoint, CGePoint(center.x - radius, center.y));
        return true;
    case 3:
        grip.SetPoint(kGripPoint, CGePoint(center.x, center.y + radius));
        return true;
    case 4:
        grip.SetPoint(kGripPoint, CGePoint(center.x, center.y - radius));
        return true;
    default:
        return false;
    }
}

bool KxDbCircle::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    if (index == 0) {
        SetCenter(point);
        return true;
    }
    if (index < 1 || index > 4)
        return false;
    // Whichever quadrant grip is dragged, only its distance from the centre counts: with centre
    // (0,0), dropping it at (3,4) makes the radius 5. Too close to the centre the old radius
    // stays, and the grip still counts as moved.
    SetRadius(center.DistanceTo(point));
    return true;
}

void KxDbCircle::Move(const CGePoint& displacement)
{
    CGeCircle::Move(displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbCircle::Scale(const CGePoint* base, double factorX, double factorY)
{
    // A null base means the origin, here and in Rotate.
    CGeCircle::Scale(base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbCircle::Rotate(const CGePoint* base, double angle)
{
    CGeCircle::Rotate(base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbCircle::Mirror(const CGeLine& axis)
{
    // A reflection keeps the radius, so moving the centre is enough.
    MirrorPoint(center, axis);
    GeometryChanged();
}

bool KxDbCircle::Explode(int* count, KxDbEntity** made)
{
    // With the option off the circle stays whole and the outputs are not touched.
    if (!CurrentOptions().explodeArcs)
        return false;
    // Sized for the largest steps setting; the count computed below must never exceed it, as
    // ToPolygon fills n points.
    CGePoint points[4 * kMaxExplodeStepsPerQuarter];
    const int n = PolygonPointCount(4 * ExplodeStepsPerQuarter());
    ToPolygon(points, n);
    return ExplodeToPolyline(*this, true, points, n, count, made);
}

bool KxDbCircle::Offset(double distance, int* count, KxDbEntity** made)
{
    // An inward offset past the centre leaves no circle to make.
    if (radius + distance <= kMinRadius || !Block())
        return false;
    KxDbCircle* circle = NewCircle(*Block());
    if (!circle)
        return false;
    circle->SetCenter(center);
    // The test at the top already ensured a radius above kMinRadius, so the setter's answer needs
    // no check. A radius of 10 with distance -4 gives 6.
    circle->SetRadius(radius + distance);
    circle->SetFilled(false);
    TakeSourceProperties(*circle, *this);
    return AnswerOneMade(*circle, count, made);
}

void KxDbCircle::AddExplodedPieces(KxExplodedCopy& copy) const
{
    AddExplodedCircle(copy, *this);
}

void KxDbCircle::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    // The window is not consulted: a circle has no part that can stretch alone, so it moves whole,
    // and a caller wanting a window test must make it first.
    Move(displacement);
}

void KxDbCircle::SetCenter(const CGePoint& point)
{
    center = point;
    // Both coordinates change under one report, where SetCenterX and SetCenterY would give two.
    Changed(kPropCircleCenter);
}

void KxDbCircle::SetCenterX(double value)
{
    center.x = value;
    Changed(kxPropCircleCenterX);
}

void KxDbCircle::SetCenterY(double value)
{
    center.y = value;
    Changed(kxPropCircleCenterY);
}

bool KxDbCircle::ChangeRadius(double value)
{
    // Written as a negated comparison so that NaN is refused too; a plain value <= kMinRadius
    // would let it through.
    if (!(value > kMinRadius))
        return false;
    radius = value;
    Changed(kxPropCircleRadius);
    return true;
}

bool KxDbCircle::SetRadius(double value)
{
    return ChangeRadius(value);
}

bool KxDbCircle::SetDiameter(double value)
{
    // The limit applies to the resulting radius, so a diameter must exceed twice kMinRadius.
    return ChangeRadius(value / 2);
}

bool KxDbCircle::SetCircumference(double value)
{
    return ChangeRadius(value / kTwoPi);
}

bool KxDbCircle::SetArea(double value)
{
    // A negative area makes the square root NaN, which ChangeRadius refuses.
    return ChangeRadius(std::sqrt(value / kPi));
}

bool KxDbCircle::OffsetDistanceTo(const CGePoint& point, double& distance) const
{
    // Signed to suit Offset: with centre (0,0) and radius 5, point (8,0) gives 3 and (2,0) gives
    // -3, and offsetting by either makes a circle through that point. A point exactly on the
    // circle answers false.
    distance = point.DistanceTo(center) - radius;
    return distance != 0;
}

void KxDbCircle::GetGeOutline(CGeVertexList& outline) const
{
    CGePoint points[circle_detail::kOutlinePoints];
    ToPolygon(points, circle_detail::kOutlinePoints);
    outline.Clear();
    for (const CGePoint& point : points)
        outline.AddPoint(point);
    // Repeating the first point closes the outline, which therefore holds 73 points.
    outline.AddPoint(points[0]);
}

} // namespace kx
