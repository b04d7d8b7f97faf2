// Questions about a polyline's vertices and drawn path (segment at a point, containment, signed
// distance, corner rounding) and the edits built on them: the simplified vertex list and the fillet
// of one corner.
#include "entities/drawn_path.h"
#include "entities/polyline.h"

#include "foundation/engine_options.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_segment_fillet.h"
#include "foundation/ge_vertex_list.h"

#include <memory>
#include <vector>

namespace kx {

namespace polyline_queries_detail {

// Sample intervals per arc of the path that picks a segment, and of the one that measures a distance.
constexpr int kSegmentPickSteps = 30;
constexpr int kDistanceSteps = 20;
// A step count outside 1 to this limit isn't clamped to the nearer end: Simplify replaces it with
// the splineSegments option.
constexpr int kMostSimplifySteps = 1000;

} // namespace polyline_queries_detail

// The neighbour on the arriving side, wrapping from the first vertex to the last when the polyline
// is closed. Null means that no segment arrives at this vertex.
const KxVertex* KxDbPolyline::CornerBefore(const KxVertex& vertex) const
{
    if (const KxVertex* previous = vertex.PrevVertex())
        return previous;
    // A vertex with no predecessor that is also the last one is alone in the list, and it must not
    // become its own neighbour.
    return IsClosed() && &vertex != LastVertex() ? LastVertex() : nullptr;
}

// The hit is looked for on the drawn path, so arcs and fitted curves can be picked where they
// appear. Path points carry the index of their segment, counted in vertex list order, which is
// what lets VertexAt turn the hit back into a vertex.
KxVertex* KxDbPolyline::GetSegment(const CGePoint& point, double tolerance) const
{
    std::vector<CGePoint> corners;
    for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex())
        corners.push_back(v->point);
    CVyList path;
    KxGenVer::Build(*this, path, polyline_queries_detail::kSegmentPickSteps);
    KxGenVer::NumberBySegment(path, corners);
    const KxGenVer* hit = KxGenVer::FindSegmentInBox(path, point, tolerance);
    return hit ? VertexAt(hit->segment) : nullptr;
}

int KxDbPolyline::ContainsPoint(const CGePoint& point) const
{
    CGeVertexList ring;
    // The test runs on the drawn path, not on the bare corners, and a polyline that gives no path
    // counts as having the point outside.
    if (!GetGePath(ring))
        return kGeOutside;
    return PointInPolygon(point, ring);
}

// False means that the distance came out as exactly 0, as for a point on the path; distance is
// assigned either way.
bool KxDbPolyline::GetSignedDistance(const CGePoint& point, double& distance) const
{
    CVyList path;
    KxGenVer::Build(*this, path, polyline_queries_detail::kDistanceSteps);
    CGeVertexList list;
    KxGenVer::CopyToGePolyline(path, list);
    distance = PolylineSignedOffset(list, point);
    return distance != 0;
}

// Rebuilds the simplified list from scratch on each call, leaving the real vertices alone. False
// means that the drawn path had no more points than the polyline has vertices, so no simplified
// list is kept. Switching it off clears the list and succeeds.
bool KxDbPolyline::Simplify(bool enable, int stepsPerArc)
{
    simplified_.Clear();
    simplifiedCount_ = 0;
    if (!enable)
        return true;
    if (stepsPerArc < 1 || stepsPerArc > polyline_queries_detail::kMostSimplifySteps)
        stepsPerArc = CurrentOptions().splineSegments;
    int made = 0;
    const auto copyPath = [&](const CVyList& path) {
        KxVertex* last = nullptr;
        for (const KxGenVer* p = KxGenVer::First(path); p; p = p->NextPoint()) {
            last = simplified_.Adopt(std::make_unique<KxVertex>(this, p->point, 0, 0, 0));
            last->flags |= kVertexGenerated;
            ++made;
        }
        return last;
    };
    if (plineFlags & kPlineMultiPath) {
        KxVertex* last = nullptr;
        KxGenVer::ForEachSubPath(*this, stepsPerArc, [&](const CVyList& path) {
            // The mark goes on the last point copied from each sub-path, so that the joined list
            // still shows where one path stops.
            if ((last = copyPath(path)))
                last->SetPathEnd(true);
            return true;
        });
        // Marks separate paths, so the end of the whole list carries none: three sub-paths leave
        // two marks.
        if (last)
            last->SetPathEnd(false);
    } else {
        CVyList path;
        KxGenVer::Build(*this, path, stepsPerArc);
        if (KxGenVer::Count(path) > vertexCount_)
            copyPath(path);
    }
    // A single path that is too short was never copied, so made is still 0 here. Sub-paths are
    // copied before their total is known, so their vertices have to be cleared again.
    if (made <= vertexCount_) {
        simplified_.Clear();
        return false;
    }
    simplifiedCount_ = made;
    return true;
}

// For a rounded fit the vertex's bulge field holds the corner radius. On failure both tangent
// points equal the vertex and bulge is 0, which describes a sharp corner.
bool KxDbPolyline::GetRoundParams(const KxVertex& vertex, CGePoint& t1, double& bulge, CGePoint& t2) const
{
    t1 = t2 = vertex.point;
    bulge = 0;
    const KxVertex* previous = CornerBefore(vertex);
    const KxVertex* next = SegmentEnd(vertex);
    if (fitType != kPlineFitRound || !previous || !next)
        return false;
    if (FilletLines(previous->point, vertex.point, next->point, vertex.bulge, &bulge, nullptr, &t1, &t2))
        return true;
    // FilletLines was given these outputs to write to, so they are reset before failure is
    // reported.
    t1 = t2 = vertex.point;
    bulge = 0;
    return false;
}

// Both sides of the corner must exist and be straight. The arriving segment's bulge is stored on
// the previous vertex, the leaving one's on this vertex.
bool KxDbPolyline::CanFilletCorner(const KxVertex& vertex) const
{
    const KxVertex* previous = CornerBefore(vertex);
    return previous && SegmentEnd(vertex) && previous->bulge == 0 && vertex.bulge == 0;
}

bool KxDbPolyline::FilletCorner(KxVertex& vertex, double radius)
{
    // A radius of 0 makes no arc: the corner stays as it is.
    if (!(radius > 0) || !CanFilletCorner(vertex))
        return false;
    const KxVertex& previous = *CornerBefore(vertex);
    CGeSegmentFillet fillet;
    if (!fillet.SetLines({previous.point, vertex.point}, {vertex.point, SegmentEnd(vertex)->point}) ||
        !fillet.Run(radius, 0, 0))
        return false;
    CGePoint start, middle, end;
    fillet.GetPoint(1, start);
    fillet.GetPoint(2, middle);
    fillet.GetPoint(3, end);
    CGeArc arc;
    if (!ArcFrom3Points(start, middle, end, arc))
        return false;
    // One corner becomes two vertices: the new one starts the arc and carries its bulge, and the
    // old one moves to the arc's end and keeps its bulge of 0. With radius 2, the corner (10,0)
    // between (0,0) and (10,10) turns into (8,0) and (10,2).
    InsertVertex(start, arc.GetBulge(), previous.endWidth, vertex.startWidth, &vertex);
    vertex.point = end;
    // InsertVertex announced the list change before this point moved, so the move needs its own
    // notice.
    vertex.NotifyChanged(kPropVertexPoint);
    return true;
}

} // namespace kx
