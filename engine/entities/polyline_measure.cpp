// The polyline's derived state: which vertex values and path ends it carries, its length, area and
// orientation, recomputed by the geometry refresh.
#include "entities/drawn_path.h"
#include "entities/polyline.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_vertex_list.h"
#include "platform/core/ring_nesting.h"

#include <cmath>
#include <vector>

namespace kx {

namespace polyline_measure_detail {

// The last vertex of the path starting at `first`: the next one marked as a path end, or the
// polyline's last vertex. A path end on the last vertex ends nothing more.
const KxVertex* PathLast(const KxVertex* first)
{
    const KxVertex* v = first;
    while (!v->IsPathEnd() && v->NextVertex())
        v = v->NextVertex();
    return v;
}

// Calls path(first, last) for every path of the polyline, in order.
template <class Path>
void ForEachPath(const KxDbPolyline& polyline, Path path)
{
    for (const KxVertex* first = polyline.FirstVertex(); first;) {
        const KxVertex* last = PathLast(first);
        path(*first, *last);
        first = last->NextVertex();
    }
}

// The vertex a segment from v within its path ends on: each path of a closed polyline closes on
// itself, an open path's last vertex starts no segment.
const KxVertex* PathSuccessor(const KxDbPolyline& polyline, const KxVertex& v, const KxVertex& first,
                              const KxVertex& last)
{
    if (&v != &last)
        return v.NextVertex();
    return polyline.IsClosed() && &first != &last ? &first : nullptr;
}

// The rings of the polyline measured last, each one's area and the work of nesting them, kept for
// the next: a large region measured again and again takes no fresh memory each time.
struct RingMeasure {
    platform::RingSet rings;
    std::vector<double> areas;
    platform::RingNesting nesting;
};

// The rings and areas emptied for a polyline to be measured.
RingMeasure& StartRingMeasure()
{
    RingMeasure& measure = EngineArea<RingMeasure>();
    measure.rings.points.clear();
    measure.rings.ends.clear();
    measure.areas.clear();
    return measure;
}

// The area of the rings: a ring inside an odd number of the others is a hole, whose area is taken
// off.
double NetArea(RingMeasure& measure)
{
    const std::vector<platform::RingNest>& nests = measure.nesting.Nest(measure.rings, kGeTolerance);
    double net = 0;
    for (size_t i = 0; i < nests.size(); ++i)
        net += nests[i].depth % 2 ? -measure.areas[i] : measure.areas[i];
    return std::fabs(net);
}

// Calls corner(P, V, N) for every vertex with both neighbours (wrapping round when closed).
template <class Corner>
void ForEachCorner(const KxDbPolyline& polyline, Corner corner)
{
    const KxVertex* first = polyline.FirstVertex();
    const KxVertex* last = polyline.LastVertex();
    const bool closed = polyline.IsClosed();
    for (const KxVertex* v = first; v; v = v->NextVertex()) {
        const KxVertex* p = v->PrevVertex() ? v->PrevVertex() : (closed ? last : nullptr);
        const KxVertex* n = v->NextVertex() ? v->NextVertex() : (closed ? first : nullptr);
        if (p && n && p != v && n != v)
            corner(*p, *v, *n);
    }
}

double RoundedLength(const KxDbPolyline& polyline)
{
    const KxVertex* first = polyline.FirstVertex();
    if (!first || !first->NextVertex())
        return 0;
    const bool chamfer = (polyline.plineFlags & kPlineChamfer) != 0;
    double length = 0;
    bool started = false;
    CGePoint exit, firstEntry;
    ForEachCorner(polyline, [&](const KxVertex& p, const KxVertex& v, const KxVertex& n) {
        double bulge = 0;
        CGePoint t1 = v.point, t2 = v.point;
        double corner = 0;
        if (FilletLines(p.point, v.point, n.point, v.bulge, &bulge, nullptr, &t1, &t2)) {
            CGeArc arc;
            corner =
                !chamfer && ArcFromBulge(t1, t2, bulge, arc) ? std::fabs(arc.sweep) * arc.radius : t1.DistanceTo(t2);
        }
        if (started)
            length += exit.DistanceTo(t1);
        else
            firstEntry = t1;
        started = true;
        length += corner;
        exit = t2;
    });
    if (polyline.IsClosed())
        return started ? length + exit.DistanceTo(firstEntry) : 0;
    // The open ends have no corner: the first and last legs run to the end vertices.
    if (!started)
        return first->point.DistanceTo(polyline.LastVertex()->point);
    return length + first->point.DistanceTo(firstEntry) + exit.DistanceTo(polyline.LastVertex()->point);
}

double BulgeLength(const KxDbPolyline& polyline)
{
    double length = 0;
    ForEachPath(polyline, [&](const KxVertex& first, const KxVertex& last) {
        for (const KxVertex* v = &first;; v = v->NextVertex()) {
            if (const KxVertex* n = PathSuccessor(polyline, *v, first, last)) {
                CGeArc arc;
                length += v->bulge != 0 && ArcFromBulge(v->point, n->point, v->bulge, arc)
                    ? std::fabs(arc.sweep) * arc.radius
                    : v->point.DistanceTo(n->point);
            }
            if (v == &last)
                break;
        }
    });
    return length;
}

// One path's ring of lines and arcs: its area, and the same signed, positive when the ring as drawn
// runs clockwise. Each arc adds its segment to the vertex ring's signed area on the side it bulges
// to, whether or not a vertex lies inside that segment.
double BulgeRingArea(const KxDbPolyline& polyline, const KxVertex& first, const KxVertex& last, double& clockwiseArea)
{
    double sum = 0;
    for (const KxVertex* v = &first;; v = v->NextVertex()) {
        const KxVertex* p = v != &first ? v->PrevVertex() : &last;
        const KxVertex* n = v != &last ? v->NextVertex() : &first;
        sum += v->point.x * (p->point.y - n->point.y);
        if (v == &last)
            break;
    }
    clockwiseArea = sum / 2;
    if (polyline.plineFlags & kPlineHasValues) {
        for (const KxVertex* v = &first;; v = v->NextVertex()) {
            const KxVertex* n = v != &last ? v->NextVertex() : &first;
            CGeArc arc;
            // A counter-clockwise arc (positive bulge) bulges to the right of its chord.
            if (v->bulge != 0 && ArcFromBulge(v->point, n->point, v->bulge, arc))
                clockwiseArea += v->bulge > 0 ? -arc.GetSegmentArea() : arc.GetSegmentArea();
            if (v == &last)
                break;
        }
    }
    return std::fabs(clockwiseArea);
}

} // namespace polyline_measure_detail

KxPolylineCounts KxDbPolyline::DerivedCounts() const
{
    KxPolylineCounts counts;
    for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex()) {
        const bool inner = v->NextVertex() != nullptr;
        if ((inner || IsClosed()) && v->bulge != 0)
            ++counts.values;
        if (inner && v != FirstVertex() && v->IsPathEnd())
            ++counts.paths;
    }
    return counts;
}

