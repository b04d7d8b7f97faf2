/*
 * Draws lines, outlines and fills on small bitmaps through a Canvas and compares the pixels of one
 * exact colour with sets or counts worked out by hand. Pen, brush, mix mode, background mode, clip
 * and current position stay in the canvas between calls, so each drawing depends on the selections
 * made before it. LineTo starts where the last MoveTo or LineTo ended. The bitmap is shared with
 * the test, which reads raw pixels from it, while GetPixel also takes the clip into account.
 */
#include <gtest/gtest.h>

#include "pixel_checks.h"

namespace platform {
namespace {

using namespace test;

TEST(CanvasLines, OnePixelPolylineLeavesOutItsLastPoint)
{
    auto bitmap = WhiteBitmap(64, 24);
    Canvas canvas(CanvasKind::Memory, bitmap);
    const Point line[] = {{10, 10}, {50, 10}};
    canvas.Polyline(line);
    // Row takes y, the first x and the x after the last, so this is x 10 to 49 on row 10, without
    // (50, 10). No pen was selected: a new canvas draws in black.
    EXPECT_EQ(PixelsOf(*bitmap, kBlack), Row(10, 10, 50));

    canvas.SelectPen({PenStyle::Solid, 1, kRed});
    canvas.MoveTo({5, 20});
    canvas.LineTo({8, 20});
    canvas.LineTo({8, 17});
    // The first segment paints x 5 to 7 and leaves out (8, 20); the second starts there and paints
    // it, then leaves out (8, 17). Joined segments so paint their shared point once, which matters
    // to the xor modes.
    EXPECT_EQ(PixelsOf(*bitmap, kRed), (PixelSet{{5, 20}, {6, 20}, {7, 20}, {8, 20}, {8, 19}, {8, 18}}));
    EXPECT_EQ(canvas.CurrentPosition(), (Point{8, 17}));
}

TEST(CanvasLines, ClosedOutlinesPaintEveryCorner)
{
    auto bitmap = WhiteBitmap(20, 20);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.SelectBrush(Brush::None());
    canvas.Rectangle({2, 3, 6, 7}); // pixels 2..5 by 3..6
    // Right and bottom are exclusive, so the outline runs on rows 3 and 6 and columns 2 and 5: 4 +
    // 4 + 4 = 12 pixels. A closed figure has no last point to leave out.
    PixelSet outline = Row(3, 2, 6);
    outline.merge(Row(6, 2, 6));
    outline.insert({{2, 4}, {2, 5}, {5, 4}, {5, 5}});
    EXPECT_EQ(PixelsOf(*bitmap, kBlack), outline);
}

TEST(CanvasLines, PolygonFillModesAndTheInnerRing)
{
    // One polygon that goes round an outer square and then, the same way round, an inner one.
    const Point rings[] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10},
                           {20, 20}, {40, 20}, {40, 40}, {20, 40}, {20, 20}};
    // The inner square is circled twice in the same direction. Two crossings are even, so
    // Alternate leaves a hole; a winding number of 2 is not zero, so Winding fills it. The link
    // between (10, 10) and (20, 20) is walked once each way and cancels out.
    for (PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding}) {
        auto bitmap = WhiteBitmap(60, 60);
        Canvas canvas(CanvasKind::Memory, bitmap);
        // Without a pen the blue pixels are those of the fill alone, so they can be counted: 40 x
        // 40 = 1600, less 20 x 20 = 400 for the hole.
        canvas.SelectPen({PenStyle::Null, 1, 0});
        canvas.SelectBrush(Brush::SolidColor(kBlue));
        canvas.SetPolyFillMode(mode);
        canvas.Polygon(rings);
        EXPECT_EQ(bitmap->PixelAt(15, 30), kBlue);
        EXPECT_EQ(bitmap->PixelAt(45, 45), kBlue);
        EXPECT_EQ(bitmap->PixelAt(30, 30), mode == PolyFillMode::Alternate ? kWhite : kBlue);
        EXPECT_EQ(bitmap->PixelAt(50, 30), kWhite); // the right edge stays out
        EXPECT_EQ(PixelsOf(*bitmap, kBlue).size(), mode == PolyFillMode::Alternate ? 1600u - 400u : 1600u);
    }
}

