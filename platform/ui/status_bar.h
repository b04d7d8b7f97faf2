#pragma once
// Status bars: a strip along the bottom of the parent, in parts with a text each. Stand-in for the
// Windows status bar. It keeps to the parent's bottom edge when the parent tells it (StatusBarFit,
// called from the parent's Size handling). Clicks reach the parent as Notify status_notify::Click
// or DoubleClick with the part, and the pointer's moves over the bar as PointerMove.
#include "platform/ui/controls.h"

#include <string>
#include <vector>

namespace platform {

namespace status_notify {
inline constexpr std::uint32_t Click = 2, DoubleClick = 3, RightClick = 5, PointerMove = 7;
}

struct StatusBarNotify {
    NotifyHeader header;
    int part = -1;
    Point point;
};

// Right edges of the parts in pixels; -1 for the last part stretches to the end.
void StatusBarSetParts(Window* bar, const std::vector<int>& rightEdges);
int StatusBarPartCount(Window* bar);
void StatusBarSetText(Window* bar, int part, std::u16string_view text);
std::u16string StatusBarGetText(Window* bar, int part);
Rect StatusBarPartRect(Window* bar, int part);
void StatusBarFit(Window* bar);
inline constexpr int kStatusBarHeight = 22;

} // namespace platform
