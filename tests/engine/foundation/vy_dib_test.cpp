#include "foundation/image_library.h"
#include "foundation/vy_dib.h"

#include "engine/foundation/scratch_folder.h"
#include "foundation/engine_context.h"
#include "platform/gfx/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace kx;

class VyDibTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }
    void TearDown() override { UnloadImageLibrary(); }

    static std::vector<uint8_t> BmpImage(const CVyDib& dib)
    {
        std::vector<uint8_t> image(dib.ToBmpImage(nullptr));
        EXPECT_EQ(dib.ToBmpImage(image.data()), image.size());
        return image;
    }

    ScratchFolder scratch;
};

TEST_F(VyDibTest, RowsArePaddedToFourBytes)
{
    struct Case {
        int width, bits, stride;
    };
    for (Case c : {Case{33, 1, 8}, Case{9, 4, 8}, Case{5, 8, 8}, Case{5, 24, 16}, Case{5, 32, 20}, Case{4, 24, 12}})
        EXPECT_EQ(CVyDib::StrideFor(c.width, c.bits), c.stride) << c.width << " pixels at " << c.bits << " bits";
}

TEST_F(VyDibTest, CreateMakesZeroedBitmapsOfTheFourDepthsOnly)
{
    CVyDib dib;
    for (auto [width, height, bits] : {std::tuple{1, 5, 8}, {5, 1, 24}, {5, 5, 32}, {5, 5, 2}, {1 << 30, 4, 24}})
        EXPECT_FALSE(dib.Create(width, height, bits)) << width << "x" << height << " at " << bits;
    EXPECT_FALSE(dib.HasPixels());
    EXPECT_EQ(dib.BitsPerPixel(), 0);

    ASSERT_TRUE(dib.Create(10, 5, 8));
    EXPECT_EQ(dib.PixelBytes(), 5u * 12u);
    EXPECT_EQ(dib.Header().xPelsPerMeter, 5905);
    EXPECT_EQ(std::vector<uint8_t>(dib.Pixels(), dib.Pixels() + dib.PixelBytes()), std::vector<uint8_t>(60, 0));
    const uint8_t* entry = dib.Palette() + 4 * 200;
    EXPECT_EQ(std::vector<uint8_t>(entry, entry + 4), (std::vector<uint8_t>{200, 200, 200, 0})) << "grey ramp";

    std::vector<uint8_t> rows(2 * 8, 0);
    rows[8 + 3] = 7;
    rows[8 + 4] = 8;
    rows[8 + 5] = 9; // row 1, column 1
    ASSERT_TRUE(dib.Create(2, 2, 24, rows.data()));
    uint8_t r, g, b;
    dib.GetPixelRGB(1, 1, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{9, 8, 7}));
}

TEST_F(VyDibTest, BmpImagesRoundTripWithTheirWholeColourTable)
{
    CVyDib dib;
    ASSERT_TRUE(dib.Create(3, 2, 8));
    ASSERT_TRUE(dib.SetPaletteColor(255, 1, 2, 3));
    EXPECT_FALSE(dib.SetPaletteColor(256, 1, 2, 3));
    dib.Pixels()[5] = 255;
    std::vector<uint8_t> image = BmpImage(dib);
    ASSERT_EQ(image.size(), 54u + 1024u + 8u);
    EXPECT_EQ(image[0], 'B');
    EXPECT_EQ(image[1], 'M');
    EXPECT_EQ(image[10], (54 + 1024) & 0xFF) << "pixel offset";

    CVyDib back;
    ASSERT_TRUE(back.FromBmpImage(image.data(), image.size()));
    EXPECT_EQ(BmpImage(back), image);

    // A picture that came with a short colour table is written with its whole table, and says so.
    std::vector<uint8_t> shortTable(image.begin(), image.begin() + 54 + 16);
    shortTable.insert(shortTable.end(), image.end() - 8, image.end());
    uint32_t used = 4;
    std::memcpy(shortTable.data() + 14 + 32, &used, 4);
    ASSERT_TRUE(back.FromBmpImage(shortTable.data(), shortTable.size()));
    EXPECT_EQ(back.Pixels()[5], 255);
    std::vector<uint8_t> whole = BmpImage(back);
    CVyDib again;
    ASSERT_TRUE(again.FromBmpImage(whole.data(), whole.size()));
    EXPECT_EQ(again.Pixels()[5], 255);
}

