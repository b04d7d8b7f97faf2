/*
 * Edits, copies, offsets and snaps to a straight line kept as a base point, an angle in radians
 * and a ray flag. No direction vector is stored: the unit direction and a second point are worked
 * out from the angle whenever they are needed, so they cannot fall out of step with it. The
 * transforms change the fields in place and finish with one general geometry notice, while the
 * setters, which the grips also use, announce their own property. Restoring a snapshot announces
 * nothing. Offsetting leaves this line alone and adds a new one to its block.
 */
#include "entities/xline.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/snap_candidates.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace kx {

namespace xline_detail {

// A perpendicular foot this close to the last point is no foot at all.
constexpr double kFootTolerance = 0.0001;

} // namespace xline_detail

KxDbXline::KxDbXline(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntXline, objectId) {}

KxDbEntity* KxDbXline::Clone(KxDbBlock* target)
{
    KxDbXline* copy = target ? NewXline(*target) : nullptr;
    // The cast limits the assignment to the geometry part: base point, angle and ray flag. The
    // copy keeps the identity and block it was created with.
    if (copy)
        static_cast<CGeXline&>(*copy) = *this;
    return copy;
}

CGePoint KxDbXline::GetDirection() const
{
    return {std::cos(angle), std::sin(angle)};
}

CGePoint KxDbXline::SecondPoint() const
{
    // For a base of (2, 3) and an angle of 0 this is (3, 3). The two points are always a unit
    // apart, so a line built from them never collapses.
    const CGePoint direction = GetDirection();
    return {basePoint.x + direction.x, basePoint.y + direction.y};
}

bool KxDbXline::GetOffsetDistance(const CGePoint& point, double& distance) const
{
    // The distance is written even when the result is false. The test against 0 is exact, so a
    // point that misses the line by a rounding error counts as off it.
    distance = SignedDistanceToLine(CGeLine(basePoint, SecondPoint()), point);
    return distance != 0;
}

bool KxDbXline::HitTest(KxSnapQuery& query)
{
    using xline_detail::kFootTolerance;
    SnapCandidates candidates(query);
    // Only a ray has an end; a line without the flag offers none.
    if ((query.modes & kSnapEndpoint) && ray)
        candidates.Offer(kSnapEndpoint, basePoint);
    // Work in the line's own frame, where it runs along y = base y.
    const auto onLine = [this](const CGePoint& point, bool clampToRay, bool* off) {
        // With a base of (0, 0) and an angle of 90 degrees, the point (3, 4) turns to (4, -3), is
        // flattened to (4, 0) and turns back to (0, 4), its foot on the line.
        CGePoint local;
        GetRotatedPoint(point, basePoint, -angle, local);
        // Must be measured before the next step sets y to the base's, after which the gap would
        // always read 0.
        if (off)
            *off = std::fabs(local.y - basePoint.y) > kFootTolerance;
        local.y = basePoint.y;
        // In this frame a ray runs towards +x, so whatever falls behind the base snaps to the base
        // itself.
        if (clampToRay && local.x < basePoint.x)
            local.x = basePoint.x;
        RotatePoint(local, basePoint, angle);
        return local;
    };
    if (query.modes & kSnapNearest)
        candidates.Offer(kSnapNearest, onLine(query.point, ray, nullptr));
    // The foot is taken on the full line even for a ray, so it may lie behind the base point. A
    // reference point on the line would be its own foot and is not offered.
    if ((query.modes & kSnapPerpendicular) && query.hasReference) {
        bool off = false;
        const CGePoint foot = onLine(query.reference, false, &off);
        if (off)
            candidates.Offer(kSnapPerpendicular, foot);
    }
    return candidates.Answer(query);
}

void KxDbXline::GetGeomSnapshot(void* buffer) const
{
    // The order x, y, angle is shared with SetGeomSnapshot. The ray flag is left out, so a restore
    // does not touch it.
    const double values[3] = {basePoint.x, basePoint.y, angle};
    std::memcpy(buffer, values, sizeof values);
}

void KxDbXline::SetGeomSnapshot(const void* buffer)
{
    double values[3];
    std::memcpy(values, buffer, sizeof values);
    basePoint = {values[0], values[1]};
    angle = values[2];
}

bool KxDbXline::GetGrip(int index, KxGrip& grip)
{
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, basePoint);
        return true;
    case 1:
        grip.SetPoint(kGripRotation, basePoint);
        grip.angle = angle;
        return true;
    default:
        return false;
    }
}

bool KxDbXline::MoveGrip(int index, const CGePoint& point, double newAngle, bool /*detach*/)
{
    switch (index) {
    case 0:
        SetBasePoint(point);
        return true;
    case 1:
        SetAngle(newAngle);
        return true;
    default:
        return false;
    }
}

void KxDbXline::Move(const CGePoint& displacement)
{
    MovePoint(basePoint, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbXline::Scale(const CGePoint* base, double factorX, double factorY)
{
    // Without a base point the scaling is about the origin, as is the turning in Rotate.
    ScalePoint(basePoint, base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbXline::Rotate(const CGePoint* base, double delta)
{
    RotatePoint(basePoint, base ? *base : CGePoint(), delta);
    angle = NormalizeAngle(angle + delta);
    GeometryChanged();
}

void KxDbXline::Mirror(const CGeLine& axis)
{
    // Taken before the base point is mirrored, since it is derived from it. The new angle runs
    // from the mirrored base to the mirrored second point: a line at 45 degrees mirrored in the x
    // axis ends up pointing 45 degrees below it.
    CGePoint second = SecondPoint();
    MirrorPoint(basePoint, axis);
    MirrorPoint(second, axis);
    angle = AngleFromPoints(second, basePoint);
    GeometryChanged();
}

bool KxDbXline::Offset(double distance, int* count, KxDbEntity** made)
{
    KxDbBlock* block = Block();
    // A quarter turn clockwise from the direction. At angle 0 a distance of 2 moves a base at (0,
    // 0) to (0, -2), and a distance of -2 moves it to (0, 2). The new line keeps the angle and the
    // ray flag.
    const double across = angle - std::numbers::pi / 2;
    const CGePoint base(basePoint.x + distance * std::cos(across), basePoint.y + distance * std::sin(across));
    KxDbXline* copy = block ? AddXline(*block, base, angle, ray) : nullptr;
    if (!copy)
        return false;
    TakeSourceProperties(*copy, *this);
    return AnswerOneMade(*copy, count, made);
}

void KxDbXline::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

int KxDbXline::IntersectSegment(const CGeLine& segment) const
{
    return GeIntersectXlineSeg(*this, segment, 0);
}

void KxDbXline::SetBasePoint(const CGePoint& point)
{
    basePoint = point;
    Changed(kPropXlineBase);
}

void KxDbXline::SetBaseX(double value)
{
    basePoint.x = value;
    Changed(kxPropXlineBaseX);
}

void KxDbXline::SetBaseY(double value)
{
    basePoint.y = value;
    Changed(kxPropXlineBaseY);
}

void KxDbXline::SetAngle(double value)
{
    angle = value;
    Changed(kxPropXlineAngle);
}

void KxDbXline::SetDirection(double dx, double dy)
{
    // The vector's length is dropped: (0, 1) and (0, 5) give the same line. The event names the
    // angle, as that is what is stored.
    angle = AngleOfVector(CGePoint(dx, dy));
    Changed(kxPropXlineAngle);
}

void KxDbXline::SetRay(bool on)
{
    ray = on;
    Changed(kxPropXlineRay);
}

} // namespace kx
