/*
 * Keeps the shared result of the buffer-mode intersection routines, together with the tolerance
 * they read, in one engine area. A routine fills it through an IntersectSink, filters may then
 * shorten it in place, and callers read it with GetIntersectCount and GetIntersectPoint before the
 * next buffer-mode routine runs.
 */
#include "foundation/engine_context.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_intersect_sink.h"

namespace kx {

namespace ge_intersect_buffer_detail {

// The shared result of the last buffer-mode routine; entries past the count are stale.
struct IntersectArea {
    CGePoint points[kIntersectBufferPoints] = {};
    uint32_t count = 0;
    double tolerance = 1e-7;
};

IntersectArea& Area()
{
    return EngineArea<IntersectArea>();
}

} // namespace ge_intersect_buffer_detail

void SetIntersectTolerance(double value)
{
    ge_intersect_buffer_detail::Area().tolerance = value;
}

double GetIntersectTolerance()
{
    return ge_intersect_buffer_detail::Area().tolerance;
}

uint32_t GetIntersectCount()
{
    return ge_intersect_buffer_detail::Area().count;
}

bool GetIntersectPoint(uint32_t index, CGePoint& out)
{
    const auto& area = ge_intersect_buffer_detail::Area();
    if (index >= area.count)
        return false;
    out = area.points[index];
    return true;
}

namespace ge_intersect_detail {

CGePoint* BufferPoints()
{
    return ge_intersect_buffer_detail::Area().points;
}

uint32_t& BufferCount()
{
    return ge_intersect_buffer_detail::Area().count;
}

IntersectSink::IntersectSink()
{
    auto& area = ge_intersect_buffer_detail::Area();
    points_ = area.points;
    count_ = &area.count;
    capacity_ = kIntersectBufferPoints;
    // Merely constructing a buffer sink discards the previous result, so a routine must not start
    // a nested buffer-mode call while it is still collecting.
    area.count = 0;
}

// The count lives in the sink's own arrayCount_, which is why sinks cannot be copied: a copied
// count_ would still point into the original.
IntersectSink::IntersectSink(CGePoint* array, int capacity)
    : points_(array),
      count_(&arrayCount_),
      capacity_(capacity < 0 ? 0 : uint32_t(capacity))
{
}

bool IntersectSink::Add(const CGePoint& p)
{
    if (Full())
        return false;
    points_[(*count_)++] = p;
    return true;
}

} // namespace ge_intersect_detail

} // namespace kx
