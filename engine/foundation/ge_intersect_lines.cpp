// Intersections of segments, construction lines and vertex lists.
#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_intersect_sink.h"

namespace kx {

namespace ge_intersect_lines_detail {

constexpr int kSegmentAsLine = 1;
constexpr int kListExtended = 2;

// Delivers at most one point. The sink is opened before the test, so a miss leaves the buffer
// empty for the filters that callers run afterwards.
int DeliverCrossing(const CGeLine& a, const CGeLine& b, int flags)
{
    ge_intersect_detail::IntersectSink sink;
    CGePoint point;
    if (GeIntersectSegments(a, b, flags, point))
        sink.Add(point);
    return sink.Count();
}

// Crosses each side of the list with the segment, in list order. The side is the first operand of
// GeIntersectSegments, so bit 1 frees the side and bit 0 the segment. Only the point delivered
// last is compared for repeats; an equal point found later, after a different one, is delivered
// again.
int SegmentAgainstList(ge_intersect_detail::IntersectSink& sink, const CGeLine& segment, const CGeVertexList& list,
                       int flags)
{
    ge_intersect_detail::ForEachSegment(list, [&](const CGeLine& side, bool openEnd) {
        int f = flags & kSegmentAsLine;
        if ((flags & kListExtended) && openEnd)
            f |= 2; // the list's end segment taken as a line
        CGePoint point;
        if (!GeIntersectSegments(side, segment, f, point))
            return true;
        // Neighbouring segments sharing a vertex yield their crossing there once.
        if (sink.Count() > 0 && point.EqualsTol(sink[sink.Count() - 1], kGeTolerance))
            return true;
        // Ends the walk as soon as the sink is full. With a capacity of zero the first Add fails
        // and nothing is written.
        return sink.Add(point) && !sink.Full();
    });
    return sink.Count();
}

} // namespace ge_intersect_lines_detail

int GeIntersectSegSeg(const CGeLine& a, const CGeLine& b, int flags)
{
    return ge_intersect_lines_detail::DeliverCrossing(a, b, flags);
}

int GeIntersectXlineSeg(const CGeXline& xline, const CGeLine& segment, int flags)
{
    // Bit 1 is cleared because it would free the construction line's segment; the line's own
    // extent is then enforced by Reaches.
    ge_intersect_lines_detail::DeliverCrossing(xline.ToSegment(), segment, flags & ~2);
    return ge_intersect_detail::KeepBufferPoints([&](const CGePoint& p) { return xline.Reaches(p); });
}

int GeIntersectXlines(const CGeXline& x1, const CGeXline& x2)
{
    ge_intersect_lines_detail::DeliverCrossing(x2.ToSegment(), x1.ToSegment(), 0);
    return ge_intersect_detail::KeepBufferPoints([&](const CGePoint& p) { return x1.Reaches(p) && x2.Reaches(p); });
}

int GeIntersectSegVertexList(const CGeLine& segment, const CGeVertexList& list, int flags, CGePoint* out, int capacity)
{
    if (out != nullptr) {
        ge_intersect_detail::IntersectSink sink(out, capacity);
        return ge_intersect_lines_detail::SegmentAgainstList(sink, segment, list, flags);
    }
    ge_intersect_detail::IntersectSink sink;
    return ge_intersect_lines_detail::SegmentAgainstList(sink, segment, list, flags);
}

int GeIntersectXlineVertexList(const CGeXline& xline, const CGeVertexList& list, int flags)
{
    const int listFlags = (flags & 1) ? ge_intersect_lines_detail::kListExtended : 0;
    // Without an output array this runs in buffer mode, which the filter below depends on. The
    // caller's bit 0 was moved to the list's bit, since here bit 0 would free the segment instead.
    GeIntersectSegVertexList(xline.ToSegment(), list, listFlags);
    return ge_intersect_detail::KeepBufferPoints([&](const CGePoint& p) { return xline.Reaches(p); });
}

// Tests every side of a against the sides of b until the buffer is full. Unlike
// SegmentAgainstList, it does not drop a point equal to the previous one, so a crossing at a
// vertex may be delivered for more than one side.
int GeIntersectVertexLists(const CGeVertexList& a, const CGeVertexList& b, int flags)
{
    ge_intersect_detail::IntersectSink sink;
    ge_intersect_detail::ForEachSegment(a, [&](const CGeLine& sa, bool aOpenEnd) {
        ge_intersect_detail::ForEachSegment(b, [&](const CGeLine& sb, bool bOpenEnd) {
            int f = 0;
            if ((flags & 1) && aOpenEnd)
                f |= 1;
            if ((flags & 2) && bOpenEnd)
                f |= 2;
            CGePoint point;
            // The side of b is the first operand, so bit 0 frees a's side and bit 1 b's, matching
            // the caller's flags.
            if (GeIntersectSegments(sb, sa, f, point))
                sink.Add(point);
            return !sink.Full();
        });
        // The inner stop ends only the walk over b; this one ends the walk over a as well.
        return !sink.Full();
    });
    return sink.Count();
}

} // namespace kx
