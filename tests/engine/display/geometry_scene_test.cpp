// The geometry objects painted together into a small scene, compared pixel for pixel with the stored
// picture tests/data/display/geometry_scene.png. After a deliberate change to how they draw, look at
// the new picture and store it with
//   VELDRA_WRITE_FIXTURES=1 ctest -R GeometryScene
// which writes the file instead of comparing (the test then reports itself skipped).
#include "display/disp_arc.h"
#include "display/disp_circle.h"
#include "display/disp_point.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "foundation/ge_angle.h"
#include "painted_view.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kx::test {
namespace {

using Kind = KxLinetypePattern::Kind;

// Selects the object's pen and brush as the painter would, then draws it.
void Paint(PaintedView& view, CDispObj& object)
{
    view.dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, PaintColor(object.penColor)});
    view.dc.SelectBrush(platform::Brush::SolidColor(PaintColor(object.fillColor)));
    object.Draw(view.dc, view.list);
}

void PaintScene(PaintedView& view)
{
    const KxLinetypePattern dashDot =
        MakePattern({{Kind::Dash, 6}, {Kind::Space, 2}, {Kind::Dot, 0}, {Kind::Space, 2}});
    view.OpenGroup();
    view.owner.color = platform::Rgb(0, 0, 0);
    Paint(view, *DispAddPoint(view.list, &view.owner, {10, 53}, kPointCircle | kPointFigurePlus, 8));
    view.owner.color = platform::Rgb(0, 0, 160);
    Paint(view, *DispAddSegment(view.list, &view.owner, {22, 60}, {60, 44}, true));
    view.owner.color = platform::Rgb(160, 0, 0);
    view.owner.pattern = &dashDot;
    CDispShape* zigzag = DispAddShape(view.list, &view.owner, 4, 1, false, 1, nullptr, false);
    zigzag->SetVertices(std::vector<CGePoint>{{4, 36}, {24, 24}, {40, 38}, {60, 26}}, std::vector<int>{4});
    Paint(view, *zigzag);
    view.owner.pattern = nullptr;
    view.owner.color = platform::Rgb(0, 140, 0);
    view.owner.border = platform::Rgb(0, 0, 0);
    Paint(view, *DispAddCircle(view.list, &view.owner, {15, 11}, 8, true, true));
    view.owner.color = platform::Rgb(140, 0, 140);
    Paint(view, *DispAddArc(view.list, &view.owner, {44, 6}, 14, 0, 3 * kPi / 4, 0, false, false));
}

std::filesystem::path FixturePath()
{
    return std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "display" / "geometry_scene.png";
}

TEST(GeometryScene, MatchesTheStoredPicture)
{
    PaintedView view;
    PaintScene(view);
    const std::filesystem::path fixture = FixturePath();
    if (std::getenv("VELDRA_WRITE_FIXTURES")) {
        ASSERT_TRUE(view.bitmap->SavePng(fixture.u16string()));
        GTEST_SKIP() << "wrote " << fixture;
    }
    cairo_surface_t* stored = cairo_image_surface_create_from_png(fixture.c_str());
    ASSERT_EQ(cairo_surface_status(stored), CAIRO_STATUS_SUCCESS) << fixture;
    ASSERT_EQ(cairo_image_surface_get_width(stored), view.width);
    ASSERT_EQ(cairo_image_surface_get_height(stored), view.height);
    cairo_surface_flush(stored);
    const unsigned char* data = cairo_image_surface_get_data(stored);
    const int stride = cairo_image_surface_get_stride(stored);
    int differing = 0;
    for (int y = 0; y < view.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < view.width; ++x) {
            if (platform::PixelToColor(row[x]) != view.bitmap->PixelAt(x, y) && ++differing <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    }
    cairo_surface_destroy(stored);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace kx::test
