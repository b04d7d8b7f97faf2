/*
 * Draws each pixel marker on a fresh white view and compares the pixels it leaves with a set
 * worked out by hand or with geometric limits. PaintedSet() turns the view into a set of
 * coordinates, and Box() builds the expected squares and rectangles. Markers with an exact shape
 * go through one table of cases, while the filled rhombus and the circle are held to properties
 * such as coverage, bounds and symmetry of reach. Only white against not white matters, so colours
 * are not compared.
 */
#include "display/pixel_markers.h"
#include "painted_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace kx::test {
namespace pixel_markers_test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The set makes the order of painting irrelevant, and its sorted order is what std::includes needs
// in the rhombus test.
PixelSet PaintedSet(const PaintedView& view)
{
    PixelSet set;
    for (const platform::Point& p : view.Painted())
        set.insert({p.x, p.y});
    return set;
}

// The pixels of the square from (x0, y0) to (x1, y1), ends included, whose sides or whole area count.
PixelSet Box(int x0, int y0, int x1, int y1, bool filled)
{
    // Both ends count: the outline from (20, 20) to (30, 25) has 11 columns and 6 rows, so 2 * 11
    // + 2 * 6 - 4 = 30 pixels.
    PixelSet set;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (filled || x == x0 || x == x1 || y == y0 || y == y1)
                set.insert({x, y});
    return set;
}

// One row of the table: the label shown on failure, the call that draws, and the exact pixels it
// must leave, no more and no fewer.
struct MarkerCase {
    const char* name;
    std::function<void(platform::Canvas&)> draw;
    PixelSet expected;
};

TEST(PixelMarkers, PaintTheirPixels)
{
    const platform::Point c{10, 10};
    // Size 2 means arms reaching two pixels either side of the centre. The centre is inserted
    // twice at d = 0 and kept once, so the plus has 9 pixels.
    PixelSet plus;
    for (int d = -2; d <= 2; ++d)
        plus.insert({{10 + d, 10}, {10, 10 + d}});
    PixelSet cross;
    for (int d = -2; d <= 2; ++d)
        cross.insert({{10 + d, 10 + d}, {10 + d, 10 - d}});
    // These are the eight pixels whose horizontal and vertical distances from (10, 10) add up to
    // 2.
    const PixelSet rhombus = {{8, 10}, {9, 9}, {10, 8}, {11, 9}, {12, 10}, {11, 11}, {10, 12}, {9, 11}};
    // The thick outline is three nested one-pixel outlines: the given rectangle, one a pixel
    // outside it and one a pixel inside it.
    PixelSet thick = Box(19, 19, 31, 26, false);
    for (const auto& p : Box(20, 20, 30, 25, false))
        thick.insert(p);
    for (const auto& p : Box(21, 21, 29, 24, false))
        thick.insert(p);
    const MarkerCase cases[] = {
        {"plus", [&](platform::Canvas& dc) { DrawPlusMark(dc, c, 2); }, plus},
        {"cross", [&](platform::Canvas& dc) { DrawXMark(dc, c, 2); }, cross},
        {"square of half side 0 is one pixel",
         [&](platform::Canvas& dc) { DrawSquareMark(dc, c, 0, false); },
         {{10, 10}}},
        {"square outline", [&](platform::Canvas& dc) { DrawSquareMark(dc, c, 2, false); }, Box(8, 8, 12, 12, false)},
        {"filled square", [&](platform::Canvas& dc) { DrawSquareMark(dc, c, 2, true); }, Box(8, 8, 12, 12, true)},
        {"rhombus outline", [&](platform::Canvas& dc) { DrawRhombusMark(dc, c, 2, false); }, rhombus},
        {"rect outline",
         [&](platform::Canvas& dc) {
             DrawRectOutline(dc, {20, 20, 30, 25});
         },
         Box(20, 20, 30, 25, false)},
        {"thick rect outline",
         [&](platform::Canvas& dc) {
             DrawThickRectOutline(dc, {20, 20, 30, 25});
         },
         thick},
    };
    for (const MarkerCase& marker : cases) {
        SCOPED_TRACE(marker.name);
        // A new view for each case keeps one marker's pixels out of the next comparison.
        PaintedView view;
        marker.draw(view.dc);
        EXPECT_EQ(PaintedSet(view), marker.expected);
    }
}

// The fill must not fall short of the border drawn for the same centre and size. The centre pixel
// shows that the two modes differ: it belongs to the area and not to the border.
TEST(PixelMarkers, FilledRhombusCoversItsOutline)
{
    PaintedView outline;
    DrawRhombusMark(outline.dc, {10, 10}, 3, false);
    PaintedView filled;
    DrawRhombusMark(filled.dc, {10, 10}, 3, true);
    const PixelSet border = PaintedSet(outline);
    const PixelSet area = PaintedSet(filled);
    EXPECT_TRUE(std::includes(area.begin(), area.end(), border.begin(), border.end()));
    EXPECT_TRUE(area.count({10, 10}));
    EXPECT_FALSE(border.count({10, 10}));
}

// With centre 20 and radius 5 the box runs from 15 to 25 both ways. The exact curve is left open:
// the four extreme points must be painted, the box corner must not, and the centre is painted only
// when filled.
TEST(PixelMarkers, CircleMarkLiesInItsBoxAndTouchesEachSide)
{
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "outline");
        PaintedView view;
        DrawCircleMark(view.dc, {20, 20}, 5, filled);
        const PixelSet painted = PaintedSet(view);
        for (const auto& [x, y] : painted) {
            EXPECT_GE(x, 15);
            EXPECT_LE(x, 25);
            EXPECT_GE(y, 15);
            EXPECT_LE(y, 25);
        }
        for (const std::pair<int, int>& side : {std::pair{15, 20}, {25, 20}, {20, 15}, {20, 25}})
            EXPECT_TRUE(painted.count(side)) << side.first << "," << side.second;
        EXPECT_EQ(painted.count({20, 20}), filled ? 1u : 0u);
        EXPECT_FALSE(painted.count({15, 15}));
    }
}

} // namespace
}  // namespace pixel_markers_test
} // namespace kx::test
