// Intersections of ellipses, approximated by point lists on them.
#include "foundation/ge_angle.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_intersect_sink.h"

#include <cmath>

namespace kx {

namespace ge_intersect_ellipse_detail {

// Two points per degree of a full turn, twice the density used for a partial ellipse.
constexpr int kFullEllipsePoints = 720;

// The ellipse as a point list: 720 points when it is full or made full (a copy with its sweep
// cleared), else one per whole degree of sweep and at least 5.
void ApproximateEllipse(const CGeEllipse& ellipse, bool makeFull, CGeVertexList& list)
{
    CGeEllipse shape = ellipse;
    if (makeFull)
        shape.SetSweep(0);
    int points = kFullEllipsePoints;
    if (shape.IsArc()) {
        // The absolute value lets a negative sweep count the same, and the cast drops the
        // fraction: 30.9 degrees gives 30 points, while 3.5 degrees gives 3 and is raised to 5.
        points = int(std::fabs(shape.sweep) * kDegreesPerRadian);
        if (points < 5)
            points = 5;
    }
    shape.ToVertexList(points, list);
}

} // namespace ge_intersect_ellipse_detail

int GeIntersectEllipseSeg(const CGeEllipse& ellipse, const CGeLine& segment, int flags)
{
    CGeVertexList list;
    ge_intersect_ellipse_detail::ApproximateEllipse(ellipse, (flags & 2) != 0, list);
    CGePoint found[2];
    // The walk over the list stops once both places are filled, so the points come in the
    // ellipse's order, not the segment's. Bit 1 was used up by the approximation and is masked
    // off; passed on, it would lengthen the ends of an open ellipse.
    const int n = GeIntersectSegVertexList(segment, list, flags & 1, found, 2);
    ge_intersect_detail::IntersectSink sink;
    for (int i = 0; i < n; ++i)
        sink.Add(found[i]);
    return sink.Count();
}

int GeIntersectEllipseXline(const CGeXline& xline, const CGeEllipse& ellipse, int flags)
{
    // Bit 0 here means a full ellipse, which is bit 1 for the segment routine. The Reaches filter
    // runs after the limit of two points, so it can only reduce them.
    GeIntersectEllipseSeg(ellipse, xline.ToSegment(), (flags & 1) ? 2 : 0);
    return ge_intersect_detail::KeepBufferPoints([&](const CGePoint& p) { return xline.Reaches(p); });
}

int GeIntersectEllipseVertexList(const CGeEllipse& ellipse, const CGeVertexList& list, int flags)
{
    CGeVertexList approximation;
    ge_intersect_ellipse_detail::ApproximateEllipse(ellipse, (flags & 2) != 0, approximation);
    // The caller's list goes first, so the points follow its segments and bit 0 extends it; the
    // approximation is never extended.
    return GeIntersectVertexLists(list, approximation, flags & 1);
}

int GeIntersectEllipseCircle(const CGeEllipse& ellipse, const CGeCircle& circle, int flags)
{
    CGeVertexList approximation;
    ge_intersect_ellipse_detail::ApproximateEllipse(ellipse, (flags & 2) != 0, approximation);
    return GeIntersectCircleVertexList(approximation, circle, 0);
}

int GeIntersectEllipseArc(const CGeEllipse& ellipse, const CGeArc& arc, int flags)
{
    CGeVertexList approximation;
    ge_intersect_ellipse_detail::ApproximateEllipse(ellipse, (flags & 2) != 0, approximation);
    // The arc's bit moves from 0 to 1, because bit 0 of the list routine would extend the
    // approximation's ends.
    return GeIntersectArcVertexList((flags & 1) ? 2 : 0, approximation, arc);
}

int GeIntersectEllipses(const CGeEllipse& e1, const CGeEllipse& e2, int flags)
{
    CGeVertexList first, second;
    ge_intersect_ellipse_detail::ApproximateEllipse(e1, (flags & 1) != 0, first);
    ge_intersect_ellipse_detail::ApproximateEllipse(e2, (flags & 2) != 0, second);
    // Both flags are already spent on the approximations, hence the 0. Two full ellipses mean
    // around half a million segment pairs.
    return GeIntersectVertexLists(first, second, 0);
}

} // namespace kx
