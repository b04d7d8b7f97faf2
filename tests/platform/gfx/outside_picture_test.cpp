// Pictures from outside: decoded in a process of their own, handed back as checked pixels; a damaged
// picture, one declaring a size beyond its use and any malformed output of the decoder are refused
// with the reason, the program going on.
#include "platform/gfx/outside_picture.h"

#include "platform/core/helper_program.h"
#include "platform/core/utf.h"
#include "platform/gfx/picture_stream.h"

#include "child_processor_seconds.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace outside_picture_test {

using namespace platform;

constexpr PictureLimits kRaster{1 << 16, 1 << 28, u"une image raster"};

std::filesystem::path Picture(const char* name)
{
    return std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "pictures" / name;
}

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class T>
void Put(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// An uncompressed 8-bit BMP of 3 x 2 pixels: bottom row indices 0 1 2, top row 2 1 0, over a table
// of blue, green and red.
std::string PaletteBmp()
{
    std::string info;
    Put<uint32_t>(info, 40);
    Put<int32_t>(info, 3);
    Put<int32_t>(info, 2);
    Put<uint16_t>(info, 1);
    Put<uint16_t>(info, 8);
    for (uint32_t field : {0u, 0u, 2835u, 2835u, 3u, 0u})
        Put<uint32_t>(info, field);
    const std::string table("\xFF\0\0\0\0\xFF\0\0\0\0\xFF\0", 12);
    const std::string rows("\0\1\2\0\2\1\0\0", 8);
    std::string file = "BM";
    Put<uint32_t>(file, uint32_t(14 + info.size() + table.size() + rows.size()));
    Put<uint32_t>(file, 0);
    Put<uint32_t>(file, uint32_t(14 + info.size() + table.size()));
    return file + info + table + rows;
}

template <size_t n>
void ExpectRefusedAsDamaged(const PictureReading (&readings)[n])
{
    for (const PictureReading& reading : readings) {
        EXPECT_FALSE(reading.picture);
        EXPECT_NE(reading.failure.find(u" ne peut pas être lue (fichier endommagé ou format inconnu)"),
                  std::u16string::npos)
            << Utf16ToUtf8(reading.failure);
    }
}

TEST(OutsidePicture, HostilePicturesAreRefusedWithTheirReason)
{
    struct Case {
        const char* file;
        std::u16string reason;
    } cases[] = {
        // Crashes the image library in process (an EXIF thumbnail far beyond the file).
        {"damaged_exif_thumbnail.jpg", u" ne peut pas être lue (fichier endommagé ou format inconnu)"},
        // Would make the library allocate 3.7 GB, and 946 MB for twelve seconds.
        {"declares_3_7_gigapixels.bmp", u" déclare 1229539657 x 3 pixels, plus que n'en admet une image raster"},
        {"costly_62_bytes.bmp", u" déclare 87000 x 87000 pixels, plus que n'en admet une image raster"},
    };
    for (const Case& c : cases) {
        const std::u16string path = Picture(c.file).u16string();
        const PictureReading fromFile = ReadPictureFile(path, PictureDepth::Own, kRaster);
        EXPECT_FALSE(fromFile.picture) << c.file;
        EXPECT_EQ(fromFile.failure.substr(0, 11 + path.size()), u"L'image « " + path + u" ") << c.file;
        EXPECT_NE(fromFile.failure.find(c.reason), std::u16string::npos) << Utf16ToUtf8(fromFile.failure);
        const PictureReading fromBytes =
            ReadPictureBytes(Bytes(Picture(c.file)), u"icone", PictureDepth::Rgba, kRaster);
        EXPECT_FALSE(fromBytes.picture) << c.file;
        EXPECT_NE(fromBytes.failure.find(u"« icone »" + c.reason), std::u16string::npos)
            << Utf16ToUtf8(fromBytes.failure);
    }
    EXPECT_FALSE(ReadPictureBytes("", u"vide", PictureDepth::Rgb, kRaster).picture);
    EXPECT_FALSE(ReadPictureFile(Picture("absent.png").u16string(), PictureDepth::Rgb, kRaster).picture);
}

// Uncompressed pictures whose files hold far fewer bytes than their headers declare are refused before
// any decoding: 54 bytes of BMP declaring 10,000 x 10,000 pixels were decoded into 300 MB, 19 bytes of
// PNM cost seconds of processor time.
TEST(OutsidePicture, AFewBytesDeclaringAHugeUncompressedPictureAreRefusedAtOnce)
{
    std::string bmp = "BM";
    for (uint32_t field : {54u, 0u, 54u, 40u, 10000u, 10000u})
        Put<uint32_t>(bmp, field);
    Put<uint16_t>(bmp, 1);
    Put<uint16_t>(bmp, 24);
    for (int i = 0; i < 6; ++i)
        Put<uint32_t>(bmp, 0);
    ASSERT_EQ(bmp.size(), 54u);
    const std::string pnm = "P5\n10000 10000\n255\n";
    ASSERT_EQ(pnm.size(), 19u);
    ScratchFolder folder;
    folder.Write("photo.bmp", bmp);
    const double before = ChildProcessorSeconds();
    const PictureReading readings[] = {
        ReadPictureBytes(bmp, u"photo", PictureDepth::Own, kRaster),
        ReadPictureBytes(pnm, u"photo", PictureDepth::Own, kRaster),
        ReadPictureFile(folder.WidePath("photo.bmp"), PictureDepth::Rgb, kRaster),
    };
    EXPECT_LT(ChildProcessorSeconds() - before, 1.0);
    ExpectRefusedAsDamaged(readings);
    // Files that hold their rows are read.
    for (const std::string& whole : {PaletteBmp(), std::string("P5\n2 2\n255\n\x00\x01\x02\x03", 15)}) {
        const PictureReading reading = ReadPictureBytes(whole, u"entier", PictureDepth::Own, kRaster);
        EXPECT_TRUE(reading.picture) << Utf16ToUtf8(reading.failure);
    }
}

// Whatever the format, a file declaring far more pixels than its bytes can give is refused before the
// decoder makes the picture: an 18-byte TGA or a 645-byte cut JPEG declaring 16,384 pixels square cost
// half a minute and 2 GB, a 20-byte PFM twelve seconds and 1.2 GB. Whole files are still read.
TEST(OutsidePicture, AFewBytesOfAnyFormatDeclaringAHugePictureAreRefusedAtOnce)
{
    std::string tga("\0\0\2\0\0\0\0\0\0\0\0\0", 12);
    for (uint16_t field : {16384, 16384})
        Put<uint16_t>(tga, field);
    tga += std::string("\x18\0", 2);
    ASSERT_EQ(tga.size(), 18u);
    const std::string pfm = "Pf\n16384 16384\n-1.0\n";
    ASSERT_EQ(pfm.size(), 20u);
    const std::string jpeg = Bytes(Picture("cut_jpeg_16384_square.jpg"));
    // The same cut file declaring a size a photo takes.
    std::string photo = jpeg;
    const size_t frame = photo.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    photo.replace(frame + 5, 4, "\x27\x10\x27\x10"); // 10,000 x 10,000
    constexpr PictureLimits kPhoto{30'000, 100'000'000, u"une photo"};
    const double before = ChildProcessorSeconds();
    const PictureReading readings[] = {
        ReadPictureBytes(tga, u"tga", PictureDepth::Own, kRaster),
        ReadPictureBytes(pfm, u"pfm", PictureDepth::Own, kRaster),
        ReadPictureBytes(jpeg, u"jpeg", PictureDepth::Own, kRaster),
        ReadPictureFile(Picture("cut_jpeg_16384_square.jpg").u16string(), PictureDepth::Own, kRaster),
        ReadPictureBytes(photo, u"photo", PictureDepth::Rgb, kPhoto),
    };
    EXPECT_LT(ChildProcessorSeconds() - before, 1.0);
    ExpectRefusedAsDamaged(readings);
    // Whole files of the same formats: a TGA of 2 x 2 plain and in runs, a PFM pixel, a photo.
    const std::string wholeTga = std::string("\0\0\3\0\0\0\0\0\0\0\0\0\2\0\2\0\x08\0", 18) + "\1\2\3\4";
    const std::string runTga = std::string("\0\0\x0B\0\0\0\0\0\0\0\0\0\2\0\2\0\x08\0", 18) + "\x83\x7F";
    const std::string wholePfm = std::string("Pf\n1 1\n-1.0\n") + std::string(4, '\0');
    for (const std::string& whole :
         {wholeTga, runTga, wholePfm,
          Bytes(std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "reports" / "photo.jpg")}) {
        const PictureReading reading = ReadPictureBytes(whole, u"entier", PictureDepth::Own, kRaster);
        EXPECT_TRUE(reading.picture) << Utf16ToUtf8(reading.failure);
    }
}

// Pictures of the formats the decoder cannot size without decoding them, and of those whose coding
// packs far denser than their bytes tell: each written at its header's size with a few bytes of
// pixels, whole when the picture is as small as those, cut when it is large.
template <class T>
void PutBig(std::string& out, T value)
{
    for (int shift = 8 * int(sizeof value) - 8; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

// Seven bits a byte, the high bit saying another follows.
std::string MultiByte(uint32_t value)
{
    std::string bytes(1, char(value & 0x7F));
    for (value >>= 7; value; value >>= 7)
        bytes.insert(bytes.begin(), char(0x80 | (value & 0x7F)));
    return bytes;
}

// One block of 4 x 4 white pixels in DXT1.
std::string Dds(uint32_t width, uint32_t height)
{
    std::string file = "DDS ";
    for (uint32_t field : {124u, 0x1007u, height, width, 8u})
        Put(file, field);
    file.append(4 * 13, '\0'); // depth, mipmaps and reserved
    Put<uint32_t>(file, 32);
    Put<uint32_t>(file, 4);
    file += "DXT1";
    file.append(4 * 5, '\0');
    Put<uint32_t>(file, 0x1000);
    file.append(4 * 4, '\0');
    return file + std::string("\xFF\xFF\0\0\0\0\0\0", 8);
}

// A black pixel, over a table of black and white.
std::string Gif(uint32_t width, uint32_t height)
{
    std::string file = "GIF89a";
    Put<uint16_t>(file, uint16_t(width));
    Put<uint16_t>(file, uint16_t(height));
    file += std::string("\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0", 14);
    Put<uint16_t>(file, uint16_t(width));
    Put<uint16_t>(file, uint16_t(height));
    return file + std::string("\0\x02\x02\x44\x01\0;", 7);
}

std::string Wbmp(uint32_t width, uint32_t height)
{
    return std::string(2, '\0') + MultiByte(width) + MultiByte(height) + "\x80";
}

std::string Xbm(uint32_t width, uint32_t height)
{
    return "#define t_width " + std::to_string(width) + "\n#define t_height " + std::to_string(height) +
        "\nstatic unsigned char t_bits[] = {\n  0x01 };\n";
}

// Plain grey samples.
std::string Sgi(uint32_t width, uint32_t height)
{
    std::string file;
    PutBig<uint16_t>(file, 474);
    file += std::string("\0\x01", 2);
    for (uint16_t field : {uint16_t(2), uint16_t(width), uint16_t(height), uint16_t(1)})
        PutBig(file, field);
    PutBig<uint32_t>(file, 0);
    PutBig<uint32_t>(file, 255);
    file.resize(512, '\0');
    return file + "\x7F";
}

// One bit plane, plain, under a table of two colours.
std::string Iff(uint32_t width, uint32_t height)
{
    std::string header;
    PutBig<uint16_t>(header, uint16_t(width));
    PutBig<uint16_t>(header, uint16_t(height));
    header += std::string("\0\0\0\0\x01\0\0\0\0\0\x0A\x0B", 12);
    PutBig<uint16_t>(header, uint16_t(width));
    PutBig<uint16_t>(header, uint16_t(height));
    std::string chunks = "BMHD";
    PutBig<uint32_t>(chunks, uint32_t(header.size()));
    chunks += header + "CMAP";
    PutBig<uint32_t>(chunks, 6);
    chunks += std::string("\0\0\0\xFF\xFF\xFF", 6) + "BODY";
    PutBig<uint32_t>(chunks, 2);
    chunks += std::string("\x80\0", 2);
    std::string file = "FORM";
    PutBig<uint32_t>(file, uint32_t(4 + chunks.size()));
    return file + "ILBM" + chunks;
}

// A frame and no picture in it.
std::string Pict(uint32_t width, uint32_t height)
{
    std::string file(512, '\0');
    PutBig<uint16_t>(file, 0);
    for (uint16_t field : {uint16_t(0), uint16_t(0), uint16_t(height), uint16_t(width), uint16_t(0x0011),
                           uint16_t(0x02FF), uint16_t(0x00FF)})
        PutBig(file, field);
    return file;
}

// A code stream of one tile and one component, without its coding.
std::string J2k(uint32_t width, uint32_t height)
{
    std::string stream;
    for (uint16_t marker : {uint16_t(0xFF4F), uint16_t(0xFF51), uint16_t(41), uint16_t(0)})
        PutBig(stream, marker);
    for (uint32_t field : {width, height, 0u, 0u, width, height, 0u, 0u})
        PutBig(stream, field);
    PutBig<uint16_t>(stream, 1);
    stream += std::string("\x07\x01\x01", 3);
    PutBig<uint16_t>(stream, 0xFFD9);
    return stream;
}

std::string Jp2(uint32_t width, uint32_t height)
{
    std::string file("\0\0\0\x0CjP  \x0D\x0A\x87\x0A\0\0\0\x14"
                     "ftypjp2 \0\0\0\0jp2 ",
                     32);
    const std::string stream = J2k(width, height);
    PutBig<uint32_t>(file, uint32_t(8 + stream.size()));
    return file + "jp2c" + stream;
}

// A frame and a grey image of a bit a pixel, without its rows.
std::string Mng(uint32_t width, uint32_t height)
{
    std::string file("\x8AMNG\r\n\x1A\n", 8);
    PutBig<uint32_t>(file, 28);
    file += "MHDR";
    PutBig(file, width);
    PutBig(file, height);
    file.append(20 + 4, '\0'); // the rest of the header and its check
    PutBig<uint32_t>(file, 13);
    file += "IHDR";
    PutBig(file, width);
    PutBig(file, height);
    file += std::string("\x01\0\0\0\0", 5);
    return file + std::string(4, '\0') + std::string("\0\0\0\0MEND\0\0\0\0", 12);
}

// Grey, its rows plain: those of one pixel.
std::string Psd(uint32_t width, uint32_t height, size_t fileSize = 0)
{
    std::string file = "8BPS";
    PutBig<uint16_t>(file, 1);
    file.append(6, '\0');
    PutBig<uint16_t>(file, 1);
    PutBig(file, height);
    PutBig(file, width);
    PutBig<uint16_t>(file, 8);
    PutBig<uint16_t>(file, 1);
    file.append(3 * 4 + 2, '\0'); // no sections, no compression
    file += '\x7F';
    file.resize(std::max(file.size(), fileSize), '\0');
    return file;
}

// Grey rows of bytes in one strip: plain (those of one pixel) or deflated.
std::string Tiff(uint32_t width, uint32_t height, uint16_t compression, size_t fileSize = 0)
{
    std::string file("II*\0\x08\0\0\0", 8);
    const uint32_t pixelsAt = 8 + 2 + 9 * 12 + 4;
    const std::string pixels = compression == 1 ? std::string("\x7F") : std::string("\x78\x9C\x63\0\0\0\x01\0\x01", 9);
    const uint32_t stored = uint32_t(std::max(pixels.size(), fileSize - std::min<size_t>(fileSize, pixelsAt)));
    Put<uint16_t>(file, 9);
    const struct {
        uint16_t tag, type;
        uint32_t value;
    } fields[] = {{256, 4, width},    {257, 4, height}, {258, 3, 8},      {259, 3, compression}, {262, 3, 1},
                  {273, 4, pixelsAt}, {277, 3, 1},      {278, 4, height}, {279, 4, stored}};
    for (const auto& field : fields) {
        Put(file, field.tag);
        Put(file, field.type);
        Put<uint32_t>(file, 1);
        Put(file, field.value);
    }
    Put<uint32_t>(file, 0);
    file += pixels;
    file.resize(pixelsAt + stored, '\0');
    return file;
}

// Each format's picture, 4,096 pixels square within a few bytes: refused as cut, or, for a use that
// takes fewer pixels, by the size it declares, before the decoder makes any picture. A 128-byte DDS
// declaring 16,384 pixels square froze the program 36 seconds and took 3.1 GB, and a 41 KB PSD or
// TIFF passed a check made for deflate; the same formats whole, as small as their bytes, are read.
TEST(OutsidePicture, EachFormatIsSizedFromItsHeaderBeforeDecoding)
{
    constexpr uint32_t kSide = 4096;
    constexpr PictureLimits kIcon{1024, 1 << 20, u"une icône"};
    struct Format {
        const char* name;
        std::string cut, whole;
    } formats[] = {
        {"dds", Dds(kSide, kSide), Dds(4, 4)},
        {"gif", Gif(kSide, kSide), Gif(1, 1)},
        {"wbmp", Wbmp(kSide, kSide), Wbmp(1, 1)},
        {"xbm", Xbm(kSide, kSide), Xbm(8, 1)},
        {"sgi", Sgi(kSide, kSide), Sgi(1, 1)},
        {"iff", Iff(kSide, kSide), Iff(1, 1)},
        {"pict", Pict(kSide, kSide), ""},
        {"j2k", J2k(kSide, kSide), ""},
        {"jp2", Jp2(kSide, kSide), ""},
        {"mng", Mng(kSide, kSide), ""},
        // 8 KB: more than deflate at its densest takes for as many pixels of a bit, far less than they
        // take plain (PSD) or deflated at a byte a pixel (TIFF).
        {"psd", Psd(kSide, kSide, 8192), Psd(1, 1)},
        {"tif", Tiff(kSide, kSide, 8, 8192), Tiff(1, 1, 1)},
    };
    ScratchFolder folder;
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string name = std::string("cut.") + format.name;
        const PictureReading cut =
            ReadPictureFile(folder.Write(name, format.cut).u16string(), PictureDepth::Own, kRaster);
        EXPECT_FALSE(cut.picture);
        EXPECT_NE(cut.failure.find(u" ne peut pas être lue (fichier endommagé ou format inconnu)"),
                  std::u16string::npos)
            << Utf16ToUtf8(cut.failure);
        const PictureReading large = ReadPictureFile(folder.WidePath(name), PictureDepth::Own, kIcon);
        EXPECT_FALSE(large.picture);
        EXPECT_NE(large.failure.find(u" déclare 4096 x 4096 pixels, plus que n'en admet une icône"),
                  std::u16string::npos)
            << Utf16ToUtf8(large.failure);
        if (format.whole.empty())
            continue;
        const std::string wholeName = std::string("whole.") + format.name;
        const PictureReading whole =
            ReadPictureFile(folder.Write(wholeName, format.whole).u16string(), PictureDepth::Own, kRaster);
        EXPECT_TRUE(whole.picture) << Utf16ToUtf8(whole.failure);
    }
    // A Koala painting has one size, 320 x 200, in 10,001 bytes after its address.
    const std::string koala = std::string("\0\x60", 2) + std::string(10001, '\0');
    const PictureReading painting =
        ReadPictureFile(folder.Write("peinture.koa", koala).u16string(), PictureDepth::Own, kRaster);
    ASSERT_TRUE(painting.picture) << Utf16ToUtf8(painting.failure);
    EXPECT_EQ(painting.picture->width, 320);
    EXPECT_EQ(painting.picture->height, 200);
}

// A photo whose path is a pipe is refused at once: the decoder would wait in its opening without end,
// using no processor time. A decoder that waits all the same is ended by its time limit.
TEST(OutsidePicture, APipeIsRefusedAndADecoderThatWaitsIsEnded)
{
    using namespace std::chrono_literals;
    ScratchFolder folder;
    const std::filesystem::path pipe = folder.Path("photo.jpg");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Should a reading wait on the pipe, writers come after five seconds to end it.
    std::atomic<bool> done{false};
    std::thread rescue([&] {
        for (const auto start = std::chrono::steady_clock::now(); !done; std::this_thread::sleep_for(20ms))
            if (std::chrono::steady_clock::now() - start > 5s)
                if (const int end = open(pipe.c_str(), O_RDWR | O_NONBLOCK); end >= 0)
                    close(end);
    });
    auto start = std::chrono::steady_clock::now();
    const PictureReading reading = ReadPictureFile(pipe.u16string(), PictureDepth::Own, kRaster);
    const auto refused = std::chrono::steady_clock::now() - start;
    start = std::chrono::steady_clock::now();
    const HelperRun run =
        RunHelperProgram(picture_stream::kProgramName, {pipe.string(), "0", "100", "100"}, {}, 1 << 20, 1);
    const auto ended = std::chrono::steady_clock::now() - start;
    done = true;
    rescue.join();
    EXPECT_FALSE(reading.picture);
    EXPECT_EQ(reading.failure,
              u"L'image « " + pipe.u16string() + u" » n'est pas un fichier ordinaire : elle est ignorée.");
    EXPECT_LT(refused, 4s);
    EXPECT_EQ(run.exitStatus, -1);
    EXPECT_LT(ended, 4s);
}

TEST(OutsidePicture, PixelsComeBackAtTheDepthAsked)
{
    ScratchFolder scratch;
    const auto file = scratch.Write("palette.bmp", PaletteBmp());

    const PictureReading own = ReadPictureFile(file.u16string(), PictureDepth::Own, kRaster);
    ASSERT_TRUE(own.picture) << Utf16ToUtf8(own.failure);
    EXPECT_EQ(own.picture->width, 3);
    EXPECT_EQ(own.picture->height, 2);
    EXPECT_EQ(own.picture->bitsPerPixel, 8);
    EXPECT_EQ(own.picture->palette.substr(0, 12), std::string("\xFF\0\0\0\0\xFF\0\0\0\0\xFF\0", 12));
    EXPECT_EQ(own.picture->stride, 4u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(own.picture->Row(1)), 3), std::string("\2\1\0", 3));

    const PictureReading rgba = ReadPictureBytes(PaletteBmp(), u"palette", PictureDepth::Rgba, kRaster);
    ASSERT_TRUE(rgba.picture);
    EXPECT_EQ(rgba.picture->bitsPerPixel, 32);
    EXPECT_TRUE(rgba.picture->palette.empty());
    // Bottom row: blue, green, red, each opaque.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rgba.picture->Row(0)), 12),
              std::string("\xFF\0\0\xFF\0\xFF\0\xFF\0\0\xFF\xFF", 12));
    const PictureReading rgb = ReadPictureFile(file.u16string(), PictureDepth::Rgb, kRaster);
    ASSERT_TRUE(rgb.picture);
    EXPECT_EQ(rgb.picture->stride, 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rgb.picture->Row(1)), 9),
              std::string("\0\0\xFF\0\xFF\0\xFF\0\0", 9));

    // Each use has its own limits: on a side, and in all.
    for (const PictureLimits limits : {PictureLimits{2, 100, u"une icône"}, PictureLimits{100, 5, u"une icône"}}) {
        const PictureReading small = ReadPictureFile(file.u16string(), PictureDepth::Rgba, limits);
        EXPECT_FALSE(small.picture);
        EXPECT_NE(small.failure.find(u" déclare 3 x 2 pixels, plus que n'en admet une icône"), std::u16string::npos)
            << Utf16ToUtf8(small.failure);
    }
}

