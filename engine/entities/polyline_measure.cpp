// The polyline's derived state: which vertex values and path ends it carries, its length, area and
// orientation, recomputed by the geometry refresh.
#include "entities/drawn_path.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_vertex_list.h"

#include <cmath>

namespace kx {

namespace polyline_measure_detail {

// The vertex-list ring of the polyline as a geometry list.
void VertexRing(const KxDbPolyline& polyline, CGeVertexList& ring)
{
    ring.Clear();
    for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex())
        ring.AddPoint(v->point);
    ring.SetClosed(true);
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
    for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex()) {
        const KxVertex* n =
            v->NextVertex() ? v->NextVertex() : (polyline.IsClosed() ? polyline.FirstVertex() : nullptr);
        if (!n || n == v || v->IsPathEnd())
            continue;
        CGeArc arc;
        length += v->bulge != 0 && ArcFromBulge(v->point, n->point, v->bulge, arc) ? std::fabs(arc.sweep) * arc.radius
                                                                                   : v->point.DistanceTo(n->point);
    }
    return length;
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
    // Over the vertices themselves, wrapping round: no copy of them for a sum.
    double sum = 0;
    for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex()) {
        const KxVertex* p = v->PrevVertex() ? v->PrevVertex() : LastVertex();
        const KxVertex* n = v->NextVertex() ? v->NextVertex() : FirstVertex();
        sum += v->point.x * (p->point.y - n->point.y);
    }
    ringOrientation = sum > 0 ? 1 : 0;
    double area = std::fabs(sum) / 2;
    if (fitType == kPlineFitRound) {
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
    } else if (fitType == kPlineFitBulge && (plineFlags & kPlineHasValues)) {
        CGeVertexList ring;
        VertexRing(*this, ring);
        for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex()) {
            const KxVertex* n = v->NextVertex() ? v->NextVertex() : FirstVertex();
            CGeArc arc;
            if (v->bulge == 0 || !ArcFromBulge(v->point, n->point, v->bulge, arc))
                continue;
            const double chord = v->point.DistanceTo(n->point);
            const double side =
                std::atan2(n->point.y - v->point.y, n->point.x - v->point.x) + (v->bulge > 0 ? -kHalfPi : kHalfPi);
            const CGePoint test((v->point.x + n->point.x) / 2 + 0.001 * chord * std::cos(side),
                                (v->point.y + n->point.y) / 2 + 0.001 * chord * std::sin(side));
            area += PointInPolygon(test, ring) != kGeOutside ? -arc.GetSegmentArea() : arc.GetSegmentArea();
        }
    }
    return area;
}

void KxDbPolyline::UpdateGeometry()
{
    plineFlags &= ~(kPlineHasValues | kPlineMultiPath);
    valueCount = 0;
    pathCount = 1;
    if (!FirstVertex())
        return;
    if (FirstVertex()->IsPathEnd())
        FirstVertex()->SetPathEnd(false);
    if (LastVertex()->IsPathEnd())
        LastVertex()->SetPathEnd(false);
    const KxPolylineCounts counts = DerivedCounts();
    valueCount = counts.values;
    pathCount = counts.paths;
    if (valueCount)
        plineFlags |= kPlineHasValues;
    if (pathCount > 1)
        plineFlags |= kPlineMultiPath;
    cachedLength = 0;
    cachedArea = 0;
    if (fitType == kPlineFitBulge || fitType == kPlineFitRound) {
        cachedLength = GetLength();
        const double area = GetArea(orientation);
        if (IsClosed())
            cachedArea = area;
        return;
    }
    bool firstPath = true;
    KxGenVer::ForEachSubPath(*this, CurrentOptions().splineSegments, [&](CVyList& path) {
        CGeVertexList points;
        KxGenVer::CopyToGePolyline(path, points);
        cachedLength += points.GetLength();
        const double signedArea = PolygonArea(points, false);
        if (IsClosed())
            cachedArea += std::fabs(signedArea);
        if (firstPath)
            orientation = signedArea > 0 ? 1 : 0;
        firstPath = false;
        return true;
    });
}

} // namespace kx
