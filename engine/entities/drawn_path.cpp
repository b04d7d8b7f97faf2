/*
 * Turns the vertices of a polyline or multiline into a list of points to draw, with widths, arcs
 * and fitted curves resolved. The public builders first copy the entity into a KxPathInput;
 * BuildInput then chooses between bulge arcs, a curve generator and a plain copy of the vertices.
 * Along the way the direction at the path's end is left in an area of the engine context, where
 * the two end direction getters pick it up, so they must be asked before another build of the same
 * kind. The remaining functions count, search, number and convert finished paths.
 */
#include "entities/drawn_path.h"

#include "entities/drawn_path_input.h"
#include "entities/mline.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kx {

namespace drawn_path_detail {

// Holds the result of the latest build and is overwritten by the next one. Polylines and
// multilines have separate values, so building one does not disturb the other's.
struct EndDirectionArea {
    double polyline = 0;
    double mline = 0;
    // A straight polyline build leaves the ends of its last segment instead, the direction taken from
    // them only when asked: the display builds a million such paths and never asks.
    bool polylineBySegment = false;
    CGePoint segmentTo, segmentFrom;
};

// The end direction a build of the input leaves: polyline and multiline paths each keep their own.
double& EndDirectionValue(const KxPathInput& input)
{
    EndDirectionArea& area = EngineArea<EndDirectionArea>();
    if (input.centreLine)
        return area.mline;
    // Asking for the reference counts as a new result: the caller is about to store an angle, and
    // segment ends left by BuildStraight would otherwise hide it.
    area.polylineBySegment = false;
    return area.polyline;
}

// The polyline fields the builders read, with the vertices from `first` on: to the end of its run,
// or to the last vertex when the path ends are not read.
const KxVertex* CollectRun(const KxDbPolyline& polyline, const KxVertex* first, bool byPathEnds, KxPathInput& input)
{
    input.closed = polyline.IsClosed();
    input.fitType = polyline.fitType;
    input.flags = polyline.plineFlags;
    input.constWidth = polyline.constWidth;
    input.startAngle = polyline.startAngle;
    input.endAngle = polyline.endAngle;
    input.vertices.clear();
    // One buffer of the run's own size instead of one per doubling; not the whole polyline's, which
    // for many short runs would cost the polyline's size per run.
    size_t runSize = 0;
    for (const KxVertex* v = first; v; v = v->NextVertex()) {
        ++runSize;
        if (byPathEnds && v->IsPathEnd())
            break;
    }
    input.vertices.reserve(runSize);
    for (const KxVertex* v = first; v; v = v->NextVertex()) {
        input.vertices.push_back({v->point, v->bulge, v->startWidth, v->endWidth});
        // The path end belongs to the run it closes, so the next run starts at the vertex after
        // it. Null means that no vertices are left.
        if (byPathEnds && v->IsPathEnd())
            return v->NextVertex();
    }
    return nullptr;
}

// Every vertex, no arcs, no closing point.
void PlainCopy(const KxPathInput& input, CVyList& path)
{
    for (const KxPathVertex& v : input.vertices)
        KxGenVer::AppendPoint(path, v.point.x, v.point.y, 0, 0);
    // Needs at least two vertices, which BuildInput has made sure of.
    const int n = input.Count();
    EndDirectionValue(input) = AngleFromPoints(input.vertices[n - 1].point, input.vertices[n - 2].point);
}

// Lines and arcs with the vertices' own widths.
void BuildBulges(const KxPathInput& input, CVyList& path, int steps)
{
    std::array<CGePoint, kMaxArcPoints + 1> arcPoints;
    const int n = input.Count();
    for (int i = 0; i < n; ++i) {
        const KxPathVertex& v = input.vertices[size_t(i)];
        // Each point has two widths: the one the previous segment ends with and the one its own
        // segment starts with. The first vertex has no previous segment here and uses its start
        // width for both.
        const double arriving = i == 0 ? v.startWidth : input.vertices[size_t(i - 1)].endWidth;
        KxGenVer::AppendPoint(path, v.point.x, v.point.y, arriving, v.startWidth);
        // Null after the last vertex of an open path, where no segment follows.
        const KxPathVertex* next = input.Following(i);
        if (!next)
            continue;
        if (v.value == 0) {
            EndDirectionValue(input) = AngleFromPoints(next->point, v.point);
            continue;
        }
        CGeArc arc;
        // When no arc can be made, no points are added between, and the two vertices end up joined
        // by a straight line.
        if (!ArcFromBulge(v.point, next->point, v.value, arc))
            continue;
        // Capped to the size of the fixed buffer above.
        const int count = std::min(input.ArcPoints(v.value, steps), kMaxArcPoints);
        // The count includes both ends, which are appended as vertices, so fewer than three leave
        // nothing to add in between.
        if (count >= 3) {
            arc.ToPoints(count, arcPoints.data());
            // The width changes evenly over the arc. From 1 to 3 with 5 points the step is 0.5,
            // and the three inner points get 1.5, 2 and 2.5.
            const double step = v.startWidth == v.endWidth ? 0 : (v.endWidth - v.startWidth) / double(count - 1);
            for (int k = 1; k <= count - 2; ++k) {
                const double width = v.startWidth + k * step;
                KxGenVer::AppendPoint(path, arcPoints[size_t(k)].x, arcPoints[size_t(k)].y, width, width);
            }
        }
        EndDirectionValue(input) = arc.GetEndDirection();
    }
    if (input.RepeatsStart()) {
        const KxPathVertex& first = input.vertices.front();
        // The closing point arrives with the last vertex's end width and leaves with the first
        // one's start width, so the widths meet at the joint.
        KxGenVer::AppendPoint(path, first.point.x, first.point.y, input.vertices.back().endWidth, first.startWidth);
    }
}

bool RunGenerator(const KxPathInput& input, CVyList& path, int steps)
{
    switch (input.fitType) {
    case kPlineFitQuad:
        return FitQuadBSpline(input, path, steps);
    case kPlineFitCubic:
        return FitCubicBSpline(input, path, steps);
    case kPlineFitSpline:
        return FitSpline(input, path, steps);
    case kPlineFitRound:
        return FitRoundVertices(input, path, steps);
    case kPlineFitLinQuad:
        return FitLinearQuadratic(input, path, steps);
    // A fit type without a generator reports failure, and BuildInput falls back to the plain
    // vertices.
    default:
        return false;
    }
}

void BuildInput(const KxPathInput& input, CVyList& path, int steps)
{
    path.Clear();
    // Too few vertices still give a path of one point, a default one when there are none, and a
    // direction of 0, so callers do not get an empty list.
    if (input.Count() < 2) {
        const CGePoint only = input.vertices.empty() ? CGePoint() : input.vertices.front().point;
        KxGenVer::AppendPoint(path, only.x, only.y, 0, 0);
        EndDirectionValue(input) = 0;
        return;
    }
    // Fewer than two steps cannot describe a curve, so the vertices are joined as they are,
    // whatever the fit type.
    if (steps >= 2) {
        if (input.fitType == kPlineFitBulge) {
            BuildBulges(input, path, steps);
            return;
        }
        if (RunGenerator(input, path, steps) && !path.IsEmpty()) {
            const KxGenVer* last = KxGenVer::Last(path);
            // Taken from the last two generated points, as the fitted curve need not end along the
            // last pair of vertices. A path of one point leaves the earlier direction in place.
            if (const KxGenVer* before = last->PrevPoint())
                EndDirectionValue(input) = AngleFromPoints(last->point, before->point);
            return;
        }
        // Removes whatever a failed generator has already appended before the plain copy starts.
        path.Clear();
    }
    PlainCopy(input, path);
}

} // namespace drawn_path_detail

