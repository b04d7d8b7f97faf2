// Placeholders that let the display list link and viewports paint their model list until the painter
// and the list's queries replace this whole file. The paint takes the request's transform and draws
// every object of the shown entities once, in the normal pass, with the context's pen; the queries
// find nothing.
#include "display/display_list.h"

namespace kx {

bool CDispList::Draw(const CDispDrawArgs& request)
{
    if (request.right <= 0 || request.bottom <= 0 || !request.dc) {
        printing = false;
        return false;
    }
    nested = request.nested;
    SetPixelRect(request.left, request.top, request.right, request.bottom);
    centerX = request.centerX;
    centerY = request.centerY;
    unitsPerPixel = request.unitsPerPixel;
    if (nested)
        paperMode = true;
    lineweightUnitsPerPixel = nested ? request.lineweightUnitsPerPixel : unitsPerPixel;
    SetRotation(request.rotation);
    UpdateVisibleBox();
    state.pass = kPassNormal;
    state.pan = request.pan;
    state.dc = request.dc;
    for (CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        if (!group->owner || group->owner->IsErased() || group->owner->IsHidden())
            continue;
        for (CDispObj* object = group->FirstObject(); object; object = CDispGroup::NextObject(object))
            object->Draw(*request.dc, *this);
    }
    printing = nested = monochrome = false;
    return true;
}

CDispDbEnt* CDispList::PickEntity(const CGeRect& /*rect*/, bool /*currentLayerOnly*/, bool /*fill*/) const
{
    return nullptr;
}

int CDispList::SelectInRect(const CGeRect& /*rect*/, bool /*crossing*/, bool /*currentLayerOnly*/, bool /*fill*/)
{
    return 0;
}

int CDispList::SelectInPolygon(const CGeVertexList& /*polygon*/, bool /*crossing*/, bool /*currentLayerOnly*/)
{
    return 0;
}

} // namespace kx
