/*
 * Builds square ARGB icons from pictures of any size and keeps them in one process-wide table,
 * where a handle is the only way to reach them. CreateIcon averages the picture down, or repeats
 * its pixels up, and adds the result to the table; lookup and destruction go through the same
 * table. Which icons a window shows is separate state in its window object: setting one sends a
 * message, so the window's own handling decides the answer, while reading one looks at the object
 * directly.
 */
#include "platform/ui/icon.h"

#include "platform/core/handle_table.h"
#include "platform/ui/window.h"
#include "platform/ui/window_state.h"

#include <utility>

namespace platform {

namespace icon_detail {

// Never destroyed: modules free their icons from their own unload code, which may run after the
// static destructors of this library at process exit.
HandleTable<IconImage>& Registry()
{
    static auto* const icons = new HandleTable<IconImage>(0x100);
    return *icons;
}

// The alpha byte of a 32-bit pixel, y counted from the top row as shown.
std::uint8_t AlphaAt(const DibView& picture, int x, int y)
{
    // A positive height means rows stored bottom first: in a picture of 10 rows, y 0 is stored row
    // 9.
    const int row = picture.height > 0 ? picture.Rows() - 1 - y : y;
    return picture.bits[std::size_t(row) * picture.Stride() + std::size_t(x) * 4 + 3];
}

bool HasAlpha(const DibView& picture)
{
    if (picture.bitsPerPixel != 32)
        return false;
    for (int y = 0; y < picture.Rows(); ++y)
        for (int x = 0; x < picture.width; ++x)
            if (AlphaAt(picture, x, y) != 0)
                return true;
    return false;
}

// The picture's columns (or rows) that icon pixel i of n covers: [first, last).
void Covered(int i, int n, int pictureSide, int& first, int& last)
{
    // Going from 48 columns to 32, pixel 0 covers [0, 1) and pixel 1 covers [1, 3). Going from 16
    // to 32, pixel 0 would get the empty [0, 0), so it is widened to one column. The product is
    // 64-bit so that a large picture side cannot overflow it.
    first = int(std::int64_t(i) * pictureSide / n);
    last = int(std::int64_t(i + 1) * pictureSide / n);
    if (last <= first)
        last = first + 1;
}

} // namespace icon_detail

Icon CreateIcon(const DibView& picture, int side)
{
    using namespace icon_detail;
    if (side < 1 || side > 256 || picture.width <= 0 || picture.Rows() == 0 || !picture.IsValid())
        return Icon::None;
    const bool alpha = HasAlpha(picture);
    IconImage image;
    image.side = side;
    image.pixels.resize(std::size_t(side) * side);
    for (int iy = 0; iy < side; ++iy) {
        int top = 0, bottom = 0;
        Covered(iy, side, picture.Rows(), top, bottom);
        for (int ix = 0; ix < side; ++ix) {
            int left = 0, right = 0;
            Covered(ix, side, picture.width, left, right);
            std::uint64_t weight = 0, red = 0, green = 0, blue = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const std::uint32_t colour = picture.PixelAt(x, y);
                    const std::uint32_t a = alpha ? AlphaAt(picture, x, y) : 255;
                    // Colours are weighted by alpha, so the colour hidden in a fully transparent
                    // pixel does not tint the edge of a shape.
                    weight += a;
                    red += a * ((colour >> 16) & 0xFF);
                    green += a * ((colour >> 8) & 0xFF);
                    blue += a * (colour & 0xFF);
                }
            }
            const std::uint64_t count = std::uint64_t(bottom - top) * (right - left);
            std::uint32_t pixel = 0;
            // Alpha is averaged over every covered pixel, colour only over the weight. One opaque
            // red and one transparent pixel give weight 255 and count 2: alpha (255 + 1) / 2 =
            // 128, red still 255. A zero weight would divide by zero, so the pixel stays 0.
            if (weight > 0)
                pixel = std::uint32_t((weight + count / 2) / count) << 24 | std::uint32_t(red / weight) << 16 |
                    std::uint32_t(green / weight) << 8 | std::uint32_t(blue / weight);
            image.pixels[std::size_t(iy) * side + ix] = pixel;
        }
    }
    return Icon(Registry().Add(std::move(image)));
}

bool DestroyIcon(Icon icon)
{
    return icon_detail::Registry().Erase(std::uintptr_t(icon));
}

const IconImage* FindIcon(Icon icon)
{
    return icon_detail::Registry().Find(std::uintptr_t(icon));
}

Icon SetWindowIcon(Window* window, IconSize size, Icon icon)
{
    return Icon(SendMessage(window, Message::SetIcon, std::uintptr_t(size), std::intptr_t(icon)));
}

Icon GetWindowIcon(Window* window, IconSize size)
{
    // The size is checked because it indexes the window's icon array.
    const ui_detail::WindowObject* w = ui_detail::FindWindow(window);
    return w && size <= IconSize::Big ? w->icons[std::size_t(size)] : Icon::None;
}

} // namespace platform
