// Placeholders that let the display list link and viewports paint their model list until the painter
// and the list's queries replace this whole file. The paint takes the request's transform and draws
// every object of the shown entities once, in the normal pass, with the context's pen; the queries
// find nothing.
#include "display/display_list.h"

namespace kx {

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
