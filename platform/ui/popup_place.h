#pragma once
// Where a pop-up (a menu, a drop-down list, a tip) opens beside what opened it, whole on the work
// area, as desktops place them: after its opener where it fits, turned back against the opener where
// it does not (above the pointer near the bottom of the screen, left of it near the right edge), and
// pushed inside the area when neither fits.
#include "platform/gfx/geometry.h"

namespace platform {

// The top-left corner of a pop-up of that size: on each axis its leading edge at `after` when the
// pop-up fits there on the area, else its trailing edge at `before` when it fits that way, else as
// near `after` as the area allows (against the area's leading edge when larger than the area).
Point PlacePopup(Point after, Point before, Size size, const Rect& area);

} // namespace platform
