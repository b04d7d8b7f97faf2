/*
 * Keeps one Xlib connection for the object's lifetime and copies clipped rectangles of the root
 * window through it into plain 24-bit values.
 */
#include "screen_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace xvfb_test {

ScreenPixels::ScreenPixels(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

ScreenPixels::~ScreenPixels()
{
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
}

ScreenArea ScreenPixels::Read(int left, int top, int width, int height) const
{
    auto* x = static_cast<Display*>(display_);
    if (!x)
        return {};
    const int screen = DefaultScreen(x);
    ScreenArea area;
    area.left = std::max(left, 0);
    area.top = std::max(top, 0);
    // Measured from the uncut left, so the off-screen part is dropped: left -10 and width 50 give
    // left 0 and width 40.
    area.width = std::min(left + width, DisplayWidth(x, screen)) - area.left;
    area.height = std::min(top + height, DisplayHeight(x, screen)) - area.top;
    // Asking XGetImage for an empty rectangle would raise an X error, which by default ends the
    // process.
    if (area.width <= 0 || area.height <= 0)
        return {};
    XImage* image = XGetImage(x, RootWindow(x, screen), area.left, area.top, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    area.pixels.reserve(std::size_t(area.width) * area.height);
    // Rows outermost, the order At() indexes by; the mask drops any bits above the low 24.
    for (int y = 0; y < area.height; ++y)
        for (int px = 0; px < area.width; ++px)
            area.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, px, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return area;
}

} // namespace xvfb_test