// On a closed path the first vertex is preceded by the last; on an open one it has none. Following
// wraps the same way at the other end.
const KxPathVertex* KxPathInput::Previous(int i) const
{
    if (i > 0)
        return &vertices[size_t(i - 1)];
    return closed ? &vertices.back() : nullptr;
}

const KxPathVertex* KxPathInput::Following(int i) const
{
    if (i + 1 < Count())
        return &vertices[size_t(i + 1)];
    return closed ? &vertices.front() : nullptr;
}

int KxPathInput::ArcPoints(double v, int steps) const
{
    if (!centreLine)
        return KxGenVer::ArcStepCount(v, steps);
    const double a = std::fabs(v);
    if (a < 0.1)
        return steps;
    // Differs from ArcStepCount at exactly 1: with 8 steps a multiline gets 24 points there and a
    // polyline 16.
    return a < 1 ? 2 * steps : 3 * steps;
}

int KxGenVer::Count(const CVyList& path)
{
    int count = 0;
    for (const KxGenVer* p = First(path); p; p = p->NextPoint())
        ++count;
    return count;
}

bool KxGenVer::AppendPoint(CVyList& path, double x, double y, double arriving, double leaving)
{
    // Compares exactly and with the last point alone. The widths of a dropped repeat are lost; the
    // point already in the list keeps its own.
    if (const KxGenVer* last = Last(path); last && last->point.x == x && last->point.y == y)
        return false;
    path.Append(new KxGenVer(x, y, arriving, leaving));
    return true;
}