TEST(CanvasLines, NotXorDrawnTwiceRestoresTheImage)
{
    auto bitmap = WhiteBitmap(80, 60);
    {
        Canvas canvas(CanvasKind::Memory, bitmap);
        canvas.FillRect({10, 10, 40, 40}, Brush::SolidColor(Rgb(30, 90, 200)));
        canvas.FillRect({40, 5, 70, 50}, Brush::Hatch(HatchStyle::DiagonalCross, Rgb(10, 200, 40)));
    }
    const PixelSet before = PixelsOf(*bitmap, kWhite);
    // The bytes are copied because the drawing below changes them in place.
    const std::vector<std::uint8_t> original(bitmap->Bits(), bitmap->Bits() + bitmap->Stride() * bitmap->Height());

    Canvas canvas(CanvasKind::Memory, bitmap);
    // NotXorPen stores the complement of destination xor pen, which undoes itself: 0x3C under 0x0F
    // becomes 0xCC, then 0x3C again.
    canvas.SetMixMode(MixMode::NotXorPen);
    canvas.SelectBrush(Brush::SolidColor(Rgb(200, 100, 0)));
    // Shapes may cross within one run, but both runs hit a pixel equally often with the same pens,
    // so the hits pair up. The first pen has to be selected in here, as a run ends with the wide
    // one.
    auto draw = [&] {
        canvas.SelectPen({PenStyle::Solid, 1, Rgb(255, 0, 255)});
        const Point band[] = {{0, 0}, {79, 59}, {0, 59}, {79, 0}};
        canvas.Polyline(band);
        canvas.Rectangle({5, 5, 60, 30});
        canvas.SelectPen({PenStyle::Dot, 1, kBlack});
        canvas.Ellipse({20, 20, 70, 55});
        canvas.SelectPen({PenStyle::Solid, 5, Rgb(0, 128, 255)});
        canvas.MoveTo({3, 50});
        canvas.LineTo({75, 8});
    };
    draw();
    // Guards against a draw that paints nothing, which would pass the comparison below.
    EXPECT_NE(PixelsOf(*bitmap, kWhite), before);
    draw();
    const std::vector<std::uint8_t> after(bitmap->Bits(), bitmap->Bits() + bitmap->Stride() * bitmap->Height());
    EXPECT_EQ(after, original);
}

TEST(CanvasLines, MixModesCombineBitsWithTheDestination)
{
    struct Case {
        MixMode mode;
        Color expected; // pen 0x0F0F0F over destination 0x3C3C3C
    };
    // Worked on one byte: 0x0F xor 0x3C is 0x33 and its complement 0xCC, the complement of 0x3C is
    // 0xC3, and gives 0x0C, or gives 0x3F.
    const Case cases[] = {
        {MixMode::CopyPen, Rgb(0x0F, 0x0F, 0x0F)},
        {MixMode::XorPen, Rgb(0x33, 0x33, 0x33)},
        {MixMode::NotXorPen, Rgb(0xCC, 0xCC, 0xCC)},
        {MixMode::Not, Rgb(0xC3, 0xC3, 0xC3)},
        {MixMode::MaskPen, Rgb(0x0C, 0x0C, 0x0C)},
        {MixMode::MergePen, Rgb(0x3F, 0x3F, 0x3F)},
        {MixMode::Nop, Rgb(0x3C, 0x3C, 0x3C)},
        {MixMode::Black, kBlack},
        {MixMode::White, kWhite},
    };
    for (const Case& c : cases) {
        auto bitmap = Bitmap::CreateCompatible(4, 1);
        Canvas canvas(CanvasKind::Memory, bitmap);
        canvas.FillRect({0, 0, 4, 1}, Brush::SolidColor(Rgb(0x3C, 0x3C, 0x3C)));
        canvas.SelectPen({PenStyle::Solid, 1, Rgb(0x0F, 0x0F, 0x0F)});
        canvas.SetMixMode(c.mode);
        canvas.MoveTo({0, 0});
        canvas.LineTo({2, 0});
        EXPECT_EQ(bitmap->PixelAt(1, 0), c.expected) << static_cast<int>(c.mode);
        // The end of the line is not painted, so it keeps the destination in every mode, even
        // Black and White.
        EXPECT_EQ(bitmap->PixelAt(2, 0), Rgb(0x3C, 0x3C, 0x3C));
    }
    Canvas canvas;
    // A value outside the enumeration leaves the mode as it was, here the CopyPen of a new canvas.
    EXPECT_EQ(canvas.SetMixMode(static_cast<MixMode>(99)), MixMode::CopyPen);
    EXPECT_EQ(canvas.GetMixMode(), MixMode::CopyPen);
}

TEST(CanvasLines, StyledPensFillTheirGapsOnlyWhenOpaque)
{
    auto bitmap = WhiteBitmap(20, 3);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.SelectPen({PenStyle::Dot, 1, kBlack});
    canvas.SetBackgroundColor(kRed);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.MoveTo({0, 0});
    canvas.LineTo({12, 0});
    // A dot is three pixels on and three off: of x 0 to 11, 0 to 2 and 6 to 8 are black.
    PixelSet dots = Row(0, 0, 3);
    dots.merge(Row(0, 6, 9));
    EXPECT_EQ(PixelsOf(*bitmap, kBlack), dots);

    canvas.SetBackgroundMode(BackgroundMode::Opaque);
    canvas.MoveTo({0, 2});
    canvas.LineTo({12, 2});
    PixelSet gaps = Row(2, 3, 6);
    gaps.merge(Row(2, 9, 12));
    // The whole bitmap is searched, so this also shows that the transparent gaps on row 0 got no
    // red. The first line took 12 pixels, two full periods, so the second begins with a dot
    // whether or not the pattern restarts.
    EXPECT_EQ(PixelsOf(*bitmap, kRed), gaps);

    // Wider styled pens draw solid.
    canvas.SelectPen({PenStyle::Dash, 3, kBlack});
    canvas.MoveTo({0, 1});
    canvas.LineTo({19, 1});
    EXPECT_EQ(bitmap->PixelAt(10, 1), kBlack);
}

