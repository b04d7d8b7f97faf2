#pragma once
// The cursors of the engine's drawing windows: the standard shapes, the engine's own cursors (its
// cursor resources, drawn here) and the drawing cursor in use, which global property 31 chooses.
#include "platform/ui/window.h"

#include <cstdint>

namespace kx {

// The engine's cursor resources: real-time pan, object picking, zoom, point entry.
inline constexpr int kPanCursor = 101, kPickCursor = 102, kZoomCursor = 103, kPointCursor = 122;

// The cursor of one of the resources above, made on first use; none for another number.
platform::Cursor EngineCursor(int resource);

// The drawing cursor in use: the arrow at first.
platform::Cursor DrawingCursor();
// 0 none; 1 arrow, 2 cross, 3 hand, 4 help, 5 "no", 6 wait; 7 and 8 the engine's own pick and point
// cursors; 9 to 19 are refused (false); any other value is taken as a cursor handle.
bool SetCursorKind(std::uintptr_t kind);

} // namespace kx
