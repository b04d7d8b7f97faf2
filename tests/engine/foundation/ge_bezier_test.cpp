/*
 * Checks the samplers that turn quadratic Bézier, uniform cubic B-spline and glyph contour control
 * points into point lists. Results are compared with hand-worked points or with the basis
 * functions. The samplers append: an index or running total says where the next point goes, so
 * several tests call one repeatedly and watch that position. Others start close to a limit to see
 * whether a segment is refused or cut short.
 */
#include "foundation/ge_bezier.h"

#include "foundation/engine_context.h"
#include "foundation/ge_glyph_buffer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using kx::CGePoint;

constexpr double kEps = 1e-12;

class GeBezier : public ::testing::Test {
protected:
    // The B-spline total outlives a call, so without this reset one test's points would shift the
    // next test's output.
    void SetUp() override { kx::ResetEngineContext(); }
};

// The pointer carries no length, so the caller must supply at least expected.size() points;
// whatever lies behind them goes unchecked.
void ExpectPoints(const CGePoint* actual, const std::vector<CGePoint>& expected)
{
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, kEps) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kEps) << "point " << i;
    }
}

TEST_F(GeBezier, QuadBezierSegmentsFillTheBufferUpToItsLimit)
{
    CGePoint buffer[kx::kQuadBezierBufferPoints];
    int index = 0;
    // Samples lie at t = i/4 and leave out the end point, so that a following segment can supply
    // it. At t = 0.25, y = 2·0.25·0.75·4 = 1.5.
    ASSERT_TRUE(kx::QuadBezierPoints({0, 0}, {4, 0}, 4, {2, 4}, buffer, index));
    EXPECT_EQ(index, 4);
    ExpectPoints(buffer, {{0, 0}, {1, 1.5}, {2, 2}, {3, 1.5}});

    ASSERT_TRUE(kx::QuadBezierPoints({7, 7}, {4, 0}, 0, {2, 4}, buffer, index));
    EXPECT_EQ(index, 5) << "a count of 0 or 1 appends the start alone";
    ExpectPoints(buffer + 4, {{7, 7}});

    // The limit applies to the index after appending: 115 + 4 = 119 is accepted, 116 + 4 = 120 is
    // refused.
    index = 115;
    EXPECT_TRUE(kx::QuadBezierPoints({0, 0}, {4, 0}, 4, {2, 4}, buffer, index));
    EXPECT_EQ(index, 119);
    index = 116;
    // A marker value that no sample of this curve has, so a partial write before the refusal would
    // show.
    buffer[116] = {-1, -1};
    EXPECT_FALSE(kx::QuadBezierPoints({0, 0}, {4, 0}, 4, {2, 4}, buffer, index));
    EXPECT_EQ(index, 116);
    EXPECT_EQ(buffer[116].x, -1) << "nothing written when refused";
}

TEST_F(GeBezier, QuadBezierToPointsIncludesBothEnds)
{
    CGePoint points[3];
    kx::QuadBezierToPoints(points, {0, 0}, {4, 0}, {2, 4}, 3);
    ExpectPoints(points, {{0, 0}, {2, 2}, {4, 0}}); // middle: (p0 + 2·p1 + p2)/4
}

TEST_F(GeBezier, CubicBSplineOfEvenlySpacedCollinearPointsIsEvenlySpaced)
{
    CGePoint buffer[16];
    // Purely an output: it starts at -1 and comes back as 4, because the running count is kept
    // behind the call.
    int total = -1;
    kx::ResetCubicBSplineTotal();
    ASSERT_TRUE(kx::CubicBSplinePoints({0, 0}, {1, 1}, {2, 2}, {3, 3}, 4, buffer, 16, total));
    EXPECT_EQ(total, 4);
    // The curve starts near the second control point, not at the first: (0 + 4·1 + 2)/6 = 1.
    ExpectPoints(buffer, {{1, 1}, {1.25, 1.25}, {1.5, 1.5}, {1.75, 1.75}});
    // The next segment continues behind the running total.
    ASSERT_TRUE(kx::CubicBSplinePoints({1, 1}, {2, 2}, {3, 3}, {4, 4}, 2, buffer, 16, total));
    EXPECT_EQ(total, 6);
    ExpectPoints(buffer + 4, {{2, 2}, {2.5, 2.5}});
    ASSERT_TRUE(kx::CubicBSplinePoints({1, 1}, {2, 2}, {3, 3}, {4, 4}, 0, buffer, 16, total));
    EXPECT_EQ(total, 6) << "a count of 0 only reports the total";
    // 6 points already stored plus 11 make 17, one more than the 16 available.
    EXPECT_FALSE(kx::CubicBSplinePoints({1, 1}, {2, 2}, {3, 3}, {4, 4}, 11, buffer, 16, total));
    EXPECT_EQ(total, 6) << "a segment passing the buffer's end is refused";
}

