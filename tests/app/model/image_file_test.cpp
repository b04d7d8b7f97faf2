// The picture file: loaded on first use, its EXIF tags read, nothing for a missing file or tag; and
// the image record's size in the drawing.
#include "app/model/model_fixture.h"

#include "app/model/image_file.h"
#include "platform/core/utf.h"

#include <FreeImage.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using model_test::ModelTest;

// A small JPEG whose EXIF block names its camera maker "Veldra".
std::filesystem::path JpegWithMaker()
{
    const std::filesystem::path plain = model_test::ScratchFile("plain.jpg");
    FIBITMAP* picture = FreeImage_Allocate(8, 4, 24);
    EXPECT_TRUE(FreeImage_Save(FIF_JPEG, picture, plain.c_str(), 0));
    FreeImage_Unload(picture);
    std::ifstream in(plain, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // APP1: "Exif", then a little-endian TIFF header and one directory entry, Make (0x010F, ASCII).
    const unsigned char app1[] = {0xFF, 0xE1, 0x00, 0x29, 'E', 'x',  'i',  'f', 0,   0,   'I', 'I', 0x2A, 0,  8,
                                  0,    0,    0,    1,    0,   0x0F, 0x01, 2,   0,   7,   0,   0,   0,    26, 0,
                                  0,    0,    0,    0,    0,   0,    'V',  'e', 'l', 'd', 'r', 'a', 0};
    bytes.insert(2, reinterpret_cast<const char*>(app1), sizeof app1);
    const std::filesystem::path tagged = model_test::ScratchFile("tagged.jpg");
    std::ofstream(tagged, std::ios::binary) << bytes;
    return tagged;
}

TEST(ImageFile, MetadataTagsOfAPicture)
{
    cImage picture;
    picture.fileName = JpegWithMaker().u16string();
    ASSERT_NE(picture.GetBitmap(), nullptr);
    EXPECT_EQ(picture.GetBitmap(), picture.GetBitmap()) << "loaded once";
    EXPECT_EQ(picture.GetMetadata(1, u"Make"), u"Veldra");
    EXPECT_EQ(picture.GetMetadata(1, u"Model"), u"");
    EXPECT_EQ(picture.GetMetadata(3, u"GPSLatitude"), u"");

    cImage missing;
    missing.fileName = model_test::ScratchFile("none.jpg").u16string();
    EXPECT_EQ(missing.GetBitmap(), nullptr);
    EXPECT_EQ(missing.GetMetadata(1, u"Make"), u"");

    // A photo that crashes the image library, or declares more pixels than any camera takes, leaves
    // no picture and says why.
    const std::filesystem::path data = std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "pictures";
    for (auto [name, reason] : {std::pair{"damaged_exif_thumbnail.jpg", u" ne peut pas être lue"},
                                std::pair{"declares_3_7_gigapixels.bmp",
                                          u" déclare 1229539657 x 3 pixels, plus "
                                          u"que n'en admet une photo"}}) {
        cImage hostile;
        hostile.fileName = (data / name).u16string();
        EXPECT_EQ(hostile.GetBitmap(), nullptr) << name;
        EXPECT_TRUE(hostile.Failure().starts_with(u"L'image « " + hostile.fileName + u" »" + reason))
            << platform::Utf16ToUtf8(hostile.Failure());
        EXPECT_EQ(hostile.GetMetadata(1, u"Make"), u"");
    }
}

TEST_F(ModelTest, TheImageRecordGivesItsSizeInPixels)
{
    const std::u16string file = JpegWithMaker().u16string();
    cImage record;
    record.SetHandle(EngineApi::kxDrwAddImage(drawing, u"photo", file.c_str()));
    ASSERT_NE(record.GetHandle(), nullptr);
    EXPECT_EQ(record.GetObjectType(), cTable::kImage);
    EXPECT_EQ(record.GetPixelWidth(), 8);
    EXPECT_EQ(record.GetPixelHeight(), 4);
}

} // namespace
