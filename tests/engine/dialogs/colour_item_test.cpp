// Owner-drawn colour items: which colour fills the sample, and where strip, sample and text go.
#include "dialogs/colour_item.h"

#include "foundation/color_value.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// Differs from the strip's white and the outline's black, so a pixel still this grey was not
// painted over.
constexpr platform::Color kGrey = 0x808080;

class ColourItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineContext();
        CurrentOptions().colorForeModel = MakeRgb(10, 20, 30);
        canvas.FillRect({0, 0, 120, 24}, platform::Brush::SolidColor(kGrey));
    }
    void TearDown() override { ResetEngineContext(); }

    // The top byte of the 32-bit pixel is masked off, so results compare with plain colour values.
    platform::Color Pixel(int x, int y) const { return canvas.GetPixel({x, y}) & 0xFFFFFF; }

    // Declared before canvas, which takes it in its initialiser; members are built in order of
    // declaration.
    std::shared_ptr<platform::Bitmap> bitmap = platform::Bitmap::CreateDib(120, 24, 32);
    platform::Canvas canvas{platform::CanvasKind::Memory, bitmap};
    const platform::Rect item{0, 2, 120, 22}; // 20 high: the sample's top is (20 - 9) / 2 = 5 below
};

TEST_F(ColourItemTest, SampleColourOfEachKind)
{
    const uint32_t fore = MakeRgb(10, 20, 30);
    struct Case {
        uint32_t color;
        bool ex; // index 7 in the given colour
        uint32_t sample;
    };
    // Index 7 and the three kColorBy values resolve to the model foreground set in SetUp. The
    // green handed to DrawColorItemEx replaces it for index 7, but kColorByLayer is given the same
    // green and still expects fore.
    const Case cases[] = {
        {MakeRgb(200, 100, 50), false, MakeRgb(200, 100, 50)},
        {IndexColor(1), false, GetPaletteColor(1)},
        {IndexColor(7), false, fore},
        {IndexColor(7), true, MakeRgb(0, 255, 0)},
        {kColorByLayer, true, fore},
        {kColorByBlock, false, fore},
        {kColorByColor, false, fore},
    };
    for (const Case& c : cases) {
        if (c.ex)
            DrawColorItemEx(c.color, MakeRgb(0, 255, 0), canvas, item);
        else
            DrawColorItem(c.color, canvas, item);
        // Lies inside the outline, which runs from x 2 to 11 and y 7 to 16. Each case paints over
        // the one before on the same canvas.
        EXPECT_EQ(Pixel(7, 12), c.sample) << std::hex << c.color;
    }
}

TEST_F(ColourItemTest, StripOutlineAndTextPlaces)
{
    DrawColorItem(IndexColor(1), canvas, item);
    EXPECT_EQ(Pixel(0, 3), 0xFFFFFFu) << "white strip";
    EXPECT_EQ(Pixel(15, 20), 0xFFFFFFu);
    EXPECT_EQ(Pixel(16, 12), kGrey) << "the strip is 16 pixels wide";
    // The item's top is 2, so the square starts at 2 + 5 = 7 and its tenth row is 16.
    EXPECT_EQ(Pixel(2, 7), 0u) << "outline's top-left corner";
    EXPECT_EQ(Pixel(11, 16), 0u) << "outline's bottom-right corner";
    EXPECT_EQ(Pixel(12, 12), 0xFFFFFFu) << "10 pixels square";
    EXPECT_EQ(Pixel(1, 12), 0xFFFFFFu);
    int ink = 0;
    // Counting changed pixels instead of comparing letter shapes keeps the test independent of the
    // font.
    for (int y = 4; y < 22; ++y)
        for (int x = 18; x < 120; ++x)
            ink += Pixel(x, y) != kGrey;
    EXPECT_GT(ink, 0) << "the colour's text";
    for (int y = 0; y < 24; ++y)
        EXPECT_EQ(Pixel(17, y), kGrey) << "nothing between sample strip and text, row " << y;
}

} // namespace
