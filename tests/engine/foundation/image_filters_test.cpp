/*
 * Tests the filter texts offered by the image open and save dialogs, as pairs of a label and its
 * patterns separated by bars. The one test asks for both filters before and after loading the
 * image library, so the order of its steps matters. Built-in strings are registered after the
 * context reset because the labels come from them.
 */
#include "engine/api/builtin_strings.h"
#include "foundation/engine_context.h"
#include "foundation/image_filters.h"
#include "foundation/image_library.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace kx;

class ImageFiltersTest : public ::testing::Test {
protected:
    // The filters' texts are the engine's built-in English ones.
    void SetUp() override
    {
        ResetEngineContext();
        RegisterBuiltinStrings();
    }
    // The next test must again start without the library, even when this one stops at a failed
    // assertion.
    void TearDown() override { UnloadImageLibrary(); }
};

TEST_F(ImageFiltersTest, BmpAloneWithoutTheLibraryEveryFormatWithIt)
{
    EXPECT_EQ(GetImageOpenFilter(), u"Windows bitmap  (*.bmp)|*.bmp");
    EXPECT_EQ(GetImageSaveFilter(), u"Windows bitmap  (*.bmp)|*.bmp");

    ASSERT_TRUE(LoadImageLibrary());
    const std::u16string open = GetImageOpenFilter();
    // Cuts out the first entry: the inner find gives the bar after the label, the outer one the
    // bar after the patterns, and the last + 1 keeps that bar.
    const std::u16string all = open.substr(0, open.find(u'|', open.find(u'|') + 1) + 1);
    EXPECT_EQ(all.substr(0, 44), u"All image files|*.bmp;*.cut;*.dds;*.exr;*.g3");
    EXPECT_NE(all.find(u";*.jpg;*.jpeg;*.jif;*.jpe;"), std::u16string::npos);
    // The first and the last occurrence coincide only if the pattern appears once.
    EXPECT_EQ(all.find(u"*.pbm"), all.rfind(u"*.pbm")) << "each pattern once";
    EXPECT_TRUE(all.ends_with(u";*.xbm;*.xpm|"));
    // With the library loaded, each entry ends in a bar, so it contributes two: 36 entries make
    // 72.
    EXPECT_EQ(std::count(open.begin(), open.end(), u'|'), 2 * 36) << "all files and 35 formats";
    EXPECT_NE(open.find(u"|Macintosh PICT (*.PCT, *.PICT, *.PIC)|*.pct;*.pict;*.pic|"), std::u16string::npos);
    EXPECT_TRUE(open.ends_with(u"|X11 Pixmap Format (*.XPM)|*.xpm|"));

    EXPECT_EQ(GetImageSaveFilter(),
              u"Windows bitmap  (*.bmp)|*.bmp|Portable Network Graphics (*.PNG)|*.png|"
              u"Graphics Interchange Format (*.GIF)|*.gif|JPEG (*.JPG, *.JIF, *.JPEG, *.JPE)|*.jpg;*.jpeg;*.jif;*.jpe|"
              u"Tagged Image File Format (*.TIF, *.TIFF)|*.tif;*.tiff|");
}

} // namespace