TEST_F(GeBezier, CubicBSplineMatchesTheUniformBasisFunctions)
{
    // Unevenly placed points, so that swapped or wrong weights cannot cancel out as they might on
    // a straight line.
    const CGePoint c[4] = {{0, 0}, {2, 3}, {5, -1}, {7, 4}};
    constexpr int kCount = 8;
    CGePoint buffer[kCount];
    int total = 0;
    // The buffer has room for exactly this one segment, so the call succeeds only if the running
    // total starts at 0.
    ASSERT_TRUE(kx::CubicBSplinePoints(c[0], c[1], c[2], c[3], kCount, buffer, kCount, total));
    for (int i = 0; i < kCount; ++i) {
        const double t = double(i) / kCount;
        const double w[4] = {(1 - t) * (1 - t) * (1 - t) / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
                             (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
        EXPECT_NEAR(buffer[i].x, w[0] * c[0].x + w[1] * c[1].x + w[2] * c[2].x + w[3] * c[3].x, 1e-12) << t;
        EXPECT_NEAR(buffer[i].y, w[0] * c[0].y + w[1] * c[1].y + w[2] * c[2].y + w[3] * c[3].y, 1e-12) << t;
    }
}

TEST_F(GeBezier, QuadSplineOfAGlyphContour)
{
    // QuadSplinePoints takes no destination; its output is read from this shared buffer.
    const CGePoint* work = kx::GetGlyphWorkBuffer().points;
    struct Case {
        const char* label;
        std::vector<CGePoint> controls;
        int n;
        std::vector<CGePoint> expected;
    };
    const Case cases[] = {
        {"one control", {{0, 0}, {1, 1}, {2, 0}}, 2, {{0, 0}, {1, 0.5}, {2, 0}}},
        {"two points", {{0, 0}, {5, 5}}, 4, {{0, 0}, {5, 5}}},
        {"no subdivision", {{0, 0}, {1, 1}, {2, 0}}, 1, {{0, 0}, {1, 1}, {2, 0}}},
        // Two controls: an on-curve point is implied halfway between them, at (2, 2).
        {"implied point", {{0, 0}, {0, 4}, {4, 0}, {4, 4}}, 2, {{0, 0}, {0.5, 2.5}, {2, 2}, {3.5, 1.5}, {4, 4}}},
    };
    for (const Case& c : cases) {
        // Starting at 3 rather than 0 shows that points are appended at the index and that the
        // count is added to it.
        int index = 3;
        kx::QuadSplinePoints(c.controls.data(), index, int(c.controls.size()), c.n);
        EXPECT_EQ(index, 3 + int(c.expected.size())) << c.label;
        ExpectPoints(work + 3, c.expected);
    }
    int index = 0;
    // The null pointer shows that the count is tested before any control point is read.
    kx::QuadSplinePoints(nullptr, index, 1, 4);
    EXPECT_EQ(index, 0) << "a single point gives nothing";
}

TEST_F(GeBezier, QuadSplineStopsAtItsPointLimitAndAtTheBufferEnd)
{
    std::vector<CGePoint> controls(100);
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i] = {double(i), double(i % 2)};
    int index = 0;
    // 98 inner controls with 4 points each would give 392 points and the end, far above the limit.
    kx::QuadSplinePoints(controls.data(), index, 100, 4);
    EXPECT_EQ(index, 140) << "140 curve points, then the routine stops without the last point";

    index = 0;
    kx::QuadSplinePoints(controls.data(), index, 100, 1);
    EXPECT_EQ(index, 100);
    index = 0;
    std::vector<CGePoint> many(300, CGePoint(1, 1));
    kx::QuadSplinePoints(many.data(), index, 300, 1);
    EXPECT_EQ(index, 140);

    // Two free slots remain, fewer than one segment needs, so the output is cut at the buffer's
    // end.
    index = kx::kGlyphWorkPoints - 2;
    kx::QuadSplinePoints(controls.data(), index, 100, 4);
    EXPECT_EQ(index, kx::kGlyphWorkPoints) << "never past the work buffer";
}

} // namespace
