/*
 * Keeps a chain of points as a linked list of vertices, together with a count and a closed flag,
 * and answers geometric questions about it. The methods that refill the chain clear it and then
 * append through AddPoint, so the count follows the list. Queries walk from the first vertex; the
 * closing segment has no vertex of its own and is added from the closed flag by the length and
 * crossing tests. AppendStretch reads stations, so ComputeStations has to run first and again
 * after points are added, removed or moved unevenly.
 */
#include "foundation/ge_vertex_list.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_trig_cache.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kx {

void CGeVertexList::Clear()
{
    vertices_.Clear();
    count_ = 0;
    closed_ = false;
}

CGeVertex* CGeVertexList::AddPoint(const CGePoint& p, double value1, double value2)
{
    auto* vertex = new (std::nothrow) CGeVertex(p, value1, value2);
    if (!vertex)
        return nullptr;
    // The count changes only after the list has taken the vertex, so a failed allocation leaves
    // both as they were.
    vertices_.Append(vertex);
    ++count_;
    return vertex;
}

CGeVertex* CGeVertexList::AddXY(double x, double y, double value1)
{
    return AddPoint({x, y}, value1, 0);
}

bool CGeVertexList::DeleteVertex(CGeVertex* vertex)
{
    // The tail goes without a walk from the head: cutting a chain from its end stays linear.
    bool deleted = vertex && vertex == Last() ? vertices_.DeleteLast() : vertices_.Delete(vertex);
    // The count goes down only when the list reports a deletion; a vertex it does not hold leaves
    // the count alone.
    if (!deleted)
        return false;
    --count_;
    return true;
}

void CGeVertexList::SetPoints(const CGePoint* points, uint32_t n, bool closed)
{
    Clear();
    if (n < 2)
        return;
    for (uint32_t i = 0; i < n; ++i)
        AddPoint(points[i]);
    // Two points enclose nothing, so a closed request for them still gives an open chain.
    closed_ = n >= 3 && closed;
}

void CGeVertexList::Copy(const CGeVertexList& source)
{
    // Clearing comes before the walk, so copying a list onto itself would empty it without this
    // test.
    if (&source == this)
        return;
    Clear();
    for (CGeVertex* v = source.First(); v; v = v->NextVertex())
        AddPoint(v->point);
    closed_ = source.closed_;
}

void CGeVertexList::SetRect(const CGeRect& rect)
{
    Clear();
    CGePoint corners[4];
    rect.GetCorners(corners);
    for (const CGePoint& corner : corners)
        AddPoint(corner);
    // The flag supplies the fourth side, from the last corner back to the first, so no fifth
    // vertex repeats the start.
    closed_ = true;
}

bool CGeVertexList::GetPoint(uint32_t index, CGePoint& out) const
{
    if (index >= count_)
        return false;
    CGeVertex* v = First();
    for (; v && index > 0; --index)
        v = v->NextVertex();
    if (!v)
        return false;
    out = v->point;
    return true;
}

uint32_t CGeVertexList::GetPoints(CGePoint* points, uint32_t n) const
{
    uint32_t copied = 0;
    for (CGeVertex* v = First(); v && copied < n; v = v->NextVertex())
        points[copied++] = v->point;
    return copied;
}

void CGeVertexList::GetExtents(CGeRect& rect) const
{
    rect.Clear();
    CGeVertex* v = First();
    if (!v)
        return;
    // Both corners start at the first vertex rather than at zero, which would wrongly pull the
    // origin into the extents.
    CGePoint low = v->point, high = v->point;
    for (v = v->NextVertex(); v; v = v->NextVertex()) {
        low.Set(std::min(low.x, v->point.x), std::min(low.y, v->point.y));
        high.Set(std::max(high.x, v->point.x), std::max(high.y, v->point.y));
    }
    rect.Set(low.x, low.y, high.x, high.y);
}

double CGeVertexList::GetLength() const
{
    CGeVertex* first = First();
    if (!first)
        return 0;
    double length = 0;
    for (CGeVertex* v = first; v->NextVertex(); v = v->NextVertex())
        length += v->point.DistanceTo(v->NextVertex()->point);
    // For (0, 0), (3, 0), (3, 4) the open length is 3 + 4 = 7; closing adds 5 and gives 12.
    if (closed_)
        length += Last()->point.DistanceTo(first->point);
    return length;
}

