#pragma once
// The marks of object snap at the cursor: one figure per snap mode, drawn in device pixels with a
// pen of their own, and the aperture box's four corner ticks drawn with the current pen. n is the
// half size in pixels.
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace kx {

// Plain marks (the settings dialog's icons) are drawn 1 pixel wide in black; the others 2 pixels wide
// in the colour, the figures with a centre add a small cross of pixels in the colour. Modes without a
// mark (none, 0, several bits) draw nothing.
void DrawSnapMark(platform::Canvas& dc, platform::Point at, uint32_t mode, int n, platform::Color color, bool plain);
void DrawApertureBox(platform::Canvas& dc, platform::Point at, int n);

} // namespace kx
