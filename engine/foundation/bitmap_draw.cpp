/*
 * Tries the copy that leaves out one colour first and falls back to a plain copy, so a failed
 * transparent copy still puts the pixels on the canvas.
 */
#include "foundation/bitmap_draw.h"

#include "platform/gfx/canvas.h"

namespace kx {

bool DrawBitmapResource(const platform::Bitmap& bitmap, int height, platform::Canvas& canvas, int x, int y, int width,
                        std::optional<platform::Color> transparent)
{
    const platform::Rect source{0, 0, width, height};
    if (transparent && canvas.TransparentBlit({x, y, x + width, y + height}, bitmap, source, *transparent))
        return true;
    return canvas.Blit({x, y}, bitmap, source);
}

} // namespace kx
