#pragma once
// The part of the screen that windows may cover: the screen less the desktop's panels, as the window
// manager says. Dialogs and secondary windows open whole on it.
#include "platform/gfx/geometry.h"

namespace platform {

// The work area in screen coordinates, within the screen; the whole screen when nothing said
// otherwise.
Rect GetWorkArea();
// The display sets it from the window manager's word; an empty rectangle is the whole screen.
void SetWorkArea(const Rect& area);

} // namespace platform
