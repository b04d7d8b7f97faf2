#include "entities/trim_extend_break.h"

#include "database/block.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/derived_entity.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/entity_intersections.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_vertex_list.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace kx {

namespace trim_extend_break_detail {

constexpr int kMostCuts = 50;
// New arcs of trim and extend reach this far past their cuts, so that they still meet the edges.
constexpr double kArcOverlap = 0.0001;
// Trimmed ellipses reach further: their crossings lie on a point approximation of the curve.
constexpr double kEllipseTrimOverlap = 0.01;
// Break points this near a line's or a path's end count as the end.
constexpr double kLineEndNear = 1e-6;
// Two break points on a circle closer than this (radians) remove nothing.
constexpr double kLeastBreakAngle = 0.001;

struct Cut {
    double x, y;
    double position;
};

class Cuts {
public:
    bool IsFull() const { return count_ >= kMostCuts; }
    void Add(const CGePoint& point, double position) { cuts_[count_++] = {point.x, point.y, position}; }
    void Sort() { std::qsort(cuts_, size_t(count_), sizeof(Cut), CompareCutParams); }
    // Sorted cuts at one place (several edges there, or one edge met by the two segments at a vertex)
    // become one: they bound no piece between them.
    void Merge()
    {
        int kept = 0;
        for (int n = 0; n < count_; ++n)
            if (kept == 0 || cuts_[n].position - cuts_[kept - 1].position > kGeTolerance)
                cuts_[kept++] = cuts_[n];
        count_ = kept;
    }
    int Count() const { return count_; }
    // Cut n from 1, as the cuts are numbered in order.
    const Cut& At(int n) const { return cuts_[n - 1]; }
    CGePoint Point(int n) const { return {cuts_[n - 1].x, cuts_[n - 1].y}; }
    double Position(int n) const { return cuts_[n - 1].position; }
    // The n (2 to count) with cut n − 1 < q < cut n; 0 when q lies on no such gap.
    int Gap(double q) const
    {
        for (int n = 2; n <= count_; ++n)
            if (Position(n - 1) < q && q < Position(n))
                return n;
        return 0;
    }

private:
    Cut cuts_[kMostCuts];
    int count_ = 0;
};

// The crossings of the entity with every other selected entity, positioned by measure and kept when
// accept says so, at most kMostCuts; sorted.
// The picked entity is no edge of its own; it is what the crossings are sought on unless a stand-in
// (a polyline's end segment) is given.
template <class Measure, class Accept>
void CollectCuts(const KxDbBlock& block, const KxDbEntity& picked, const KxDbEntity& entity, int flags, Cuts& cuts,
                 Measure measure, Accept accept)
{
    for (const KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr()) {
        if (entry->entity == &picked)
            continue;
        const int count = IntersectEntities(entity, *entry->entity, flags);
        for (int i = 0; i < count && !cuts.IsFull(); ++i) {
            CGePoint point;
            GetIntersectPoint(uint32_t(i), point);
            const double position = measure(point);
            if (accept(position))
                cuts.Add(point, position);
        }
    }
    cuts.Sort();
}

template <class Measure, class Accept>
void CollectCuts(const KxDbBlock& block, const KxDbEntity& entity, int flags, Cuts& cuts, Measure measure,
                 Accept accept)
{
    CollectCuts(block, entity, entity, flags, cuts, measure, accept);
}

template <class Measure>
void CollectCuts(const KxDbBlock& block, const KxDbEntity& entity, int flags, Cuts& cuts, Measure measure)
{
    CollectCuts(block, entity, entity, flags, cuts, measure, [](double) { return true; });
}

// The common properties of the old entity; a piece bounds no hatch the old one bounded.
void TakeCommonProps(KxDbEntity& piece, const KxDbEntity& old)
{
    TakeSourceProperties(piece, old);
    piece.SetFlagBits(kEntFlagHatchBoundary, false);
}

// The old entity gives way to the pieces made.
bool Replace(KxDbBlock& block, KxDbEntity& old, KxDbEntity* first, KxDbEntity* second = nullptr)
{
    if (!first)
        return false;
    old.Erase(true);
    if (block.GathersUndo())
        block.UndoStack().PushTrim(&old, first, second);
    return true;
}

// The height of the old line at a point of its line: its own at either end, else by distance along
// it (beyond the ends the slope goes on).
double HeightAt(const KxDbLine& line, const CGePoint& point)
{
    if (PointsEqual(point, line.Start()))
        return line.StartZ();
    if (PointsEqual(point, line.End()))
        return line.EndZ();
    const double length = line.Length();
    if (length == 0)
        return line.StartZ();
    double along = 0;
    ProjectPointOnLine(line, point, nullptr, &along, nullptr);
    return line.StartZ() + (line.EndZ() - line.StartZ()) * along / length;
}

KxDbLine* LinePiece(KxDbBlock& block, const KxDbLine& old, const CGePoint& start, const CGePoint& end)
{
    KxDbLine* piece = AddLinePts(block, start, end);
    if (piece) {
        TakeCommonProps(*piece, old);
        piece->PutHeights(HeightAt(old, start), HeightAt(old, end));
    }
    return piece;
}

// The sweep about the centre from the start to the end point in the sense of the old sweep
// (counter-clockwise for a full shape's 0).
double SweepLike(double oldSweep, const CGePoint& centre, const CGePoint& start, const CGePoint& end)
{
    return oldSweep >= 0 ? AngleBetweenPoints(end, centre, start) : -AngleBetweenPoints(start, centre, end);
}

KxDbArc* ArcPiece(KxDbBlock& block, const KxDbEntity& old, const CGeArc& shape, const CGePoint& start, double sweep,
                  bool overlap)
{
    KxDbArc* piece = AddArcCenter(block, shape.center, shape.radius, AngleFromPoints(start, shape.center), sweep);
    if (piece) {
        TakeCommonProps(*piece, old);
        if (overlap)
            piece->ExtendBothEnds(kArcOverlap);
    }
    return piece;
}

// A piece of an arc between two points, in its own sense.
KxDbArc* ArcBetween(KxDbBlock& block, const KxDbArc& old, const CGePoint& start, const CGePoint& end, bool overlap)
{
    return ArcPiece(block, old, old, start, SweepLike(old.sweep, old.center, start, end), overlap);
}

// A piece of the old ellipse's curve from the start point by the sweep, lengthened at each end by
// the overlap.
KxDbEllipse* EllipsePiece(KxDbBlock& block, const KxDbEllipse& old, const CGePoint& start, double sweep, double overlap)
{
    KxDbEllipse* piece = AddEllipse(block, old.center, old.majorRadius, old.minorRadius, old.rotation,
                                    AngleFromPoints(start, old.center) - old.rotation, sweep);
    if (piece) {
        TakeCommonProps(*piece, old);
        if (overlap != 0)
            piece->ExtendBothEnds(overlap);
    }
    return piece;
}

KxDbEllipse* EllipseBetween(KxDbBlock& block, const KxDbEllipse& old, const CGePoint& start, const CGePoint& end,
                            double overlap)
{
    return EllipsePiece(block, old, start, SweepLike(old.sweep, old.center, start, end), overlap);
}

// Closed round shapes cut at sorted polar angles: the piece kept runs counter-clockwise from the cut
// after the pick (angle q) to the cut before it. False below two cuts or on a cut.
bool RingKept(const Cuts& cuts, double q, CGePoint& start, CGePoint& end)
{
    const int n = cuts.Count();
    if (n < 2)
        return false;
    start = cuts.Point(1);
    end = cuts.Point(n);
    if (q < cuts.Position(1) || q > cuts.Position(n))
        return true;
    const int i = cuts.Gap(q);
    if (i == 0)
        return false;
    start = cuts.Point(i);
    end = cuts.Point(i - 1);
    return true;
}

// The old entity goes whole: the piece picked was all of it.
bool RemoveWhole(KxDbBlock& block, KxDbEntity& old)
{
    old.Erase(true);
    if (block.GathersUndo()) {
        block.UndoStack().Gather(&old);
        block.UndoStack().PushErase();
    }
    return true;
}

// A piece of a curve from its first point to its second has no length when they meet.
bool HasNoLength(const std::pair<CGePoint, CGePoint>& ends)
{
    // A crossing found at an end lies there within the rounding of its computation.
    return ends.first.DistanceTo(ends.second) <= kGeTolerance;
}

// The old entity gives way to what stays of it, one entity made by piece(kept) for each kept piece;
// a piece of no length is not made (a cut on an end bounds nothing beyond it).
template <class Kept, class Piece>
bool ReplaceByKept(KxDbBlock& block, KxDbEntity& old, std::initializer_list<Kept> kept, Piece piece)
{
    KxDbEntity* made[2] = {};
    int count = 0;
    for (const Kept& k : kept) {
        if (HasNoLength(k))
            continue;
        made[count] = piece(k);
        if (!made[count++])
            return false;
    }
    return count == 0 ? RemoveWhole(block, old) : Replace(block, old, made[0], made[1]);
}

// The pieces from each first point to its second.
template <class Piece>
bool ReplaceByPieces(KxDbBlock& block, KxDbEntity& old, std::initializer_list<std::pair<CGePoint, CGePoint>> kept,
                     Piece piece)
{
    return ReplaceByKept(block, old, kept,
                         [&](const std::pair<CGePoint, CGePoint>& ends) { return piece(ends.first, ends.second); });
}

// Open curves cut at sorted positions: the piece around the pick (position q) goes; piece(from, to)
// makes what stays.
template <class Piece>
bool TrimOpenCurve(KxDbBlock& block, KxDbEntity& old, const Cuts& cuts, double q, const CGePoint& start,
                   const CGePoint& end, Piece piece)
{
    const int n = cuts.Count();
    if (n == 0)
        return false;
    if (q < cuts.Position(1))
        return ReplaceByPieces(block, old, {{cuts.Point(1), end}}, piece);
    if (q > cuts.Position(n))
        return ReplaceByPieces(block, old, {{start, cuts.Point(n)}}, piece);
    const int i = cuts.Gap(q);
    if (i == 0)
        return false;
    return ReplaceByPieces(block, old, {{start, cuts.Point(i - 1)}, {cuts.Point(i), end}}, piece);
}

// A plain open polyline through the points, at the old entity's height.
KxDbPolyline* PathPiece(KxDbBlock& block, const KxDbEntity& old, CGeVertexList& points)
{
    points.SetClosed(false);
    KxDbPolyline* piece = NewPolyline(block);
    if (!piece)
        return nullptr;
    // The old entity's flags first: its vertices then leave the piece to be measured afresh.
    TakeCommonProps(*piece, old);
    piece->SetFromPointList(points);
    for (KxVertex* vertex = piece->FirstVertex(); vertex; vertex = vertex->NextVertex())
        vertex->z = old.Z();
    piece->SetFilled(false);
    return piece;
}

// The drawn path (polyline) or outline (rectangle) with its stations.
void StationedPath(const KxDbEntity& entity, CGeVertexList& path)
{
    if (entity.TypeCode() == kEntRect)
        static_cast<const KxDbRect&>(entity).GetGeOutline(path, -1);
    else
        static_cast<const KxDbPolyline&>(entity).GetGePath(path);
    path.ComputeStations();
}

double StationOf(const CGeVertexList& path, const CGePoint& point)
{
    double station = 0;
    path.NearestPoint(point, nullptr, &station);
    return station;
}

// A stationed path's length, which is its last station.
double PathLength(const CGeVertexList& path)
{
    return path.Last() ? path.Last()->station : 0;
}

// A station of a closed path, whose end is its start: 0 there, from either side.
double OnClosedPath(const CGeVertexList& path, double station)
{
    return station > PathLength(path) - kGeTolerance ? 0 : station;
}

Cut PathCut(const CGePoint& point, double station)
{
    return {point.x, point.y, station};
}

// A piece of a stationed path: one stretch between two cuts, or over a closed path's end two, the
// one to the end then the one from the start.
struct PathPieceSpan {
    Cut from, to;
    Cut from2 = {}, to2 = {};
    bool wraps = false;
};

PathPieceSpan Stretch(const Cut& from, const Cut& to)
{
    return {from, to};
}

// From a cut to the closed path's end, then on from its start to a cut before the first.
PathPieceSpan StretchOverTheEnd(const CGeVertexList& path, const Cut& from, const Cut& to)
{
    return {from, PathCut(path.Last()->point, PathLength(path)), PathCut(path.First()->point, 0), to, true};
}

bool HasNoLength(const PathPieceSpan& span)
{
    const double length =
        span.to.position - span.from.position + (span.wraps ? span.to2.position - span.from2.position : 0);
    return length <= kGeTolerance;
}

KxDbPolyline* PathSpanPiece(KxDbBlock& block, const KxDbEntity& old, const CGeVertexList& path,
                            const PathPieceSpan& span)
{
    CGeVertexList points;
    const auto append = [&](const Cut& from, const Cut& to) {
        path.AppendStretch(from.position, {from.x, from.y}, to.position, {to.x, to.y}, points);
    };
    append(span.from, span.to);
    if (span.wraps)
        append(span.from2, span.to2);
    return points.Count() < 2 ? nullptr : PathPiece(block, old, points);
}

// The old polyline or rectangle gives way to the pieces of its stationed path that stay.
bool ReplaceByPathPieces(KxDbBlock& block, KxDbEntity& old, const CGeVertexList& path,
                         std::initializer_list<PathPieceSpan> kept)
{
    return ReplaceByKept(block, old, kept,
                         [&](const PathPieceSpan& span) { return PathSpanPiece(block, old, path, span); });
}

// The pieces join the entity's own block, whose history then holds the step: a step kept by another
// block would outlive the entities when this one frees them.
bool OwnedBy(const KxDbEntity& entity, const KxDbBlock& block)
{
    return entity.Block() == &block;
}

// ---- Trim. ----

bool TrimLine(KxDbLine& line, const CGePoint& pick, KxDbBlock& block)
{
    Cuts cuts;
    const CGePoint start = line.Start();
    const CGePoint end = line.End();
    CollectCuts(block, line, 0, cuts, [&](const CGePoint& p) { return start.DistanceTo(p); });
    return TrimOpenCurve(block, line, cuts, start.DistanceTo(pick), start, end,
                         [&](const CGePoint& from, const CGePoint& to) { return LinePiece(block, line, from, to); });
}

// A rectangle's outline, or a closed polyline of one path: its drawn path ends where it began.
bool IsClosedPath(const KxDbEntity& entity)
{
    if (entity.TypeCode() == kEntRect)
        return true;
    const auto& polyline = static_cast<const KxDbPolyline&>(entity);
    return polyline.IsClosed() && !(polyline.plineFlags & kPlineMultiPath);
}

// Polylines and rectangles: pieces of the drawn path (or outline), straight segments only. On a
// closed path the piece picked runs between the cuts on either side of the pick, over the path's end
// when the pick lies before the first cut or after the last; one piece stays, from the cut after the
// pick round to the cut before it. Cuts may fall on vertices, the path's ends included.
bool TrimPath(KxDbEntity& entity, const CGePoint& pick, KxDbBlock& block)
{
    CGeVertexList path;
    StationedPath(entity, path);
    if (!path.First())
        return false;
    const bool closed = IsClosedPath(entity);
    Cuts cuts;
    CollectCuts(block, entity, 0, cuts, [&](const CGePoint& p) {
        return closed ? OnClosedPath(path, StationOf(path, p)) : StationOf(path, p);
    });
    cuts.Merge();
    const int n = cuts.Count();
    if (n == 0 || (closed && n < 2))
        return false;
    const double q = StationOf(path, pick);
    const bool outside = q < cuts.Position(1) || q > cuts.Position(n);
    const Cut start = PathCut(path.First()->point, 0);
    const Cut end = PathCut(path.Last()->point, PathLength(path));
    if (closed && outside)
        return ReplaceByPathPieces(block, entity, path, {Stretch(cuts.At(1), cuts.At(n))});
    if (q < cuts.Position(1))
        return ReplaceByPathPieces(block, entity, path, {Stretch(cuts.At(1), end)});
    if (q > cuts.Position(n))
        return ReplaceByPathPieces(block, entity, path, {Stretch(start, cuts.At(n))});
    const int i = cuts.Gap(q);
    if (i == 0)
        return false;
    if (closed)
        return ReplaceByPathPieces(block, entity, path, {StretchOverTheEnd(path, cuts.At(i), cuts.At(i - 1))});
    return ReplaceByPathPieces(block, entity, path, {Stretch(start, cuts.At(i - 1)), Stretch(cuts.At(i), end)});
}

bool TrimCircle(KxDbCircle& circle, const CGePoint& pick, KxDbBlock& block)
{
    const CGePoint centre = circle.center;
    Cuts cuts;
    CollectCuts(block, circle, 0, cuts, [&](const CGePoint& p) { return AngleFromPoints(p, centre); });
    const int n = cuts.Count();
    if (n < 2)
        return false;
    CGePoint start;
    CGePoint end;
    if (!RingKept(cuts, AngleFromPoints(pick, centre), start, end))
        return false;
    CGeArc shape;
    shape.center = centre;
    shape.radius = circle.radius;
    return Replace(block, circle, ArcPiece(block, circle, shape, start, AngleBetweenPoints(end, centre, start), true));
}

bool TrimArc(KxDbArc& arc, const CGePoint& pick, KxDbBlock& block)
{
    Cuts cuts;
    CollectCuts(block, arc, 0, cuts, [&](const CGePoint& p) { return arc.LengthToPoint(p); });
    return TrimOpenCurve(
        block, arc, cuts, arc.LengthToPoint(pick), arc.GetStartPoint(), arc.GetEndPoint(),
        [&](const CGePoint& from, const CGePoint& to) { return ArcBetween(block, arc, from, to, true); });
}

// A full ellipse as the circle by polar angles; an elliptic arc as the arc by ellipse offsets.
bool TrimEllipse(KxDbEllipse& ellipse, const CGePoint& pick, KxDbBlock& block)
{
    const CGePoint centre = ellipse.center;
    Cuts cuts;
    if (ellipse.IsFull()) {
        CollectCuts(block, ellipse, 0, cuts, [&](const CGePoint& p) { return AngleFromPoints(p, centre); });
        CGePoint start;
        CGePoint end;
        if (!RingKept(cuts, AngleFromPoints(pick, centre), start, end))
            return false;
        return Replace(
            block, ellipse,
            EllipsePiece(block, ellipse, start, AngleBetweenPoints(end, centre, start), kEllipseTrimOverlap));
    }
    CollectCuts(block, ellipse, 0, cuts, [&](const CGePoint& p) { return ellipse.LengthToPoint(p); });
    return TrimOpenCurve(block, ellipse, cuts, ellipse.LengthToPoint(pick), ellipse.GetStartPoint(),
                         ellipse.GetEndPoint(), [&](const CGePoint& from, const CGePoint& to) {
                             return EllipseBetween(block, ellipse, from, to, kEllipseTrimOverlap);
                         });
}

// ---- Extend. ----

bool ExtendLine(KxDbLine& line, const CGePoint& pick, KxDbBlock& block)
{
    const double length = line.Length();
    Cuts cuts;
    CollectCuts(
        block, line, 1, cuts,
        [&](const CGePoint& p) {
            double along = 0;
            ProjectPointOnLine(line, p, nullptr, &along, nullptr);
            return along;
        },
        [length](double along) { return along < 0 || along > length; });
    CGePoint start = line.Start();
    CGePoint end = line.End();
    if (pick.DistanceTo(start) < pick.DistanceTo(end)) {
        // The nearest cut behind the start: the largest negative position.
        int behind = 0;
        for (int n = 1; n <= cuts.Count() && cuts.Position(n) < 0; ++n)
            behind = n;
        if (behind == 0)
            return false;
        start = cuts.Point(behind);
    } else {
        int beyond = 0;
        for (int n = cuts.Count(); n >= 1 && cuts.Position(n) > 0; --n)
            beyond = n;
        if (beyond == 0)
            return false;
        end = cuts.Point(beyond);
    }
    return Replace(block, line, LinePiece(block, line, start, end));
}

bool ExtendPolyline(KxDbPolyline& polyline, double tolerance, const CGePoint& pick, KxDbBlock& block)
{
    if (polyline.IsClosed() || (polyline.fitType != kPlineFitBulge && polyline.fitType != kPlineFitRound))
        return false;
    const KxVertex* first = polyline.FirstVertex();
    const KxVertex* last = polyline.LastVertex();
    if (polyline.VertexCount() < 2)
        return false;
    // The end segments as free-standing lines, to be crossed taken as lines.
    KxDbLine head(nullptr);
    head.SetPoints(first->point, first->NextVertex()->point);
    KxDbLine tail(nullptr);
    tail.SetPoints(static_cast<const KxVertex*>(last->Prev())->point, last->point);
    Cuts cuts;
    const auto along = [](const CGeLine& segment, const CGePoint& p) {
        double position = 0;
        ProjectPointOnLine(segment, p, nullptr, &position, nullptr);
        return position;
    };
    CollectCuts(
        block, polyline, head, 1, cuts, [&](const CGePoint& p) { return along(head, p); },
        [](double p) { return p < 0; });
    const double tailLength = tail.Length();
    CollectCuts(
        block, polyline, tail, 1, cuts, [&](const CGePoint& p) { return along(tail, p); },
        [tailLength](double p) { return p > tailLength; });
    const auto nearSegment = [&](const KxDbLine& segment) {
        double position = 0;
        double across = 0;
        ProjectPointOnLine(segment, pick, nullptr, &position, &across);
        return std::fabs(across) <= tolerance && position > 0 && position < segment.Length();
    };
    CGePoint moved;
    bool moveFirst = false;
    bool found = false;
    if (nearSegment(head)) {
        for (int n = 1; n <= cuts.Count() && cuts.Position(n) < 0; ++n) {
            moved = cuts.Point(n);
            found = true;
        }
        moveFirst = found;
        if (!found && polyline.VertexCount() != 2)
            return false;
    }
    if (!found && nearSegment(tail)) {
        for (int n = 1; n <= cuts.Count() && !found; ++n) {
            if (cuts.Position(n) > 0) {
                moved = cuts.Point(n);
                found = true;
            }
        }
    }
    if (!found)
        return false;
    KxDbPolyline* piece = NewPolyline(block);
    if (!piece)
        return false;
    TakeCommonProps(*piece, polyline);
    piece->SetFitType(polyline.fitType);
    for (const KxVertex* vertex = first; vertex; vertex = vertex->NextVertex())
        piece->AppendVertexCopy(*vertex);
    (moveFirst ? piece->FirstVertex() : piece->LastVertex())->point = moved;
    piece->SetFilled(false);
    return Replace(block, polyline, piece);
}

bool ExtendArc(KxDbArc& arc, const CGePoint& pick, KxDbBlock& block)
{
    const double length = std::fabs(arc.sweep) * arc.radius;
    Cuts cuts;
    CollectCuts(
        block, arc, 1, cuts, [&](const CGePoint& p) { return arc.LengthToPoint(p); },
        [length](double position) { return position > length; });
    if (cuts.Count() == 0)
        return false;
    if (arc.LengthToPoint(pick) > length / 2)
        return Replace(block, arc, ArcBetween(block, arc, arc.GetStartPoint(), cuts.Point(1), true));
    return Replace(block, arc, ArcBetween(block, arc, cuts.Point(cuts.Count()), arc.GetEndPoint(), true));
}

bool ExtendEllipse(KxDbEllipse& ellipse, const CGePoint& pick, KxDbBlock& block)
{
    if (ellipse.IsFull())
        return false;
    const double length = std::fabs(ellipse.sweep) * ellipse.majorRadius;
    Cuts cuts;
    CollectCuts(
        block, ellipse, 1, cuts, [&](const CGePoint& p) { return ellipse.LengthToPoint(p); },
        [length](double position) { return position > length; });
    if (cuts.Count() == 0)
        return false;
    if (ellipse.LengthToPoint(pick) > length / 2)
        return Replace(block, ellipse,
                       EllipseBetween(block, ellipse, ellipse.GetStartPoint(), cuts.Point(1), kArcOverlap));
    return Replace(block, ellipse,
                   EllipseBetween(block, ellipse, cuts.Point(cuts.Count()), ellipse.GetEndPoint(), kArcOverlap));
}

// ---- Break. ----

bool BreakLine(KxDbLine& line, const CGePoint& second, KxDbBlock& block, const CGePoint& first, bool single)
{
    const CGePoint start = line.Start();
    const CGePoint end = line.End();
    const double length = line.Length();
    CGePoint b1;
    DistanceToSegment(line, first, &b1);
    const double d1 = start.DistanceTo(b1);
    if (!(d1 > 0 && d1 < length))
        return false;
    if (single) {
        KxDbLine* before = LinePiece(block, line, start, b1);
        return Replace(block, line, before, LinePiece(block, line, b1, end));
    }
    CGePoint b2;
    DistanceToSegment(line, second, &b2);
    const bool firstNearer = d1 <= start.DistanceTo(b2);
    const CGePoint nearer = firstNearer ? b1 : b2;
    const CGePoint farther = firstNearer ? b2 : b1;
    if (start.DistanceTo(nearer) < kLineEndNear)
        return Replace(block, line, LinePiece(block, line, farther, end));
    if (start.DistanceTo(farther) > length - kLineEndNear)
        return Replace(block, line, LinePiece(block, line, start, nearer));
    KxDbLine* before = LinePiece(block, line, start, nearer);
    return Replace(block, line, before, LinePiece(block, line, farther, end));
}

// The break points may fall on vertices. On a closed path what goes runs from the first point
// along the path to the second; an open path loses the piece between them, or is split at the first.
bool BreakPolyline(KxDbPolyline& polyline, const CGePoint& second, KxDbBlock& block, const CGePoint& first, bool single)
{
    CGeVertexList path;
    StationedPath(polyline, path);
    if (!path.First())
        return false;
    CGePoint b1;
    CGePoint b2;
    double s1 = 0;
    double s2 = 0;
    path.NearestPoint(first, &b1, &s1);
    path.NearestPoint(second, &b2, &s2);
    const Cut start = PathCut(path.First()->point, 0);
    const Cut end = PathCut(path.Last()->point, PathLength(path));
    if (polyline.IsClosed()) {
        const Cut c1 = PathCut(b1, OnClosedPath(path, s1));
        const Cut c2 = PathCut(b2, OnClosedPath(path, s2));
        if (single || std::fabs(c1.position - c2.position) <= kGeTolerance)
            return false;
        if (c1.position < c2.position)
            return ReplaceByPathPieces(block, polyline, path, {StretchOverTheEnd(path, c2, c1)});
        return ReplaceByPathPieces(block, polyline, path, {Stretch(c2, c1)});
    }
    const Cut c1 = PathCut(b1, s1);
    const Cut c2 = PathCut(b2, s2);
    // As on a line, the first point must lie inside the path.
    if (!(c1.position > kGeTolerance && c1.position < end.position - kGeTolerance))
        return false;
    if (single)
        return ReplaceByPathPieces(block, polyline, path, {Stretch(start, c1), Stretch(c1, end)});
    const bool firstNearer = c1.position <= c2.position;
    return ReplaceByPathPieces(block, polyline, path,
                               {Stretch(start, firstNearer ? c1 : c2), Stretch(firstNearer ? c2 : c1, end)});
}

// Two break points about the centre far enough apart to remove something.
bool ApartOnRing(const CGePoint& centre, const CGePoint& first, const CGePoint& second)
{
    return std::fabs(AngleFromPoints(second, centre) - AngleFromPoints(first, centre)) >= kLeastBreakAngle;
}

bool BreakCircle(KxDbCircle& circle, const CGePoint& second, KxDbBlock& block, const CGePoint& first, bool single)
{
    const CGePoint& centre = circle.center;
    if (single || !ApartOnRing(centre, first, second))
        return false;
    // What goes runs counter-clockwise from the first point to the second.
    CGeArc shape;
    shape.center = centre;
    shape.radius = circle.radius;
    return Replace(block, circle,
                   ArcPiece(block, circle, shape, second, AngleBetweenPoints(first, centre, second), false));
}

bool BreakArc(KxDbArc& arc, const CGePoint& second, KxDbBlock& block, const CGePoint& first, bool single)
{
    const double length = std::fabs(arc.sweep) * arc.radius;
    const double f1 = arc.LengthToPoint(first);
    if (!(f1 > 0 && f1 < length))
        return false;
    const CGePoint start = arc.GetStartPoint();
    const CGePoint end = arc.GetEndPoint();
    if (single) {
        KxDbArc* before = ArcBetween(block, arc, start, first, false);
        return Replace(block, arc, before, ArcBetween(block, arc, first, end, false));
    }
    const double f2 = arc.LengthToPoint(second);
    if (f2 > length) {
        // The second point lies off the arc: the piece toward the nearer end goes.
        if (f2 - length < (2 * std::numbers::pi * arc.radius - length) / 2)
            return Replace(block, arc, ArcBetween(block, arc, start, first, false));
        return Replace(block, arc, ArcBetween(block, arc, first, end, false));
    }
    const bool firstNearer = f1 <= f2;
    KxDbArc* before = ArcBetween(block, arc, start, firstNearer ? first : second, false);
    return Replace(block, arc, before, ArcBetween(block, arc, firstNearer ? second : first, end, false));
}

bool BreakEllipse(KxDbEllipse& ellipse, const CGePoint& second, KxDbBlock& block, const CGePoint& first, bool single)
{
    const CGePoint& centre = ellipse.center;
    if (ellipse.IsFull()) {
        // What goes runs counter-clockwise from the first point to the second.
        if (single || !ApartOnRing(centre, first, second))
            return false;
        return Replace(block, ellipse,
                       EllipsePiece(block, ellipse, second, AngleBetweenPoints(first, centre, second), 0));
    }
    const CGePoint start = ellipse.GetStartPoint();
    const CGePoint end = ellipse.GetEndPoint();
    auto piece = [&](const CGePoint& from, const CGePoint& to) { return EllipseBetween(block, ellipse, from, to, 0); };
    if (single) {
        KxDbEllipse* before = piece(start, first);
        return Replace(block, ellipse, before, piece(first, end));
    }
    if (!ApartOnRing(centre, first, second))
        return false;
    if (!ellipse.ContainsAngleOf(second)) {
        // The second point lies off the arc: the piece from the first point toward the nearer end goes.
        if (second.DistanceTo(start) < second.DistanceTo(end))
            return Replace(block, ellipse, piece(first, end));
        return Replace(block, ellipse, piece(start, first));
    }
    const bool firstNearer = ellipse.LengthToPoint(first) <= ellipse.LengthToPoint(second);
    KxDbEllipse* before = piece(start, firstNearer ? first : second);
    return Replace(block, ellipse, before, piece(firstNearer ? second : first, end));
}

} // namespace trim_extend_break_detail

