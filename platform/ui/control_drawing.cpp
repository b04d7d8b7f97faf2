/*
 * Paints the edges, arrows, marks and text from which window frames and controls are built. Nearly
 * everything is made of filled rectangles one or two pixels thick, with right and bottom
 * exclusive, so the last row of a box is bottom - 1. Edges are nested rings: a frame function
 * draws one ring and Inset gives the rectangle of the next. The functions keep no state of their
 * own and work on the caller's canvas.
 */
#include "platform/ui/control_drawing.h"

#include "platform/core/text_lines.h"

#include <array>

namespace platform {

// Nothing is clamped: a box 3 wide inset by 2 runs from 2 to 1, so right ends up left of left. A
// negative n grows the box.
Rect Inset(const Rect& r, int n)
{
    return {r.left + n, r.top + n, r.right - n, r.bottom - n};
}

void FrameRect(Canvas& c, const Rect& r, Color color)
{
    if (r.IsEmpty())
        return;
    const Brush b = Brush::SolidColor(color);
    c.FillRect({r.left, r.top, r.right, r.top + 1}, b);
    c.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, b);
    c.FillRect({r.left, r.top, r.left + 1, r.bottom}, b);
    c.FillRect({r.right - 1, r.top, r.right, r.bottom}, b);
}

namespace control_drawing_detail {

// The bottom and right lines are drawn last and so own the two corners the colours share, top
// right and bottom left.
void TwoToneFrame(Canvas& c, const Rect& r, Color topLeft, Color bottomRight)
{
    if (r.IsEmpty())
        return;
    c.FillRect({r.left, r.top, r.right, r.top + 1}, Brush::SolidColor(topLeft));
    c.FillRect({r.left, r.top, r.left + 1, r.bottom}, Brush::SolidColor(topLeft));
    c.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, Brush::SolidColor(bottomRight));
    c.FillRect({r.right - 1, r.top, r.right, r.bottom}, Brush::SolidColor(bottomRight));
}

} // namespace control_drawing_detail

// The two rings take two pixels on each side, so content inside the edge starts at Inset(r, 2).
void DrawSunkenEdge(Canvas& c, const Rect& r)
{
    control_drawing_detail::TwoToneFrame(c, r, kShadow, kWindowBackground);
    control_drawing_detail::TwoToneFrame(c, Inset(r, 1), kDarkShadow, kWindowFace);
}

void DrawRaisedEdge(Canvas& c, const Rect& r, bool pressed)
{
    // A pressed edge is one flat ring; the second pixel inwards is left as it was, while the
    // raised form paints both.
    if (pressed) {
        FrameRect(c, r, kDarkShadow);
        return;
    }
    control_drawing_detail::TwoToneFrame(c, r, kWindowBackground, kDarkShadow);
    control_drawing_detail::TwoToneFrame(c, Inset(r, 1), kWindowFace, kShadow);
}

