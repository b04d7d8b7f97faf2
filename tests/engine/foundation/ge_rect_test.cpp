/*
 * Checks axis-aligned rectangles: ordering of corners, growing and scaling, and tests against
 * points, other rectangles and segments. The first two tests edit one rectangle step by step, so
 * their expectations depend on the calls before them, while the overlap and segment tests run
 * tables against a fixed rectangle. Edges count as part of the rectangle except in the strict
 * point test.
 */
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "ge_test_util.h"

using namespace kx;

class GeRectTest : public GeTest {};

namespace {
void ExpectRect(const CGeRect& r, double x1, double y1, double x2, double y2)
{
    EXPECT_POINT_NEAR(r.GetPoint1(), x1, y1, 1e-12);
    EXPECT_POINT_NEAR(r.GetPoint2(), x2, y2, 1e-12);
}

// Wraps Set so that a table entry can be built in one expression.
CGeRect Rect(double x1, double y1, double x2, double y2)
{
    CGeRect r;
    r.Set(x1, y1, x2, y2);
    return r;
}
} // namespace

TEST_F(GeRectTest, SettersNormaliseAndAccessorsReadCorners)
{
    CGeRect r;
    EXPECT_FALSE(r.IsNonZero());
    r.Set(4, 1, -2, 3);
    ExpectRect(r, -2, 1, 4, 3);
    EXPECT_DOUBLE_EQ(r.Width(), 6);
    EXPECT_DOUBLE_EQ(r.Height(), 2);
    EXPECT_DOUBLE_EQ(r.Left(), -2);
    EXPECT_POINT_NEAR(r.GetLeftTop(), -2, 3, 0);
    EXPECT_POINT_NEAR(r.GetRightBottom(), 4, 1, 0);
    EXPECT_POINT_NEAR(r.GetCenter(), 1, 2, 0);
    CGePoint corners[4];
    r.GetCorners(corners);
    // The corners go clockwise from the lower left, so neighbours in the array share a side.
    const CGePoint expected[] = {{-2, 1}, {-2, 3}, {4, 3}, {4, 1}};
    for (int i = 0; i < 4; ++i)
        EXPECT_POINT_NEAR(corners[i], expected[i].x, expected[i].y, 0);

    r.SetFromPoints({5, -1}, {0, 7});
    ExpectRect(r, 0, -1, 5, 7);
    r.AddPoint({-3, 2});
    r.AddPoint({1, 9});
    ExpectRect(r, -3, -1, 5, 9);
    // Width and height are changed from the left and lower edges, which stay put. Zero and
    // negative sizes are ignored, so only the width of 2 takes effect among these three calls.
    r.SetWidth(2);
    r.SetHeight(0);
    r.SetWidth(-1);
    ExpectRect(r, -3, -1, -1, 9);
    r.SetHeight(1);
    ExpectRect(r, -3, -1, -1, 0);
    // Writing the fields directly skips the ordering that Set does: x1 = 5 is now above x2 = -1,
    // and y2 = -4 below y1 = -1. Normalize swaps both pairs.
    r.x1 = 5, r.y2 = -4;
    r.Normalize();
    ExpectRect(r, -1, -4, 5, -1);
    r.Clear();
    EXPECT_FALSE(r.IsNonZero());
}

TEST_F(GeRectTest, BuildersAndScaling)
{
    // The pick rectangle takes its full width and height, so 4 by 2 reaches 2 and 1 from the
    // centre. MakeRectAround takes the reach itself: 0.5 each way.
    ExpectRect(MakePickRect({10, 20}, 4, 2), 8, 19, 12, 21);
    ExpectRect(MakeRectAround({1, 1}, 0.5), 0.5, 0.5, 1.5, 1.5);

    CGeRect r;
    r.Set(0, 0, 2, 2);
    // With true the centre (1, 1) stays fixed; with false the lower left corner does.
    ScaleRect(r, 2, true);
    ExpectRect(r, -1, -1, 3, 3);
    r.Set(0, 0, 2, 2);
    ScaleRect(r, 2, false);
    ExpectRect(r, 0, 0, 4, 4);
    // Factors of zero or less leave the rectangle as it was.
    ScaleRect(r, 0, false);
    ScaleRect(r, -1, true);
    ExpectRect(r, 0, 0, 4, 4);
    ScaleRect(r, 0.5, true);
    ExpectRect(r, 1, 1, 3, 3);
}

TEST_F(GeRectTest, UniteContainmentAndOverlap)
{
    CGeRect r;
    CGeRect box;
    box.Set(5, 6, 7, 8);
    r.Unite(box);
    ExpectRect(r, 5, 6, 7, 8); // a cleared rectangle takes the other as it is, not the origin too
    box.Set(-1, 7, 6, 9);
    r.Unite(box);
    ExpectRect(r, -1, 6, 7, 9);

    r.Set(0, 0, 4, 4);
    // Touching an edge is enough to intersect, and a rectangle contains itself. A gap of 0.1 is
    // enough to separate two.
    struct Case {
        CGeRect other;
        bool contains;
        bool intersects;
    } cases[] = {
        {Rect(0, 0, 4, 4), true, true},  // the same rectangle
        {Rect(1, 1, 2, 2), true, true},  // within
        {Rect(3, 3, 5, 5), false, true}, // over the corner
        {Rect(4, 1, 6, 2), false, true}, // touching the right edge
        {Rect(4.1, 1, 6, 2), false, false}, {Rect(1, -2, 2, -0.1), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.other), c.contains) << c.other.x1 << "," << c.other.y1;
        EXPECT_EQ(r.Intersects(c.other), c.intersects) << c.other.x1 << "," << c.other.y1;
        EXPECT_EQ(c.other.Intersects(r), c.intersects) << "overlap is symmetric";
    }
    EXPECT_TRUE(r.ContainsStrict({2, 3.9}));
    EXPECT_FALSE(r.ContainsStrict({2, 4})) << "edges are outside";
    EXPECT_FALSE(r.ContainsStrict({0, 2}));
}

TEST_F(GeRectTest, SegmentCrossesRect)
{
    CGeRect r;
    r.Set(0, 0, 3, 3);
    // A segment wholly inside counts as crossing when it is parallel to an axis but not when it is
    // slanted, so the result is not a plain overlap test. Touching a corner counts in both forms,
    // as with (-1, 4) to (0, 3).
    struct Case {
        CGeLine segment;
        bool crosses;
    } cases[] = {
        {{1, 1, 2, 1}, true},     // horizontal, wholly inside
        {{1, 1, 2, 2}, false},    // slanted, wholly inside
        {{-1, 1, 4, 2}, true},    // through two sides
        {{-1, -1, -2, 5}, false}, // outside
        {{1, 1, 1, 2}, true},     // vertical, wholly inside
        {{4, 1, 4, 2}, false},    // vertical, beside
        {{-5, 4, 5, 4}, false},   // horizontal, above
        {{-5, 3, -1, 3}, false},  // horizontal on the top line, left of it
        {{-1, 3, 0, 3}, true},    // horizontal reaching the corner
        {{-1, 4, 0, 3}, true},    // slanted touching a corner exactly
        {{-1, 4, 1, 5}, false},   // slanted, above
        {{2, 2, 5, 1}, true},     // from inside out through the right side
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentCrossesRect(c.segment, r), c.crosses)
            << c.segment.x1 << "," << c.segment.y1 << " " << c.segment.x2 << "," << c.segment.y2;
}
