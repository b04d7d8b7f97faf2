// The polyline's object snaps: vertices, segment midpoints, the nearest point and the perpendicular
// foot, on its lines and arcs or on the drawn path of its fitted curves.
#include "entities/drawn_path.h"
#include "entities/polyline.h"
#include "entities/snap_candidates.h"

#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_line.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_rect.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"

namespace kx {

namespace polyline_snap_detail {

// A perpendicular foot tested no closer than this to the last point's line.
constexpr double kPerpendicularGap = 0.0001;

// Calls segment(start vertex, end vertex) for every segment, the closing one when closed.
template <class Segment>
void ForEachSegment(const KxDbPolyline& polyline, Segment segment)
{
    for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex()) {
        const KxVertex* next =
            v->NextVertex() ? v->NextVertex() : (polyline.IsClosed() ? polyline.FirstVertex() : nullptr);
        // A closed polyline with one vertex would otherwise give a segment from that vertex to
        // itself.
        if (next && next != v)
            segment(*v, *next);
    }
}

// False means that the caller should treat the segment as a straight line, either because its
// bulge is 0 or because no arc could be built from it.
bool SegmentArc(const KxVertex& v, const KxVertex& next, CGeArc& arc)
{
    return v.bulge != 0 && ArcFromBulge(v.point, next.point, v.bulge, arc);
}

// The arc point in the direction of p from the centre.
CGePoint ArcPointToward(const CGeArc& arc, const CGePoint& p)
{
    CGePoint on;
    // The result lies on the full circle and may fall outside the arc's sweep, so callers check
    // ContainsAngleOf themselves.
    GetPolarPoint(arc.center, AngleFromPoints(p, arc.center), arc.radius, on);
    return on;
}

// Fit 0: the first segment crossing the pick square that gives a foot from the last point.
bool BulgePerpendicular(const KxDbPolyline& polyline, const KxSnapQuery& query, CGePoint& foot)
{
    // The cursor's square chooses the segment, while the foot is measured from the last point,
    // query.reference.
    const CGeRect square = MakeRectAround(query.point, query.tolerance);
    bool found = false;
    ForEachSegment(polyline, [&](const KxVertex& v, const KxVertex& next) {
        // ForEachSegment can't be stopped early, so the remaining calls return at once and the
        // first foot stays.
        if (found)
            return;
        CGeArc arc;
        if (!SegmentArc(v, next, arc)) {
            const CGeLine line(v.point, next.point);
            double across = 0;
            if (SegmentCrossesRect(line, square)) {
                // The foot is written even when the last point is too close to the line to give a
                // perpendicular. The caller may use it only when the result is true, and a later
                // segment may overwrite it.
                ProjectPointOnLine(line, query.reference, &foot, nullptr, &across);
                found = across > kPerpendicularGap;
            }
            return;
        }
        if (!arc.CrossesRect(square))
            return;
        // The line from the last point through the centre meets the circle twice. With centre
        // (0,0), radius 5 and last point (8,0), these are (5,0) and then (-5,0); an arc covering
        // just the left half gives the second.
        const CGePoint toward = ArcPointToward(arc, query.reference);
        const CGePoint opposite(2 * arc.center.x - toward.x, 2 * arc.center.y - toward.y);
        // A candidate that coincides with the last point is passed over, since it would give a
        // perpendicular of no length.
        for (const CGePoint& candidate : {toward, opposite})
            if (candidate.DistanceTo(query.reference) > kGeTolerance && arc.ContainsAngleOf(candidate)) {
                foot = candidate;
                found = true;
                return;
            }
    });
    return found;
}

} // namespace polyline_snap_detail

