// What the display list answers about the entities it shows: picking at the cursor, window and
// polygon selection, and the searches over the groups drawn by the last paint. Every query is one
// walk over the groups; whole groups are ruled out by their box before any object is asked.
#include "database/layer.h"
#include "display/display_list.h"
#include "foundation/ge_polygon.h"

#include <algorithm>
#include <array>

namespace kx {

namespace display_queries_detail {

// Live, shown, on an unlocked layer and, when asked, on the current layer.
bool TakesPart(const CDispDbEnt* entity, bool currentLayerOnly)
{
    if (!entity || !entity->IsLive() || entity->IsHidden())
        return false;
    const CDispLayer* layer = entity->GetLayerDisp();
    return !layer || (layer->IsUnlocked() && (!currentLayerOnly || layer->IsCurrent()));
}

// The whole group lies in the rectangle. A group of an infinite object never does: its box is only
// the object's base point.
bool LiesInside(const CDispGroup& group, const CGeRect& rect)
{
    return group.FirstObject() && !group.HoldsInfinite() && rect.Contains(group.Box());
}

// The group can be hit at all: its box overlaps the rectangle, or an infinite object may cross it.
bool MayTouch(const CDispGroup& group, const CGeRect& rect)
{
    return group.HoldsInfinite() || rect.Intersects(group.Box());
}

// The object lies in the rectangle or crosses it.
bool ObjectTouches(const CDispObj& object, const CGeRect& rect, const CDispList& list)
{
    if (object.IsInfinite())
        return object.CrossesRect(rect, list);
    const CGeRect box = object.Box();
    return rect.Contains(box) || (rect.Intersects(box) && object.CrossesRect(rect, list));
}

// One object under the pick box: touching it, or (closed figures, or every object with fill)
// holding the box's centre.
bool ObjectHit(const CDispObj& object, const CGeRect& rect, const CDispList& list, bool fill)
{
    return ObjectTouches(object, rect, list) || ((fill || object.IsFilled()) && object.ContainsPoint(rect.GetCenter()));
}

bool AnyObjectHit(const CDispGroup& group, const CGeRect& rect, const CDispList& list, bool fill)
{
    for (const CDispObj* object = group.FirstObject(); object; object = CDispGroup::NextObject(object))
        if (ObjectHit(*object, rect, list, fill))
            return true;
    return false;
}

CGeRect PolygonBox(const CGeVertexList& polygon)
{
    CGeRect box;
    polygon.GetExtents(box);
    return box;
}

} // namespace display_queries_detail

bool CDispGroup::IsInsidePolygon(const CGeVertexList& polygon) const
{
    if (!FirstObject())
        return false;
    if (!HoldsInfinite() && PolygonContainsRect(polygon, Box()))
        return true;
    for (const CDispObj* object = FirstObject(); object; object = NextObject(object)) {
        const bool boxInside = !object->IsInfinite() && PolygonContainsRect(polygon, object->Box());
        if (!boxInside && !object->IsInsidePolygon(polygon))
            return false;
    }
    return true;
}

bool CDispGroup::CrossesPolygon(const CGeVertexList& polygon) const
{
    const CGeRect polygonBox = display_queries_detail::PolygonBox(polygon);
    for (const CDispObj* object = FirstObject(); object; object = NextObject(object)) {
        const bool near = object->IsInfinite() || polygonBox.Intersects(object->Box());
        if (near && object->CrossesPolygon(polygon))
            return true;
    }
    return false;
}

bool CDispGroup::TouchesRect(const CGeRect& rect, const CDispList& list) const
{
    for (const CDispObj* object = FirstObject(); object; object = NextObject(object))
        if (display_queries_detail::ObjectTouches(*object, rect, list))
            return true;
    return false;
}

CDispDbEnt* CDispList::PickEntity(const CGeRect& rect, bool currentLayerOnly, bool fill) const
{
    using namespace display_queries_detail;
    // The last group is drawn last: the last one hit lies on top. Every group is walked, so the box,
    // which the group holds, rules most out before the entity is asked anything.
    CDispDbEnt* top = nullptr;
    for (const CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        if (!MayTouch(*group, rect) || !TakesPart(group->owner, currentLayerOnly))
            continue;
        if (LiesInside(*group, rect) || AnyObjectHit(*group, rect, *this, fill))
            top = group->owner;
    }
    return top;
}

int CDispList::SelectInRect(const CGeRect& rect, bool crossing, bool currentLayerOnly, bool fill)
{
    using namespace display_queries_detail;
    int count = 0;
    for (CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        if (!TakesPart(group->owner, currentLayerOnly))
            continue;
        const bool taken =
            LiesInside(*group, rect) || (crossing && MayTouch(*group, rect) && AnyObjectHit(*group, rect, *this, fill));
        if (taken) {
            group->owner->SetMark(true);
            ++count;
        }
    }
    return count;
}

int CDispList::SelectInPolygon(const CGeVertexList& polygon, bool crossing, bool currentLayerOnly)
{
    using namespace display_queries_detail;
    // A finite group off the polygon's box can be neither inside the polygon nor crossing it; the
    // box rules out most groups before the polygon is walked.
    const CGeRect polygonBox = PolygonBox(polygon);
    int count = 0;
    for (CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        if (!TakesPart(group->owner, currentLayerOnly) || !MayTouch(*group, polygonBox))
            continue;
        if (group->IsInsidePolygon(polygon) || (crossing && group->CrossesPolygon(polygon))) {
            group->owner->SetMark(true);
            ++count;
        }
    }
    return count;
}

int CDispList::FindDrawnInRect(const CGeRect& rect, KxDrawnGroup* out, int room) const
{
    using namespace display_queries_detail;
    int found = 0;
    for (int i = 0; i < drawnCount && found < room; ++i) {
        const CDispGroup& group = *drawn[size_t(i)].group;
        if (LiesInside(group, rect) || (MayTouch(group, rect) && group.TouchesRect(rect, *this)))
            out[found++] = drawn[size_t(i)];
    }
    return found;
}

int CDispList::FindSnapCandidates(const CGeRect& square, CDispDbEnt** out, int room) const
{
    std::array<KxDrawnGroup, kSnapCandidates> found;
    const int count = FindDrawnInRect(square, found.data(), std::min(room, kSnapCandidates));
    for (int i = 0; i < count; ++i)
        out[i] = found[size_t(i)].entity;
    return count;
}

bool CDispList::AnyDrawnIntersects(const CGeLine& segment, const CGeRect& window, CGePoint& crossing) const
{
    for (int i = 0; i < drawnCount; ++i)
        if (drawn[size_t(i)].entity->IntersectLine(segment, window, crossing))
            return true;
    return false;
}

bool CDispList::HasObjectNear(const CGePoint& point) const
{
    const double side = 3 * unitsPerPixel;
    const CGeRect square = MakePickRect(point, side, side);
    for (const CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        const CDispDbEnt* entity = group->owner;
        if (!entity || !entity->IsLive() || entity->IsHidden() || !square.Intersects(group->Box()))
            continue;
        for (const CDispObj* object = group->FirstObject(); object; object = CDispGroup::NextObject(object))
            if (object->kind == kDispShape && square.Intersects(object->Box()) && object->CrossesRect(square, *this))
                return true;
    }
    return false;
}

} // namespace kx
