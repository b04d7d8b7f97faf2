#pragma once
// The display of one entity: its display objects in drawing order, with their united extents.
// Deleting a group deletes its objects.
#include "database/disp_db_ent.h"
#include "display/display_object.h"
#include "foundation/vy_list.h"

#include <cstdint>

namespace kx {

enum : int {
    kDispGroupInfinite = 0x4, // holds an infinite object
};

class CDispGroup : public CVyObject {
public:
    explicit CDispGroup(CDispDbEnt* entity) : owner(entity) {}

    CDispObj* FirstObject() const { return static_cast<CDispObj*>(objects.Head()); }
    static CDispObj* NextObject(const CDispObj* object) { return static_cast<CDispObj*>(object->Next()); }
    CDispGroup* NextGroup() const { return static_cast<CDispGroup*>(Next()); }
    CDispGroup* PrevGroup() const { return static_cast<CDispGroup*>(Prev()); }
    bool HoldsInfinite() const { return (flags & kDispGroupInfinite) != 0; }
    CGeRect Box() const;
    bool HasExtents() const { return x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0; }

    // Extents and size from the objects (their own extents recomputed first); objects with no
    // extents take no part; notes an infinite object.
    void UpdateExtents();
    // Deletes the objects and zeroes the extents.
    void Empty();

    // Inside and crossing tests of the whole group (picking and selection).
    bool IsInsidePolygon(const CGeVertexList& polygon) const;
    bool CrossesPolygon(const CGeVertexList& polygon) const;
    bool TouchesRect(const CGeRect& rect, const CDispList& list) const;

    int flags = 0;
    CVyList objects;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double size = 0;
    CDispDbEnt* owner;
};

} // namespace kx
