/*
 * Exercises the circle class and the free function for common tangents. Setters and transforms are
 * checked through the centre and radius they leave behind, polygons against sine and cosine, and
 * rectangle crossings against hand-placed cases. Tangent points are mostly verified by geometry
 * instead of fixed coordinates: they must lie on the circle, with the radius perpendicular to the
 * tangent. Point order is pinned down in a few simple positions.
 */
#include "foundation/ge_angle.h"
#include "foundation/ge_circle.h"
#include "ge_test_util.h"

#include <cmath>

using namespace kx;

class GeCircleTest : public GeTest {};

TEST_F(GeCircleTest, SettersRefuseValuesNotAboveZero)
{
    CGeCircle c(2, {1, 1});
    EXPECT_EQ(c.GetRadius(), 2);
    EXPECT_POINT_NEAR(c.GetCenter(), 1, 1, 0);
    EXPECT_EQ(CGeCircle(-3, {0, 0}).GetRadius(), 1) << "a refused radius keeps the default";
    struct Case {
        // A pointer to member lets one loop drive the four setters, which share the same rule of
        // refusal.
        bool (CGeCircle::*setter)(double);
        double value, radius;
    } cases[] = {
        {&CGeCircle::SetRadius, 3, 3},
        {&CGeCircle::SetDiameter, 3, 1.5},
        {&CGeCircle::SetCircumference, kTwoPi * 4, 4},
        {&CGeCircle::SetArea, kPi * 25, 5},
    };
    for (const Case& k : cases) {
        CGeCircle circle(2, {0, 0});
        EXPECT_TRUE((circle.*k.setter)(k.value));
        EXPECT_NEAR(circle.radius, k.radius, 1e-12);
        // NaN is included because it compares false with everything: a check written as value <= 0
        // would let it through.
        for (double refused : {0.0, -1.0, std::nan("")}) {
            EXPECT_FALSE((circle.*k.setter)(refused));
            EXPECT_NEAR(circle.radius, k.radius, 1e-12);
        }
    }
}

TEST_F(GeCircleTest, Transforms)
{
    CGeCircle c(2, {1, 0});
    c.Move(1, 1);
    EXPECT_POINT_NEAR(c.center, 2, 1, 0);
    // A quarter turn about the origin takes (x, y) to (-y, x), so (2, 1) becomes (-1, 2).
    c.Rotate({0, 0}, kHalfPi);
    EXPECT_POINT_NEAR(c.center, -1, 2, 1e-15);
    // One zero factor blocks the whole call. The centre also stays, or the next expected position
    // would be wrong.
    c.Scale({0, 0}, 0, 3);
    EXPECT_EQ(c.radius, 2);
    // Negative factors reflect the centre through the base point, y = 2·(-2) = -4, while the
    // radius grows by the magnitude, 2·2 = 4.
    c.Scale({-1, 0}, -2, -2);
    EXPECT_POINT_NEAR(c.center, -1, -4, 1e-15);
    EXPECT_EQ(c.radius, 4);
    // Unequal factors cannot keep a circle, so the centre takes both, y = -4·(-0.5) = 2, and the
    // radius just the 0.5.
    c.Scale({-1, 0}, 3, -0.5);
    EXPECT_EQ(c.radius, 2) << "the smaller magnitude";
    CGeRect r;
    c.GetExtents(r);
    EXPECT_POINT_NEAR(r.GetPoint1(), -3, 0, 1e-15);
    EXPECT_POINT_NEAR(r.GetPoint2(), 1, 4, 1e-15);
}

TEST_F(GeCircleTest, ToPolygonRunsClockwiseFromTheRightmostPoint)
{
    const CGeCircle c(2, {10, 20});
    for (int n : {3, 5, 8, 12, 16, 32, 64, 100, 128}) {
        int count = CGeCircle::PolygonPointCount(n);
        EXPECT_EQ(count, n < 8 ? 8 : n);
        // Sized by PolygonPointCount, not by n: for 3 or 5 the polygon still gets 8 points, and a
        // buffer of n would overflow.
        std::vector<CGePoint> pts(count);
        c.ToPolygon(pts.data(), n);
        // Tabled sines are rounded to 13 (14) decimal places, scaled by the radius.
        double tol = n == 128 ? 2e-14 : 2e-13;
        for (int k = 0; k < count; ++k) {
            double theta = kTwoPi * k / count;
            EXPECT_NEAR(pts[k].x, 10 + 2 * std::cos(theta), tol) << n << " point " << k;
            // The minus sign makes the order clockwise with y pointing up.
            EXPECT_NEAR(pts[k].y, 20 - 2 * std::sin(theta), tol) << n << " point " << k;
        }
    }
    CGePoint pts[16];
    c.ToPolygon(pts, 16);
    EXPECT_EQ(pts[4].x, 10) << "quarter points come straight from the table";
    EXPECT_EQ(pts[4].y, 18);
    EXPECT_EQ(pts[0].x, 12);
    EXPECT_EQ(pts[2].x, 10 + 2 * 0.7071067811865);
}