// Each requested mode offers its points to one candidate set, and Answer makes the final choice
// and fills in the query. A polyline without vertices answers false and leaves the query
// untouched.
bool KxDbPolyline::HitTest(KxSnapQuery& query)
{
    using namespace polyline_snap_detail;
    if (!FirstVertex())
        return false;
    SnapCandidates candidates(query);
    const bool bulges = fitType == kPlineFitBulge;
    if (query.modes & kSnapEndpoint) {
        // Fits other than bulge and spline offer just their two ends, and nothing when closed. A
        // rounded corner, for example, is cut off before it reaches its vertex.
        if (bulges || fitType == kPlineFitSpline) {
            const KxVertex* nearest = FirstVertex();
            // The strict comparison keeps the earlier vertex when two are equally near.
            for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex())
                if (v->point.DistanceTo(query.point) < nearest->point.DistanceTo(query.point))
                    nearest = v;
            candidates.Offer(kSnapEndpoint, nearest->point);
        } else if (!IsClosed()) {
            candidates.Offer(kSnapEndpoint, FirstVertex()->point);
            candidates.Offer(kSnapEndpoint, LastVertex()->point);
        }
    }
    if ((query.modes & kSnapMidpoint) && bulges) {
        // The midpoints compete in a set of their own, so that a single one goes on to compete
        // with the other modes. Answer fills a copy, which keeps the caller's query unchanged
        // until the end.
        SnapCandidates middles(query);
        ForEachSegment(*this, [&](const KxVertex& v, const KxVertex& next) {
            CGeArc arc;
            // An arc's midpoint lies on the curve, not on the chord: for a half circle from (0,0)
            // to (10,0) it is 5 away from (5,0).
            middles.Offer(kSnapMidpoint,
                          SegmentArc(v, next, arc)
                              ? arc.GetMidPoint()
                              : CGePoint((v.point.x + next.point.x) / 2, (v.point.y + next.point.y) / 2));
        });
        KxSnapQuery best = query;
        if (middles.Answer(best))
            candidates.Offer(kSnapMidpoint, best.result);
    }
    CGeVertexList drawn;
    // The drawn path is built once for both modes that need it. For bulge polylines it stays
    // empty, because their exact lines and arcs are used instead.
    if (!bulges && (query.modes & (kSnapNearest | kSnapPerpendicular)))
        GetGePath(drawn);
    if (query.modes & kSnapNearest) {
        if (bulges) {
            SnapCandidates nearest(query);
            ForEachSegment(*this, [&](const KxVertex& v, const KxVertex& next) {
                CGeArc arc;
                if (!SegmentArc(v, next, arc)) {
                    CGePoint on;
                    DistanceToSegment(CGeLine(v.point, next.point), query.point, &on);
                    nearest.Offer(kSnapNearest, on);
                } else if (arc.ContainsAngleOf(query.point)) {
                    // An arc takes part only when the cursor lies within its sweep, which
                    // guarantees that the point toward the cursor is on the arc.
                    nearest.Offer(kSnapNearest, ArcPointToward(arc, query.point));
                }
            });
            KxSnapQuery best = query;
            if (nearest.Answer(best))
                candidates.Offer(kSnapNearest, best.result);
        } else if (drawn.Count() >= 2) {
            // At least two points are needed for the path to have a segment to measure against.
            CGePoint on;
            drawn.NearestPoint(query.point, &on, nullptr);
            candidates.Offer(kSnapNearest, on);
        }
    }
    if ((query.modes & kSnapPerpendicular) && query.hasReference) {
        CGePoint foot;
        // The argument order matters: the foot is dropped from the reference, and the query point
        // with its tolerance picks the segment.
        if (bulges ? BulgePerpendicular(*this, query, foot)
                   : drawn.NearestSegment(query.reference, query.point, query.tolerance, foot))
            candidates.Offer(kSnapPerpendicular, foot);
    }
    return candidates.Answer(query);
}

// The fineness of the curve follows the splineSegments option at the time of the call, so snaps
// and ContainsPoint change with it.
bool KxDbPolyline::GetGePath(CGeVertexList& list) const
{
    CVyList path;
    KxGenVer::Build(*this, path, CurrentOptions().splineSegments);
    return KxGenVer::CopyToGePolyline(path, list);
}

} // namespace kx
