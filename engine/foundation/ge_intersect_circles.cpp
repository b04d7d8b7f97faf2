// Intersections of circles and arcs with segments, vertex lists and each other.
#include "foundation/ge_angle.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_intersect_sink.h"
#include "foundation/ge_transform.h"

#include <cmath>

namespace kx {

namespace ge_intersect_circles_detail {

// The arc's full circle. The radius is copied as it is: a zero radius must stay zero (a circle built
// through its setter would refuse it and keep a radius of 1).
CGeCircle CircleOf(const CGeArc& arc)
{
    CGeCircle circle;
    circle.radius = arc.radius;
    circle.center = arc.center;
    return circle;
}

// Turns the circle's centre about the segment's start so that the segment lies along +x, solves
// there with h as the centre's distance from the line, and turns the accepted points back. The
// smaller x goes first, which gives the order of travel along the segment.
int CircleSegInto(ge_intersect_detail::IntersectSink& sink, const CGeCircle& circle, const CGeLine& segment,
                  int lineFlag)
{
    const double theta = segment.GetAngle();
    const double length = segment.Length();
    const double r = circle.radius;
    const double tolerance = GetIntersectTolerance();
    const CGePoint start = segment.Start();
    // In a frame where the segment runs along +x from its start.
    CGePoint c;
    GetRotatedPoint(circle.center, start, -theta, c);
    const double h = std::fabs(c.y - start.y);
    if (h >= r + tolerance)
        return sink.Count();
    CGePoint candidates[2];
    int n = 0;
    // Within the tolerance of touching, the foot of the perpendicular stands for both crossings. A
    // zero radius also lands here when the line passes through the centre, giving one point.
    if (h > r - tolerance) {
        candidates[n++] = {c.x, start.y};
    } else {
        // The band test above leaves h below r for a positive tolerance, so the root is real. With
        // r = 5 and the centre at (3, 4) from the start, h = 4 and m = 3, giving x = 0 and x = 6.
        const double m = std::sqrt(r * r - h * h);
        candidates[n++] = {c.x - m, start.y};
        candidates[n++] = {c.x + m, start.y};
    }
    for (int i = 0; i < n; ++i) {
        // Both ends count as part of the segment: of the crossings at 0 and 6, a segment of length
        // 5 keeps only the one at 0.
        if (lineFlag == 0 && !(start.x <= candidates[i].x && candidates[i].x <= start.x + length))
            continue;
        CGePoint point;
        GetRotatedPoint(candidates[i], start, theta, point);
        sink.Add(point);
    }
    return sink.Count();
}

// Solves for the full circle first and then drops the points outside the arc's sweep, unless bit 1
// is set. The local array keeps this inner call in array mode, because the sink passed in may
// already be collecting in the shared buffer.
int ArcSegInto(ge_intersect_detail::IntersectSink& sink, int flags, const CGeLine& segment, const CGeArc& arc)
{
    CGePoint found[2];
    const int n = GeIntersectCircleSeg(CircleOf(arc), segment, found, flags & 1);
    for (int i = 0; i < n; ++i)
        if ((flags & 2) || arc.ContainsAngleOf(found[i]))
            sink.Add(found[i]);
    return sink.Count();
}

} // namespace ge_intersect_circles_detail

int GeIntersectCircleSeg(const CGeCircle& circle, const CGeLine& segment, CGePoint* out, int lineFlag)
{
    if (out != nullptr) {
        ge_intersect_detail::IntersectSink sink(out, 2);
        return ge_intersect_circles_detail::CircleSegInto(sink, circle, segment, lineFlag);
    }
    ge_intersect_detail::IntersectSink sink;
    return ge_intersect_circles_detail::CircleSegInto(sink, circle, segment, lineFlag);
}

int GeIntersectArcSeg(int flags, const CGeLine& segment, const CGeArc& arc, CGePoint* out)
{
    if (out != nullptr) {
        ge_intersect_detail::IntersectSink sink(out, 2);
        return ge_intersect_circles_detail::ArcSegInto(sink, flags, segment, arc);
    }
    ge_intersect_detail::IntersectSink sink;
    return ge_intersect_circles_detail::ArcSegInto(sink, flags, segment, arc);
}

int GeIntersectCircleVertexList(const CGeVertexList& list, const CGeCircle& circle, int flags)
{
    ge_intersect_detail::IntersectSink sink;
    ge_intersect_detail::ForEachSegment(list, [&](const CGeLine& side, bool openEnd) {
        CGePoint found[2];
        // The points go through a local array because a buffer-mode call here would empty the
        // result gathered from earlier sides. Only the end sides of an open list are taken as
        // lines.
        const int n = GeIntersectCircleSeg(circle, side, found, (flags & 1) && openEnd ? 1 : 0);
        for (int i = 0; i < n; ++i)
            sink.Add(found[i]);
        return true;
    });
    return sink.Count();
}

int GeIntersectArcVertexList(int flags, const CGeVertexList& list, const CGeArc& arc)
{
    ge_intersect_detail::IntersectSink sink;
    ge_intersect_detail::ForEachSegment(list, [&](const CGeLine& side, bool openEnd) {
        CGePoint found[2];
        const int lineFlag = (flags & 1) && openEnd ? 1 : 0;
        // Bit 0 is decided anew for each side, while bit 1 passes straight through, since it means
        // the full circle in both routines.
        const int n = GeIntersectArcSeg(lineFlag | (flags & 2), side, arc, found);
        for (int i = 0; i < n; ++i)
            sink.Add(found[i]);
        return true;
    });
    return sink.Count();
}

// Compares the distance between the centres with the sum and the difference of the radii, treating
// near contact as one point before trying a true crossing. The sink is opened first, so the early
// returns leave an empty result and not that of an earlier call.
int GeIntersectCircles(const CGeCircle& p, const CGeCircle& q)
{
    ge_intersect_detail::IntersectSink sink;
    const double d = p.center.DistanceTo(q.center);
    const double t = GetIntersectTolerance();
    const double rp = p.radius, rq = q.radius;
    CGePoint point;
    if (d - t >= rp + rq)
        return 0;
    if (d + t > rp + rq) { // touching from outside
        // AngleFromPoints gives the direction from its second point to its first, so this steps
        // from q's centre towards p by q's radius.
        GetPolarPoint(q.center, AngleFromPoints(p.center, q.center), rq, point);
        sink.Add(point);
    } else if (d + rq - t < rp && rp < d + rq + t) { // q inside p, touching
        GetPolarPoint(p.center, AngleFromPoints(q.center, p.center), rp, point);
        sink.Add(point);
    } else if (d + rp - t < rq && rq < d + rp + t) { // p inside q, touching
        GetPolarPoint(q.center, AngleFromPoints(p.center, q.center), rq, point);
        sink.Add(point);
    } else if (d > 0) { // concentric circles of different radii never meet
        // The distance from q's centre towards p at which the common chord cuts the centre line;
        // h2 is the square of half the chord. Radii 4 (p) and 3 (q) with d = 5 give a = 1.8 and h2
        // = 5.76, so the points lie 2.4 to either side.
        const double a = (d * d + rq * rq - rp * rp) / (2 * d);
        const double h2 = rq * rq - a * a;
        // Also catches a circle lying wholly inside the other, where h2 is negative and has no
        // root: radii 10 and 2 with d = 1 give a = -47.5.
        if (h2 <= 1e-6)
            return 0;
        const double phi = AngleFromPoints(p.center, q.center);
        CGePoint middle;
        GetPolarPoint(q.center, phi, a, middle);
        GetPolarPoint(middle, phi + kHalfPi, std::sqrt(h2), point);
        sink.Add(point);
        GetPolarPoint(middle, phi + kHalfPi, -std::sqrt(h2), point);
        sink.Add(point);
    }
    return sink.Count();
}

int GeIntersectCircleArc(const CGeCircle& circle, const CGeArc& arc, int flags)
{
    // The full circles leave their points in the shared buffer, and the filter then shortens that
    // result in place. No other buffer-mode call may come between the two steps.
    GeIntersectCircles(ge_intersect_circles_detail::CircleOf(arc), circle);
    return ge_intersect_detail::KeepBufferPoints(
        [&](const CGePoint& p) { return (flags & 2) || arc.ContainsAngleOf(p); });
}

int GeIntersectArcs(const CGeArc& a1, const CGeArc& a2, int flags)
{
    // The arcs are handed over in reverse order, which affects the order of the points but not the
    // flags: bit 0 still frees a1 and bit 1 a2.
    GeIntersectCircles(ge_intersect_circles_detail::CircleOf(a2), ge_intersect_circles_detail::CircleOf(a1));
    return ge_intersect_detail::KeepBufferPoints([&](const CGePoint& p) {
        return ((flags & 1) || a1.ContainsAngleOf(p)) && ((flags & 2) || a2.ContainsAngleOf(p));
    });
}

} // namespace kx