void CGeVertexList::Rotate(const CGePoint& centre, double angle)
{
    const GeTrigCache& cs = CachedCosSin(angle);
    for (CGeVertex* v = First(); v; v = v->NextVertex()) {
        // Both offsets are taken before the point is overwritten, since each new coordinate needs
        // both old ones. A quarter turn takes (1, 0) about the origin to (0, 1).
        double dx = v->point.x - centre.x, dy = v->point.y - centre.y;
        v->point.Set(centre.x + cs.cos * dx - cs.sin * dy, centre.y + cs.cos * dy + cs.sin * dx);
    }
}

bool CGeVertexList::CrossesSegment(const CGeLine& segment) const
{
    return AnySegment([&](const CGeLine& side) { return IntersectLines(segment, side, 0, 1, 0, 1, nullptr) == 3; });
}

bool CGeVertexList::CrossesRect(const CGeRect& rect) const
{
    return AnySegment([&](const CGeLine& side) { return SegmentCrossesRect(side, rect); });
}

// With vertices (0, 0), (10, 0), (10, 10) and p at (12, 4), the second segment wins at distance 2
// with foot (10, 4), and the station is 10 + 4 = 14. With fewer than two vertices the station is 0
// and nearest is left untouched.
double CGeVertexList::NearestPoint(const CGePoint& p, CGePoint* nearest, double* station) const
{
    if (station)
        *station = 0;
    CGeVertex* first = First();
    if (!first || !first->NextVertex())
        return 0;
    double best = 0, bestStation = 0, walked = 0;
    CGePoint bestPoint;
    bool found = false;
    for (CGeVertex* v = first; v->NextVertex(); v = v->NextVertex()) {
        CGeLine segment(v->point, v->NextVertex()->point);
        CGePoint foot;
        double distance = DistanceToSegment(segment, p, &foot);
        if (!found || distance < best) {
            found = true;
            best = distance;
            bestPoint = foot;
            bestStation = walked + v->point.DistanceTo(foot);
        }
        walked += segment.Length();
    }
    if (nearest)
        *nearest = bestPoint;
    if (station)
        *station = bestStation;
    return best;
}

bool CGeVertexList::NearestSegment(const CGePoint& p, const CGePoint& reference, double tolerance, CGePoint& foot) const
{
    double best = 1e18;
    bool found = false;
    CGeVertex* first = First();
    if (!first)
        return false;
    for (CGeVertex* v = first; v->NextVertex(); v = v->NextVertex()) {
        CGeLine segment(v->point, v->NextVertex()->point);
        CGePoint candidate;
        double along = 0, across = 0;
        ProjectPointOnLine(segment, p, &candidate, &along, &across);
        // The range test is written as negated comparisons so that a NaN position is skipped too.
        // With tolerance 0 a foot exactly at a segment's start is refused and one at its end
        // accepted.
        if (across <= 0.0001 || !(along + tolerance > 0) || !(along - tolerance <= segment.Length()))
            continue;
        // Candidates are ranked by distance to the reference point, not to p; foot is written only
        // when one is accepted.
        double distance = candidate.DistanceTo(reference);
        if (distance < best) {
            best = distance;
            foot = candidate;
            found = true;
        }
    }
    return found;
}

void CGeVertexList::ComputeStations()
{
    CGeVertex* first = First();
    if (!first)
        return;
    first->station = 0;
    // Each station builds on its predecessor's, so the walk must go forward from the first vertex.
    for (CGeVertex* v = first->NextVertex(); v; v = v->NextVertex())
        v->station = v->PrevVertex()->station + v->PrevVertex()->point.DistanceTo(v->point);
}

void CGeVertexList::AppendStretch(double from, const CGePoint& fromPoint, double to, const CGePoint& toPoint,
                                  CGeVertexList& out) const
{
    const auto append = [&out](const CGePoint& p) {
        if (!out.Last() || out.Last()->point.DistanceTo(p) > kGeTolerance)
            out.AddPoint(p);
    };
    append(fromPoint);
    // Cuts at 2 and 8 on vertices with stations 0, 5 and 10 keep only the one at 5 between the two
    // cut points.
    for (CGeVertex* v = First(); v; v = v->NextVertex())
        if (v->station > from + kGeTolerance && v->station < to - kGeTolerance)
            append(v->point);
    append(toPoint);
}

} // namespace kx
