#pragma once
// Icons: small square pictures with transparency that a window shows in its caption and in the task
// list, a small (16 × 16) and a big (32 × 32) one. Stands in for icon handles and the WM_SETICON
// message: a window keeps the two icons it is given (Message::SetIcon), and the X11 display shows
// those of a top-level window.
#include "platform/gfx/dib_view.h"
#include "platform/ui/message.h"

#include <cstdint>
#include <vector>

namespace platform {

// Icon handles: opaque and pointer-sized, None for no icon. A window keeps any handle it is given;
// one that names no icon shows nothing.
enum class Icon : std::uintptr_t { None = 0 };
// The wparam of Message::SetIcon.
enum class IconSize : std::uintptr_t { Small = 0, Big = 1 };
inline constexpr int kSmallIconSide = 16, kBigIconSide = 32;

struct IconImage {
    int side = 0;
    std::vector<std::uint32_t> pixels; // side × side, rows top first, 0xAARRGGBB (alpha not premultiplied)
};

// An icon of side × side pixels from a picture of any size, scaled to fill it: each icon pixel is the
// average of the picture pixels it covers, weighted by their alpha (the nearest one when it covers
// none). A 32-bit picture keeps its alpha channel unless every alpha byte is 0, as in pictures that
// have none: those, like the other depths, are opaque. None for an invalid picture or a side outside
// 1..256.
Icon CreateIcon(const DibView& picture, int side);
// False for a handle that names no icon.
bool DestroyIcon(Icon icon);
// The picture of a live icon; null for any other handle.
const IconImage* FindIcon(Icon icon);

// Sends Message::SetIcon; the window's previous icon of that size is the answer.
Icon SetWindowIcon(Window* window, IconSize size, Icon icon);
Icon GetWindowIcon(Window* window, IconSize size);

} // namespace platform