double KxDbPolyline::GetLength() const
{
    if (fitType == kPlineFitBulge)
        return polyline_measure_detail::BulgeLength(*this);
    if (fitType == kPlineFitRound)
        return polyline_measure_detail::RoundedLength(*this);
    return 0;
}

double KxDbPolyline::GetArea(uint8_t& ringOrientation) const
{
    using namespace polyline_measure_detail;
    if (vertexCount_ < 2)
        return 0;
    if (fitType == kPlineFitRound) {
        // Over the vertices themselves, wrapping round: no copy of them for a sum.
        double sum = 0;
        for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex()) {
            const KxVertex* p = v->PrevVertex() ? v->PrevVertex() : LastVertex();
            const KxVertex* n = v->NextVertex() ? v->NextVertex() : FirstVertex();
            sum += v->point.x * (p->point.y - n->point.y);
        }
        ringOrientation = sum > 0 ? 1 : 0;
        double area = std::fabs(sum) / 2;
        const bool chamfer = (plineFlags & kPlineChamfer) != 0;
        ForEachCorner(*this, [&](const KxVertex& p, const KxVertex& v, const KxVertex& n) {
            double bulge = 0;
            CGePoint t1, t2;
            if (!FilletLines(p.point, v.point, n.point, v.bulge, &bulge, nullptr, &t1, &t2))
                return;
            const CGePoint middle((t1.x + t2.x) / 2, (t1.y + t2.y) / 2);
            area -= t1.DistanceTo(t2) / 2 * middle.DistanceTo(v.point);
            CGeArc arc;
            if (!chamfer && ArcFromBulge(t1, t2, bulge, arc))
                area += arc.GetSegmentArea();
        });
        return area;
    }
    // Path by path: the first one gives the orientation, holes are taken off. An open polyline has
    // no area: its first path is enough.
    RingMeasure& measure = StartRingMeasure();
    platform::RingSet& rings = measure.rings;
    rings.points.reserve(static_cast<size_t>(vertexCount_));
    std::vector<double>& areas = measure.areas;
    ForEachPath(*this, [&](const KxVertex& first, const KxVertex& last) {
        if (!areas.empty() && !IsClosed())
            return;
        double clockwiseArea = 0;
        areas.push_back(BulgeRingArea(*this, first, last, clockwiseArea));
        if (areas.size() == 1)
            ringOrientation = clockwiseArea > 0 ? 1 : 0;
        for (const KxVertex* v = &first;; v = v->NextVertex()) {
            rings.points.push_back({v->point.x, v->point.y});
            if (v == &last)
                break;
        }
        rings.EndRing();
    });
    return areas.size() == 1 ? areas[0] : NetArea(measure);
}

