// One picture of the family drawn together: a filled glyph with a hole, a text in the pinned DejaVu
// face and a selected image with its picture, frame and crosshatch, compared pixel for pixel with
// tests/data/display/glyph_text_image.png.
//
// To regenerate the fixture after an intended change of the drawing, run this test with
// VELDRA_WRITE_FIXTURES=1 in the environment (ctest -R DisplayPicture with the variable exported):
// it writes the picture over the fixture and skips; look at the new PNG before committing it.
#include "display/disp_char.h"
#include "display/disp_image.h"
#include "display/disp_text.h"
#include "display/display_builders.h"
#include "display/text_style.h"
#include "foundation/vy_dib.h"
#include "text_image_test_support.h"

#include <cairo.h>

#include <cstdlib>
#include <string>

namespace disp_test {
namespace {

using DisplayPicture = DisplayObjectTest;

TEST_F(DisplayPicture, GlyphTextAndImageMatchTheFixture)
{
    SetPixelTransform(list);
    list.AddGroup(&entity);

    // A square ring, 20 pixels, filled: outer and inner contours.
    CDispChar* glyph = DispAddChar(list, &entity, 8, 2, 20, true);
    const CGePoint box[4] = {WorldAt(2, 24), WorldAt(24, 24), WorldAt(24, 2), WorldAt(2, 2)};
    const CGePoint contours[8] = {WorldAt(4, 22), WorldAt(22, 22), WorldAt(22, 4), WorldAt(4, 4),
                                  WorldAt(9, 17), WorldAt(17, 17), WorldAt(17, 9), WorldAt(9, 9)};
    const int sizes[2] = {4, 4};
    glyph->SetOutline(box, contours, sizes);

    const uint8_t plain[4] = {0, 0, 0, 0};
    CDispTStyle* style = DispGetTextStyle(list, u"DejaVu Sans", 12, 0, 0, plain);
    CDispText* text = DispAddText(list, &entity, style, u"Ab", WorldAt(3, 60), 0, nullptr);

    CVyDib bitmap;
    ASSERT_TRUE(bitmap.Create(2, 2, 8));
    bitmap.Pixels()[0] = 96;  // lower left
    bitmap.Pixels()[1] = 160; // lower right
    bitmap.Pixels()[4] = 208; // upper left
    bitmap.Pixels()[5] = 48;  // upper right
    CDispImage* image = DispAddImage(list, &entity, WorldAt(28, 61), 34, 34, &bitmap, 0);

    PaintTarget target;
    glyph->Draw(target.dc, list);
    list.CreateFonts(target.dc);
    target.dc.SetTextColor(kBlack);
    text->Draw(target.dc, list);
    list.DeleteFonts(target.dc);
    list.state.pass = kPassHighlight;
    image->Draw(target.dc, list);

    const std::string fixture = std::string(std::getenv("VELDRA_TEST_DATA")) + "/display/glyph_text_image.png";
    if (std::getenv("VELDRA_WRITE_FIXTURES")) {
        ASSERT_TRUE(target.bitmap->SavePng(std::u16string(fixture.begin(), fixture.end())));
        GTEST_SKIP() << "wrote " << fixture;
    }
    cairo_surface_t* png = cairo_image_surface_create_from_png(fixture.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << fixture;
    ASSERT_EQ(cairo_image_surface_get_width(png), 64);
    ASSERT_EQ(cairo_image_surface_get_height(png), 64);
    int differing = 0;
    for (int y = 0; y < 64; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                            y * cairo_image_surface_get_stride(png));
        for (int x = 0; x < 64; ++x) {
            if (platform::PixelToColor(row[x]) != target.At(x, y) && ++differing <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(png);
}

} // namespace
} // namespace disp_test
