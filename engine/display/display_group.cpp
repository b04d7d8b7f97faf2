/*
 * Keeps one entity's display objects as a singly linked chain and unites, moves and deletes them
 * together. UpdateExtents must run after objects are added, because Box() answers from what it
 * last stored.
 */
#include "display/display_group.h"

#include "foundation/fixed_size_pool.h"

namespace kx {

// Two groups to a cache line: the painter and the queries walk every group of the list.
static_assert(sizeof(CDispGroup) == 4 * sizeof(void*));

void* CDispGroup::operator new(size_t size)
{
    return PooledStorage<CDispGroup>::Allocate(size);
}

void CDispGroup::operator delete(void* group, size_t size)
{
    PooledStorage<CDispGroup>::Free(group, size);
}

void* CDispGroup::OwnExtents::operator new(size_t size)
{
    return PooledStorage<OwnExtents>::Allocate(size);
}

void CDispGroup::OwnExtents::operator delete(void* extents, size_t size)
{
    PooledStorage<OwnExtents>::Free(extents, size);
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
    CGeRect box;
    bool infinite = false;
    for (CDispObj* object = FirstObject(); object; object = NextObject(object)) {
        if (object->IsInfinite())
            infinite = true;
        object->UpdateExtents();
        if (object->HasExtents())
            box.Unite(object->Box());
    }
    // A group that is empty or holds one finite object drops its record, and Box() reads the first
    // object instead. An infinite object needs the record even when alone, as HoldsInfinite()
    // looks only there.
    if (!infinite && (!first_ || !first_->Next())) {
        ownExtents_.reset();
        return;
    }
    if (!ownExtents_)
        ownExtents_ = std::make_unique<OwnExtents>();
    ownExtents_->box = box;
    ownExtents_->infinite = infinite;
}

bool CDispGroup::FollowMotion(const KxEntityMotion& motion)
{
    // On false, the objects before the failing one have already moved, so the group cannot be kept
    // as it is.
    for (CDispObj* object = FirstObject(); object; object = NextObject(object))
        if (!object->FollowMotion(motion))
            return false;
    // A group of one object has that object's extents.
    if (ownExtents_)
        UpdateExtents();
    return true;
}

void CDispGroup::Empty()
{
    while (first_) {
        // Read first, as the link lives in the object about to be deleted.
        CDispObj* next = first_->Next();
        delete first_;
        first_ = next;
    }
    ownExtents_.reset();
}

} // namespace kx