void KxDbPolyline::UpdateGeometry()
{
    plineFlags &= ~(kPlineHasValues | kPlineMultiPath);
    valueCount = 0;
    pathCount = 1;
    if (!FirstVertex())
        return;
    // The vertices are left as they are: a refresh asked while a caller is still adding vertices
    // must not take away the path end it has just set on the last one.
    const KxPolylineCounts counts = DerivedCounts();
    valueCount = counts.values;
    pathCount = counts.paths;
    if (valueCount)
        plineFlags |= kPlineHasValues;
    if (pathCount > 1)
        plineFlags |= kPlineMultiPath;
    cachedLength = 0;
    cachedArea = 0;
    // Round corners are measured exactly along one path; over several, along the drawn paths.
    if (fitType == kPlineFitBulge || (fitType == kPlineFitRound && pathCount == 1)) {
        cachedLength = GetLength();
        const double area = GetArea(orientation);
        if (IsClosed())
            cachedArea = area;
        return;
    }
    polyline_measure_detail::RingMeasure& measure = polyline_measure_detail::StartRingMeasure();
    platform::RingSet& rings = measure.rings;
    std::vector<double>& areas = measure.areas;
    CGeVertexList points;
    KxGenVer::ForEachSubPath(*this, CurrentOptions().splineSegments, [&](CVyList& path) {
        if (!KxGenVer::CopyToGePolyline(path, points))
            points.Clear();
        cachedLength += points.GetLength();
        const double signedArea = PolygonArea(points, false);
        areas.push_back(std::fabs(signedArea));
        if (areas.size() == 1)
            orientation = signedArea > 0 ? 1 : 0;
        for (const CGeVertex* v = points.First(); v; v = v->NextVertex())
            rings.points.push_back({v->point.x, v->point.y});
        rings.EndRing();
        return true;
    });
    if (IsClosed())
        cachedArea = polyline_measure_detail::NetArea(measure);
}

} // namespace kx
