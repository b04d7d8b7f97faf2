/*
 * Exercises CVyDib, which holds one uncompressed bitmap as a 40-byte header, a colour table for
 * the palette depths and rows stored bottom-up in blue, green, red order. Bitmaps are created,
 * read from BMP images, packed clipboard blocks and files, then copied, turned and saved, and most
 * results are checked on the raw bytes. Input that is damaged or of a foreign kind must be refused
 * and leave the object without pixels. Formats other than BMP need the image library, which is
 * loaded and unloaded separately from the bitmaps, so tests that use it load it first.
 */
#include "foundation/image_library.h"
#include "foundation/vy_dib.h"

#include "allocation_peak.h"
#include "foundation/engine_context.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/clipboard.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace kx;

// The image library stays loaded beyond the bitmap that uses it, so it is unloaded after each
// test. Tests that expect BMP support alone depend on starting without it.
class VyDibTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }
    void TearDown() override { UnloadImageLibrary(); }

    static std::vector<uint8_t> BmpImage(const CVyDib& dib)
    {
        // ToBmpImage is called twice: with null it just returns the size needed, then it fills a
        // buffer of that size and must report the same number.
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
    // 33 pixels of 1 bit need 5 bytes and are padded to 8, 5 pixels of 24 bits need 15 and take
    // 16, while 4 pixels of 24 bits fill 12 bytes exactly and get no padding.
    for (Case c : {Case{33, 1, 8}, Case{9, 4, 8}, Case{5, 8, 8}, Case{5, 24, 16}, Case{5, 32, 20}, Case{4, 24, 12}})
        EXPECT_EQ(CVyDib::StrideFor(c.width, c.bits), c.stride) << c.width << " pixels at " << c.bits << " bits";
}

