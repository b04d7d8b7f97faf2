/*
 * Tests the rounding of the corner between two segments by an arc. A test hands the segments to
 * SetLines, computes with Run from a radius, a gap or a tangent length, and compares the numbered
 * result points through a shared helper. The fixture resets the engine context before each test,
 * so no engine state carries over.
 */
#include "foundation/ge_segment_fillet.h"

#include "foundation/engine_context.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using kx::CGeLine;
using kx::CGePoint;
using kx::CGeSegmentFillet;

class GeSegmentFillet : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }

    static void ExpectPoints(const CGeSegmentFillet& fillet, const std::vector<CGePoint>& expected)
    {
        // A list shorter than the seven result points checks just the leading ones.
        for (int i = 0; i < int(expected.size()); ++i) {
            CGePoint p;
            ASSERT_TRUE(fillet.GetPoint(i, p)) << i;
            EXPECT_NEAR(p.x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(p.y, expected[i].y, 1e-9) << i;
        }
    }
};

TEST_F(GeSegmentFillet, FarEndsArcPointsAndTheCrossingLeftWithoutARadius)
{
    // The second segment stops short of the crossing at (10, 0).
    CGeSegmentFillet fillet;
    ASSERT_TRUE(fillet.SetLines({0, 0, 10, 0}, {10, 2, 10, 10}));
    ASSERT_TRUE(fillet.Run(0, 0, 0));
    ExpectPoints(fillet, {{0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 0}, {10, 0}});

    ASSERT_TRUE(fillet.Run(2, 0, 0));
    // The arc of radius 2 has its centre at (8, 2), so its middle is (8 + √2, 2 − √2), which is
    // (10 − m, m).
    const double m = 2 - std::sqrt(2.0);
    ExpectPoints(fillet, {{0, 0}, {8, 0}, {10 - m, m}, {10, 2}, {10, 10}, {10, 0}, {10, 0}});
    CGePoint p;
    EXPECT_FALSE(fillet.GetPoint(7, p));
}

TEST_F(GeSegmentFillet, RadiusFromGapOrTangentLength)
{
    CGeSegmentFillet fillet;
    ASSERT_TRUE(fillet.SetLines({10, 0, 0, 0}, {10, 0, 10, 10}));
    ASSERT_TRUE(fillet.Run(0, 0, 3)); // tangent 3 on a right angle: radius 3
    ExpectPoints(fillet, {{0, 0}, {7, 0}});
    // On a right angle the centre lies radius · √2 from the corner, which leaves radius · (√2 − 1)
    // between corner and arc.
    const double gap = 2 * (std::sqrt(2.0) - 1); // the gap of radius 2
    ASSERT_TRUE(fillet.Run(0, gap, 0));
    ExpectPoints(fillet, {{0, 0}, {8, 0}});
    EXPECT_FALSE(fillet.Run(20, 0, 0)); // legs too short
}

TEST_F(GeSegmentFillet, ParallelSegmentsHoldNoComputation)
{
    CGeSegmentFillet fillet;
    CGePoint p;
    EXPECT_FALSE(fillet.Run(1, 0, 0));
    ASSERT_TRUE(fillet.SetLines({0, 0, 10, 0}, {0, 0, 0, 10}));
    // A refused pair also drops the pair accepted before it, so GetPoint and Run fail afterwards.
    EXPECT_FALSE(fillet.SetLines({0, 0, 10, 0}, {0, 2, 10, 2}));
    EXPECT_FALSE(fillet.GetPoint(0, p));
    EXPECT_FALSE(fillet.Run(1, 0, 0));
}

} // namespace
