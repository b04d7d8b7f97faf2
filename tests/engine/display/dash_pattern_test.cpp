#include "display/dash_pattern.h"
#include "painted_view.h"

#include <gtest/gtest.h>

#include <string>

namespace kx::test {
namespace {

using Kind = KxLinetypePattern::Kind;

// Pixels x = 0..31 of the world row y: '#' painted, '.' white.
std::string Row(const PaintedView& view, double y)
{
    std::string row;
    for (int x = 0; x < 32; ++x)
        row += view.PaintedAt(x, y) ? '#' : '.';
    return row;
}

struct WalkCase {
    const char* name;
    KxLinetypePattern pattern;
    double scale;
    double to;
    bool last;
    const char* expected;
};

TEST(DashPattern, CutsALineIntoItsElements)
{
    const KxLinetypePattern dashGap = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    const KxLinetypePattern dotFirst = MakePattern({{Kind::Dot, 0}, {Kind::Space, 5}, {Kind::Dash, 5}});
    const WalkCase cases[] = {
        {"dashes and gaps", dashGap, 1, 28, false, "######....######....######......"},
        {"a gap at the end of the line is closed by a dash", dashGap, 1, 28, true, "######....######....########...."},
        {"the scale stretches the elements", MakePattern({{Kind::Dash, 3}, {Kind::Space, 2}}), 2, 28, false,
         "######....######....######......"},
        {"dots, and a gap at the end closed by a dot", dotFirst, 1, 13, true, "#....######..#.................."},
        {"a dash running past the end stops there", dashGap, 1, 13, true, "######....###..................."},
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.name);
        PaintedView view;
        KxDashPattern walker(walk.pattern, view.dc, view.list);
        walker.Start({0, 10}, walk.scale, 0);
        walker.WalkTo({walk.to, 10}, walk.last);
        EXPECT_EQ(Row(view, 10), walk.expected);
    }
}

TEST(DashPattern, FlowsOnAroundCornersAndIgnoresTinySteps)
{
    const KxLinetypePattern pattern = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    PaintedView view;
    KxDashPattern walker(pattern, view.dc, view.list);
    walker.Start({0, 10}, 1, 0);
    walker.WalkTo({8, 10}, false);
    walker.WalkTo({8, 10 + 5e-7}, false); // below the smallest step: the walker stays where it is
    walker.WalkTo({8, 30}, true);
    EXPECT_EQ(Row(view, 10), "######..........................");
    // The gap begun on the first segment takes 2 more units up the second: dashes from y 12 and 22,
    // and the closing dash over the final gap.
    std::string column;
    for (int y = 10; y < 30; ++y)
        column += view.PaintedAt(8, y) ? '#' : '.';
    EXPECT_EQ(column, "..######....########");
}

TEST(DashPattern, AZoomedInViewOfAVeryLongLineShowsItsPhase)
{
    // 2e8 repetitions from the far start: only those near the view are walked piece by piece, and
    // the phase at the view is what the whole walk would give (1e9 is a whole number of repetitions).
    const KxLinetypePattern pattern = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    PaintedView view;
    KxDashPattern walker(pattern, view.dc, view.list);
    walker.Start({-1e9, 10}, 1, 0);
    walker.WalkTo({1e9, 10}, false);
    walker.WalkTo({1e9, 10 + 1e9}, true);
    EXPECT_EQ(Row(view, 10), "######....######....######....##");
}

TEST(DashPattern, WideElementsAreFilledBandsAndDiscs)
{
    const KxLinetypePattern pattern =
        MakePattern({{Kind::Dash, 8}, {Kind::Space, 10}, {Kind::Dot, 0}, {Kind::Space, 10}});
    PaintedView view;
    KxDashPattern walker(pattern, view.dc, view.list);
    walker.Start({4, 20}, 1, 8);
    walker.WalkTo({40, 20}, false);
    // The dash from x 4 to 12 spans 4 units either side of the line, the gap after it stays white,
    // and the dot at x 22 is a disc of radius 4.
    for (double y : {17.0, 20.0, 23.0}) {
        EXPECT_TRUE(view.PaintedAt(8, y)) << y;
        EXPECT_TRUE(view.PaintedAt(22, y)) << y;
    }
    EXPECT_FALSE(view.PaintedAt(8, 26));
    EXPECT_FALSE(view.PaintedAt(15, 20));
    EXPECT_FALSE(view.PaintedAt(22, 27));
    EXPECT_FALSE(view.PaintedAt(30, 20));
}

TEST(DashPattern, OutlinesOfShapesAndTextsTurnWithTheLineUnlessAbsolute)
{
    // A stroke from 3 to 7 units left of the line, 10 units along each repetition.
    KxLinetypePattern pattern = MakePattern({{Kind::Dash, 10}, {Kind::Outline, 0}, {Kind::Space, 10}});
    pattern.items[1].points = {{0, 3}, {0, 8}};
    for (bool absolute : {false, true}) {
        SCOPED_TRACE(absolute);
        pattern.items[1].absoluteRotation = absolute;
        PaintedView view;
        KxDashPattern walker(pattern, view.dc, view.list);
        walker.Start({20, 4}, 1, 0);
        walker.WalkTo({20, 40}, false); // upwards: the line's left is -x
        // The outline at y 14: turned with the line it runs left of it, absolute it stands upright.
        for (int k = 3; k < 7; ++k) {
            EXPECT_EQ(view.PaintedAt(20 - k, 14), !absolute) << k;
            EXPECT_EQ(view.PaintedAt(20, 14 + k), absolute) << k;
        }
        EXPECT_FALSE(view.PaintedAt(20, 23)); // the rest of the space stays white
    }
    // The entity's linetype scale sizes the outline as it does the dashes.
    PaintedView view;
    KxDashPattern walker(pattern, view.dc, view.list);
    walker.Start({0, 10}, 2, 0);
    walker.WalkTo({60, 10}, false);
    EXPECT_TRUE(view.PaintedAt(20, 10 + 14));
    EXPECT_FALSE(view.PaintedAt(20, 10 + 4));
}

TEST(DashPattern, IsDrawnOnlyWhenOneRepetitionSpans10To3000Pixels)
{
    const KxLinetypePattern tenUnits = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    struct FitCase {
        const KxLinetypePattern* pattern;
        double scale;
        double unitsPerPixel;
        bool fits;
    };
    const KxLinetypePattern empty;
    const KxLinetypePattern dotsOnly = MakePattern({{Kind::Dot, 0}, {Kind::Dot, 0}});
    const FitCase cases[] = {
        {&tenUnits, 1, 2, false},           // 5 pixels
        {&tenUnits, 1, 1.01, false},        // just below 10
        {&tenUnits, 1, 1, true},            // 10
        {&tenUnits, 0.5, 0.5, true},        // the scale counts
        {&tenUnits, 300, 1, true},          // 3000
        {&tenUnits, 1, 10.0 / 3001, false}, // 3001
        {&empty, 1, 0.001, false},
        {&dotsOnly, 1, 0.001, false},
    };
    for (const FitCase& fit : cases)
        EXPECT_EQ(PatternFitsScreen(*fit.pattern, fit.scale, fit.unitsPerPixel), fit.fits)
            << fit.scale << " " << fit.unitsPerPixel;
}

} // namespace
} // namespace kx::test
