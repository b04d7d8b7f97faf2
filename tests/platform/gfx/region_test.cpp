/*
 * Checks which pixels a region holds after it is built from a polygon or a rectangle, or cut by
 * another region. Polygons are judged by pixel centres and rectangles are half-open, so a polygon
 * along whole-number edges equals the rectangle with the same corners. Further cases cover the
 * fill modes, the split into rectangles, and degenerate or very large input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/gfx/region.h"

namespace platform {
namespace {

// A five-pointed star drawn in one stroke: its centre pentagon is wound twice.
std::vector<Point> Pentagram(Point c, int r)
{
    std::vector<Point> points;
    for (int i = 0; i < 5; ++i) {
        // Each step turns 4/5 of pi, or 144 degrees, and so skips a corner of the pentagon.
        // Starting at -pi/2 puts the first tip at the top: (50, 10) for centre (50, 50) and radius
        // 40.
        const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        points.push_back({c.x + int(std::lround(r * std::cos(a))), c.y + int(std::lround(r * std::sin(a)))});
    }
    return points;
}

TEST(Region, PolygonCoversPixelCentresInside)
{
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Region region = Region::FromPolygon(square, PolyFillMode::Alternate);
    EXPECT_EQ(region, Region(Rect{0, 0, 10, 10}));
    EXPECT_EQ(region.Bounds(), (Rect{0, 0, 10, 10}));

    const Point triangle[] = {{0, 0}, {8, 0}, {0, 8}};
    const Region t = Region::FromPolygon(triangle, PolyFillMode::Alternate);
    EXPECT_TRUE(t.Contains({0, 0}));
    EXPECT_TRUE(t.Contains({3, 3})); // centre (3.5, 3.5) lies on the diagonal x + y = 7
    // Centre (4.5, 4.5) sums to 9, past the slanted edge x + y = 8; so does (7.5, 1.5) below.
    EXPECT_FALSE(t.Contains({4, 4}));
    EXPECT_FALSE(t.Contains({7, 1}));
}

TEST(Region, FillModesDifferOnTheStarsCentre)
{
    const auto star = Pentagram({50, 50}, 40);
    const Region alternate = Region::FromPolygon(star, PolyFillMode::Alternate);
    const Region winding = Region::FromPolygon(star, PolyFillMode::Winding);
    // The outline winds twice round the centre: an even count is outside for Alternate, a non-zero
    // one inside for Winding.
    EXPECT_FALSE(alternate.Contains({50, 50}));
    EXPECT_TRUE(winding.Contains({50, 50}));
    EXPECT_TRUE(alternate.Contains({50, 15})); // a point of the star
    EXPECT_TRUE(winding.Contains({50, 15}));
}

TEST(Region, IntersectAndRectangles)
{
    Region r(Rect{0, 0, 10, 10});
    r.Intersect(Region(Rect{5, 5, 20, 20}));
    EXPECT_EQ(r.Bounds(), (Rect{5, 5, 10, 10}));
    EXPECT_TRUE(r.IsRectangle());
    r.Intersect(Region(Rect{50, 50, 60, 60}));
    EXPECT_TRUE(r.IsEmpty());

    const Point l[] = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    const Region shape = Region::FromPolygon(l, PolyFillMode::Alternate);
    EXPECT_FALSE(shape.IsRectangle());
    // The L is cut into bands from the top down, and the comparison fixes their order too.
    EXPECT_EQ(shape.Rectangles(), (std::vector<Rect>{{0, 0, 4, 2}, {0, 2, 2, 4}}));
}

TEST(Region, DegenerateAndHugePolygonsAreSafe)
{
    EXPECT_TRUE(Region::FromPolygon({}, PolyFillMode::Alternate).IsEmpty());
    const Point line[] = {{0, 0}, {10, 10}};
    EXPECT_TRUE(Region::FromPolygon(line, PolyFillMode::Winding).IsEmpty());
    // The corners lie up to 4,000,000,000 apart, more than a 32-bit int can hold, so the edge
    // arithmetic needs a wider type.
    const Point huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    const Region big = Region::FromPolygon(huge, PolyFillMode::Alternate);
    EXPECT_TRUE(big.Contains({0, 0}));
    // Rectangle sides are clamped to the 16-bit range.
    EXPECT_EQ(Region(Rect{-100000, 0, 100000, 1}).Bounds(), (Rect{-32768, 0, 32767, 1}));
}

} // namespace
} // namespace platform
