/*
 * Measures where a point lies against a segment, the line through it or a bare direction.
 * ProjectPointOnLine and DistanceToSegment turn the offset from the start into the segment's
 * frame: the dot product with the direction gives the position along, the cross product the
 * distance across. PerpendicularFoot instead intersects the line with a perpendicular, and
 * DistancePointToLine builds on its foot.
 */
#include "foundation/ge_line_measure.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_trig_cache.h"

#include <cmath>

namespace kx {

double SignedDistanceByAngle(const CGePoint& p, const CGePoint& q, double angle)
{
    const GeTrigCache& cs = CachedCosSin(-angle);
    double distance = p.DistanceTo(q);
    // The cosine and sine belong to −angle, so this sum is the projection of p − q on the
    // direction; an offset exactly at right angles counts as positive.
    return cs.cos * (p.x - q.x) - cs.sin * (p.y - q.y) < 0 ? -distance : distance;
}

double SignedDistanceToLine(const CGeLine& line, const CGePoint& p)
{
    double length = line.Length();
    if (length == 0)
        return p.DistanceTo(line.Start());
    return ((line.y1 - p.y) * (line.x2 - line.x1) - (line.x1 - p.x) * (line.y2 - line.y1)) / length;
}

void ProjectPointOnLine(const CGeLine& line, const CGePoint& p, CGePoint* foot, double* along, double* across)
{
    double angle = line.GetAngle();
    double c = std::cos(angle), s = std::sin(angle);
    double d = c * (p.x - line.x1) + s * (p.y - line.y1);
    if (foot)
        foot->Set(line.x1 + d * c, line.y1 + d * s);
    if (along)
        *along = d;
    if (across)
        *across = std::fabs(c * (p.y - line.y1) - s * (p.x - line.x1));
}

double DistanceToSegment(const CGeLine& line, const CGePoint& p, CGePoint* nearest)
{
    double angle = line.GetAngle();
    double c = std::cos(angle), s = std::sin(angle);
    double d = c * (p.x - line.x1) + s * (p.y - line.y1);
    if (d < 0) {
        if (nearest)
            *nearest = line.Start();
        return p.DistanceTo(line.Start());
    }
    // The right side is the segment's length in the same frame as d. For (0, 0)–(10, 0) and p =
    // (13, 4), d = 13 exceeds 10, so the answer is 5, measured to the end.
    if (d > c * (line.x2 - line.x1) + s * (line.y2 - line.y1)) {
        if (nearest)
            *nearest = line.End();
        return p.DistanceTo(line.End());
    }
    if (nearest)
        nearest->Set(line.x1 + d * c, line.y1 + d * s);
    return std::fabs(c * (p.y - line.y1) - s * (p.x - line.x1));
}

int PerpendicularFoot(const CGeLine& line, const CGePoint& p, CGePoint* foot)
{
    CGePoint far;
    GetPolarPoint(p, line.GetAngle() + kHalfPi, 1e9, far);
    double t = 0;
    if (LineIntersectParam(line, CGeLine(p, far), &t) != kGeCrossing) {
        if (foot)
            foot->Clear();
        return kGeBetween;
    }
    if (foot)
        foot->Set(line.x1 + t * (line.x2 - line.x1), line.y1 + t * (line.y2 - line.y1));
    // The comparisons are exact, so a foot a rounding error away from an end gets a neighbouring
    // code. On (0, 0)–(10, 0), p = (15, 3) has t = 1.5 and gives kGeBeyondEnd.
    if (t == 0)
        return kGeAtStart;
    if (t == 1)
        return kGeAtEnd;
    if (t < 0)
        return kGeBehindStart;
    return t > 1 ? kGeBeyondEnd : kGeBetween;
}

double DistancePointToLine(const CGeLine& line, const CGePoint& p)
{
    CGePoint foot;
    PerpendicularFoot(line, p, &foot);
    return p.DistanceTo(foot);
}

} // namespace kx
