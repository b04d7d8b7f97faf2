/*
 * Checks bitmaps and the copy, blend, gradient and DIB drawing of a canvas by comparing pixels
 * with values worked out by hand. A test builds its own bitmaps, draws through a Canvas that
 * shares the target, then reads back with PixelAt or straight from the bytes of Bits(). Steps
 * within a test build on each other, since later checks often read pixels left by earlier draws,
 * so reordering them changes the expected values. ASSERT guards calls whose failure would make the
 * following checks meaningless, while calls that must be refused are expected to return false or a
 * null bitmap.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "pixel_checks.h"
#include "scratch_folder.h"

namespace platform {
namespace {

using namespace test;

std::shared_ptr<Bitmap> FilledBitmap(int w, int h, Color c)
{
    auto bitmap = Bitmap::CreateCompatible(w, h);
    // The temporary canvas ends with this statement, so no canvas is still attached when the
    // bitmap is handed to the caller.
    Canvas(CanvasKind::Memory, bitmap).FillRect({0, 0, w, h}, Brush::SolidColor(c));
    return bitmap;
}

// Compares channel by channel with an inclusive tolerance, which leaves room for rounding in
// blends; bits outside the three colour channels play no part.
bool Near(Color a, Color b, int tolerance)
{
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
        std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

TEST(CanvasBitmaps, ConstantAlphaBlendStaysInsideTheClip)
{
    auto target = WhiteBitmap(40, 40);
    auto red = FilledBitmap(10, 10, kRed);
    Canvas canvas(CanvasKind::Window, target);
    canvas.IntersectClipRect({10, 10, 30, 30});
    ASSERT_TRUE(canvas.AlphaBlend({0, 0, 40, 40}, *red, {0, 0, 10, 10}, 128, false));
    // Red at 128/255 over white keeps red at 255 and leaves green and blue at 255 * 127 / 255 =
    // 127, give or take one for rounding.
    EXPECT_TRUE(Near(target->PixelAt(20, 20), Rgb(255, 127, 127), 1)) << std::hex << target->PixelAt(20, 20);
    EXPECT_TRUE(Near(target->PixelAt(10, 29), Rgb(255, 127, 127), 1));
    EXPECT_EQ(target->PixelAt(9, 20), kWhite);
    EXPECT_EQ(target->PixelAt(30, 20), kWhite);
    // The clip's right and bottom edges are exclusive, so 20 x 20 = 400 of the 1600 pixels are
    // tinted even though the blend covers the whole target.
    EXPECT_EQ(PixelsOf(*target, kWhite).size(), 1600u - 400u);

    // Blending a part of the target onto itself reads the part as it was.
    canvas.SelectClipRegion(std::nullopt);
    // The clip has to go first, because the destination reaches 35 and the old clip ended at 30.
    // Source and destination overlap from 25 to 30; pixel (34, 34) was white and now receives the
    // tinted (29, 29).
    ASSERT_TRUE(canvas.AlphaBlend({25, 25, 35, 35}, *target, {20, 20, 30, 30}, 255, false));
    EXPECT_EQ(target->PixelAt(34, 34), target->PixelAt(20, 20));
}

TEST(CanvasBitmaps, PerPixelAlphaUsesThePremultipliedSource)
{
    auto source = Bitmap::CreateDib(2, 1, 32);
    std::uint8_t* p = source->Bits();
    // Opaque blue, then red at half coverage (premultiplied: 128 of red, alpha 128).
    const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 128, 128};
    std::copy(pixels, pixels + 8, p);
    auto target = WhiteBitmap(2, 1);
    Canvas canvas(CanvasKind::Memory, target);
    ASSERT_TRUE(canvas.AlphaBlend({0, 0, 2, 1}, *source, {0, 0, 2, 1}, 255, true));
    EXPECT_EQ(target->PixelAt(0, 0), Rgb(0, 0, 255));
    // The source is already multiplied by its alpha, so it is added as it stands: red is 128 + 127
    // = 255, green and blue are 0 + 127. Multiplying by alpha again would leave red near 191.
    EXPECT_TRUE(Near(target->PixelAt(1, 0), Rgb(255, 127, 127), 1));
    // Without the per-pixel flag the alpha byte is ignored.
    ASSERT_TRUE(canvas.AlphaBlend({0, 0, 2, 1}, *source, {0, 0, 2, 1}, 255, false));
    EXPECT_EQ(target->PixelAt(1, 0), Rgb(128, 0, 0));
}

TEST(CanvasBitmaps, GradientTriangleCornersReadBackTheirColours)
{
    auto target = WhiteBitmap(64, 64);
    Canvas canvas(CanvasKind::Memory, target);
    // Vertex colours have 16 bits per channel and the high byte becomes the pixel value, so 0x1200
    // reads back as 0x12.
    const GradientVertex corners[] = {{4, 4, 0xFF00, 0, 0}, {60, 10, 0, 0xFF00, 0}, {20, 58, 0x1200, 0x3400, 0xFF00}};
    const std::array<std::uint32_t, 3> triangle{0, 1, 2};
    ASSERT_TRUE(canvas.GradientFillTriangles(corners, std::span(&triangle, 1)));
    EXPECT_EQ(target->PixelAt(4, 4), Rgb(255, 0, 0));
    EXPECT_EQ(target->PixelAt(60, 10), Rgb(0, 255, 0));
    EXPECT_EQ(target->PixelAt(20, 58), Rgb(0x12, 0x34, 0xFF));
    // (28, 24) is the centroid: (4 + 60 + 20) / 3 and (4 + 10 + 58) / 3. Each corner weighs about
    // a third there, which puts every channel near 85 or above, well over the bound of 40.
    const Color middle = target->PixelAt(28, 24);
    EXPECT_GT(RedOf(middle), 40);
    EXPECT_GT(GreenOf(middle), 40);
    EXPECT_GT(BlueOf(middle), 40);
    EXPECT_EQ(target->PixelAt(3, 4), kWhite);
    EXPECT_EQ(target->PixelAt(50, 50), kWhite);

    // Three vertices allow indices 0 to 2, so index 3 must make the call fail.
    const std::array<std::uint32_t, 3> bad{0, 1, 3};
    EXPECT_FALSE(canvas.GradientFillTriangles(corners, std::span(&bad, 1)));
}

TEST(CanvasBitmaps, CopiesStretchTransparentAndRefuseBadSources)
{
    auto source = Bitmap::CreateCompatible(4, 2);
    {
        Canvas c(CanvasKind::Memory, source);
        c.FillRect({0, 0, 2, 2}, Brush::SolidColor(kRed));
        c.FillRect({2, 0, 4, 2}, Brush::SolidColor(Rgb(0, 0, 255)));
    }
    auto target = WhiteBitmap(20, 10);
    Canvas canvas(CanvasKind::Memory, target);
    // Doubling the size turns source columns 0-1 into red 0-3 and columns 2-3 into blue 4-7, so
    // column 8 stays white.
    ASSERT_TRUE(canvas.StretchBlit({0, 0, 8, 4}, *source, {0, 0, 4, 2}));
    EXPECT_EQ(target->PixelAt(3, 3), kRed);
    EXPECT_EQ(target->PixelAt(4, 0), Rgb(0, 0, 255));
    EXPECT_EQ(target->PixelAt(8, 0), kWhite);

    // Red is the key colour here: columns 10 and 11 keep the target's white and only the blue half
    // arrives.
    ASSERT_TRUE(canvas.TransparentBlit({10, 0, 14, 2}, *source, {0, 0, 4, 2}, kRed));
    EXPECT_EQ(target->PixelAt(10, 0), kWhite);
    EXPECT_EQ(target->PixelAt(12, 1), Rgb(0, 0, 255));

    ASSERT_TRUE(canvas.Blit({15, 5}, *source, {2, 0, 4, 2}));
    EXPECT_EQ(target->PixelAt(15, 5), Rgb(0, 0, 255));
    EXPECT_EQ(target->PixelAt(17, 5), kWhite);

    // A bitmap copied onto itself with overlap keeps its source pixels.
    ASSERT_TRUE(canvas.Blit({1, 0}, *target, {0, 0, 8, 4}));
    // Shifted right by one, red now covers columns 1-4 and blue starts at 5. Copying left to right
    // in place would smear red over column 5 as well.
    EXPECT_EQ(target->PixelAt(4, 0), kRed);
    EXPECT_EQ(target->PixelAt(5, 0), Rgb(0, 0, 255));

    // Refused in turn: a source wider than the bitmap, an empty destination, a source starting
    // left of the bitmap, and an empty source.
    EXPECT_FALSE(canvas.Blit({0, 0}, *source, {0, 0, 5, 2}));
    EXPECT_FALSE(canvas.StretchBlit({0, 0, 0, 4}, *source, {0, 0, 4, 2}));
    EXPECT_FALSE(canvas.AlphaBlend({0, 0, 4, 4}, *source, {-1, 0, 2, 2}, 255, false));
    EXPECT_FALSE(canvas.TransparentBlit({0, 0, 4, 4}, *source, {3, 0, 3, 2}, kRed));
}

TEST(CanvasBitmaps, ANewBitmapOfEachKindHasOnlyZeroBytesAndBlackPixels)
{
    // Small enough that a sanitized build's allocator fills all of them with its non-zero pattern.
    for (auto bitmap : {Bitmap::CreateCompatible(7, 5), Bitmap::CreateDib(7, 5, 24), Bitmap::CreateDib(7, 5, 32)}) {
        SCOPED_TRACE(bitmap->BitsPerPixel());
        const std::uint8_t* bits = std::as_const(*bitmap).Bits();
        // Stride times height takes in the padding at the row ends too, which PixelAt cannot show.
        EXPECT_TRUE(std::all_of(bits, bits + bitmap->Stride() * bitmap->Height(), [](auto b) { return b == 0; }));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const Color pixel = bitmap->PixelAt(x, y);
                EXPECT_EQ(RedOf(pixel) + GreenOf(pixel) + BlueOf(pixel), 0) << x << "," << y;
            }
    }
}

TEST(CanvasBitmaps, SectionPixelsUseTheBmpRowLayout)
{
    // Rows are padded to a multiple of four bytes: 5 * 3 = 15 becomes 16, while 5 * 4 = 20 already
    // fits.
    EXPECT_EQ(Bitmap::CreateDib(5, 3, 24)->Stride(), 16);
    EXPECT_EQ(Bitmap::CreateDib(5, 3, 32)->Stride(), 20);
    EXPECT_EQ(Bitmap::CreateDib(5, 3, 16), nullptr);
    EXPECT_EQ(Bitmap::CreateDib(0, 3, 24), nullptr);
    EXPECT_EQ(Bitmap::CreateCompatible(40000, 3), nullptr);

    for (int depth : {24, 32}) {
        auto dib = Bitmap::CreateDib(5, 3, depth);
        Canvas canvas(CanvasKind::Memory, dib);
        canvas.SetPixel({1, 0}, Rgb(10, 20, 30)); // top row: the last row in memory
        // Rows are stored bottom-up, so y = 0 starts at 2 * stride, and one pixel further is x =
        // 1: byte 35 at 24 bits, 44 at 32. The channels follow as blue, green, red.
        const std::uint8_t* top = dib->Bits() + 2 * dib->Stride() + (depth / 8);
        EXPECT_EQ(top[0], 30);
        EXPECT_EQ(top[1], 20);
        EXPECT_EQ(top[2], 10);
        // Bytes written directly show in the next drawing operation.
        std::uint8_t* bottom = dib->Bits();
        bottom[0] = 200, bottom[1] = 100, bottom[2] = 50;
        auto copy = Bitmap::CreateCompatible(5, 3);
        Canvas(CanvasKind::Memory, copy).Blit({0, 0}, *dib, {0, 0, 5, 3});
        EXPECT_EQ(copy->PixelAt(0, 2), Rgb(50, 100, 200)) << depth;
        EXPECT_EQ(copy->PixelAt(1, 0), Rgb(10, 20, 30)) << depth;
        canvas.MoveTo({0, 1});
        canvas.LineTo({5, 1});
        // The line runs along y = 1, whereas byte 0 belongs to y = 2, so the value written by hand
        // must survive another drawing call.
        EXPECT_EQ(dib->Bits()[0], 200) << depth;
    }
}

TEST(CanvasBitmaps, TakenRowsBecomeTheSectionsPixelsWithoutACopy)
{
    for (int depth : {24, 32}) {
        SCOPED_TRACE(depth);
        const int stride = depth == 24 ? 16 : 20;
        std::string rows(std::size_t(stride) * 3, '\0');
        rows[0] = char(200), rows[1] = char(100), rows[2] = char(50); // bottom left
        // Taken before the move so the address can be compared afterwards. At 48 or 60 bytes the
        // rows live on the heap in the usual string implementations, and a move hands that buffer
        // over.
        const char* held = rows.data();
        auto dib = Bitmap::TakeDib(5, 3, depth, std::move(rows));
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(std::as_const(*dib).Bits(), reinterpret_cast<const std::uint8_t*>(held));
        EXPECT_EQ(dib->PixelAt(0, 2), Rgb(50, 100, 200));
        // Drawing on it reaches the rows, and the rows written reach the next drawing.
        Canvas canvas(CanvasKind::Memory, dib);
        canvas.SetPixel({1, 0}, Rgb(10, 20, 30));
        EXPECT_EQ(dib->Bits()[2 * stride + depth / 8], 30);
        dib->Bits()[depth / 8] = 99;
        auto copy = Bitmap::CreateCompatible(5, 3);
        Canvas(CanvasKind::Memory, copy).Blit({0, 0}, *dib, {0, 0, 5, 3});
        EXPECT_EQ(copy->PixelAt(1, 2), Rgb(0, 0, 99));
    }
    // Rows short enough to live within the string itself.
    auto tiny = Bitmap::TakeDib(1, 1, 24, std::string("\x1e\x14\x0a\0", 4));
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->PixelAt(0, 0), Rgb(10, 20, 30));

    // 24-bit rows need 16 * 3 = 48 bytes, so 47 is one short; the same 48 fall short of the 60
    // needed at 32 bits.
    EXPECT_EQ(Bitmap::TakeDib(5, 3, 24, std::string(47, '\0')), nullptr);
    EXPECT_EQ(Bitmap::TakeDib(5, 3, 32, std::string(48, '\0')), nullptr);
    EXPECT_EQ(Bitmap::TakeDib(5, 3, 16, std::string(32, '\0')), nullptr);
    EXPECT_EQ(Bitmap::TakeDib(0, 3, 24, std::string()), nullptr);
}

TEST(CanvasBitmaps, DeviceIndependentPixelsOfEveryDepth)
{
    // Each entry is four bytes: blue, green, red and one unused.
    const std::uint8_t palette[] = {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}; // black, red, blue
    const std::uint8_t rows8[] = {0, 1, 2, 9, 1, 1, 1, 1};                   // first row in memory, then second
    // One bit per pixel, highest bit first, each row padded to four bytes: 0x80 sets x = 0 and
    // 0x40 sets x = 1.
    const std::uint8_t rows1[] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
    const std::uint8_t rows24[] = {255, 0, 0, 0, 0, 255, 0, 0}; // a blue pixel, then a green one
    struct Case {
        DibView dib;
        Point probe;
        Color expected;
    };
    const Case cases[] = {
        {{4, 2, 8, rows8, sizeof rows8, palette, 3}, {1, 0}, kRed}, // bottom-up: memory's last row on top
        {{4, 2, 8, rows8, sizeof rows8, palette, 3}, {2, 1}, kBlue},
        {{4, -2, 8, rows8, sizeof rows8, palette, 3}, {2, 0}, kBlue},       // top-down
        {{4, 2, 8, rows8, sizeof rows8, palette, 3}, {3, 1}, Rgb(0, 0, 0)}, // index beyond the table
        {{2, 2, 1, rows1, sizeof rows1, palette, 2}, {0, 1}, kRed},
        {{2, 2, 1, rows1, sizeof rows1, palette, 2}, {0, 0}, Rgb(0, 0, 0)},
        {{1, 2, 24, rows24, sizeof rows24, nullptr, 0}, {0, 0}, Rgb(0, 255, 0)},
        {{1, 2, 24, rows24, sizeof rows24, nullptr, 0}, {0, 1}, kBlue},
    };
    for (const Case& c : cases) {
        auto target = WhiteBitmap(8, 8);
        Canvas canvas(CanvasKind::Memory, target);
        // A negative height marks top-down rows, so the rectangles use Rows() for their extent
        // instead of the signed height.
        ASSERT_TRUE(canvas.DrawDib({0, 0, c.dib.width, c.dib.Rows()}, c.dib, {0, 0, c.dib.width, c.dib.Rows()}));
        EXPECT_EQ(target->PixelAt(c.probe.x, c.probe.y), c.expected) << c.dib.bitsPerPixel;
    }
    Canvas canvas(CanvasKind::Memory, WhiteBitmap(4, 4));
    // Two rows of four bytes need 8, but only 5 are declared.
    const DibView shortOfBytes{4, 2, 8, rows8, 5, palette, 3};
    EXPECT_FALSE(canvas.DrawDib({0, 0, 4, 2}, shortOfBytes, {0, 0, 4, 2}));
    const DibView noPalette{4, 2, 8, rows8, sizeof rows8, nullptr, 0};
    EXPECT_FALSE(canvas.DrawDib({0, 0, 4, 2}, noPalette, {0, 0, 4, 2}));
}

TEST(CanvasBitmaps, PngOutputReadsBack)
{
    auto bitmap = WhiteBitmap(12, 7);
    Canvas(CanvasKind::Memory, bitmap).SetPixel({3, 2}, Rgb(1, 2, 3));
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path("canvas.png");
    ASSERT_TRUE(bitmap->SavePng(file.u16string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports a failed load through the surface's status, not a null pointer, so this comes
    // before the pixel data is touched.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 12);
    EXPECT_EQ(cairo_image_surface_get_height(png), 7);
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png) +
                                                             2 * cairo_image_surface_get_stride(png));
    // Cairo stores each pixel as a native 32-bit value; the mask drops the top byte, which holds
    // no colour.
    EXPECT_EQ(row[3] & 0xFFFFFF, 0x010203u);
    cairo_surface_destroy(png);
    EXPECT_FALSE(bitmap->SavePng(u"/nonexistent-folder/x.png"));
}

} // namespace
} // namespace platform
