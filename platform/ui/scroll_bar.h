#pragma once
// Scroll bars: the bars of windows made with the HScroll/VScroll styles and the scroll-bar control
// (controls.h). Our stand-in for the scroll-bar facility of the Windows design: range, page,
// position and track position; clicks and thumb drags on a bar become HScroll/VScroll messages.
#include "platform/ui/message.h"

namespace platform {

enum class ScrollBarKind { Horizontal = 0, Vertical = 1, Control = 2 };

struct ScrollInfo {
    int min = 0, max = 0, page = 0, pos = 0, trackPos = 0;
};

// Sets range, page and position (the position is kept within min .. max - page + 1); answers the
// position kept. Control addresses a scroll-bar control's own bar.
int SetScrollInfo(Window* window, ScrollBarKind bar, const ScrollInfo& info);
ScrollInfo GetScrollInfo(Window* window, ScrollBarKind bar);
int SetScrollPos(Window* window, ScrollBarKind bar, int pos);

// Pixel rectangles of a window bar, its arrows excluded track and its thumb, in window coordinates
// (empty when the window has no such bar).
struct ScrollBarGeometry {
    Rect bar, track, thumb;
};
ScrollBarGeometry GetScrollBarGeometry(Window* window, ScrollBarKind bar);

// A left press at a point of the window (window coordinates) on one of its bars.
void ScrollBarPress(Window* window, ScrollBarKind bar, Point at);
// Input on bars (used by input.cpp): a left press on a window's bar area, and pointer moves or the
// release while a thumb is dragged (answers true when the bar took the event).
void ScrollBarClick(Window* window, Point screen);
bool ScrollBarTracksPointer(Window* window, Point screen, bool release);

} // namespace platform
