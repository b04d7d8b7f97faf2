#pragma once
// Drawing a bitmap, such as a tool image, with one colour left out.
#include "platform/gfx/color.h"

#include <optional>

namespace platform {
class Bitmap;
class Canvas;
} // namespace platform

namespace kx {

// Copies the width x height pixels at the bitmap's top-left corner to (x, y), leaving out the
// transparent colour when one is given; when there is none or the transparent copy fails, copies
// every pixel. False when nothing could be copied.
bool DrawBitmapResource(const platform::Bitmap& bitmap, int height, platform::Canvas& canvas, int x, int y, int width,
                        std::optional<platform::Color> transparent);

} // namespace kx