int CompareCutParams(const void* a, const void* b)
{
    const double first = static_cast<const trim_extend_break_detail::Cut*>(a)->position;
    const double second = static_cast<const trim_extend_break_detail::Cut*>(b)->position;
    return first < second ? -1 : first > second ? 1 : 0;
}

bool TrimEntity(KxDbEntity& entity, const CGePoint& pick, KxDbBlock& block)
{
    using namespace trim_extend_break_detail;
    if (!OwnedBy(entity, block))
        return false;
    switch (entity.TypeCode()) {
    case kEntLine:
        return TrimLine(static_cast<KxDbLine&>(entity), pick, block);
    case kEntPolyline:
    case kEntRect:
        return TrimPath(entity, pick, block);
    case kEntCircle:
        return TrimCircle(static_cast<KxDbCircle&>(entity), pick, block);
    case kEntArc:
        return TrimArc(static_cast<KxDbArc&>(entity), pick, block);
    case kEntEllipse:
        return TrimEllipse(static_cast<KxDbEllipse&>(entity), pick, block);
    default:
        return false;
    }
}

bool ExtendEntity(KxDbBlock& block, double pickTolerance, KxDbEntity& entity, const CGePoint& pick)
{
    using namespace trim_extend_break_detail;
    if (!OwnedBy(entity, block))
        return false;
    switch (entity.TypeCode()) {
    case kEntLine:
        return ExtendLine(static_cast<KxDbLine&>(entity), pick, block);
    case kEntPolyline:
        return ExtendPolyline(static_cast<KxDbPolyline&>(entity), pickTolerance, pick, block);
    case kEntArc:
        return ExtendArc(static_cast<KxDbArc&>(entity), pick, block);
    case kEntEllipse:
        return ExtendEllipse(static_cast<KxDbEllipse&>(entity), pick, block);
    default:
        return false;
    }
}

bool BreakEntity(KxDbEntity& entity, const CGePoint& second, KxDbBlock& block, const CGePoint& first, bool single)
{
    using namespace trim_extend_break_detail;
    if (!OwnedBy(entity, block))
        return false;
    switch (entity.TypeCode()) {
    case kEntLine:
        return BreakLine(static_cast<KxDbLine&>(entity), second, block, first, single);
    case kEntPolyline:
        return BreakPolyline(static_cast<KxDbPolyline&>(entity), second, block, first, single);
    case kEntCircle:
        return BreakCircle(static_cast<KxDbCircle&>(entity), second, block, first, single);
    case kEntArc:
        return BreakArc(static_cast<KxDbArc&>(entity), second, block, first, single);
    case kEntEllipse:
        return BreakEllipse(static_cast<KxDbEllipse&>(entity), second, block, first, single);
    default:
        return false;
    }
}

} // namespace kx
