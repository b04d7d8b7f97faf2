// A photo file read back to be shown: as its file holds it, colours premultiplied by their alpha,
// nothing for a file that is no picture, and a large photo held once while it loads.
#include "app/workspace/photo_files.h"

#include "allocation_peak.h"
#include "scratch_folder.h"

#include <FreeImage.h>

#include <cstring>
#include <functional>

namespace photo_files_test {

using platform::Rgb;

// A picture file of that size and depth written by the image library; fill sets its rows, bottom
// first, as the library keeps them.
std::u16string PictureFile(const ScratchFolder& scratch, const char* name, FREE_IMAGE_FORMAT format, int width,
                           int height, int bits, const std::function<void(FIBITMAP*)>& fill)
{
    FIBITMAP* picture = FreeImage_Allocate(width, height, bits);
    fill(picture);
    EXPECT_TRUE(FreeImage_Save(format, picture, scratch.Path(name).c_str(), 0));
    FreeImage_Unload(picture);
    return scratch.WidePath(name);
}

TEST(PhotoFiles, APhotoIsShownAsItsFileHoldsIt)
{
    ScratchFolder scratch;
    // Blue, green, red, alpha: the bottom row red, then blue over it.
    const std::u16string opaque = PictureFile(scratch, "rows.bmp", FIF_BMP, 2, 2, 24, [](FIBITMAP* picture) {
        const std::uint8_t red[6] = {0, 0, 255, 0, 0, 255}, blue[6] = {255, 0, 0, 255, 0, 0};
        std::memcpy(FreeImage_GetScanLine(picture, 0), red, 6);
        std::memcpy(FreeImage_GetScanLine(picture, 1), blue, 6);
    });
    const std::u16string seeThrough = PictureFile(scratch, "alpha.png", FIF_PNG, 2, 1, 32, [](FIBITMAP* picture) {
        const std::uint8_t halfRedThenGreen[8] = {0, 0, 255, 128, 0, 255, 0, 255};
        std::memcpy(FreeImage_GetScanLine(picture, 0), halfRedThenGreen, 8);
    });
    struct Case {
        std::u16string file;
        int x, y;
        platform::Color expected;
    };
    for (const Case& c : {Case{opaque, 0, 0, Rgb(0, 0, 255)}, Case{opaque, 1, 1, Rgb(255, 0, 0)},
                          Case{seeThrough, 0, 0, Rgb(128, 0, 0)}, Case{seeThrough, 1, 0, Rgb(0, 255, 0)}}) {
        const auto photo = LoadPhoto(c.file);
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->BitsPerPixel(), 32);
        EXPECT_EQ(photo->PixelAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    }

    scratch.Write("notes.jpg", "pas une image");
    EXPECT_EQ(LoadPhoto(scratch.WidePath("notes.jpg")), nullptr);
    EXPECT_EQ(LoadPhoto(scratch.WidePath("absente.jpg")), nullptr);
}

#if defined(ALLOCATION_PEAK_COUNTED)
TEST(PhotoFiles, ALargePhotoIsHeldOnceAtItsPeak)
{
    ScratchFolder scratch;
    constexpr int kSide = 3000;
    const std::u16string file = PictureFile(scratch, "large.bmp", FIF_BMP, kSide, kSide, 24, [](FIBITMAP* picture) {
        for (int y = 0; y < kSide; ++y)
            std::memset(FreeImage_GetScanLine(picture, y), 0x5A, kSide * 3);
        FreeImage_GetScanLine(picture, kSide - 1)[2] = 7; // red of the top left pixel
    });
    AllocationPeak::Start();
    const auto photo = LoadPhoto(file);
    AllocationPeak::counting = false;
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->Width(), kSide);
    EXPECT_EQ(photo->PixelAt(0, 0), Rgb(7, 0x5A, 0x5A));
    EXPECT_EQ(photo->PixelAt(kSide - 1, kSide - 1), Rgb(0x5A, 0x5A, 0x5A));
    const double picture = double(photo->Stride()) * photo->Height();
    EXPECT_LT(double(AllocationPeak::peak), 1.3 * picture)
        << "the decoded rows are held once: neither copied as they come nor converted nor copied into the bitmap";
}
#endif

} // namespace photo_files_test
