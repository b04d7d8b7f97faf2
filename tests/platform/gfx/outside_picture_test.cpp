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
