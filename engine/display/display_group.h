#pragma once
// The display of one entity: its display objects in drawing order, with their united extents.
// Deleting a group deletes its objects. Groups link to the next group of their list themselves: a view
// of a million entities holds a million groups, each in as few bytes as it can. Most groups hold one
// object, whose extents are the group's: only a group of several objects, or of an infinite one, keeps
// extents of its own, in a record beside it.
#include "database/disp_db_ent.h"
#include "display/display_object.h"

#include <cstddef>
#include <memory>

namespace kx {

class CDispGroup {
public:
    explicit CDispGroup(CDispDbEnt* entity) : owner(entity) {}
    ~CDispGroup() { Empty(); }
    CDispGroup(const CDispGroup&) = delete;
    CDispGroup& operator=(const CDispGroup&) = delete;
    // From blocks shared by every group: a million groups pay no heap allocation each.
    static void* operator new(size_t size);
    static void operator delete(void* group, size_t size);

    CDispObj* FirstObject() const { return first_; }
    static CDispObj* NextObject(const CDispObj* object) { return object->Next(); }
    CDispGroup* NextGroup() const { return next_; }
    bool HoldsInfinite() const { return ownExtents_ && ownExtents_->infinite; }
    // The objects' united extents as the last UpdateExtents found them; a group of one object answers
    // that object's own.
    CGeRect Box() const
    {
        if (ownExtents_)
            return ownExtents_->box;
        return first_ ? first_->Box() : CGeRect();
    }
    bool HasExtents() const { return Box().IsNonZero(); }
    // The larger side of the extents, in world units.
    double Size() const
    {
        const CGeRect box = Box();
        return box.Width() > box.Height() ? box.Width() : box.Height();
    }

    // Links the object after the group's last one, which the caller names (null: the group is empty),
    // and answers it: the display list keeps the last object of the group it builds, so that a group
    // of many objects is not walked for each. The group owns the object from then on.
    template <class Object>
    Object* Append(std::unique_ptr<Object> object, CDispObj* last)
    {
        (last ? last->next_ : first_) = object.get();
        return object.release();
    }
    // The group's last object, found by walking it; null for an empty group.
    CDispObj* LastObject() const;

    // Extents from the objects (their own extents recomputed first); objects with no extents take no
    // part; notes an infinite object.
    void UpdateExtents();
    // Every object follows the motion and the extents with them; false as soon as one cannot (the
    // group is then to be rebuilt).
    bool FollowMotion(const KxEntityMotion& motion);
    // Deletes the objects and zeroes the extents.
    void Empty();

    // Inside and crossing tests of the whole group (picking and selection).
    bool IsInsidePolygon(const CGeVertexList& polygon) const;
    bool CrossesPolygon(const CGeVertexList& polygon) const;
    bool TouchesRect(const CGeRect& rect, const CDispList& list) const;

    CDispDbEnt* owner;

private:
    friend class CDispList; // links the groups
    // The extents of a group that cannot take its object's: of several objects, or of an infinite one.
    struct OwnExtents {
        static void* operator new(size_t size);
        static void operator delete(void* extents, size_t size);
        CGeRect box;
        bool infinite = false;
    };
    CDispGroup* next_ = nullptr;
    CDispObj* first_ = nullptr;
    std::unique_ptr<OwnExtents> ownExtents_;
};

} // namespace kx
