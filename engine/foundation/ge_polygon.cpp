#include "foundation/ge_polygon.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"

#include <cmath>

namespace kx {

double PolygonArea(const CGeVertexList& list, bool absolute)
{
    if (list.Count() < 3)
        return 0;
    const CGeVertex* first = list.First();
    const CGeVertex* previous = list.Last();
    double sum = 0;
    for (const CGeVertex* v = first; v; v = v->NextVertex()) {
        const CGeVertex* next = v->NextVertex() ? v->NextVertex() : first;
        sum += v->point.x * (previous->point.y - next->point.y);
        previous = v;
    }
    double area = sum / 2;
    return absolute ? std::fabs(area) : area;
}

int PointInPolygon(const CGePoint& p, const CGeVertexList& list)
{
    if (list.Count() < 3)
        return kGeOutside;
    bool inside = false;
    const CGePoint* previous = &list.Last()->point;
    for (const CGeVertex* v = list.First(); v; previous = &v->point, v = v->NextVertex()) {
        const CGePoint& a = *previous;
        const CGePoint& b = v->point;
        if (p.x > a.x && p.x > b.x)
            continue;
        // An edge counts for the parity when one end lies at or below the ray and the other above it,
        // so that a peak or a trough of the outline lying exactly on the ray counts twice or not at
        // all. An edge leaving a vertex on the ray downwards still takes part in the boundary test.
        bool upwards = a.y <= p.y && p.y < b.y;
        bool downwards = b.y <= p.y && p.y < a.y;
        bool leavesVertexOnRay = b.y < p.y && p.y == a.y;
        if (!upwards && !downwards && !leavesVertexOnRay)
            continue;
        double crossX = a.x == b.x ? a.x : a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (p.x - kGeTolerance < crossX && crossX < p.x + kGeTolerance)
            return kGeOnBoundary;
        if ((upwards || downwards) && p.x < crossX)
            inside = !inside;
    }
    return inside ? kGeInside : kGeOutside;
}

bool PolygonContainsPolyline(const CGeVertexList& polygon, const CGeVertexList& chain)
{
    if (polygon.Count() < 3 || chain.Count() < 2)
        return false;
    for (const CGeVertex* v = chain.First(); v; v = v->NextVertex())
        if (PointInPolygon(v->point, polygon) == kGeOutside)
            return false;
    return !chain.AnySegment([&](const CGeLine& segment) { return polygon.CrossesSegment(segment); });
}

bool PolygonContainsRect(const CGeVertexList& polygon, const CGeRect& rect)
{
    // The rectangle as a closed four-corner chain, walked from an array rather than a list.
    if (polygon.Count() < 3)
        return false;
    CGePoint corners[4];
    rect.GetCorners(corners);
    for (const CGePoint& corner : corners)
        if (PointInPolygon(corner, polygon) == kGeOutside)
            return false;
    for (int k = 0; k < 4; ++k)
        if (polygon.CrossesSegment(CGeLine(corners[k], corners[(k + 1) % 4])))
            return false;
    return true;
}

double PolylineSignedOffset(const CGeVertexList& list, const CGePoint& p)
{
    double best = 1e21, result = 0;
    list.AnySegment([&](const CGeLine& segment) {
        CGePoint vertex = segment.Start();
        double length = segment.Length();
        CGePoint r;
        GetRotatedPoint(p, vertex, -segment.GetAngle(), r);
        if (vertex.x <= r.x && r.x <= vertex.x + length) {
            double u = vertex.y - r.y;
            if (std::fabs(u) < best) {
                best = std::fabs(u);
                result = u;
            }
        }
        return false;
    });
    return result;
}

} // namespace kx