TEST_F(VyDibTest, DamagedOrForeignBmpImagesAreRefused)
{
    CVyDib dib;
    ASSERT_TRUE(dib.Create(4, 4, 24));
    const std::vector<uint8_t> good = BmpImage(dib);
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"signature", patched(0, 0x4D43)},
        {"124-byte information header", patched(14, 124)},
        {"compressed", patched(14 + 16, 1)},
        {"16 bits per pixel", patched(14 + 14, 16)},
        {"height not positive", patched(14 + 8, 0)},
        {"negative width", patched(14 + 4, 0xFFFFFFFF)},
        {"huge", patched(14 + 4, 0x7FFFFFFF)},
        {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"headers cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(dib.FromBmpImage(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_FALSE(dib.HasPixels()) << c.what;
    }
}

TEST_F(VyDibTest, FilesLoadAsBmpAlwaysAndOtherFormatsOnlyThroughTheImageLibrary)
{
    CVyDib dib;
    ASSERT_TRUE(dib.Create(4, 3, 24));
    dib.Pixels()[0] = 50; // bottom-left blue
    std::vector<uint8_t> image = BmpImage(dib);
    scratch.Write("small.bmp", std::string(image.begin(), image.end()));
    auto png = platform::Bitmap::CreateDib(4, 3, 24);
    ASSERT_TRUE(png);
    png->Bits()[2] = 200; // bottom-left red
    ASSERT_TRUE(png->SavePng(scratch.WidePath("small.png")));

    CVyDib loaded;
    EXPECT_FALSE(ImageLibraryLoaded());
    EXPECT_FALSE(loaded.LoadFile(scratch.WidePath("small.png"))) << "BMP only without the library";
    ASSERT_TRUE(loaded.LoadFile(scratch.WidePath("small.bmp")));
    EXPECT_EQ(loaded.Pixels()[0], 50);
    EXPECT_EQ(loaded.fileSize, image.size());
    EXPECT_FALSE(loaded.LoadFile(scratch.WidePath("missing.bmp")));
    EXPECT_FALSE(loaded.LoadFile(scratch.WidePath("")));

    ASSERT_TRUE(LoadImageLibrary());
    EXPECT_FALSE(loaded.LoadFile(u"/dev/zero")) << "a device is no picture file";
    ASSERT_TRUE(loaded.LoadFile(scratch.WidePath("small.png")));
    EXPECT_EQ(loaded.Width(), 4);
    EXPECT_EQ(loaded.Height(), 3);
    ASSERT_GE(loaded.BitsPerPixel(), 24);
    EXPECT_EQ(loaded.Pixels()[2], 200) << "rows bottom-up, blue green red";
    scratch.Write("not-a-picture.png", "plain text");
    EXPECT_FALSE(loaded.LoadFile(scratch.WidePath("not-a-picture.png")));
    EXPECT_FALSE(loaded.HasPixels());
}

TEST_F(VyDibTest, CopyTakesPixelsPaletteAndTransparency)
{
    CVyDib source;
    ASSERT_TRUE(source.Create(3, 3, 4));
    source.SetPaletteColor(15, 9, 9, 9);
    source.Pixels()[1] = 0xAB;
    source.transparencyMode = 1;
    source.transparentColor = 0x123456;
    CVyDib copy;
    ASSERT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(BmpImage(copy), BmpImage(source));
    EXPECT_NE(copy.Pixels(), source.Pixels());
    EXPECT_EQ(copy.transparencyMode, 1);
    EXPECT_EQ(copy.transparentColor, 0x123456u);
}

} // namespace
