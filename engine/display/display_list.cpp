/*
 * Keeps a view's groups as a singly linked list in drawing order and maps between world and pixel
 * coordinates. A build makes a group current with BeginGroup or AddGroup, appends objects to it
 * and ends with UpdateExtents, which takes the group's box into the list's. Code here that deletes
 * or empties a group also resets the remembered last object, since appending relies on it. The
 * pixel rectangle, centre, scale and rotation must be set before UpdateVisibleBox reads them.
 */
#include "display/display_list.h"

#include "database/view_state.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/region.h"

#include <cmath>

namespace kx {

namespace display_list_detail {

std::unique_ptr<KxViewDisplay> MakeDisplayList()
{
    return std::make_unique<CDispList>();
}

// Views get their display list from here once the engine's objects are loaded.
const bool kDisplayListRegistered = [] {
    RegisterViewDisplay(MakeDisplayList);
    return true;
}();

} // namespace display_list_detail

CDispList::CDispList() : drawn(kDrawnTableSize)
{
    state.list = this;
}

CDispList::~CDispList()
{
    DeleteGroups();
}

void CDispList::DeleteGroups()
{
    while (firstGroup_) {
        CDispGroup* next = firstGroup_->NextGroup();
        delete firstGroup_;
        firstGroup_ = next;
    }
    lastGroup_ = nullptr;
    lastObject_ = nullptr;
    lastObjectOf_ = nullptr;
}

void CDispList::Clear()
{
    DeleteGroups();
    textStyles.Clear();
    defaultTextStyle = nullptr;
    currentGroup = nullptr;
    extents.Clear();
    nextTextStyleNumber = 1;
    drawnCount = 0;
}

CDispGroup* CDispList::AddGroup(CDispDbEnt* entity)
{
    auto* group = new CDispGroup(entity);
    (lastGroup_ ? lastGroup_->next_ : firstGroup_) = group;
    lastGroup_ = group;
    currentGroup = group;
    // Null here, with lastObjectOf_ naming this group, tells AppendToCurrentGroup that the group
    // is known to be empty, so the first object becomes its head without a walk.
    lastObject_ = nullptr;
    lastObjectOf_ = group;
    return group;
}

// The emptied group keeps its place in the drawing order. The search is linear, so a caller that
// knows the entity has no group yet avoids it with BeginNewGroup.
bool CDispList::ReuseGroup(CDispDbEnt* entity)
{
    currentGroup = nullptr;
    for (CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        if (group->owner == entity) {
            group->Empty();
            currentGroup = group;
            lastObject_ = nullptr;
            lastObjectOf_ = group;
            return true;
        }
    }
    return false;
}

void CDispList::BeginGroup(CDispDbEnt& entity)
{
    if (!ReuseGroup(&entity))
        AddGroup(&entity);
}

// The list's extents stay as they were, even when a forgotten group had widened them;
// ComputeExtents shrinks them.
void CDispList::ForgetEntities(const std::function<bool(const CDispDbEnt&)>& going)
{
    CDispGroup* previous = nullptr;
    CDispGroup* group = firstGroup_;
    bool forgot = false;
    while (group) {
        CDispGroup* next = group->NextGroup();
        if (group->owner && going(*group->owner)) {
            if (group == currentGroup)
                currentGroup = nullptr;
            (previous ? previous->next_ : firstGroup_) = next;
            if (group == lastGroup_)
                lastGroup_ = previous;
            delete group;
            forgot = true;
        } else {
            previous = group;
        }
        group = next;
    }
    // The drawn table points at groups; the next paint fills it again. A new group may take a
    // forgotten one's storage: the last object kept is forgotten too.
    if (forgot) {
        drawnCount = 0;
        lastObject_ = nullptr;
        lastObjectOf_ = nullptr;
    }
}

void CDispList::UpdateExtents()
{
    if (!currentGroup)
        return;
    currentGroup->UpdateExtents();
    // This only widens the list's extents: a group rebuilt smaller does not shrink them until
    // ComputeExtents or FollowMotion unites the groups anew.
    if (CountsInExtents(*currentGroup) && currentGroup->HasExtents())
        extents.Unite(currentGroup->Box());
    colorSelector = 0;
}

bool CDispList::CountsInExtents(const CDispGroup& group)
{
    return group.owner && group.owner->IsLive() && !group.owner->IsHidden();
}

void CDispList::ComputeExtents(bool recompute)
{
    extents.Clear();
    for (CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        if (!CountsInExtents(*group))
            continue;
        if (recompute)
            group->UpdateExtents();
        if (group->HasExtents())
            extents.Unite(group->Box());
    }
}

void CDispList::FollowMotion(const KxEntityMotion& motion, const std::function<KxGroupFate(const CDispDbEnt&)>& fate,
                             const std::function<void(CDispDbEnt&)>& rebuild)
{
    extents.Clear();
    for (CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        const KxGroupFate what = group->owner ? fate(*group->owner) : KxGroupFate::Keep;
        // The group is moved only for the Follow fate. When that fails some objects may already
        // have moved, so the group is emptied and built again. A group without an owner gets Keep
        // and so does not reach the dereference below.
        if (what == KxGroupFate::Rebuild || (what == KxGroupFate::Follow && !group->FollowMotion(motion))) {
            group->Empty();
            currentGroup = group;
            lastObject_ = nullptr;
            lastObjectOf_ = group;
            rebuild(*group->owner);
            group->UpdateExtents();
            colorSelector = 0;
        }
        if (CountsInExtents(*group) && group->HasExtents())
            extents.Unite(group->Box());
    }
}

bool CDispList::GetSelectedExtents(CGeRect& out) const
{
    out.Clear();
    for (const CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        const CDispDbEnt* owner = group->owner;
        if (owner && owner->IsLive() && !owner->IsHidden() && owner->IsSelected() && group->HasExtents())
            out.Unite(group->Box());
    }
    return out.IsNonZero();
}

KxScreenReach CDispList::ReachPastExtents(double unitsPerScreenPixel) const
{
    KxScreenReach reach;
    for (const CDispGroup* group = FirstGroup(); group; group = group->NextGroup())
        if (CountsInExtents(*group))
            for (const CDispObj* object = group->FirstObject(); object; object = CDispGroup::NextObject(object))
                reach.Widen(object->ReachPastExtents(unitsPerScreenPixel));
    return reach;
}

bool CDispList::GetEntityExtents(const CDispDbEnt& entity, CGeRect& out) const
{
    for (const CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        if (group->owner == &entity) {
            out = group->Box();
            return true;
        }
    }
    out.Clear();
    return false;
}

// Edges are inclusive, hence the added 1: 0 to 799 gives a width of 800 and, by integer division,
// a centre of 399.
void CDispList::SetPixelRect(int left, int top, int right, int bottom)
{
    pixelLeft = left;
    pixelTop = top;
    pixelRight = right;
    pixelBottom = bottom;
    pixelCenterX = (left + right) / 2;
    pixelCenterY = (top + bottom) / 2;
    pixelWidth = right - left + 1;
    pixelHeight = bottom - top + 1;
}

void CDispList::SetRotation(double viewAngle)
{
    angle = -viewAngle;
    angleSin = std::sin(angle);
    angleCos = std::cos(angle);
    viewSin = std::sin(viewAngle);
    viewCos = std::cos(viewAngle);
    rotated = viewAngle != 0;
}

platform::Point CDispList::WorldToPixel(double x, double y) const
{
    if (rotated)
        return RotatedWorldToPixel(x, y);
    // The offset is truncated before the centre is added, so rounding is not symmetric: at one
    // unit per pixel an offset of 2.6 gives 3, but -2.6 gives -2. Pixel y grows downward, hence
    // centerY - y.
    return {static_cast<int>(std::trunc((x - centerX) / unitsPerPixel + 0.5)) + pixelCenterX,
            static_cast<int>(std::trunc((centerY - y) / unitsPerPixel + 0.5)) + pixelCenterY};
}

// With the view at 90 degrees angleSin is -1, so at one unit per pixel a point 10 units right of
// the centre lands 10 pixels above it.
platform::Point CDispList::RotatedWorldToPixel(double x, double y) const
{
    const double dx = x - centerX;
    const double dy = centerY - y;
    const double rx = dx * angleCos - dy * angleSin;
    const double ry = dy * angleCos + dx * angleSin;
    return {static_cast<int>(std::trunc(rx / unitsPerPixel)) + pixelCenterX,
            static_cast<int>(std::trunc(ry / unitsPerPixel)) + pixelCenterY};
}

// Turns by the view angle itself, which undoes RotatedWorldToPixel up to its truncation: at 90
// degrees, 10 pixels above the centre is again 10 units to its right.
CGePoint CDispList::RotatedPixelToWorld(double px, double py) const
{
    const double cx = (px - pixelCenterX) * unitsPerPixel;
    const double cy = (py - pixelCenterY) * unitsPerPixel;
    return {cx * viewCos - cy * viewSin + centerX, centerY - (cy * viewCos + cx * viewSin)};
}

void CDispList::UpdateVisibleBox()
{
    const CGePoint centre(centerX, centerY);
    const CGeRect box = MakePickRect(centre, pixelWidth * unitsPerPixel, pixelHeight * unitsPerPixel);
    if (!rotated) {
        visibleBox = box;
        return;
    }
    // The visible box stays upright, so it encloses the four turned corners: at 90 degrees a box
    // twice as wide as high becomes twice as high as wide.
    CGePoint corners[4];
    box.GetCorners(corners);
    visibleBox.Clear();
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i].x - centerX;
        const double dy = corners[i].y - centerY;
        const CGePoint turned(centerX + dx * angleCos - dy * angleSin, centerY + dx * angleSin + dy * angleCos);
        // The first corner replaces the cleared box, so that only real corners shape the result.
        if (i == 0)
            visibleBox.Set(turned.x, turned.y, turned.x, turned.y);
        else
            visibleBox.AddPoint(turned);
    }
}

void CDispList::SetPrintMode(double scale, bool monochromePrint, bool unscaledLineweights)
{
    printing = true;
    printScale = scale;
    monochrome = monochromePrint;
    unscaled = unscaledLineweights;
}

CDispList* DisplayListOf(KxViewState& view)
{
    // The cast is unchecked and relies on the view's display being a CDispList, as MakeDisplayList
    // creates; null stays null.
    return static_cast<CDispList*>(view.Display());
}

} // namespace kx
