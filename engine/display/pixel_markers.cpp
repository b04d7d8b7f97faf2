/*
 * Turns a centre pixel and a half size into a few device points and hands them to the canvas,
 * which draws them with the pen and brush the caller has selected. Nothing is kept between calls.
 * Square and rhombus list their first corner twice, so that the outline closes.
 */
#include "display/pixel_markers.h"

#include "platform/gfx/canvas.h"

namespace kx {

void DrawPlusMark(platform::Canvas& dc, platform::Point at, int n)
{
    const platform::Point across[2] = {{at.x - n, at.y}, {at.x + n + 1, at.y}};
    const platform::Point down[2] = {{at.x, at.y - n}, {at.x, at.y + n + 1}};
    dc.Polyline(across);
    dc.Polyline(down);
}

void DrawXMark(platform::Canvas& dc, platform::Point at, int n)
{
    const platform::Point falling[2] = {{at.x - n, at.y - n}, {at.x + n + 1, at.y + n + 1}};
    // The far end goes one pixel further along the diagonal, so here y falls by one more: at (10,
    // 10) with n = 2 the line is given as (8, 12) to (13, 7) and paints up to (12, 8).
    const platform::Point rising[2] = {{at.x - n, at.y + n}, {at.x + n + 1, at.y - n - 1}};
    dc.Polyline(falling);
    dc.Polyline(rising);
}

void DrawSquareMark(platform::Canvas& dc, platform::Point at, int n, bool filled)
{
    // With n = 0 the corners coincide, and a polyline without length would leave its last point,
    // and so the mark, unpainted.
    if (n == 0) {
        dc.SetPixel(at, dc.CurrentPen().color);
        return;
    }
    const platform::Point corners[5] = {
        {at.x - n, at.y - n}, {at.x - n, at.y + n}, {at.x + n, at.y + n}, {at.x + n, at.y - n}, {at.x - n, at.y - n}};
    if (filled)
        dc.Polygon({corners, 4});
    else
        dc.Polyline(corners);
}

void DrawRhombusMark(platform::Canvas& dc, platform::Point at, int n, bool filled)
{
    const platform::Point corners[5] = {
        {at.x - n, at.y}, {at.x, at.y - n}, {at.x + n, at.y}, {at.x, at.y + n}, {at.x - n, at.y}};
    if (filled)
        dc.Polygon({corners, 4});
    else
        dc.Polyline(corners);
}

void DrawCircleMark(platform::Canvas& dc, platform::Point at, int n, bool filled)
{
    // The box is 2n + 1 on a side: for x = 10 and n = 2 it runs from 8 to 13.
    const platform::Rect box{at.x - n, at.y - n, at.x + n + 1, at.y + n + 1};
    if (filled) {
        dc.Ellipse(box);
        return;
    }
    // Start and end on the same corner ray: the whole outline, without filling.
    const platform::Point corner{box.left, box.top};
    dc.Arc(box, corner, corner);
}

void DrawRectOutline(platform::Canvas& dc, const platform::Rect& rect)
{
    const platform::Point corners[5] = {{rect.left, rect.top},
                                        {rect.right, rect.top},
                                        {rect.right, rect.bottom},
                                        {rect.left, rect.bottom},
                                        {rect.left, rect.top}};
    dc.Polyline(corners);
}

void DrawThickRectOutline(platform::Canvas& dc, const platform::Rect& rect)
{
    // A side at x = 10 on the left is drawn at 11, 10 and 9, from the inner outline to the outer.
    for (int d = -1; d <= 1; ++d)
        DrawRectOutline(dc, {rect.left - d, rect.top - d, rect.right + d, rect.bottom + d});
}

} // namespace kx
