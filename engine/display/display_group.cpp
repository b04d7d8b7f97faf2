#include "display/display_group.h"

#include "foundation/fixed_size_pool.h"

namespace kx {

void* CDispGroup::operator new(size_t size)
{
    return PooledStorage<CDispGroup>::Allocate(size);
}

void CDispGroup::operator delete(void* group, size_t size)
{
    PooledStorage<CDispGroup>::Free(group, size);
}

CGeRect CDispGroup::Box() const
{
    CGeRect box;
    box.x1 = x1;
    box.y1 = y1;
    box.x2 = x2;
    box.y2 = y2;
    return box;
}

CDispObj* CDispGroup::LastObject() const
{
    CDispObj* last = first_;
    while (last && last->Next())
        last = last->Next();
    return last;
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
}

void CDispGroup::Empty()
{
    while (first_) {
        CDispObj* next = first_->Next();
        delete first_;
        first_ = next;
    }
    x1 = y1 = x2 = y2 = 0;
}

} // namespace kx