void KxGenVer::Build(const KxDbPolyline& polyline, CVyList& path, int steps)
{
    KxPathInput input;
    drawn_path_detail::CollectRun(polyline, polyline.FirstVertex(), false, input);
    drawn_path_detail::BuildInput(input, path, steps);
}

// A short cut for polylines without arcs or fitting, filling a plain vector instead of a list of
// objects. On false the points are untouched and the caller has to use Build.
bool KxGenVer::BuildStraight(const KxDbPolyline& polyline, std::vector<CGePoint>& points, int steps)
{
    if (steps < 2 || polyline.fitType != kPlineFitBulge || polyline.VertexCount() < 2)
        return false;
    for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex())
        if (v->bulge != 0)
            return false;
    points.clear();
    points.reserve(static_cast<size_t>(polyline.VertexCount()) + 1);
    // Repeats are dropped as AppendPoint drops them.
    const auto append = [&](const CGePoint& point) {
        if (points.empty() || points.back().x != point.x || points.back().y != point.y)
            points.push_back(point);
    };
    const KxVertex* last = polyline.FirstVertex();
    for (const KxVertex* v = last; v; v = v->NextVertex()) {
        append(v->point);
        last = v;
    }
    const KxVertex* first = polyline.FirstVertex();
    const bool closed = polyline.IsClosed();
    // Goes through the same check, so a last vertex that already lies on the first adds no second
    // closing point.
    if (closed)
        append(first->point);
    // The end direction is that of the last segment, the closing one when closed.
    drawn_path_detail::EndDirectionArea& area = EngineArea<drawn_path_detail::EndDirectionArea>();
    area.polylineBySegment = true;
    area.segmentTo = closed ? first->point : last->point;
    // The previous vertex exists because at least two were required above.
    area.segmentFrom = closed ? last->point : last->PrevVertex()->point;
    return true;
}

void KxGenVer::BuildMline(const KxDbMline& mline, CVyList& path, int steps)
{
    KxPathInput input;
    // Selects the multiline's own arc point counts and its own end direction.
    input.centreLine = true;
    input.closed = mline.IsClosed();
    input.fitType = mline.fitType;
    for (const KxVertex* v = mline.FirstVertex(); v; v = v->NextVertex())
        input.vertices.push_back({v->point, v->bulge, 0, 0});
    drawn_path_detail::BuildInput(input, path, steps);
}

const KxVertex* KxGenVer::BuildRun(const KxDbPolyline& polyline, const KxVertex* first, CVyList& path, int steps,
                                   bool& built)
{
    KxPathInput input;
    const KxVertex* next = drawn_path_detail::CollectRun(polyline, first, true, input);
    // A run of one vertex is not built and leaves the path as it was, but the next run is still
    // returned so that the caller can go on.
    built = input.Count() >= 2;
    if (built)
        drawn_path_detail::BuildInput(input, path, steps);
    return next;
}

bool KxGenVer::BuildSubPath(const KxDbPolyline& polyline, int k, CVyList& path, int steps)
{
    const KxVertex* run = polyline.FirstVertex();
    // Counts from 0 and steps past each path end it skips. For A, B, C, D with a path end at B, k
    // = 1 counts at B, moves on to C and stops there.
    for (int skipped = 0; run && skipped < k; run = run->NextVertex())
        if (run->IsPathEnd())
            ++skipped;
    if (!run)
        return false;
    bool built = false;
    BuildRun(polyline, run, path, steps, built);
    return built;
}

