#pragma once
// Root of every engine object that lives in a list. The links belong to the one list that holds the
// object; only that list (CVyList) changes them.
#include "foundation/live_objects.h"

#include <cstdint>

namespace kx {

class CVyObject {
public:
    CVyObject() = default;
    CVyObject(const CVyObject&) = delete;
    CVyObject& operator=(const CVyObject&) = delete;
    virtual ~CVyObject()
    {
        if (handed_)
            RemoveLiveObject(this);
    }

    CVyObject* Next() const { return next_; }
    CVyObject* Prev() const { return prev_; }

    // Enters the object in the live set the exported functions check handles against. Only objects
    // handed to a host pay for it: a drawing loads a million entities no host has asked for.
    void MarkHandedOut()
    {
        if (!handed_)
            AddLiveObject(this, LiveObjectKind::ListObject);
        handed_ = true;
    }

    uint16_t kind = 0;   // class-specific kind code (entity type, table kind...), 0 when none
    uint16_t marker = 0; // handle family constant checked by the exported functions, 0 when none

private:
    bool handed_ = false; // the flags sit in the padding before id

protected:
    // Set by an arena that holds the object's storage: the class's destroying delete then leaves the
    // storage there.
    bool inArena_ = false;

public:
    // Free for one pass of an algorithm over a list (the terrain display marks the triangles it drew).
    bool scratchMark = false;

    uint64_t id = 0; // 0: no identifier, or marked for removal

private:
    friend class CVyList;
    CVyObject* next_ = nullptr;
    CVyObject* prev_ = nullptr;
};

// Every entity and display object carries this root: a million-entity drawing pays for each byte.
static_assert(sizeof(CVyObject) == 40);

// An object named to the host (a callback argument, a property value, an export's result): from then on
// its handle passes the exported functions' live check, until the object is destroyed.
inline void* HandOut(CVyObject* object)
{
    if (object)
        object->MarkHandedOut();
    return object;
}

} // namespace kx
