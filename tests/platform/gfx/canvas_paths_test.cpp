/*
 * Checks that drawing between BeginPath and EndPath is recorded instead of painted, and that the
 * recorded path can be filled, stroked, turned into a region or made part of the clip. Filling or
 * clipping uses the path up, so it is recorded anew for each further use.
 */
#include <gtest/gtest.h>

#include "pixel_checks.h"

namespace platform {
namespace {

using namespace test;

TEST(CanvasPaths, RecordingDrawsNothingAndReadsBack)
{
    auto bitmap = WhiteBitmap(40, 40);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.BeginPath();
    const Point triangle[] = {{5, 5}, {30, 5}, {5, 30}};
    canvas.Polygon(triangle);
    canvas.MoveTo({35, 35});
    canvas.LineTo({38, 35});
    canvas.EndPath();
    EXPECT_EQ(PixelsOf(*bitmap, kWhite).size(), 1600u);

    const Path& path = canvas.CurrentPath();
    // The polygon adds no repeated first point: a flag on its last point, (5, 30), closes it.
    EXPECT_EQ(path.points, (std::vector<Point>{{5, 5}, {30, 5}, {5, 30}, {35, 35}, {38, 35}}));
    EXPECT_EQ(path.types,
              (std::vector<std::uint8_t>{kPathMoveTo, kPathLineTo, kPathLineTo | kPathCloseFigure, kPathMoveTo,
                                         kPathLineTo}));
}

TEST(CanvasPaths, FilledPathMatchesThePolygonAndItsRegion)
{
    const Point shape[] = {{3, 2}, {33, 9}, {20, 35}, {12, 14}};
    auto viaPolygon = WhiteBitmap(40, 40);
    {
        Canvas canvas(CanvasKind::Memory, viaPolygon);
        // FillPath draws no outline, so the polygon must not either if the two are to match.
        canvas.SelectPen({PenStyle::Null, 1, 0});
        canvas.SelectBrush(Brush::SolidColor(kBlue));
        canvas.Polygon(shape);
    }
    auto viaPath = WhiteBitmap(40, 40);
    Canvas canvas(CanvasKind::Memory, viaPath);
    canvas.SelectBrush(Brush::SolidColor(kBlue));
    canvas.BeginPath();
    canvas.Polygon(shape);
    canvas.EndPath();
    EXPECT_TRUE(canvas.FillPath());
    EXPECT_FALSE(canvas.FillPath()); // used up
    EXPECT_EQ(PixelsOf(*viaPath, kBlue), PixelsOf(*viaPolygon, kBlue));

    canvas.BeginPath();
    canvas.Polygon(shape);
    canvas.EndPath();
    const std::optional<Region> region = canvas.PathToRegion();
    ASSERT_TRUE(region);
    // Comparing all 1600 pixels both ways shows that region and fill agree on the edges too.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(region->Contains({x, y}), viaPath->PixelAt(x, y) == kBlue);
    }
}

TEST(CanvasPaths, StrokeAndFillAndClipToPath)
{
    auto bitmap = WhiteBitmap(30, 30);
    Canvas canvas(CanvasKind::Memory, bitmap);
    canvas.SelectPen({PenStyle::Solid, 1, Rgb(255, 0, 0)});
    canvas.SelectBrush(Brush::SolidColor(kBlue));
    canvas.BeginPath();
    canvas.Rectangle({5, 5, 15, 15});
    canvas.EndPath();
    EXPECT_TRUE(canvas.StrokeAndFillPath());
    EXPECT_EQ(bitmap->PixelAt(5, 5), Rgb(255, 0, 0));
    EXPECT_EQ(bitmap->PixelAt(14, 14), Rgb(255, 0, 0));
    EXPECT_EQ(bitmap->PixelAt(9, 9), kBlue);
    EXPECT_EQ(bitmap->PixelAt(15, 15), kWhite);

    canvas.BeginPath();
    canvas.Ellipse({0, 0, 30, 30});
    canvas.EndPath();
    // An ellipse is recorded as curves, so a Bezier point follows the opening move.
    EXPECT_EQ(canvas.CurrentPath().types[1], kPathBezierTo);
    EXPECT_TRUE(canvas.IntersectClipPath());
    canvas.FillRect({0, 0, 30, 30}, Brush::SolidColor(Rgb(0, 255, 0)));
    EXPECT_EQ(bitmap->PixelAt(15, 15), Rgb(0, 255, 0));
    // The clip is a circle of radius 15 around the middle, and the corner pixel lies some 19 away.
    EXPECT_EQ(bitmap->PixelAt(1, 1), kWhite);
    // The clipping took the path, so nothing is left to stroke or to clip with.
    EXPECT_FALSE(canvas.StrokePath());
    EXPECT_FALSE(canvas.IntersectClipPath());

    // (25, 2) lies outside the circle, so with the clip still on it would stay white whatever
    // StrokePath did.
    canvas.SelectClipRegion(std::nullopt);
    canvas.BeginPath();
    canvas.MoveTo({25, 2}); // a lone move paints nothing
    canvas.EndPath();
    EXPECT_TRUE(canvas.StrokePath());
    EXPECT_EQ(bitmap->PixelAt(25, 2), kWhite);
}

} // namespace
} // namespace platform