bool KxGenVer::CopyToGePolyline(const CVyList& path, CGeVertexList& list)
{
    // An empty path leaves the target list unchanged.
    if (path.IsEmpty())
        return false;
    list.Clear();
    for (const KxGenVer* p = First(path); p; p = p->NextPoint())
        list.AddXY(p->point.x, p->point.y, 0);
    return true;
}

bool KxGenVer::IsClosedPath(const CVyList& path)
{
    const KxGenVer* first = First(path);
    // Fewer than three points cannot enclose anything, so they do not count as closed.
    if (!first || !first->NextPoint() || !first->NextPoint()->NextPoint())
        return false;
    const KxGenVer* last = Last(path);
    return last->point.x == first->point.x && last->point.y == first->point.y;
}

// Gives each path point the number of the original segment it belongs to, by following the path
// towards one vertex after another. Needed because a fitted curve may pass a vertex without
// touching it. For vertices (0, 0), (10, 0), (10, 10) and points (0, 0), (5, 0), (8, 2), (10, 6),
// (10, 10) the numbers are 0, 0, 1, 1, 2.
void KxGenVer::NumberBySegment(CVyList& path, std::span<const CGePoint> vertices)
{
    constexpr double kFar = 3.4e38;
    KxGenVer* first = First(path);
    if (!first)
        return;
    first->segment = 0;
    size_t target = 1;
    int current = 0;
    double best = kFar;
    const auto passTarget = [&] {
        ++target;
        ++current;
        best = kFar;
    };
    for (KxGenVer* x = first->NextPoint(); x; x = x->NextPoint()) {
        KxGenVer* before = x->PrevPoint();
        // Once the last vertex is passed, the remaining points keep the current number.
        if (target >= vertices.size()) {
            x->segment = current;
            continue;
        }
        const CGePoint& goal = vertices[target];
        if (x->point.x == goal.x && x->point.y == goal.y) {
            x->segment = current + 1;
            passTarget();
            continue;
        }
        const double d = x->point.DistanceTo(goal);
        if (d < best) {
            x->segment = before->segment = current;
            best = d;
        } else {
            // The distance has stopped falling, so the point before was the nearest to the vertex
            // and becomes the start of the next segment. In the example, (8, 2) is 2.83 from (10,
            // 0) and (10, 6) is 6 away.
            x->segment = before->segment = current + 1;
            passTarget();
        }
    }
}

// Returns the start point of the first segment that crosses a side of the square reaching h to
// each side of the point, or null. For (10, 10) and h = 2 the sides lie at 8 and 12.
KxGenVer* KxGenVer::FindSegmentInBox(const CVyList& path, const CGePoint& point, double h)
{
    const CGePoint a(point.x - h, point.y - h), b(point.x - h, point.y + h), c(point.x + h, point.y + h),
        d(point.x + h, point.y - h);
    const CGeLine s1(a, b), s2(b, c), s3(c, d), s4(d, a);
    for (KxGenVer* p = First(path); p && p->NextPoint(); p = p->NextPoint())
        if (SegmentCrossesAnyOf4(CGeLine(p->point, p->NextPoint()->point), s1, s2, s3, s4))
            return p;
    return nullptr;
}

int KxGenVer::ArcStepCount(double v, int steps)
{
    const double a = std::fabs(v);
    if (a < 0.1)
        return steps;
    // The sign is ignored and larger bulges get more points: with 8 steps, 0.05 gives 8, both 0.5
    // and 1 give 16, and 2 gives 24.
    return a <= 1 ? 2 * steps : 3 * steps;
}

double KxGenVer::EndDirection()
{
    const drawn_path_detail::EndDirectionArea& area = EngineArea<drawn_path_detail::EndDirectionArea>();
    // After BuildStraight the angle is worked out here from the stored segment ends; after the
    // other polyline builds it is already stored.
    return area.polylineBySegment ? AngleFromPoints(area.segmentTo, area.segmentFrom) : area.polyline;
}

double KxGenVer::MlineEndDirection()
{
    return EngineArea<drawn_path_detail::EndDirectionArea>().mline;
}

} // namespace kx
