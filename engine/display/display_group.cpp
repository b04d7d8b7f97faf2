#include "display/display_group.h"

#include <algorithm>

namespace kx {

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
        if (object->HasExtents())
            box.Unite(object->Box());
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
