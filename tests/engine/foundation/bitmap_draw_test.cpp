#include "foundation/bitmap_draw.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

using namespace kx;
using platform::Rgb;

namespace {

constexpr platform::Color kBackground = Rgb(0, 0, 255), kKey = Rgb(255, 0, 255), kInk = Rgb(10, 200, 30);

// A 3 x 2 image: ink with the key colour in its top-left corner.
std::shared_ptr<platform::Bitmap> Image()
{
    auto image = platform::Bitmap::CreateCompatible(3, 2);
    platform::Canvas painter(platform::CanvasKind::Memory, image);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            painter.SetPixel({x, y}, x == 0 && y == 0 ? kKey : kInk);
    return image;
}

struct Target {
    std::shared_ptr<platform::Bitmap> surface = platform::Bitmap::CreateCompatible(8, 8);
    platform::Canvas canvas{platform::CanvasKind::Memory, surface};
    Target()
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                canvas.SetPixel({x, y}, kBackground);
    }
};

} // namespace

TEST(BitmapDraw, TheTransparentColourIsLeftOutOrCopiedWhenNoneIsGiven)
{
    const auto image = Image();
    Target keyed;
    ASSERT_TRUE(DrawBitmapResource(*image, 2, keyed.canvas, 4, 5, 3, kKey));
    EXPECT_EQ(keyed.canvas.GetPixel({4, 5}), kBackground);
    EXPECT_EQ(keyed.canvas.GetPixel({5, 5}), kInk);
    EXPECT_EQ(keyed.canvas.GetPixel({6, 6}), kInk);
    EXPECT_EQ(keyed.canvas.GetPixel({7, 6}), kBackground); // outside the width
    EXPECT_EQ(keyed.canvas.GetPixel({4, 7}), kBackground); // below the height

    Target plain;
    ASSERT_TRUE(DrawBitmapResource(*image, 2, plain.canvas, 4, 5, 2, std::nullopt));
    EXPECT_EQ(plain.canvas.GetPixel({4, 5}), kKey);
    EXPECT_EQ(plain.canvas.GetPixel({5, 6}), kInk);
    EXPECT_EQ(plain.canvas.GetPixel({6, 5}), kBackground);
}

TEST(BitmapDraw, AnAreaBeyondTheBitmapDrawsNothing)
{
    Target target;
    EXPECT_FALSE(DrawBitmapResource(*Image(), 3, target.canvas, 0, 0, 3, kKey));
    EXPECT_EQ(target.canvas.GetPixel({1, 1}), kBackground);
}
