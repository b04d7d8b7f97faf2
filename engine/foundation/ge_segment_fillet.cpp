/*
 * Rounds the corner where the lines of two segments cross. SetLines must succeed first: it finds
 * the crossing and keeps the far end of each segment as a leg. Run then works out a radius and has
 * FilletLines compute the arc, and GetPoint hands out the results. Run leaves the legs and the
 * corner alone, so it can be repeated with other sizes.
 */
#include "foundation/ge_segment_fillet.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_fillet.h"

#include <cmath>
#include <numbers>

namespace kx {

namespace ge_segment_fillet_detail {

// The segment's end farther from the corner (the end point on a tie).
CGePoint FarEnd(const CGeLine& line, const CGePoint& corner)
{
    return line.Start().DistanceTo(corner) > line.End().DistanceTo(corner) ? line.Start() : line.End();
}

} // namespace ge_segment_fillet_detail

bool CGeSegmentFillet::SetLines(const CGeLine& first, const CGeLine& second)
{
    using ge_segment_fillet_detail::FarEnd;
    // Cleared first, so that after a failure Run and GetPoint refuse instead of using the previous
    // segments.
    valid_ = false;
    double t = 0;
    if (LineIntersectParam(first, second, &t) != kGeCrossing)
        return false;
    const CGePoint corner(first.x1 + t * (first.x2 - first.x1), first.y1 + t * (first.y2 - first.y1));
    for (CGePoint& point : points_)
        point = corner;
    points_[0] = FarEnd(first, corner);
    points_[4] = FarEnd(second, corner);
    valid_ = true;
    return true;
}

bool CGeSegmentFillet::Run(double radius, double gap, double tangentLength)
{
    if (!valid_)
        return false;
    if (!(radius > 0)) {
        if (!(gap > 0) && !(tangentLength > 0))
            return true;
        double angle = AngleBetweenPoints(points_[0], points_[5], points_[4]);
        // The fillet sits in the corner's inner angle, so a reflex angle is replaced by its
        // complement to a full turn.
        if (angle > std::numbers::pi)
            angle = 2 * std::numbers::pi - angle;
        const double h = angle / 2;
        // The arc's centre lies radius / sin h from the corner, so gap = radius / sin h − radius,
        // solved here for the radius. At a right angle a gap of 1 gives 0.707 / 0.293 ≈ 2.41, and
        // a tangent length of 5 gives 5.
        radius = gap > 0 ? gap * std::sin(h) / (1 - std::sin(h)) : tangentLength * std::tan(h);
    }
    if (!(radius > 0))
        return false;
    CGePoint start, middle, end;
    if (!FilletLines(points_[0], points_[5], points_[4], radius, nullptr, &middle, &start, &end))
        return false;
    // Copied only after success, so a fillet that does not fit leaves the earlier arc points as
    // they were.
    points_[1] = start;
    points_[2] = middle;
    points_[3] = end;
    return true;
}

bool CGeSegmentFillet::GetPoint(int index, CGePoint& point) const
{
    if (!valid_ || index < 0 || index >= kPointCount)
        return false;
    point = points_[index];
    return true;
}

} // namespace kx
