// The snap marks at the cursor and the aperture box round it.
#include "database/snap_query.h"
#include "display/snap_marks.h"

#include "painted_view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kx::test {
namespace {

// Draws the snap marks and the aperture box round one fixed pixel of a 32 x 32 view and checks
// chosen pixels, some that must be painted and some that must stay white. The first test goes
// through the snap modes with the last argument of DrawSnapMark() true, and the second passes
// false and expects a coloured centre. Contains() looks only for pixels that are not white, so the
// mark's colour is checked in the second test alone, through GetPixel().
constexpr platform::Point kAt{16, 16};
constexpr platform::Color kMarkColor = platform::Rgb(255, 0, 0);

bool Contains(const std::vector<platform::Point>& pixels, platform::Point p)
{
    return std::find(pixels.begin(), pixels.end(), p) != pixels.end();
}

TEST(SnapMarksTest, EachModeHasItsFigureAndNoneHasNothing)
{
    // A case with an empty "on" list expects an entirely white view, not merely no listed pixels.
    struct Case {
        uint32_t mode;
        std::vector<platform::Point> on;  // pixels of the figure
        std::vector<platform::Point> off; // pixels it leaves
    };
    // The mark has half size 4 round (16, 16), so its figures span 12 to 20. The modes are bits:
    // two set together, as in the third row, select no figure, just like 0 and kSnapNone.
    const Case cases[] = {
        {0, {}, {}},
        {kSnapNone, {}, {}},
        {kSnapEndpoint | kSnapMidpoint, {}, {}},
        {kSnapEndpoint, {{12, 12}, {20, 20}, {12, 20}, {16, 12}}, {{16, 16}}},
        {kSnapMidpoint, {{16, 12}, {12, 20}, {16, 20}}, {{12, 12}, {16, 16}}},
        {kSnapCenter, {{16, 20}, {20, 16}, {16, 12}, {12, 16}}, {{12, 12}, {16, 16}}},
        {kSnapIntersection, {{12, 12}, {16, 16}, {20, 20}, {12, 20}}, {{16, 12}}},
        {kSnapQuadrant, {{12, 16}, {16, 12}, {20, 16}, {16, 20}}, {{12, 12}, {16, 16}}},
        {kSnapPerpendicular, {{12, 12}, {12, 20}, {16, 16}, {16, 19}}, {{20, 12}}},
    };
    for (const Case& c : cases) {
        PaintedView canvas(32, 32);
        // Kept to check that drawing leaves the caller's pen selected, also for the modes that
        // draw nothing.
        const platform::Pen pen = canvas.dc.CurrentPen();
        DrawSnapMark(canvas.dc, kAt, c.mode, 4, kMarkColor, true);
        const auto painted = canvas.Painted();
        EXPECT_EQ(painted.empty(), c.on.empty()) << c.mode;
        for (const platform::Point p : c.on)
            EXPECT_TRUE(Contains(painted, p)) << c.mode << ": " << p.x << "," << p.y;
        for (const platform::Point p : c.off)
            EXPECT_FALSE(Contains(painted, p)) << c.mode << ": " << p.x << "," << p.y;
        EXPECT_EQ(canvas.dc.CurrentPen(), pen) << c.mode;
    }
}

// With the last argument false, the centre pixel and its four direct neighbours take the mark's
// colour. In the test above, with true, the centre stays white for these same modes.
TEST(SnapMarksTest, ColouredMarksWithACentreMarkIt)
{
    for (const uint32_t mode : {kSnapEndpoint, kSnapCenter, kSnapQuadrant}) {
        PaintedView canvas(32, 32);
        DrawSnapMark(canvas.dc, kAt, mode, 4, kMarkColor, false);
        for (const platform::Point p :
             {platform::Point{15, 16}, kAt, platform::Point{17, 16}, platform::Point{16, 15}, platform::Point{16, 17}})
            EXPECT_EQ(canvas.dc.GetPixel(p), kMarkColor) << mode << ": " << p.x << "," << p.y;
    }
}

// Half size 5 puts the corners at 11 and 21. From (21, 21) the ticks run right and down, away from
// the centre, and from (11, 11) left and up, reaching at least two pixels out.
TEST(SnapMarksTest, ApertureBoxHasFourCornerTicksPointingOutward)
{
    PaintedView canvas(32, 32);
    DrawApertureBox(canvas.dc, kAt, 5);
    const auto painted = canvas.Painted();
    for (const platform::Point p : {platform::Point{21, 21}, platform::Point{22, 21}, platform::Point{21, 23},
                                    platform::Point{11, 11}, platform::Point{9, 11}, platform::Point{11, 9}})
        EXPECT_TRUE(Contains(painted, p)) << p.x << "," << p.y;
    EXPECT_FALSE(Contains(painted, kAt));
    EXPECT_FALSE(Contains(painted, {16, 21})); // no side between the corners
}

} // namespace
} // namespace kx::test
