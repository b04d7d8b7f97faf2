// The curve generators of the drawn path: quadratic and cubic B-splines along the vertices, the
// natural spline through them, rounded or chamfered corners and the linear-quadratic curve.
#include "entities/drawn_path.h"
#include "entities/drawn_path_input.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_bezier.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_spline.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <array>

namespace kx {

namespace drawn_path_fits_detail {

// A quadratic span's points go through a buffer of this size.
constexpr int kSpanBufferPoints = 128;
// A cubic span yields nothing from this many steps on.
constexpr int kCubicSpanCapacity = 119;
// How far behind the start (ahead of the end) a fit spline's tangent point lies.
constexpr double kTangentReach = 0.0001;

CGePoint Mid(const CGePoint& a, const CGePoint& b)
{
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

// AppendPoint drops a point that exactly equals the last one, so a generator may emit an end
// vertex and then a span that starts on it without leaving a double point.
void Append(CVyList& path, const CGePoint& p, double width)
{
    KxGenVer::AppendPoint(path, p.x, p.y, width, width);
}

// Appends the span from a to b with control k: a and steps − 1 inner points; nothing when the span
// does not fit its buffer.
void AppendQuadSpan(CVyList& path, const CGePoint& a, const CGePoint& b, const CGePoint& k, int steps, double width)
{
    std::array<CGePoint, kSpanBufferPoints> points;
    int count = 0;
    if (!QuadBezierPoints(a, b, steps, k, points.data(), count))
        return;
    // The end b is not among these points. Where a curve needs it, the next span, the next vertex
    // or the closing point supplies it.
    for (int i = 0; i < count; ++i)
        Append(path, points[size_t(i)], width);
}

// The generators other than the linear-quadratic one leave a two-vertex polyline to the plain copy.
bool Refuses(const KxPathInput& input, int steps)
{
    return steps < 2 || input.Count() <= 2;
}

} // namespace drawn_path_fits_detail

// Each vertex with two neighbours is the control of one span between the midpoints of its two
// sides, so consecutive spans share an end. For the open run (0,0), (4,0), (4,4), (0,4), vertex 1
// spans (0,0) to (4,2) and vertex 2 spans (4,2) to (0,4).
bool FitQuadBSpline(const KxPathInput& input, CVyList& path, int steps)
{
    using namespace drawn_path_fits_detail;
    if (Refuses(input, steps))
        return false;
    const int n = input.Count();
    const double width = input.constWidth;
    for (int i = 0; i < n; ++i) {
        const CGePoint& v = input.vertices[size_t(i)].point;
        const KxPathVertex* p = input.Previous(i);
        const KxPathVertex* nx = input.Following(i);
        if (!p || !nx) {
            Append(path, v, width);
            continue;
        }
        // Next to an open end the span reaches to the end vertex itself; stopping at the midpoint
        // would leave half of that side straight.
        const CGePoint a = !input.closed && i == 1 ? p->point : Mid(p->point, v);
        const CGePoint b = !input.closed && i == n - 2 ? nx->point : Mid(v, nx->point);
        AppendQuadSpan(path, a, b, v, steps, width);
    }
    // On a closed path the span of vertex 0 began at this midpoint, so this is the point that
    // closes the curve.
    if (input.RepeatsStart())
        Append(path, Mid(input.vertices.back().point, input.vertices.front().point), width);
    return true;
}

// Each side gives one span, computed from its two ends and the vertices before and after them. A
// span that cannot be made adds no points, and the answer is still true.
bool FitCubicBSpline(const KxPathInput& input, CVyList& path, int steps)
{
    using namespace drawn_path_fits_detail;
    if (Refuses(input, steps))
        return false;
    const int n = input.Count();
    const double width = input.constWidth;
    std::array<CGePoint, kCubicSpanCapacity> span;
    CGePoint firstPoint;
    bool hasFirst = false;
    for (int i = 0; i < n; ++i) {
        const CGePoint& v = input.vertices[size_t(i)].point;
        const KxPathVertex* nx = input.Following(i);
        // No side leaves the last vertex of an open path, so the vertex itself ends the curve.
        if (!nx) {
            Append(path, v, width);
            break;
        }
        const KxPathVertex* p = input.Previous(i);
        // The wrap serves the last side of a closed path: with four vertices, i = 3 runs to vertex
        // 0 and needs vertex 1 as the point after it.
        const int after = (i + 1) % n;
        const KxPathVertex* nx2 = input.Following(after);
        ResetCubicBSplineTotal();
        int total = 0;
        // At an open end the missing neighbour is replaced by the side's own end point, which then
        // counts twice.
        const bool made = CubicBSplinePoints(p ? p->point : v, v, nx->point, nx2 ? nx2->point : nx->point, steps,
                                             span.data(), kCubicSpanCapacity, total);
        // An open path starts on its first vertex. A closed one starts on the curve, away from the
        // vertex, so its first sample is kept to close the path later.
        if (i == 0) {
            if (!input.closed)
                Append(path, v, width);
            else if (made) {
                firstPoint = span[0];
                hasFirst = true;
            }
        }
        for (int k = 0; made && k < total; ++k)
            Append(path, span[size_t(k)], width);
    }
    if (hasFirst && input.RepeatsStart())
        Append(path, firstPoint, width);
    return true;
}

// The curve is not built side by side: all vertices go into one list, with an extra point at an
// end whose direction is prescribed, and a single spline is laid through it.
bool FitSpline(const KxPathInput& input, CVyList& path, int steps)
{
    using namespace drawn_path_fits_detail;
    if (Refuses(input, steps))
        return false;
    CGeVertexList through;
    const bool startVector = (input.flags & kPlineStartVector) != 0;
    const bool endVector = (input.flags & kPlineEndVector) != 0;
    // A point just behind the start forces the direction there: a start at (10, 5) with angle 0
    // puts (9.9999, 5) before it, and the spline has to pass through both.
    if (startVector) {
        CGePoint behind;
        GetPolarPoint(input.vertices.front().point, input.startAngle, -kTangentReach, behind);
        through.AddPoint(behind);
    }
    for (const KxPathVertex& v : input.vertices)
        through.AddPoint(v.point);
    // The end's own angle takes precedence. A closed polyline with only a start direction uses
    // that angle here too, so the curve arrives as it left.
    if (endVector || (input.closed && startVector)) {
        CGePoint ahead;
        GetPolarPoint(input.vertices.back().point, endVector ? input.endAngle : input.startAngle, kTangentReach, ahead);
        through.AddPoint(ahead);
    }
    CGeVertexList curve;
    SplineThroughVertices(curve, through, steps);
    for (const CGeVertex* p = curve.First(); p; p = p->NextVertex())
        Append(path, p->point, input.constWidth);
    return true;
}

// Each vertex's value is the radius of its corner. The corner is replaced by an arc between the
// tangent points t1 and t2 on its two sides, or by the straight cut between them; the sides
// themselves need no points of their own.
bool FitRoundVertices(const KxPathInput& input, CVyList& path, int steps)
{
    using namespace drawn_path_fits_detail;
    if (Refuses(input, steps))
        return false;
    const double width = input.constWidth;
    const bool chamfer = !input.centreLine && (input.flags & kPlineChamfer) != 0;
    std::array<CGePoint, kMaxArcPoints + 1> arcPoints;
    CGePoint firstPoint;
    for (int i = 0; i < input.Count(); ++i) {
        const KxPathVertex& v = input.vertices[size_t(i)];
        const KxPathVertex* p = input.Previous(i);
        const KxPathVertex* nx = input.Following(i);
        double bulge = 0;
        CGePoint t1, t2;
        if (p && nx && FilletLines(p->point, v.point, nx->point, v.value, &bulge, nullptr, &t1, &t2)) {
            CGeArc arc;
            // The straight cut also serves when no arc can be made from the bulge.
            if (!chamfer && ArcFromBulge(t1, t2, bulge, arc)) {
                // At least 3 points keep a shallow arc from collapsing into its chord, and the
                // upper cap keeps the count within arcPoints: 1 becomes 3 and 400 becomes 180.
                const int count = std::max(std::min(input.ArcPoints(bulge, steps), kMaxArcPoints), 3);
                arc.ToPoints(count, arcPoints.data());
                for (int k = 0; k < count; ++k)
                    Append(path, arcPoints[size_t(k)], width);
            } else {
                Append(path, t1, width);
                Append(path, t2, width);
            }
        } else {
            // An open end, or a corner that cannot be rounded, stays sharp. Setting t1 lets
            // firstPoint below hold in this case too.
            t1 = v.point;
            Append(path, v.point, width);
        }
        if (i == 0)
            firstPoint = t1;
    }
    if (input.RepeatsStart())
        Append(path, firstPoint, width);
    return true;
}

// A vertex of value 0 is fixed and the path passes through it; any other is the control of a
// quadratic span. Two vertices are enough here, unlike in the other generators.
bool FitLinearQuadratic(const KxPathInput& input, CVyList& path, int steps)
{
    using namespace drawn_path_fits_detail;
    if (steps < 2 || input.Count() < 2)
        return false;
    const double width = input.constWidth;
    const auto fixed = [](const KxPathVertex& v) { return v.value == 0; };
    const KxPathVertex& first = input.vertices.front();
    const KxPathVertex& last = input.vertices.back();
    bool hasStart = false;
    CGePoint start;
    // The closing point must be where the loop's first point lies. With a free first vertex and a
    // fixed last one nothing is needed: the first span starts at the last vertex, which the loop
    // also appends last.
    if (input.closed) {
        if (fixed(first)) {
            start = first.point;
            hasStart = true;
        } else if (!fixed(last)) {
            start = Mid(last.point, first.point);
            hasStart = true;
        }
    }
    for (int i = 0; i < input.Count(); ++i) {
        const KxPathVertex& v = input.vertices[size_t(i)];
        const KxPathVertex* p = input.Previous(i);
        const KxPathVertex* nx = input.Following(i);
        if (!p || !nx || fixed(v)) {
            Append(path, v.point, width);
            continue;
        }
        // A span runs to a fixed neighbour itself but only halfway to a free one. Fixed (0,0),
        // free (4,0), free (4,4), fixed (0,4) give spans (0,0) to (4,2) and (4,2) to (0,4).
        const CGePoint a = fixed(*p) ? p->point : Mid(p->point, v.point);
        const CGePoint b = fixed(*nx) ? nx->point : Mid(v.point, nx->point);
        AppendQuadSpan(path, a, b, v.point, steps, width);
    }
    if (hasStart)
        Append(path, start, width);
    return true;
}

} // namespace kx
