// How the circle shows itself: its outline on the display, and where a segment the display asks
// about crosses it.
#include "entities/circle.h"

#include "foundation/ge_intersect.h"

namespace kx {

int KxDbCircle::IntersectSegment(const CGeLine& segment) const
{
    return GeIntersectCircleSeg(*this, segment, nullptr, 0);
}

} // namespace kx
