#pragma once
// The engine's general point chain: outlines of polylines, rectangles, circles, arcs and ellipses
// turned into points, host paint paths, hatch loops, glyph outlines, clip outlines. An intrusive
// owning list of vertices with a count and a closed flag.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/vy_list.h"

#include <cstdint>

namespace kx {

class CGeVertex : public CVyObject {
public:
    CGeVertex(const CGePoint& p, double v1, double v2) : point(p), value1(v1), value2(v2) {}
    CGeVertex(double x, double y, double v1) : point(x, y), value1(v1) {}

    CGeVertex* NextVertex() const { return static_cast<CGeVertex*>(Next()); }
    CGeVertex* PrevVertex() const { return static_cast<CGeVertex*>(Prev()); }

    CGePoint point;
    uint32_t pathEnd = 0; // 1 marks the last vertex of a path in a host paint path
    double value1 = 0;
    double value2 = 0;
    double station = 0; // length along the chain from its first vertex (ComputeStations)
};

class CGeVertexList {
public:
    CGeVertexList() = default;
    CGeVertexList(const CGeVertexList&) = delete;
    CGeVertexList& operator=(const CGeVertexList&) = delete;
    ~CGeVertexList() = default;

    CGeVertex* First() const { return static_cast<CGeVertex*>(vertices_.Head()); }
    CGeVertex* Last() const { return static_cast<CGeVertex*>(vertices_.Tail()); }
    uint32_t Count() const { return count_; }
    bool IsClosed() const { return closed_; }
    void SetClosed(bool closed) { closed_ = closed; }

    // Deletes every vertex; count 0, open.
    void Clear();
    // Appends a vertex; null (and nothing appended) when it cannot be allocated.
    CGeVertex* AddPoint(const CGePoint& p, double value1 = 0, double value2 = 0);
    CGeVertex* AddXY(double x, double y, double value1 = 0);
    // Deletes the vertex; false when it is not in this list.
    bool DeleteVertex(CGeVertex* vertex);
    // Rebuilds the list from n points; stays empty for n < 2; the closed flag is taken only for n ≥ 3.
    void SetPoints(const CGePoint* points, uint32_t n, bool closed);
    // Rebuilds the list with the source's points (values and stations 0) and closed flag.
    void Copy(const CGeVertexList& source);
    // The four corners from the lower-left one, (min, min), (min, max), (max, max), (max, min); closed.
    void SetRect(const CGeRect& rect);

    // False past the count.
    bool GetPoint(uint32_t index, CGePoint& out) const;
    // Copies the points of the first n vertices at most; answers how many.
    uint32_t GetPoints(CGePoint* points, uint32_t n) const;
    // The cleared rectangle for an empty list.
    void GetExtents(CGeRect& rect) const;
    // Sum of the segment lengths, the closing one included when closed.
    double GetLength() const;
    void Rotate(const CGePoint& centre, double angle);

    // Calls test(segment) for each segment between consecutive vertices, then the closing one when the
    // list is closed; answers true at the first segment the test accepts.
    template <class Test>
    bool AnySegment(Test test) const;

    // True when the segment crosses one of the list's segments (the closing one when closed).
    bool CrossesSegment(const CGeLine& segment) const;
    // True when one of the list's segments (the closing one when closed) meets the rectangle.
    bool CrossesRect(const CGeRect& rect) const;

    // Distance from p to the nearest segment (the closing segment is not tried; on a tie the earlier
    // wins), with the nearest point and its length along the chain. 0 for fewer than two vertices.
    double NearestPoint(const CGePoint& p, CGePoint* nearest, double* station) const;
    // Among the segments whose perpendicular foot from p lies within `tolerance` of the segment and
    // which do not pass through p, the foot nearest to the reference point.
    bool NearestSegment(const CGePoint& p, const CGePoint& reference, double tolerance, CGePoint& foot) const;

    void ComputeStations();
    // Appends to `out` the stretch of the chain from `from` to `to` along it (from ≤ to, stations
    // computed): fromPoint, the vertices between, toPoint. A vertex within kGeTolerance of either cut
    // is the cut, so that a cut on a vertex leaves no sliver; a point `out` already ends on is not
    // repeated, so that stretches append into one chain.
    void AppendStretch(double from, const CGePoint& fromPoint, double to, const CGePoint& toPoint,
                       CGeVertexList& out) const;

private:
    CVyList vertices_;
    uint32_t count_ = 0;
    bool closed_ = false;
};

template <class Test>
bool CGeVertexList::AnySegment(Test test) const
{
    CGeVertex* first = First();
    if (!first || !first->NextVertex())
        return false;
    for (CGeVertex* v = first; v->NextVertex(); v = v->NextVertex())
        if (test(CGeLine(v->point, v->NextVertex()->point)))
            return true;
    return closed_ && test(CGeLine(Last()->point, first->point));
}

} // namespace kx
