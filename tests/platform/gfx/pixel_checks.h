/*
 * Lets a test compare what was painted with what it expected as two sets of (x, y) pairs: paint on
 * a surface that starts white, collect the pixels of one exact colour, and compare them with spans
 * built by hand.
 */
#pragma once
// Small helpers the canvas tests share: a white surface and the set of pixels of one colour.
#include <set>
#include <utility>

#include "platform/gfx/canvas.h"

namespace platform::test {

inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kWhite = Rgb(255, 255, 255);
inline constexpr Color kRed = Rgb(255, 0, 0);
inline constexpr Color kBlue = Rgb(0, 0, 255);

inline std::shared_ptr<Bitmap> WhiteBitmap(int width, int height)
{
    auto bitmap = Bitmap::CreateCompatible(width, height);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.FillRect({0, 0, width, height}, Brush::SolidColor(Rgb(255, 255, 255)));
    return bitmap;
}

using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet PixelsOf(const Bitmap& bitmap, Color color)
{
    PixelSet out;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.PixelAt(x, y) == color)
                out.insert({x, y});
        }
    }
    return out;
}

// The span is half-open: Row(2, 0, 3) gives (0, 2), (1, 2) and (2, 2), and x1 <= x0 gives an empty
// set.
inline PixelSet Row(int y, int x0, int x1)
{
    PixelSet out;
    for (int x = x0; x < x1; ++x)
        out.insert({x, y});
    return out;
}

} // namespace platform::test
