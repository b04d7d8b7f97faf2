#pragma once
// The "Drawing Limits" dialog: the corners of a view's limit rectangle and whether the view may show
// anything outside them, edited on copies the caller receives after OK or Zoom Limits.
#include "foundation/ge_point.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kLimitsTemplate[] = u"1998";
namespace limits_id {
inline constexpr int UseLimits = 101, Zoom = 102, XMin = 104, YMin = 106, XMax = 110, YMax = 112, Help = 9;
}

// The dialog's answer when its Zoom button ended it.
inline constexpr int kLimitsZoomResult = 2;

// 0 cancelled, 1 OK, kLimitsZoomResult Zoom Limits; with 1 and 2 the flag and both corners hold what
// was typed.
int LimitsDialog(bool& useLimits, CGePoint& lower, CGePoint& upper, platform::Window* parent, KxDbDrawing* drawing);

} // namespace kx
