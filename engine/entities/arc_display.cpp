// How the arc shows itself: its curve on the display, and where a segment the display asks about
// crosses it.
#include "entities/arc.h"

#include "foundation/ge_intersect.h"

namespace kx {

int KxDbArc::IntersectSegment(const CGeLine& segment) const
{
    return GeIntersectArcSeg(0, segment, *this, nullptr);
}

} // namespace kx
