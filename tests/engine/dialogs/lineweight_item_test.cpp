// Lineweight texts in both listing units and the owner-drawn lineweight item's sample line.
#include "dialogs/lineweight_item.h"
#include "dialogs/lineweight_text.h"

#include "database/drawing.h"
#include "dialogs/dialog_strings.h"
#include "foundation/engine_context.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace lineweight_item_test {

using namespace kx;

namespace {

// Checks lineweight texts as strings and the lineweight item by drawing it into a memory bitmap
// and reading pixels back. The bitmap starts out mid-grey, so the white and black of the sample
// stand out from background that was left alone. The engine context is reset around each test,
// because the listing unit lives there and would carry over.
constexpr platform::Color kGrey = 0x808080;

class LineweightItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineContext();
        RegisterDialogStrings();
        canvas.FillRect({0, 0, 160, 40}, platform::Brush::SolidColor(kGrey));
    }
    void TearDown() override { ResetEngineContext(); }

    // The sample's thickness: dark pixels in the column through the left half's middle.
    int LineThickness() const
    {
        int dark = 0;
        // Only the lowest byte is tested. The grey is 0x80, which is 128 and not below it, so
        // neither grey nor white counts, only the black line.
        for (int y = 0; y < 40; ++y)
            dark += (canvas.GetPixel({40, y}) & 0xFF) < 128;
        return dark;
    }

    KxDbDrawing drawing;
    // Must stay declared before the canvas, which is constructed from it; members are initialised
    // in declaration order.
    std::shared_ptr<platform::Bitmap> bitmap = platform::Bitmap::CreateDib(160, 40, 32);
    platform::Canvas canvas{platform::CanvasKind::Memory, bitmap};
    const platform::Rect item{0, 0, 160, 40};
};

TEST_F(LineweightItemTest, TextsInMillimetresAndInches)
{
    EXPECT_EQ(LineweightText(25), u"0.25 mm");
    EXPECT_EQ(LineweightText(211), u"2.11 mm");
    EXPECT_EQ(LineweightText(0), u"0.00 mm");
    EXPECT_EQ(LineweightText(kLineweightByLayer), u"ByLayer");
    EXPECT_EQ(LineweightText(kLineweightByBlock), u"ByBlock");
    EXPECT_EQ(LineweightText(kLineweightDefault), u"Default");
    ListLineweightsInInches(true);
    EXPECT_EQ(LineweightText(25), u"0.010 \"");
    // 2.11 mm / 25.4 is 0.0831 inch, shown as 0.083.
    EXPECT_EQ(LineweightText(211), u"0.083 \"");
    EXPECT_EQ(LineweightText(kLineweightByLayer), u"ByLayer");
    ResetEngineContext();
    EXPECT_FALSE(LineweightsListedInInches()) << "millimetres when the engine starts";
}

TEST_F(LineweightItemTest, SampleIsSevenPixelsPerMillimetre)
{
    drawing.SetDefaultLineweight(100);
    struct Case {
        int32_t lineweight;
        int thickness;
    };
    // Fractions are cut off: 0.25 mm * 7 is 1.75 and gives 1 pixel, 2.11 mm * 7 is 14.77 and gives
    // 14. Default uses the 1.00 mm set above. ByLayer uses the 50 passed to the draw call: 3.5
    // gives 3.
    const Case cases[] = {
        {25, 1}, {211, 14}, {kLineweightDefault, 7}, {kLineweightByBlock, 1}, {kLineweightByLayer, 3},
    };
    for (const Case& c : cases) {
        // Painting over the previous case keeps its line from being counted again.
        canvas.FillRect({0, 0, 160, 40}, platform::Brush::SolidColor(kGrey));
        DrawLineweightItem(item, canvas, drawing, c.lineweight, 50);
        EXPECT_EQ(LineThickness(), c.thickness) << c.lineweight;
    }
}

TEST_F(LineweightItemTest, LineStaysInsideTheWhiteLeftHalf)
{
    DrawLineweightItem(item, canvas, drawing, 211, 0);
    // The middle row of the 40-pixel item, which the line crosses. The left half is columns 0 to
    // 79, so 3 pixels off each end leave 3 to 76.
    const int y = 20;
    EXPECT_EQ(canvas.GetPixel({2, y}) & 0xFFFFFF, 0xFFFFFFu) << "3 pixels kept on the left";
    EXPECT_EQ(canvas.GetPixel({3, y}) & 0xFFFFFF, 0u);
    EXPECT_EQ(canvas.GetPixel({76, y}) & 0xFFFFFF, 0u);
    EXPECT_EQ(canvas.GetPixel({77, y}) & 0xFFFFFF, 0xFFFFFFu) << "and 3 on the right of the left half";
    EXPECT_EQ(canvas.GetPixel({10, 0}) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(canvas.GetPixel({80, 0}) & 0xFFFFFF, kGrey) << "the right half keeps its background";
    int ink = 0;
    // The text's shape depends on the font, so any pixel that is no longer grey counts as ink.
    for (int yy = 0; yy < 40; ++yy)
        for (int x = 81; x < 160; ++x)
            ink += (canvas.GetPixel({x, yy}) & 0xFFFFFF) != kGrey;
    EXPECT_GT(ink, 0) << "the text on the right half";
}

} // namespace

}  // namespace lineweight_item_test
