#pragma once
// Pens: how lines and outlines are stroked. Stands in for the Windows pen (CreatePen / LOGPEN). The
// style numbers are the Windows ones, because the engine keeps pen styles in its options and passes
// them through unchanged.
#include "platform/gfx/color.h"

namespace platform {

enum class PenStyle : int {
    Solid = 0,
    Dash = 1,        // 18 pixels on, 6 off
    Dot = 2,         // 3 on, 3 off
    DashDot = 3,     // 9 on, 6 off, 3 on, 6 off
    DashDotDot = 4,  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
    Null = 5,        // draws nothing
    InsideFrame = 6, // drawn as Solid
};

// Width in pixels; 0 means 1. Styles other than Solid and Null are "cosmetic": they are honoured only
// at width 1, as on Windows; wider styled pens draw solid. The gaps of a styled pen take the
// background colour while the background mode is opaque. Unknown style numbers draw solid.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Color color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

} // namespace platform