TEST(CanvasLines, WidePensAndNullPens)
{
    auto bitmap = WhiteBitmap(40, 40);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.SelectPen({PenStyle::Solid, 5, kBlack});
    canvas.MoveTo({10, 20});
    canvas.LineTo({30, 20});
    // Five pixels centred on row 20 are rows 18 to 22. The cap likewise reaches two pixels before
    // the start, to x 8.
    for (int y = 18; y <= 22; ++y)
        EXPECT_EQ(bitmap->PixelAt(20, y), kBlack) << y;
    EXPECT_EQ(bitmap->PixelAt(20, 17), kWhite);
    EXPECT_EQ(bitmap->PixelAt(20, 23), kWhite);
    EXPECT_EQ(bitmap->PixelAt(8, 20), kBlack); // round cap

    canvas.SelectPen({PenStyle::Null, 1, kRed});
    canvas.SelectBrush(Brush::None());
    canvas.MoveTo({0, 0});
    canvas.LineTo({39, 39});
    canvas.Ellipse({0, 0, 40, 40});
    EXPECT_TRUE(PixelsOf(*bitmap, kRed).empty());
}

TEST(CanvasLines, ClipLimitsEveryKindOfDrawing)
{
    auto bitmap = WhiteBitmap(60, 40);
    Canvas canvas(CanvasKind::Memory, bitmap);
    // An L: 30 x 20 pixels on top and a leg 10 wide below it, down to row 39.
    const Point l[] = {{0, 0}, {30, 0}, {30, 20}, {10, 20}, {10, 40}, {0, 40}};
    canvas.SelectClipRegion(Region::FromPolygon(l, PolyFillMode::Alternate));
    canvas.SelectPen({PenStyle::Solid, 1, kRed});
    for (int y = 0; y < 40; y += 3) {
        // Both ends lie outside the bitmap, so its own edges must cut the line as well.
        canvas.MoveTo({-5, y});
        canvas.LineTo({70, y});
    }
    canvas.SelectPen({PenStyle::Solid, 4, kRed});
    canvas.MoveTo({0, 38});
    canvas.LineTo({59, 38});
    canvas.SelectBrush(Brush::SolidColor(kRed));
    canvas.Ellipse({20, 10, 50, 35});
    canvas.SetMixMode(MixMode::XorPen);
    // This ellipse lies wholly outside the clip. Red xored onto white is not red, so the loop
    // below would miss a leak; the check of (40, 3) for white catches it.
    canvas.Ellipse({40, 0, 60, 10});
    const Region clip = *canvas.ClipRegion();
    for (auto [x, y] : PixelsOf(*bitmap, kRed))
        EXPECT_TRUE(clip.Contains({x, y})) << x << "," << y;
    EXPECT_EQ(bitmap->PixelAt(40, 3), kWhite);
    // Outside the clip GetPixel gives no colour, although the bitmap holds a white pixel there.
    EXPECT_EQ(canvas.GetPixel({40, 3}), kInvalidColor);
    EXPECT_EQ(canvas.GetPixel({5, 3}), kRed);

    canvas.SelectClipRegion(std::nullopt);
    canvas.SetMixMode(MixMode::CopyPen);
    canvas.SetPixel({40, 3}, kRed);
    EXPECT_EQ(canvas.GetPixel({40, 3}), kRed);
    canvas.IntersectClipRect({0, 0, 10, 10});
    canvas.IntersectClipRect({5, 5, 20, 20});
    // Intersections add up: the larger left and top, 5, and the smaller right and bottom, 10.
    EXPECT_EQ(canvas.ClipRegion()->Bounds(), (Rect{5, 5, 10, 10}));
}

TEST(CanvasLines, ContextsWithoutTargetDrawNothingSafely)
{
    Canvas memory;
    memory.MoveTo({0, 0});
    memory.LineTo({100, 100});
    memory.Ellipse({0, 0, 10, 10});
    EXPECT_EQ(memory.GetPixel({0, 0}), kInvalidColor);
    auto bitmap = WhiteBitmap(8, 8);
    EXPECT_EQ(memory.SelectBitmap(bitmap), nullptr);
    // The position moved to (100, 100) although there was nothing to draw on, and selecting a
    // bitmap keeps it. The diagonal from there passes (5, 5); from (0, 0) it would paint nothing.
    memory.LineTo({0, 0});
    EXPECT_EQ(bitmap->PixelAt(5, 5), kBlack);
    EXPECT_EQ(memory.SelectBitmap(nullptr), bitmap);

    Canvas window(CanvasKind::Window, bitmap);
    // A window canvas keeps the bitmap it was made with and answers null, where a memory canvas
    // hands back the one selected before.
    EXPECT_EQ(window.SelectBitmap(WhiteBitmap(2, 2)), nullptr);
    EXPECT_EQ(window.SelectedBitmap(), bitmap);
    EXPECT_EQ(window.Caps().horzRes, 8);
    EXPECT_EQ(window.Caps().logPixelsY, 96);
}

} // namespace
} // namespace platform
