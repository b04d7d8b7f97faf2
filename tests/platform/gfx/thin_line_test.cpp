/*
 * Runs the line tracer with a callback that collects pixels and compares exact sequences, so order
 * and direction count as well as position. Clipping may only drop pixels: those left, and their
 * step numbers, must be the ones of the unclipped line, even when the ends lie far outside the
 * bounds.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "platform/gfx/thin_line.h"

namespace platform {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

Pixels Trace(Point a, Point b, bool includeLast, const Rect& bounds)
{
    Pixels out;
    TraceThinLine(a, b, includeLast, bounds, [&](int x, int y, std::int64_t) { out.push_back({x, y}); });
    return out;
}

const Rect kWide{-1000, -1000, 1000, 1000};

TEST(ThinLine, PaintsEveryStepButTheLast)
{
    EXPECT_EQ(Trace({10, 10}, {14, 10}, false, kWide), (Pixels{{10, 10}, {11, 10}, {12, 10}, {13, 10}}));
    EXPECT_EQ(Trace({3, 8}, {3, 5}, false, kWide), (Pixels{{3, 8}, {3, 7}, {3, 6}}));
    EXPECT_EQ(Trace({0, 0}, {3, 3}, true, kWide), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // One step per major-axis pixel; the minor axis moves by rounding.
    EXPECT_EQ(Trace({0, 0}, {4, 2}, false, kWide), (Pixels{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
    // A line with equal ends has no step before its last, so it paints its one pixel only when the
    // last is included.
    EXPECT_TRUE(Trace({5, 5}, {5, 5}, false, kWide).empty());
    EXPECT_EQ(Trace({5, 5}, {5, 5}, true, kWide), (Pixels{{5, 5}}));
}

TEST(ThinLine, ClippingKeepsThePixelsOfTheWholeLine)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(-60, 60);
    const Rect clip{-20, -15, 25, 30};
    for (int i = 0; i < 2000; ++i) {
        const Point a{coord(random), coord(random)}, b{coord(random), coord(random)};
        Pixels expected;
        // The ends stay within 60 of the origin, so kWide cuts nothing and this trace is the whole
        // line.
        for (auto p : Trace(a, b, true, kWide)) {
            if (clip.Contains({p.first, p.second}))
                expected.push_back(p);
        }
        ASSERT_EQ(Trace(a, b, true, clip), expected) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
}

TEST(ThinLine, FarEndsCostOnlyTheVisiblePixels)
{
    const Rect screen{0, 0, 1920, 1080};
    const Pixels crossing = Trace({-2000000000, 540}, {2000000000, 541}, false, screen);
    // The line is nearly flat, so it has one pixel in each of the 1920 columns.
    ASSERT_EQ(crossing.size(), 1920u);
    EXPECT_EQ(crossing.front().first, 0);
    EXPECT_EQ(crossing.back().first, 1919);
    // x ends at -1999999000, still far left of the screen, though y passes through its whole
    // height.
    EXPECT_TRUE(Trace({-2000000000, -2000000000}, {-1999999000, 2000000000}, true, screen).empty());
    const Pixels diagonal = Trace({-2147483647, -2147483647}, {2147483647, 2147483647}, true, screen);
    // x equals y throughout, so the 1080 rows set the limit, not the 1920 columns.
    EXPECT_EQ(diagonal.size(), 1080u);
}

TEST(ThinLine, StepsCountFromTheStartEvenWhenClipped)
{
    std::vector<std::int64_t> steps;
    TraceThinLine({0, 0}, {10, 0}, false, Rect{5, 0, 7, 1}, [&](int, int, std::int64_t s) { steps.push_back(s); });
    // Columns 5 and 6 lie inside the clip; numbering does not restart at 0 where the clip begins.
    EXPECT_EQ(steps, (std::vector<std::int64_t>{5, 6}));
}

} // namespace
} // namespace platform