TEST_F(GeCircleTest, CrossesRect)
{
    // Crossing means that the outline of the circle meets that of the rectangle. Testing corners
    // alone is not enough: in the third case the edge x = 0.9 cuts the circle, though every corner
    // is farther than 1 from the centre.
    const CGeCircle c(1, {0, 0});
    struct Case {
        double x1, y1, x2, y2;
        bool crosses;
    } cases[] = {
        {-5, -5, 5, 5, false},         // circle wholly inside
        {-0.5, -0.5, 0.5, 0.5, false}, // rectangle inside the circle
        {0.9, -3, 5, 3, true},         // the rightmost part cuts the left edge, all corners outside
        {0.5, 0.5, 3, 3, true},        // a corner inside, others outside
        {2, 2, 3, 3, false},           // apart
    };
    for (const Case& k : cases) {
        CGeRect r;
        r.Set(k.x1, k.y1, k.x2, k.y2);
        EXPECT_EQ(c.CrossesRect(r), k.crosses) << k.x1 << "," << k.y1;
    }
}

TEST_F(GeCircleTest, TangentPointsFromAPoint)
{
    const CGeCircle c(1, {0, 0});
    CGePoint t[2];
    // At distance 2 from a unit circle, the tangent points lie at x = r²/d = 0.5 and y = ±√(1 -
    // 0.25).
    ASSERT_TRUE(c.TangentPoints({2, 0}, t));
    // Seen from p looking at the centre (direction π), the first point is turned to the + side.
    EXPECT_POINT_NEAR(t[0], 0.5, -std::sqrt(3.0) / 2, 1e-12);
    EXPECT_POINT_NEAR(t[1], 0.5, std::sqrt(3.0) / 2, 1e-12);
    ASSERT_TRUE(c.TangentPoints({0, -2}, t));
    for (const CGePoint& p : t) {
        EXPECT_NEAR(p.DistanceTo(c.center), 1, 1e-12);
        // The radius to a tangent point is perpendicular to the tangent.
        EXPECT_NEAR(p.x * (p.x - 0) + p.y * (p.y + 2), 0, 1e-12);
    }
    EXPECT_FALSE(c.TangentPoints({1, 0}, t)) << "on the circle";
    EXPECT_FALSE(c.TangentPoints({0.2, 0}, t)) << "inside";
}

TEST_F(GeCircleTest, CommonTangents)
{
    CGePoint pts[8];
    // Starts at an impossible value, so a call that leaves the count unset would be noticed.
    int count = -1;
    // Captures the points and count by reference and so judges the latest call. The circles must
    // be passed in the same order as to that call, since each pair holds the point on the second
    // circle first.
    auto checkTangents = [&](const CGeCircle& a, const CGeCircle& b) {
        for (int k = 0; k < count; k += 2) {
            const CGePoint& onB = pts[k];
            const CGePoint& onA = pts[k + 1];
            EXPECT_NEAR(onB.DistanceTo(b.center), b.radius, 1e-9) << "pair " << k / 2;
            EXPECT_NEAR(onA.DistanceTo(a.center), a.radius, 1e-9) << "pair " << k / 2;
            // Each radius is perpendicular to the tangent line through both points.
            double tx = onA.x - onB.x, ty = onA.y - onB.y;
            EXPECT_NEAR((onB.x - b.center.x) * tx + (onB.y - b.center.y) * ty, 0, 1e-9);
            EXPECT_NEAR((onA.x - a.center.x) * tx + (onA.y - a.center.y) * ty, 0, 1e-9);
        }
    };
    // Centres 4 apart exceed the radius sum 2, so two outer and two inner tangents exist, with two
    // points each.
    CGeCircle a(1, {0, 0}), b(1, {4, 0});
    ASSERT_TRUE(CircleCommonTangents(a, b, pts, count));
    EXPECT_EQ(count, 8);
    checkTangents(a, b);
    // The local frame runs from b's centre towards a's (direction π here): the first pair lies below.
    EXPECT_POINT_NEAR(pts[0], 4, -1, 1e-12);
    EXPECT_POINT_NEAR(pts[1], 0, -1, 1e-12);

    // Only just apart: the distance is √17 ≈ 4.12 against a radius sum of 4, so the inner tangents
    // barely exist.
    CGeCircle big(3, {1, 2}), small(1, {2, 6});
    ASSERT_TRUE(CircleCommonTangents(big, small, pts, count));
    EXPECT_EQ(count, 8);
    checkTangents(big, small);
    ASSERT_TRUE(CircleCommonTangents(small, big, pts, count));
    checkTangents(small, big);

    // Distance 1 lies between the radius difference 0 and the sum 2.
    ASSERT_TRUE(CircleCommonTangents(CGeCircle(1, {0, 0}), CGeCircle(1, {1, 0}), pts, count));
    EXPECT_EQ(count, 4) << "overlapping circles have only the outer tangents";
    checkTangents(CGeCircle(1, {0, 0}), CGeCircle(1, {1, 0}));
    // The small circle lies inside the large one, 1 < 5 - 1, so no line touches both; the count is
    // cleared as well.
    EXPECT_FALSE(CircleCommonTangents(CGeCircle(5, {0, 0}), CGeCircle(1, {1, 0}), pts, count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(CircleCommonTangents(CGeCircle(1, {0, 0}), CGeCircle(1, {0, 0}), pts, count)) << "concentric";
}
