#pragma once
// The look shared by the window system's frames and standard controls: system colours, edges,
// arrows, focus rectangles and text in a box.
#include "platform/gfx/canvas.h"
#include "platform/ui/scroll_bar.h"

#include <string_view>

namespace platform {

inline constexpr Color kWindowFace = Rgb(240, 240, 240);
inline constexpr Color kWindowBackground = Rgb(255, 255, 255);
inline constexpr Color kShadow = Rgb(160, 160, 160);
inline constexpr Color kDarkShadow = Rgb(105, 105, 105);
inline constexpr Color kSelection = Rgb(0, 120, 215);
inline constexpr Color kSelectionText = Rgb(255, 255, 255);
inline constexpr Color kGrayText = Rgb(109, 109, 109);
inline constexpr Color kText = Rgb(0, 0, 0);

enum class ArrowDirection { Up, Down, Left, Right };

Rect Inset(const Rect& r, int n);
void FrameRect(Canvas& c, const Rect& r, Color color);
void DrawSunkenEdge(Canvas& c, const Rect& r);
void DrawRaisedEdge(Canvas& c, const Rect& r, bool pressed);
void DrawArrow(Canvas& c, const Rect& box, ArrowDirection direction, Color color);
void DrawFocusRect(Canvas& c, const Rect& r);
void DrawScrollBar(Canvas& c, const ScrollBarGeometry& g, bool vertical);
// One line of text in a box (draw_text flags), transparent, in the canvas's font.
void DrawTextInBox(Canvas& c, std::u16string_view text, Rect box, unsigned format, Color color);
// Text of several lines (split at line breaks), each aligned in the box by the horizontal flags.
void DrawTextLines(Canvas& c, std::u16string_view text, const Rect& box, unsigned format, Color color);
// A check box square (checked: a tick; indeterminate: grey) or a radio circle.
void DrawCheckMark(Canvas& c, const Rect& box, int state, bool radio, bool enabled);

} // namespace platform
