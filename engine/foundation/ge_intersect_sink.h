#pragma once
// Where the intersection routines deliver their points: the shared buffer or a caller's array, and
// the walk over a vertex list's segments that most routines share.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_vertex_list.h"

#include <cstdint>

namespace kx::ge_intersect_detail {

class IntersectSink {
public:
    // Buffer mode: empties the shared buffer and appends to it.
    IntersectSink();
    // Array mode: at most `capacity` points (none for a negative one) into the array; the buffer is
    // left alone.
    IntersectSink(CGePoint* array, int capacity);
    IntersectSink(const IntersectSink&) = delete;
    IntersectSink& operator=(const IntersectSink&) = delete;

    // False, the point dropped, when the sink is full.
    bool Add(const CGePoint& p);
    bool Full() const { return *count_ >= capacity_; }
    int Count() const { return int(*count_); }
    const CGePoint& operator[](int i) const { return points_[i]; }

private:
    CGePoint* points_;
    uint32_t* count_;
    uint32_t capacity_;
    uint32_t arrayCount_ = 0;
};

// The shared buffer's points and count, for filters that rewrite a result in place.
CGePoint* BufferPoints();
uint32_t& BufferCount();

// Keeps, in order, the points of the shared buffer that `keep` accepts; answers the new count.
template <class Keep>
int KeepBufferPoints(Keep&& keep)
{
    CGePoint* points = BufferPoints();
    uint32_t& count = BufferCount();
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (keep(points[i]))
            points[kept++] = points[i];
    count = kept;
    return int(kept);
}

// Calls visit(segment, openEnd) for each segment of the list in order, the closing segment of a
// closed list last; openEnd is true for the first and the last segment of an open list. Stops when
// visit answers false. A list of fewer than two vertices has no segments.
template <class Visit>
void ForEachSegment(const CGeVertexList& list, Visit&& visit)
{
    const CGeVertex* first = list.First();
    if (first == nullptr || first->NextVertex() == nullptr)
        return;
    const bool open = !list.IsClosed();
    for (const CGeVertex* v = first; v->NextVertex() != nullptr; v = v->NextVertex()) {
        const CGeVertex* next = v->NextVertex();
        const bool openEnd = open && (v == first || next->NextVertex() == nullptr);
        if (!visit(CGeLine(v->point, next->point), openEnd))
            return;
    }
    if (!open)
        visit(CGeLine(list.Last()->point, first->point), false);
}

} // namespace kx::ge_intersect_detail