void DrawArrow(Canvas& c, const Rect& box, ArrowDirection direction, Color color)
{
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const Brush b = Brush::SolidColor(color);
    // Four strips grow from the tip to the base, 1, 3, 5 and 7 pixels long, so the arrow has a
    // fixed size whatever the box. Up in a box from 0 to 16 has its tip at x 8, y 6 and its base
    // over x 5 to 11 at y 9.
    for (int i = 0; i < 4; ++i) {
        switch (direction) {
        case ArrowDirection::Up:
            c.FillRect({cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, b);
            break;
        case ArrowDirection::Down:
            c.FillRect({cx - i, cy + 1 - i, cx + i + 1, cy + 2 - i}, b);
            break;
        case ArrowDirection::Left:
            c.FillRect({cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, b);
            break;
        case ArrowDirection::Right:
            c.FillRect({cx + 1 - i, cy - i, cx + 2 - i, cy + i + 1}, b);
            break;
        }
    }
}

void DrawFocusRect(Canvas& c, const Rect& r)
{
    for (int x = r.left; x < r.right; x += 2) {
        c.SetPixel({x, r.top}, kText);
        c.SetPixel({x, r.bottom - 1}, kText);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        c.SetPixel({r.left, y}, kText);
        c.SetPixel({r.right - 1, y}, kText);
    }
}

void DrawScrollBar(Canvas& c, const ScrollBarGeometry& g, bool vertical)
{
    c.FillRect(g.bar, Brush::SolidColor(Rgb(230, 230, 230)));
    // The arrow boxes are what the track leaves of the bar at its two ends: with a vertical bar
    // from 0 to 100 and a track from 16 to 84 they cover 0 to 16 and 84 to 100.
    Rect first = g.bar, second = g.bar;
    if (vertical) {
        first.bottom = g.track.top;
        second.top = g.track.bottom;
    } else {
        first.right = g.track.left;
        second.left = g.track.right;
    }
    for (const Rect& box : {first, second}) {
        c.FillRect(box, Brush::SolidColor(kWindowFace));
        DrawRaisedEdge(c, box, false);
    }
    DrawArrow(c, first, vertical ? ArrowDirection::Up : ArrowDirection::Left, kText);
    DrawArrow(c, second, vertical ? ArrowDirection::Down : ArrowDirection::Right, kText);
    if (!g.thumb.IsEmpty()) {
        c.FillRect(g.thumb, Brush::SolidColor(Rgb(205, 205, 205)));
        DrawRaisedEdge(c, g.thumb, false);
    }
}

void DrawTextInBox(Canvas& c, std::u16string_view text, Rect box, unsigned format, Color color)
{
    // The caller's text colour and background mode are put back at the end, so drawing text here
    // does not change what the caller draws next.
    const Color oldColor = c.SetTextColor(color);
    const BackgroundMode oldMode = c.SetBackgroundMode(BackgroundMode::Transparent);
    c.DrawText(text, box, format | draw_text::kSingleLine);
    c.SetBackgroundMode(oldMode);
    c.SetTextColor(oldColor);
}

void DrawTextLines(Canvas& c, std::u16string_view text, const Rect& box, unsigned format, Color color)
{
    const int lineHeight = c.GetTextMetrics().height;
    int top = box.top;
    std::u16string_view rest = text;
    // The test comes after a line is drawn, so an empty text still takes one pass. A line that
    // starts above the bottom is drawn even if it reaches past it.
    for (bool more = true; more && top < box.bottom;) {
        const auto line = NextLine(rest);
        // Just the horizontal flags are kept: each line has its own box, so a vertical flag meant
        // for the whole text would not fit here.
        DrawTextInBox(c, line.text, {box.left, top, box.right, top + lineHeight}, (format & 0x3) | draw_text::kTop,
                      color);
        top += lineHeight;
        more = line.ended;
    }
}

void DrawCheckMark(Canvas& c, const Rect& box, int state, bool radio, bool enabled)
{
    const Color ink = enabled ? kText : kGrayText;
    if (radio) {
        c.SelectPen(Pen{PenStyle::Solid, 1, kDarkShadow});
        c.SelectBrush(Brush::SolidColor(kWindowBackground));
        c.Ellipse(box);
        // A radio circle has two looks: any nonzero state fills it.
        if (state) {
            c.SelectPen(Pen{PenStyle::Solid, 1, ink});
            c.SelectBrush(Brush::SolidColor(ink));
            c.Ellipse(Inset(box, 4));
        }
        return;
    }
    c.FillRect(box, Brush::SolidColor(state == 2 ? kWindowFace : kWindowBackground));
    FrameRect(c, box, kDarkShadow);
    if (state == 0)
        return;
    const Color tick = state == 2 ? kGrayText : ink;
    // Offsets from the box's top left corner, each drawn one pixel wide and two high. The tick
    // covers columns 3 to 9 and rows 3 to 8 and does not scale with the box.
    static constexpr std::array<Point, 7> ticks{{{3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 4}}};
    for (const Point& p : ticks)
        c.FillRect({box.left + p.x, box.top + p.y - 1, box.left + p.x + 1, box.top + p.y + 1}, Brush::SolidColor(tick));
}

} // namespace platform
