#pragma once
// Small pixel markers for grips, snap marks, point display and pick boxes, drawn in device pixels with
// the context's current pen and brush. n is the half size in pixels. Lines are polylines, whose last
// point is not painted, so each line runs one pixel past its far end to paint it.
#include "platform/gfx/geometry.h"

namespace platform {
class Canvas;
}

namespace kx {

// (x − n, y) to (x + n, y) and (x, y − n) to (x, y + n), ends included.
void DrawPlusMark(platform::Canvas& dc, platform::Point at, int n);
// Both diagonals of the square of half side n, ends included.
void DrawXMark(platform::Canvas& dc, platform::Point at, int n);
// The square of half side n, filled or as a closed outline; n = 0 paints the one pixel at the centre.
void DrawSquareMark(platform::Canvas& dc, platform::Point at, int n, bool filled);
// The rhombus with its corners n pixels left, above, right and below the centre.
void DrawRhombusMark(platform::Canvas& dc, platform::Point at, int n, bool filled);
// The circle in the box from (x − n, y − n) to (x + n + 1, y + n + 1), filled or as an outline.
void DrawCircleMark(platform::Canvas& dc, platform::Point at, int n, bool filled);
// The closed outline through the rectangle's four corners.
void DrawRectOutline(platform::Canvas& dc, const platform::Rect& rect);
// A three-pixel outline: the rectangle's outline drawn three times, one pixel apart, centred on it.
void DrawThickRectOutline(platform::Canvas& dc, const platform::Rect& rect);

} // namespace kx
