#pragma once
// Invalidation and painting: our stand-in for the update regions and paint cycle of the Windows
// design. An invalid window gets a Paint message when the queue runs dry; its procedure answers
// it between BeginPaint and EndPaint, drawing on the window's canvas.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/message.h"

#include <memory>

namespace platform {

// Adds a client rectangle (none: the whole client area) to the window's update region.
void InvalidateRect(Window* window, const Rect* rect, bool erase);
void ValidateRect(Window* window, const Rect* rect);
// The bounding box of the update region; false when nothing waits.
bool GetUpdateRect(Window* window, Rect& out);
// Sends Paint at once when the window waits for one.
void UpdateWindow(Window* window);

// Painting in answer to Paint: the canvas is clipped to the update area, which becomes valid; the
// class background is filled first when the invalidation asked for erasing.
class PaintSession {
public:
    explicit PaintSession(Window* window);
    ~PaintSession();
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    platform::Canvas& Canvas() { return *canvas_; }
    const Rect& Area() const { return area_; }

private:
    Window* window_;
    std::unique_ptr<platform::Canvas> canvas_;
    Rect area_;
};

// A canvas on the window's client area, for drawing outside Paint (rubber bands, cursor overlays).
// Without a window it draws nothing.
std::unique_ptr<Canvas> GetWindowCanvas(Window* window);
// The client area's pixels as last painted (none for a dead window or an empty client area).
std::shared_ptr<Bitmap> GetWindowSurface(Window* window);
// The window as it shows on screen: its frame and scroll bars, its client pixels and, over them, its
// visible children, each composed the same way. Size of the whole window.
std::shared_ptr<Bitmap> ComposeWindow(Window* window);

// The font a window draws its text with (the default GUI font until set).
void SetWindowFont(Window* window, const Font& font);
Font GetWindowFont(Window* window);

namespace ui_detail {
// A shown window that waits for Paint (within one window when given), parents before children.
Window* FindWindowToPaint(Window* within);
// The default answer to Paint: the class background, then the update region is valid.
void PaintBackgroundOnly(Window* window);
// Sends Paint. A window that opened no paint session is validated, so that it is not asked again and
// again; one that painted keeps what was invalidated during its paint for the next one.
std::intptr_t SendPaint(Window* window);
} // namespace ui_detail

} // namespace platform
