/*
 * Tests the curve that SplineThroughVertices lays through a vertex list. The tests fill an input
 * list, run the spline with a number of steps per span, and copy the output list into a vector to
 * compare it by index. For an open list of n vertices the output holds (n − 1) · steps + 1 points.
 * Expected values come from cases that can be worked out by hand: straight lines and one symmetric
 * arch.
 */
#include "foundation/ge_spline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace ge_spline_test {

namespace {

using kx::CGePoint;

std::vector<CGePoint> PointsOf(const kx::CGeVertexList& list)
{
    std::vector<CGePoint> points;
    for (const kx::CGeVertex* v = list.First(); v != nullptr; v = v->NextVertex())
        points.push_back(v->point);
    return points;
}

void Fill(kx::CGeVertexList& list, const std::vector<CGePoint>& points)
{
    for (const CGePoint& p : points)
        list.AddPoint(p);
}

TEST(GeSpline, ThroughTwoVerticesIsTheStraightSegmentInEqualParts)
{
    kx::CGeVertexList in, out;
    Fill(in, {{0, 0}, {4, 8}});
    kx::SplineThroughVertices(out, in, 4);
    const std::vector<CGePoint> points = PointsOf(out);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(out.Count(), 5u);
    EXPECT_FALSE(out.IsClosed());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[i].x, i, 1e-12);
        EXPECT_NEAR(points[i].y, 2 * i, 1e-12);
    }
}

TEST(GeSpline, CollinearUnevenVerticesStayLinearWithinEachSpan)
{
    kx::CGeVertexList in, out;
    Fill(in, {{0, 0}, {1, 0}, {4, 0}});
    kx::SplineThroughVertices(out, in, 3);
    const std::vector<CGePoint> points = PointsOf(out);
    // The spans are 1 and 3 long and each is cut into 3 equal parts, so the spacing is 1/3 in the
    // first and 1 in the second.
    const double expected[] = {0, 1.0 / 3, 2.0 / 3, 1, 2, 3, 4};
    ASSERT_EQ(points.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(points[i].x, expected[i], 1e-12) << i;
        EXPECT_NEAR(points[i].y, 0, 1e-12) << i;
    }
}

TEST(GeSpline, MatchesTheNaturalSplineSolvedByHand)
{
    // Knots at chord lengths 0, h, 2h with y = 0, 1, 0: the natural spline on the first span is
    // y(t) = 3t/(2h) − t³/(2h³), so y(h/2) = 0.6875; x = 0, 1, 2 is linear in t.
    kx::CGeVertexList in, out;
    // Here h = √2, but it cancels at the middle of a span: y(h/2) = 3/4 − 1/16 = 0.6875, and by
    // symmetry the second span gives the same.
    Fill(in, {{0, 0}, {1, 1}, {2, 0}});
    kx::SplineThroughVertices(out, in, 2);
    const std::vector<CGePoint> points = PointsOf(out);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(points[1].x, 0.5, 1e-12);
    EXPECT_NEAR(points[1].y, 0.6875, 1e-12);
    EXPECT_NEAR(points[3].x, 1.5, 1e-12);
    EXPECT_NEAR(points[3].y, 0.6875, 1e-12);
    // The given vertices must come through exactly, hence no tolerance here.
    EXPECT_EQ(points[2].x, 1);
    EXPECT_EQ(points[2].y, 1);
}

TEST(GeSpline, DegenerateInputs)
{
    kx::CGeVertexList in, out;
    // The repeated vertex makes a span of zero length, where dividing by the chord would give NaN
    // or infinity. Two spans of 2 steps still make 5 points.
    Fill(in, {{0, 0}, {0, 0}, {3, 0}});
    kx::SplineThroughVertices(out, in, 2);
    EXPECT_EQ(out.Count(), 5u) << "a repeated vertex still gives steps points per span";
    for (const CGePoint& p : PointsOf(out)) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }

    kx::SplineThroughVertices(out, in, 1);
    EXPECT_EQ(out.Count(), 3u) << "steps of 1 copy the vertices";

    kx::CGeVertexList single;
    Fill(single, {{2, 3}});
    // This leftover point must vanish: the output is replaced, even when a single vertex leaves no
    // span to interpolate.
    out.AddXY(9, 9);
    kx::SplineThroughVertices(out, single, 4);
    ASSERT_EQ(out.Count(), 1u);
    EXPECT_EQ(out.First()->point.x, 2);
}

} // namespace

}  // namespace ge_spline_test
