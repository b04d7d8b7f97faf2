#pragma once
// The selection of a block: the entities picked for the next edit, in the order they joined, the
// grips shown on them, and the stretch windows of a running STRETCH. An entity is in the list exactly
// when its selected flag is set; the block makes sure no entry outlives its entity.
#include "database/grip.h"
#include "foundation/vy_list.h"

#include <cstdint>

namespace kx {

class KxDbEntity;
class CGePoint;

// One selected entity; its object id is the entity's identifier at the time it joined.
struct KxEntPtr : CVyObject {
    explicit KxEntPtr(KxDbEntity& selected);
    // From blocks of their own, carved anew in memory order once a selection is emptied: a million
    // entries taken from the general heap lay scattered, and every walk of the selection paid a
    // cache miss an entry.
    static void* operator new(size_t size);
    static void operator delete(void* entry, size_t size);
    KxEntPtr* NextPtr() const { return static_cast<KxEntPtr*>(Next()); }

    KxDbEntity* entity;
};

inline const KxEntPtr& AsEntPtr(const CVyObject* member)
{
    return *static_cast<const KxEntPtr*>(member);
}

// One stretch window; the minima come first.
struct KxStretchRect : CVyObject {
    KxStretchRect(double xMin, double yMin, double xMax, double yMax) : minX(xMin), minY(yMin), maxX(xMax), maxY(yMax)
    {
    }
    KxStretchRect* NextRect() const { return static_cast<KxStretchRect*>(Next()); }

    double minX, minY, maxX, maxY;
};

class KxSelSet {
public:
    KxEntPtr* First() const { return static_cast<KxEntPtr*>(entities_.Head()); }
    int Count() const { return count_; }
    KxGrip* FirstGrip() const { return static_cast<KxGrip*>(grips_.Head()); }
    int GripCount() const { return gripCount_; }
    KxStretchRect* FirstStretchRect() const { return static_cast<KxStretchRect*>(stretchRects_.Head()); }

    // Clears the selected and highlight flags of every member and empties all three lists.
    void Clear();
    // Adds the entity (select) or takes it out; false, changing nothing, when it already is in the
    // wanted state. The grips are not rebuilt.
    bool SetEntitySelected(KxDbEntity& entity, bool select);
    // Takes out every member carrying the pick mark in one walk (marks stay); answers how many went
    // and, in last, the last of them in selection order.
    int DeselectMarked(KxDbEntity*& last);
    // The grips of the selected entities through their GetGrip slots; none while grips are off or more
    // entities are selected than the grip limit. While stretch windows exist only the point grips
    // strictly inside one are kept.
    void BuildGrips();
    void ClearGrips();
    // Appends a stretch window and rebuilds the grips.
    void AddStretchRect(double minX, double minY, double maxX, double maxY);
    // True when the point lies strictly inside at least one stretch window.
    bool InStretchRects(const CGePoint& point) const;
    // Drops the entries and grips of the entities whose identifier is 0: the block is about to free
    // them.
    void ForgetDeleted();

private:
    CVyList entities_;
    CVyList grips_;
    CVyList stretchRects_;
    int32_t count_ = 0;
    int32_t gripCount_ = 0;
};

// The entities' Stretch slots: moves the point by the displacement when it lies strictly inside a
// stretch window of the selection of the entity's block (an entity outside any block has none);
// answers whether it moved.
bool StretchPoint(const KxDbEntity& entity, CGePoint& point, const CGePoint& displacement);

} // namespace kx
