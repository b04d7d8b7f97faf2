#include "display/display_group.h"

#include <algorithm>

namespace kx {

namespace display_group_detail {

void Unite(CGeRect& into, const CGeRect& box)
{
    into.x1 = std::min(into.x1, box.x1);
    into.y1 = std::min(into.y1, box.y1);
    into.x2 = std::max(into.x2, box.x2);
    into.y2 = std::max(into.y2, box.y2);
}

} // namespace display_group_detail

CGeRect CDispGroup::Box() const
{
    CGeRect box;
    box.x1 = x1;
    box.y1 = y1;
    box.x2 = x2;
    box.y2 = y2;
    return box;
}

void CDispGroup::UpdateExtents()
{
    flags &= ~kDispGroupInfinite;
    CGeRect box;
    for (CDispObj* object = FirstObject(); object; object = NextObject(object)) {
        if (object->IsInfinite())
            flags |= kDispGroupInfinite;
        object->UpdateExtents();
        if (!object->HasExtents())
            continue;
        if (box.IsNonZero())
            display_group_detail::Unite(box, object->Box());
        else
            box = object->Box();
    }
    x1 = box.x1;
    y1 = box.y1;
    x2 = box.x2;
    y2 = box.y2;
    size = std::max(x2 - x1, y2 - y1);
}

void CDispGroup::Empty()
{
    objects.Clear();
    x1 = y1 = x2 = y2 = size = 0;
}

} // namespace kx
