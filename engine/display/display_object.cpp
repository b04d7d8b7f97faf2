/*
 * Sets up a display object's owner and kind, and copies its extents to and from a CGeRect without
 * reordering corners.
 */
#include "display/display_object.h"

namespace kx {

CDispObj::CDispObj(KxDispKind objectKind, CDispDbEnt* entity) : owner(entity), kind(objectKind) {}

CGeRect CDispObj::Box() const
{
    CGeRect box;
    box.x1 = x1;
    box.y1 = y1;
    box.x2 = x2;
    box.y2 = y2;
    return box;
}

void CDispObj::SetExtents(const CGeRect& box)
{
    x1 = box.x1;
    y1 = box.y1;
    x2 = box.x2;
    y2 = box.y2;
}

} // namespace kx