TEST_F(VyDibTest, CreateMakesZeroedBitmapsOfTheFourDepthsOnly)
{
    CVyDib dib;
    // A side of one pixel is refused, as are 32 and 2 bits. The last case would need rows of 3
    // GiB, four of them, which no 32-bit byte count can hold.
    for (auto [width, height, bits] : {std::tuple{1, 5, 8}, {5, 1, 24}, {5, 5, 32}, {5, 5, 2}, {1 << 30, 4, 24}})
        EXPECT_FALSE(dib.Create(width, height, bits)) << width << "x" << height << " at " << bits;
    EXPECT_FALSE(dib.HasPixels());
    EXPECT_EQ(dib.BitsPerPixel(), 0);

    ASSERT_TRUE(dib.Create(10, 5, 8));
    // Ten 8-bit pixels are padded to 12 bytes, hence 60 bytes for five rows.
    EXPECT_EQ(dib.PixelBytes(), 5u * 12u);
    EXPECT_EQ(dib.Header().xPelsPerMeter, 5905);
    EXPECT_EQ(std::vector<uint8_t>(dib.Pixels(), dib.Pixels() + dib.PixelBytes()), std::vector<uint8_t>(60, 0));
    // A colour table entry takes four bytes: blue, green, red and a reserved zero.
    const uint8_t* entry = dib.Palette() + 4 * 200;
    EXPECT_EQ(std::vector<uint8_t>(entry, entry + 4), (std::vector<uint8_t>{200, 200, 200, 0})) << "grey ramp";

    // Two 24-bit pixels take 6 bytes padded to 8, so row 1 starts at 8 and its second pixel at 8 +
    // 3. The bytes 7, 8, 9 are blue, green, red and come back as red 9, green 8, blue 7.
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
    // Rows of three 8-bit pixels are 4 bytes long, so byte 5 is the second pixel of row 1. It uses
    // the last colour of the table.
    dib.Pixels()[5] = 255;
    std::vector<uint8_t> image = BmpImage(dib);
    // 54 bytes of headers (14 for the file, 40 for the bitmap), 256 colours of 4 bytes and two
    // rows of 4.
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
    const uint32_t pixelOffset = 54 + 16;
    std::memcpy(shortTable.data() + 10, &pixelOffset, 4);
    ASSERT_TRUE(back.FromBmpImage(shortTable.data(), shortTable.size()));
    // Index 255 lies beyond the four colours supplied, and the pixel keeps it all the same.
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
    // Writes four bytes, low byte first, over a copy of the good image. Offsets of bitmap header
    // fields are counted after the 14 bytes of the file header, hence the 14 + n below.
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The good image is 102 bytes: 54 of headers and four rows of 12. A pixel offset of 50 falls
    // inside the headers, 103 is past the end, and 55 leaves 47 bytes where 48 are needed.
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
        {"pixel offset inside the headers", patched(10, 50)},
        {"pixel offset past the end", patched(10, uint32_t(good.size()) + 1)},
        {"pixel offset leaves too few bytes", patched(10, 55)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(dib.FromBmpImage(c.bytes.data(), c.bytes.size())) << c.what;
        // The object held a valid bitmap before the first case. A refused image drops it rather
        // than leaving old pixels that could pass for the new picture.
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
    // The path opens but never ends, so it has to be turned down before its content is read.
    EXPECT_FALSE(loaded.LoadFile(u"/dev/zero")) << "a device is no picture file";
    ASSERT_TRUE(loaded.LoadFile(scratch.WidePath("small.png")));
    EXPECT_EQ(loaded.Width(), 4);
    EXPECT_EQ(loaded.Height(), 3);
    // The library may deliver 24 or 32 bits. Red is the third byte of a pixel in both, so the
    // check below holds either way.
    ASSERT_GE(loaded.BitsPerPixel(), 24);
    EXPECT_EQ(loaded.Pixels()[2], 200) << "rows bottom-up, blue green red";
    scratch.Write("not-a-picture.png", "plain text");
    EXPECT_FALSE(loaded.LoadFile(scratch.WidePath("not-a-picture.png")));
    // The picture loaded just before is gone too: a failed load leaves nothing behind.
    EXPECT_FALSE(loaded.HasPixels());
    // Pictures that crash the library, or make it allocate gigabytes, are decoded apart and refused.
    for (const char* name : {"damaged_exif_thumbnail.jpg", "declares_3_7_gigapixels.bmp", "costly_62_bytes.bmp"}) {
        // The environment variable must name the test data folder, since a path cannot be built
        // from the null that getenv returns without it. The pictures are copied first, so the
        // loads work on scratch files.
        const std::filesystem::path data = std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "pictures" / name;
        std::filesystem::copy_file(data, scratch.Path(name));
        EXPECT_FALSE(loaded.LoadFile(scratch.WidePath(name))) << name;
        EXPECT_FALSE(loaded.HasPixels()) << name;
    }
}

TEST_F(VyDibTest, CopyTakesPixelsPaletteAndTransparency)
{
    CVyDib source;
    ASSERT_TRUE(source.Create(3, 3, 4));
    source.SetPaletteColor(15, 9, 9, 9);
    // Three 4-bit pixels take a byte and a half, so this sets the third pixel to 10 and puts 11 in
    // the unused half byte. The images compared below include that padding.
    source.Pixels()[1] = 0xAB;
    source.transparencyMode = 1;
    source.transparentColor = 0x123456;
    CVyDib copy;
    ASSERT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(BmpImage(copy), BmpImage(source));
    // Each bitmap owns its pixels, so the copy must not share the source's buffer.
    EXPECT_NE(copy.Pixels(), source.Pixels());
    // Transparency is not part of a BMP image, so the comparison above says nothing about it.
    EXPECT_EQ(copy.transparencyMode, 1);
    EXPECT_EQ(copy.transparentColor, 0x123456u);
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    // The binary mode keeps the bytes as they are. A file that cannot be opened gives an empty
    // vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(VyDibTest, PixelsStartWhereTheFileHeaderSays)
{
    CVyDib dib;
    ASSERT_TRUE(dib.Create(2, 2, 24));
    dib.Pixels()[0] = 77;
    std::vector<uint8_t> image = BmpImage(dib);
    // Another writer may leave a gap between the headers and the pixels.
    image.insert(image.begin() + 54, {0xEE, 0xEE, 0xEE, 0xEE});
    const uint32_t pixelOffset = 58;
    std::memcpy(image.data() + 10, &pixelOffset, 4);
    CVyDib read;
    // Pixels taken from byte 54, straight after the headers, would begin with the filler 0xEE
    // instead of 77.
    ASSERT_TRUE(read.FromBmpImage(image.data(), image.size()));
    EXPECT_EQ(read.Pixels()[0], 77);
}

TEST_F(VyDibTest, BmpFilesWrittenByTheEngineReadBackByteForByte)
{
    for (int bits : {1, 4, 8, 24}) {
        CVyDib dib;
        ASSERT_TRUE(dib.Create(7, 3, bits));
        // The pattern runs over the whole buffer, padding bytes included, so the byte-for-byte
        // comparison also covers the ends of the rows.
        for (uint32_t i = 0; i < dib.PixelBytes(); ++i)
            dib.Pixels()[i] = static_cast<uint8_t>(i * 37 + 5);
        // The result is not checked, because at 24 bits there is no colour table to change.
        dib.SetPaletteColor(1, 10, 20, 30);
        ASSERT_TRUE(dib.SaveFile(scratch.WidePath("first.bmp"))) << bits;
        CVyDib read;
        ASSERT_TRUE(read.LoadFile(scratch.WidePath("first.bmp"))) << bits;
        // The first file is written by SaveFile and the second by SaveBmpFile from what was read
        // back, so equal bytes show that both writers and the reader agree.
        ASSERT_TRUE(read.SaveBmpFile(scratch.WidePath("second.bmp"))) << bits;
        const std::vector<uint8_t> first = FileBytes(scratch.Path("first.bmp"));
        EXPECT_EQ(first.size(), dib.ToBmpImage(nullptr)) << bits;
        EXPECT_EQ(FileBytes(scratch.Path("second.bmp")), first) << bits << " bits";
    }
    CVyDib empty;
    EXPECT_FALSE(empty.SaveFile(scratch.WidePath("empty.bmp")));
    CVyDib dib;
    ASSERT_TRUE(dib.Create(2, 2, 24));
    // Saving does not create the folders of the path.
    EXPECT_FALSE(dib.SaveFile(scratch.WidePath("no/such/folder/x.bmp")));
    EXPECT_FALSE(dib.SaveFile(scratch.WidePath("x.png"))) << "only BMP without the image library";
}

// A packed bitmap of a 40-byte (or longer) header, a colour table of `entries` and the pixels.
std::vector<uint8_t> PackedDib(int width, int height, int bits, uint32_t headerSize, uint32_t entries)
{
    BmpInfoHeader header;
    header.size = headerSize;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = static_cast<uint16_t>(bits);
    header.clrUsed = entries;
    // The header size must be at least 40, because the header is copied whole at the start.
    // Whatever a longer header adds stays zero.
    std::vector<uint8_t> bytes(headerSize + 4 * entries + CVyDib::StrideFor(width, bits) * height, 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    for (uint32_t i = 0; i < entries; ++i)
        bytes[headerSize + 4 * i + 2] = static_cast<uint8_t>(100 + i); // red
    // Marks the last pixel byte. A reader that starts the pixels at the wrong place does not find
    // it at the end of its own buffer.
    bytes.back() = 0x5A;
    return bytes;
}

TEST_F(VyDibTest, PackedBitmapsAreTakenOnlyWithinTheirLength)
{
    CVyDib dib;
    // 40 bytes of header, two colours in 8 bytes and two rows of 4 make 56 bytes.
    const std::vector<uint8_t> eightBit = PackedDib(3, 2, 8, 40, 2);
    ASSERT_TRUE(dib.FromPackedDib(eightBit.data(), eightBit.size()));
    EXPECT_EQ(dib.Palette()[4 + 2], 101) << "second colour";
    EXPECT_EQ(dib.Pixels()[dib.PixelBytes() - 1], 0x5A);
    const std::vector<uint8_t> longHeader = PackedDib(2, 2, 24, 124, 0);
    ASSERT_TRUE(dib.FromPackedDib(longHeader.data(), longHeader.size()));
    EXPECT_EQ(dib.Pixels()[dib.PixelBytes() - 1], 0x5A) << "pixels after the whole header";
    EXPECT_EQ(dib.Header().size, 40u) << "kept as the 40-byte header it is written with";

    // A packed bitmap has no file header, so these offsets count from the bitmap header itself:
    // size at 0, width at 4, height at 8, colours used at 32.
    auto withField = [](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Three rows of 4 bytes need 12 where 8 are present. In the colour table case a count of zero
    // stands for the full 256 colours, 1024 bytes that the 48-byte block does not have.
    const Case refused[] = {
        {"pixels cut short", std::vector<uint8_t>(eightBit.begin(), eightBit.end() - 1)},
        {"taller than its bytes", withField(eightBit, 8, 3)},
        {"wider than its bytes", withField(eightBit, 4, 1 << 20)},
        {"header longer than the block", withField(eightBit, 0, 4096)},
        {"header shorter than 40 bytes", withField(eightBit, 0, 12)},
        {"colour table past the end", withField(PackedDib(2, 2, 8, 40, 0), 32, 0)},
        {"no room for a header", std::vector<uint8_t>(eightBit.begin(), eightBit.begin() + 39)},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(dib.FromPackedDib(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_FALSE(dib.HasPixels()) << c.what;
    }

    platform::MemoryBlock* block = platform::AllocMemoryBlock(eightBit.size());
    std::memcpy(block->Lock(), eightBit.data(), eightBit.size());
    block->Unlock();
    EXPECT_TRUE(dib.FromClipboard(block));
    // FromClipboard has to release its own lock. It does not take the block over either: the
    // caller still owns it and frees it here.
    EXPECT_EQ(block->LockCount(), 0);
    platform::FreeMemoryBlock(block);
    EXPECT_FALSE(dib.FromClipboard(nullptr));
}

TEST_F(VyDibTest, PackedBitmapsItCannotDecodeAreRefused)
{
    // 32-bit rows through bit fields: the masks follow a 40-byte header and sit inside longer ones.
    auto bitFields = [](uint32_t headerSize, std::array<uint32_t, 3> masks, int bits = 32) {
        std::vector<uint8_t> bytes = PackedDib(2, 2, bits, headerSize, 0);
        const uint32_t compression = 3;
        std::memcpy(bytes.data() + 16, &compression, 4);
        // Behind a 40-byte header the masks are extra bytes, so room is made for them. In a
        // 108-byte header the same offset 40 is already a field of the header, and nothing moves.
        if (headerSize == 40)
            bytes.insert(bytes.begin() + 40, 12, 0);
        std::memcpy(bytes.data() + 40, masks.data(), 12);
        return bytes;
    };
    // Red, green and blue masks that describe the usual byte order of blue, green, red and an
    // unused fourth, so such rows can be taken as they are.
    const std::array<uint32_t, 3> plain = {0x00FF0000, 0x0000FF00, 0x000000FF};
    CVyDib dib;
    for (const uint32_t headerSize : {40u, 108u}) {
        const std::vector<uint8_t> bytes = bitFields(headerSize, plain);
        // With the 40-byte header the pixels start at 52 and end at byte 67, which holds the
        // marker. Starting at 40 would end the pixels at byte 55, short of it.
        ASSERT_TRUE(dib.FromPackedDib(bytes.data(), bytes.size())) << headerSize;
        EXPECT_EQ(dib.Pixels()[dib.PixelBytes() - 1], 0x5A) << "pixels after the masks";
        EXPECT_EQ(dib.Pixels()[0], 0) << "the masks are not pixels";
        EXPECT_EQ(dib.Header().compression, 0u) << "held as the plain rows they are";
    }

    const std::vector<uint8_t> withMasks = bitFields(40, plain);
    auto compressed = [](int bits, uint32_t compression) {
        std::vector<uint8_t> bytes = PackedDib(2, 2, bits, 40, 0);
        std::memcpy(bytes.data() + 16, &compression, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Compression values 1, 2, 4, 5 and 6 need a decoder or other masks. Swapped masks would need
    // the bytes of each pixel reordered, and the cut at 48 bytes leaves two masks of the three.
    const Case refused[] = {
        {"run lengths of 8 bits", compressed(8, 1)},
        {"run lengths of 4 bits", compressed(4, 2)},
        {"JPEG", compressed(24, 4)},
        {"PNG", compressed(24, 5)},
        {"masks with alpha", compressed(32, 6)},
        {"red and blue masks swapped", bitFields(40, {0x000000FF, 0x0000FF00, 0x00FF0000})},
        {"masks of 24-bit rows", bitFields(40, plain, 24)},
        {"masks cut short", std::vector<uint8_t>(withMasks.begin(), withMasks.begin() + 48)},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(dib.FromPackedDib(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_FALSE(dib.HasPixels()) << c.what;
    }
}

// Each pixel's value, read at its depth (palette index or the blue byte), row by row from the bottom.
std::vector<int> PixelValues(const CVyDib& dib)
{
    std::vector<int> values;
    const int bits = dib.BitsPerPixel();
    for (int row = 0; row < dib.Height(); ++row) {
        const uint8_t* line = dib.Pixels() + row * dib.Stride();
        for (int column = 0; column < dib.Width(); ++column) {
            if (bits >= 8) {
                // column * bits / 8 is the pixel's first byte: the index itself at 8 bits, the
                // blue byte at 24.
                values.push_back(line[column * bits / 8]);
            } else {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. At 4 bits column 0 is shifted down
                // by 4 and column 1 by 0; at 1 bit column 0 is shifted by 7.
                values.push_back((line[column / perByte] >> ((perByte - 1 - column % perByte) * bits)) &
                                 ((1 << bits) - 1));
            }
        }
    }
    return values;
}

TEST_F(VyDibTest, TransformTurnsAndFramesEveryDepth)
{
    for (int bits : {1, 4, 8, 24}) {
        CVyDib source;
        ASSERT_TRUE(source.Create(4, 2, bits));
        // The limit of 8 keeps the value within one byte at 24 bits, giving 1, 15, 255 and 255 for
        // the four depths.
        const int top = (1 << std::min(bits, 8)) - 1;
        // Values 1, 2... by column on the bottom row, the top row at the depth's highest value.
        for (int column = 0; column < 4; ++column) {
            const int values[2] = {bits == 1 ? column % 2 : column + 1, top};
            for (int row = 0; row < 2; ++row) {
                uint8_t* line = source.Pixels() + row * source.Stride();
                if (bits >= 8) {
                    // Gives the bytes of a pixel the same value, so a 24-bit pixel is grey and its
                    // blue byte alone stands for it in PixelValues.
                    std::memset(line + column * bits / 8, values[row], bits / 8);
                } else {
                    const int perByte = 8 / bits;
                    // Setting bits with |= relies on Create having zeroed the pixels.
                    line[column / perByte] |= values[row] << ((perByte - 1 - column % perByte) * bits);
                }
            }
        }
        const std::vector<int> original = PixelValues(source);

        CVyDib target;
        // With no turn and a frame of the picture's own size the values must come through
        // unchanged.
        ASSERT_TRUE(source.Transform(target, 0, 1, 1, 1));
        EXPECT_EQ(PixelValues(target), original) << bits << " bits unturned";

        // Twice the room: the picture in the middle, the frame at index 0 or grey.
        ASSERT_TRUE(source.Transform(target, 0, 2, 2, 1));
        ASSERT_EQ(target.Width(), 8);
        ASSERT_EQ(target.Height(), 4);
        const int frame = bits == 24 ? 128 : 0;
        // The 4 x 2 picture in the 8 x 4 frame leaves two columns free on each side and one row
        // above and below, hence row + 1 and column + 2.
        std::vector<int> framed(32, frame);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column)
                framed[(row + 1) * 8 + column + 2] = original[row * 4 + column];
        EXPECT_EQ(PixelValues(target), framed) << bits << " bits framed";

        // A frame factor too large for a bitmap, or one that is not a number, has to be refused
        // before it is turned into a pixel size.
        EXPECT_FALSE(source.Transform(target, 0, 1e12, 1, 1)) << "no bitmap that wide";
        EXPECT_FALSE(source.Transform(target, 0, std::nan(""), 1, 1));
        if (bits != 1)
            continue;
        // A quarter turn of the 4 x 2 picture in a 4 x 4 frame stands it on end: the top row becomes
        // the third column, the bottom row the fourth. One-bit sources round to the nearest pixel.
        ASSERT_TRUE(source.Transform(target, M_PI / 2, 1, 2, 1));
        // Rows are listed from the bottom. The old bottom row 0, 1, 0, 1 now reads upwards in the
        // last column, so a positive angle turns the picture counter-clockwise.
        EXPECT_EQ(PixelValues(target), (std::vector<int>{0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1}));
    }
}

TEST_F(VyDibTest, SavingThroughTheImageLibraryKeepsTheColourTable)
{
    ASSERT_TRUE(LoadImageLibrary());
    CVyDib dib;
    ASSERT_TRUE(dib.Create(4, 4, 8));
    dib.SetPaletteColor(3, 250, 20, 10);
    dib.Pixels()[0] = 3;
    for (const char* name : {"palette.png", "palette.gif", "palette.bmp"}) {
        ASSERT_TRUE(dib.SaveFile(scratch.WidePath(name))) << name;
        CVyDib read;
        ASSERT_TRUE(read.LoadFile(scratch.WidePath(name))) << name;
        ASSERT_EQ(read.BitsPerPixel(), 8) << name;
        // The colour is looked up through the pixel's own index rather than at entry 3, so a
        // format that reorders its table still passes as long as the pixel keeps its colour.
        const uint8_t* entry = read.Palette() + 4 * read.Pixels()[0];
        EXPECT_EQ((std::vector<int>{entry[2], entry[1], entry[0]}), (std::vector<int>{250, 20, 10})) << name;
    }

    CVyDib colour;
    ASSERT_TRUE(colour.Create(8, 8, 24));
    colour.Pixels()[2] = 255; // bottom-left red
    ASSERT_TRUE(colour.SaveFile(scratch.WidePath("colour.gif"))) << "true colour is reduced for GIF";
    CVyDib read;
    ASSERT_TRUE(read.LoadFile(scratch.WidePath("colour.gif")));
    EXPECT_EQ(read.BitsPerPixel(), 8);
    // A GIF holds at most 256 colours. This picture has just black and red, so the reduction must
    // keep the red at its full 255.
    EXPECT_EQ(read.Palette()[4 * read.Pixels()[0] + 2], 255);
    // JPEG changes colours slightly, so only the success of the save is checked. The name ending
    // in .webp is refused even with the library loaded.
    EXPECT_TRUE(colour.SaveFile(scratch.WidePath("colour.jpg")));
    EXPECT_FALSE(colour.SaveFile(scratch.WidePath("colour.webp")));
}

#if defined(ALLOCATION_PEAK_COUNTED)
TEST_F(VyDibTest, ALargePictureThroughTheImageLibraryIsHeldOnceAtItsPeak)
{
    constexpr int kSide = 3000;
    {
        // The inner block frees this bitmap and its image before counting starts, leaving the load
        // to be measured on its own.
        CVyDib made;
        ASSERT_TRUE(made.Create(kSide, kSide, 24));
        std::memset(made.Pixels(), 0x5A, made.PixelBytes());
        made.Pixels()[0] = 7;
        const std::vector<uint8_t> image = BmpImage(made);
        scratch.Write("large.bmp", std::string(image.begin(), image.end()));
    }
    ASSERT_TRUE(LoadImageLibrary());
    CVyDib loaded;
    AllocationPeak::Start();
    // Called directly so that the library's path is the one measured, since LoadFile can read a
    // BMP without it.
    const bool read = loaded.LoadWithImageLibrary(scratch.WidePath("large.bmp"));
    // Counting stops before the checks, so their own allocations do not enter the peak.
    AllocationPeak::counting = false;
    ASSERT_TRUE(read);
    ASSERT_EQ(loaded.Width(), kSide);
    EXPECT_EQ(loaded.Pixels()[0], 7);
    EXPECT_EQ(loaded.Pixels()[loaded.PixelBytes() - 1], 0x5A);
    const double picture = double(loaded.PixelBytes());
    // Rows of 9000 bytes times 3000 make 27 million bytes. The limit is therefore about 35
    // million, while holding a second full copy would reach 54 million.
    EXPECT_LT(double(AllocationPeak::peak), 1.3 * picture)
        << "the decoded rows are held once, not copied as they come nor into the bitmap";
}
#endif

} // namespace
