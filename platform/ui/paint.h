#pragma once
// Invalidation and painting: our stand-in for the update regions and paint cycle of the Windows
// design. An invalid window gets a Paint message when the queue runs dry; its procedure answers
// it between BeginPaint and EndPaint, drawing on the window's canvas.
#include "platform/ui/message.h"

namespace platform {

// Adds a client rectangle (none: the whole client area) to the window's update region.
void InvalidateRect(Window* window, const Rect* rect, bool erase);
void ValidateRect(Window* window, const Rect* rect);
// The bounding box of the update region; false when nothing waits.
bool GetUpdateRect(Window* window, Rect& out);
// Sends Paint at once when the window waits for one.
void UpdateWindow(Window* window);

namespace ui_detail {
// A shown window that waits for Paint (within one window when given), parents before children.
Window* FindWindowToPaint(Window* within);
// The default answer to Paint: the class background, then the update region is valid.
void PaintBackgroundOnly(Window* window);
}

} // namespace platform
