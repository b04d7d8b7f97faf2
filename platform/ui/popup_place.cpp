#include "platform/ui/popup_place.h"

#include <algorithm>

namespace platform {

namespace popup_place_detail {

// The leading coordinate of a pop-up of that length on one axis of the area.
int PlaceOnAxis(int after, int before, int length, int areaStart, int areaEnd)
{
    if (after >= areaStart && after + length <= areaEnd)
        return after;
    if (before - length >= areaStart && before <= areaEnd)
        return before - length;
    return std::max(areaStart, std::min(after, areaEnd - length));
}

} // namespace popup_place_detail

Point PlacePopup(Point after, Point before, Size size, const Rect& area)
{
    using popup_place_detail::PlaceOnAxis;
    return {PlaceOnAxis(after.x, before.x, size.width, area.left, area.right),
            PlaceOnAxis(after.y, before.y, size.height, area.top, area.bottom)};
}

} // namespace platform
