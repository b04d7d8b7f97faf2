// How the line shows itself: its segment on the display, and the crossings of its segment with a
// segment the display asks about.
#include "entities/line.h"

#include "foundation/ge_intersect.h"

namespace kx {

int KxDbLine::IntersectSegment(const CGeLine& segment) const
{
    return GeIntersectSegSeg(*this, segment, 0);
}

} // namespace kx