// The decoder's output of a 2 x 1 picture at 32 bits with one tag, as each case alters it.
std::string Stream(uint32_t width = 2, uint32_t bits = 32, uint32_t entries = 0, uint8_t model = 1,
                   uint32_t keyLength = 4)
{
    std::string out;
    for (uint32_t value : {width, 1u, bits, entries})
        Put(out, value);
    out.append(4 * entries, '\0');
    out.append((width * bits + 31) / 32 * 4, '\x7F');
    Put<uint32_t>(out, 1);
    Put(out, model);
    Put(out, keyLength);
    out.append(std::min<uint32_t>(keyLength, 8), 'M');
    Put<uint32_t>(out, 2);
    out += "Ok";
    return out;
}

TEST(OutsidePicture, TheDecodersOutputIsCheckedAsOutsideBytes)
{
    const PictureLimits limits{100, 1000, u"une icône"};
    OutsidePicture picture;
    ASSERT_TRUE(ParsePictureStream(Stream(), PictureDepth::Rgba, limits, picture));
    EXPECT_EQ(picture.rows, std::string(8, '\x7F'));
    EXPECT_EQ(picture.tags.at({1, "MMMM"}), "Ok");
    ASSERT_TRUE(ParsePictureStream(Stream(2, 1, 2), PictureDepth::Own, limits, picture));
    EXPECT_EQ(picture.palette.size(), 8u);

    const std::string whole = Stream();
    struct Case {
        const char* what;
        std::string stream;
        PictureDepth depth;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() - 1), PictureDepth::Rgba},
        {"bytes left over", whole + "x", PictureDepth::Rgba},
        {"no rows", whole.substr(0, 16), PictureDepth::Rgba},
        {"another depth than asked", Stream(2, 24), PictureDepth::Rgba},
        {"a depth no bitmap has", Stream(2, 16), PictureDepth::Own},
        {"a colour table above 8 bits", Stream(2, 24, 1), PictureDepth::Own},
        {"more colours than the depth has", Stream(2, 1, 3), PictureDepth::Own},
        {"beyond the limits", Stream(101), PictureDepth::Rgba},
        {"no width", Stream(0), PictureDepth::Rgba},
        {"an unknown metadata model", Stream(2, 32, 0, picture_stream::kMetadataModels), PictureDepth::Rgba},
        {"a key running into the text", Stream(2, 32, 0, 1, 9), PictureDepth::Rgba},
        {"a key beyond the tag limit", Stream(2, 32, 0, 1, picture_stream::kMaxTagBytes + 1), PictureDepth::Rgba},
    };
    for (const Case& c : cases) {
        OutsidePicture refused;
        EXPECT_FALSE(ParsePictureStream(c.stream, c.depth, limits, refused)) << c.what;
        EXPECT_TRUE(refused.rows.empty()) << c.what;
    }
}

} // namespace outside_picture_test
