#pragma once
// POLYGON takes its parameters from the "Draw Polygon" dialog.
#include "commands/dialog_slot.h"
#include "foundation/ge_point.h"

namespace platform {
class Window;
}

namespace kx {

// What the dialog edits and the command keeps from one run to the next. The three on-screen flags
// say which of centre, radius and rotation the user gives with the mouse instead of typing them.
struct KxPolygonSettings {
    int sides = 5;
    CGePoint centre;
    bool inscribed = true; // the corners on the circle; otherwise the sides touch it
    bool centreOnScreen = true;
    bool radiusOnScreen = true;
    bool rotationOnScreen = true;
    double radius = 1;
    double rotation = 0; // radians
};

// True with the settings written back; false, the settings unchanged, when cancelled.
struct KxPolygonDialog {
    using Fn = bool (*)(KxPolygonSettings& settings, platform::Window* parent);
};

} // namespace kx
