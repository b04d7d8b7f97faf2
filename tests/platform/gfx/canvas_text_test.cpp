/*
 * Checks how a Canvas measures and places text, and that equal font descriptions share one
 * resolved face. Letter shapes depend on the font, so positions are judged by the box around the
 * inked pixels, held against the measured extents and metrics. Where two drawings must agree
 * exactly, their pixel sets are compared.
 */
#include <gtest/gtest.h>

#include "pixel_checks.h"

namespace platform {
namespace {

using namespace test;

// Smallest box around the pixels, right and bottom exclusive: a single pixel at (4, 7) gives 4, 7,
// 5, 8. It starts inside out so that the first pixel sets all four sides; an empty set returns it
// that way.
Rect InkBox(const PixelSet& pixels)
{
    Rect box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (auto [x, y] : pixels) {
        box.left = std::min(box.left, x), box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
    }
    return box;
}

Font Sans(int height, int escapement = 0)
{
    FontSpec spec;
    spec.face = u"Tahoma";
    spec.height = height;
    spec.escapement = escapement;
    return Font(spec);
}

TEST(CanvasText, MetricsAndExtents)
{
    Canvas canvas; // measuring needs no surface
    canvas.SelectFont(Sans(-20));
    const TextMetrics m = canvas.GetTextMetrics();
    EXPECT_EQ(m.height, m.ascent + m.descent);
    // A negative height asks for the letters' size without the internal leading, so -20 gives 20
    // here and a larger full height.
    EXPECT_EQ(m.height - m.internalLeading, 20);
    EXPECT_GT(m.averageCharWidth, 5);
    const Size one = canvas.TextExtent(u"W");
    const Size three = canvas.TextExtent(u"WWW");
    // Widths add up exactly, with no rounding that differs with the length of the text.
    EXPECT_EQ(three.width, 3 * one.width);
    EXPECT_EQ(three.height, m.height);
    EXPECT_EQ(canvas.TextExtent(u"").width, 0);

    FontSpec narrow = Sans(-20).Spec();
    narrow.width = m.averageCharWidth / 2;
    canvas.SelectFont(Font(narrow));
    // Half the average width should roughly halve the text; three quarters leaves room for
    // rounding.
    EXPECT_LT(canvas.TextExtent(u"WWW").width, three.width * 3 / 4);
}

TEST(CanvasText, AlignmentPlacesTheTextAroundItsPoint)
{
    auto bitmap = WhiteBitmap(200, 60);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.SelectFont(Sans(-16));
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    const Size size = canvas.TextExtent(u"Hello");
    const TextMetrics m = canvas.GetTextMetrics();

    canvas.SetTextAlign(text_align::kLeft | text_align::kTop);
    canvas.TextOut({10, 5}, u"Hello");
    Rect ink = InkBox(PixelsOf(*bitmap, kBlack));
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + size.width + 1);
    EXPECT_GE(ink.top, 5);
    // "Hello" has no letter below the baseline, so its ink ends within the ascent.
    EXPECT_LE(ink.bottom, 5 + m.ascent);

    auto right = WhiteBitmap(200, 60);
    Canvas second(CanvasKind::Memory, right);
    second.SelectFont(Sans(-16));
    second.SetBackgroundMode(BackgroundMode::Transparent);
    second.SetTextAlign(text_align::kRight | text_align::kBaseline);
    // The point moves by the text's width and the ascent to make up for the other alignment, so
    // both texts start at x 10 with their top at 5 and must match pixel for pixel.
    second.TextOut({10 + size.width, 5 + m.ascent}, u"Hello");
    EXPECT_EQ(PixelsOf(*right, kBlack), PixelsOf(*bitmap, kBlack));
}

TEST(CanvasText, EscapementOf900RunsUpwards)
{
    auto bitmap = WhiteBitmap(80, 200);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.SelectFont(Sans(-16, 900));
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetTextAlign(text_align::kBaseline);
    canvas.TextOut({40, 180}, u"UPWARDS");
    const Rect ink = InkBox(PixelsOf(*bitmap, kBlack));
    EXPECT_GT(ink.Height(), 3 * ink.Width());
    EXPECT_LE(ink.bottom, 181);
    // The text starts at y 180 and has to climb more than 60 pixels.
    EXPECT_LT(ink.top, 180 - 60);
    EXPECT_LT(ink.left, 40); // the letters stand to the left of an upward baseline
    EXPECT_LE(ink.right, 41);
}

TEST(CanvasText, OpaqueBackgroundAndDrawnText)
{
    auto bitmap = WhiteBitmap(120, 40);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.SelectFont(Sans(-12));
    canvas.SetBackgroundColor(Rgb(255, 255, 200));
    canvas.SetTextColor(Rgb(0, 0, 128));
    canvas.TextOut({2, 2}, u"Tip");
    const Size size = canvas.TextExtent(u"Tip");
    // Background and text colour together fill the whole text cell, so no pixel has a blend of the
    // two.
    EXPECT_EQ(PixelsOf(*bitmap, Rgb(255, 255, 200)).size() + PixelsOf(*bitmap, Rgb(0, 0, 128)).size(),
              std::size_t(size.width * size.height));

    Rect rect{0, 20, 120, 40};
    // A copy, because kCalcRect writes the measured size into the rectangle it is given.
    Rect measured = rect;
    EXPECT_EQ(canvas.DrawText(u"Centre", measured, draw_text::kCalcRect), size.height);
    EXPECT_EQ(measured.right, canvas.TextExtent(u"Centre").width);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.DrawText(u"Centre", rect, draw_text::kCenter | draw_text::kVCenter | draw_text::kSingleLine);
    PixelSet lower;
    // "Tip" above has the same colour, so only pixels from row 20 down belong to "Centre".
    for (auto p : PixelsOf(*bitmap, Rgb(0, 0, 128))) {
        if (p.second >= 20)
            lower.insert(p);
    }
    const Rect ink = InkBox(lower);
    // The middles are (0 + 120) / 2 = 60 and (20 + 40) / 2 = 30. The slack is there because the
    // text cell is centred, not the ink within it.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 60, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
    EXPECT_FALSE(canvas.ClipRegion().has_value()); // the clip is put back
}

// Controls make their fonts anew at every paint: the face is resolved (fontconfig, the file system)
// once per description and kept, and another description gets its own.
TEST(CanvasText, FontsOfOneDescriptionShareOneResolvedFace)
{
    // The Font is a temporary that ends with this statement, so the face must be kept outside it
    // for the pointer to be compared later.
    const ScaledFont* first = Sans(-13).Scaled();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Sans(-13).Scaled(), first);
    EXPECT_NE(Sans(-14).Scaled(), first);
    FontSpec bold = Sans(-13).Spec();
    bold.weight = 700;
    EXPECT_NE(Font(bold).Scaled(), first);
    EXPECT_EQ(Sans(-13).Scaled(), first) << "still kept after other descriptions";
}

} // namespace
} // namespace platform
