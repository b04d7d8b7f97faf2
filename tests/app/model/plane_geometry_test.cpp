// The program's plane geometry: bearings, distances, intersections and projections, by tables of
// cases worked out by hand.
#include "app/model/plane_geometry.h"
#include "app/model/plane_points.h"
#include "app/model/plane_segment.h"
#include "app/model/shared_functions.h"
#include "app/model/straight_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The north difference comes first in both functions. A quarter turn is 100 grades: due east (0,
// 5) gives 100, due south (-1, 0) gives 200 and north-west (1, -1) gives 350.
TEST(PlaneGeometry, BearingsInGradesRunClockwiseFromNorth)
{
    struct Case {
        // The tolerant variant differs only near zero: it takes an east difference of 1e-12 as
        // none and answers 0, where the plain one sees due east or west and answers 100 or 300.
        // For two equal points the plain one gives 100, the tolerant one 0.
        double dy, dx, grades, gradesEps;
    };
    const Case cases[] = {
        {1, 1, 50, 50},     {-1, 0, 200, 200},   {0, -5, 300, 300}, {0, 0, 100, 0},
        {0, 5, 100, 100},   {-1, -1, 250, 250},  {1, -1, 350, 350}, {1, 0, 0, 0},
        {0, 1e-12, 100, 0}, {0, -1e-12, 300, 0}, {-2, 2, 150, 150},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GradBearing(c.dy, c.dx), c.grades, 1e-6) << c.dy << ", " << c.dx;
        EXPECT_NEAR(GradBearingEps(c.dy, c.dx), c.gradesEps, 1e-9) << c.dy << ", " << c.dx;
    }
}

// The sign's zero band ends between 5e-11 and 2e-10, while the comparison is far looser and still
// takes 9e-6 as equal. CompareEps gives the sign of the second value minus the first, so (1, 0.9)
// is -1, the reverse of the usual order.
TEST(PlaneGeometry, TolerantSignAndComparison)
{
    EXPECT_EQ(SignEps(5e-11), 0);
    EXPECT_EQ(SignEps(-2e-10), -1);
    EXPECT_EQ(SignEps(2e-10), 1);
    EXPECT_EQ(CompareEps(1, 1 + 9e-6), 0);
    EXPECT_EQ(CompareEps(1, 0.9), -1);
    EXPECT_EQ(CompareEps(1, 1.1), 1);
    EXPECT_DOUBLE_EQ(Hypot(3, 4), 5);
}

// Right is meant as seen walking from the first point to the second: going east along y = 0, the
// point (4, -3) lies to the south, so its distance is +3.
TEST(PlaneGeometry, DistanceToLineIsPositiveOnTheRight)
{
    EXPECT_DOUBLE_EQ(DistanceToLine(0, 0, 10, 0, 4, -3), 3);
    EXPECT_DOUBLE_EQ(DistanceToLine(0, 0, 10, 0, 4, 3), -3);
    // A line of no length: the plain distance to its point.
    EXPECT_DOUBLE_EQ(DistanceToLine(1, 1, 1, 1, 4, 5), 5);
}

// A runs through points 1 and 2, B through 3 and 4, and the code tells where the two infinite
// lines meet relative to both segments. For code 8, y = x meets x + y = 10 at (5, 5), past A's end
// at (4, 4) but inside B. For code 7, B's line y = x - 1 reaches y = 0 at x = 1, before B starts
// at x = 2.
TEST(PlaneGeometry, SegmentIntersectionCodes)
{
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int code;
        double x, y;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 5, -5, 5, 5, 3, 5, 0},      // crossing inside both
        {0, 0, 10, 0, 0, -5, 0, 5, 1, 0, 0},      // at A's first point
        {0, 0, 10, 10, 10, 0, 10, 20, 2, 10, 10}, // at A's second point
        {0, 0, 10, 10, 0, 10, 10, 0, 3, 5, 5},    // two obliques
        {0, 0, 4, 4, 0, 10, 10, 0, 8, 5, 5},      // beyond A, within B
        {0, 0, 10, 10, 20, 0, 20, 5, 4, 20, 20},  // outside both
        {0, 0, 10, 0, 2, 1, 3, 2, 7, 1, 0},       // within A, beyond B
    };
    for (const Case& c : cases) {
        // A value that no case expects, so an output left unwritten is noticed.
        double x = -99, y = -99;
        EXPECT_EQ(SegmentIntersection(x, y, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.code)
            << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3;
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
    double x = -99, y = -99;
    // Parallel lines give 6, whether horizontal or vertical, and leave x and y as they were; both
    // calls share the variables, so the -99 checks cover the two of them.
    EXPECT_EQ(SegmentIntersection(x, y, 0, 0, 10, 0, 0, 5, 10, 5), 6);
    EXPECT_EQ(SegmentIntersection(x, y, 0, 0, 0, 10, 5, 0, 5, 10), 6);
    EXPECT_EQ(x, -99);
    EXPECT_EQ(y, -99);
}

// Tangent circles count one point but write it to both outputs. Coinciding circles count as none,
// although they share every point.
TEST(PlaneGeometry, CircleCircleIntersectionIncludingTangencyAndSharedY)
{
    struct Case {
        gCircle a, b;
        int count;
        double xa, ya, xb, yb;
    };
    // The centres are 4 apart, so the chord crosses halfway, at 2, and reaches sqrt(25 - 4) to
    // each side.
    const double h = std::sqrt(21.0); // 5² - 2²
    const Case cases[] = {
        {{0, 0, 0, 5}, {0, 10, 0, 5}, 1, 0, 5, 0, 5},
        {{0, 0, 0, 5}, {10, 0, 0, 5}, 1, 5, 0, 5, 0}, // centres on one horizontal
        {{0, 0, 0, 5}, {4, 0, 0, 5}, 2, 2, h, 2, -h},
        {{0, 0, 0, 5}, {0, 4, 0, 5}, 2, h, 2, -h, 2},
        {{0, 0, 0, 1}, {10, 0, 0, 1}, 0, 0, 0, 0, 0},
        {{0, 0, 0, 1}, {0, 10, 0, 1}, 0, 0, 0, 0, 0},
        {{3, 3, 0, 1}, {3, 3, 0, 1}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double xa = 0, ya = 0, xb = 0, yb = 0;
        const int count = CircleCircleIntersection(c.a, c.b, xa, ya, xb, yb);
        EXPECT_EQ(count, c.count) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        // Without points the coordinates mean nothing, and a wrong count has already been
        // reported.
        if (count == 0 || count != c.count)
            continue;
        EXPECT_NEAR(xa, c.xa, 1e-9);
        EXPECT_NEAR(ya, c.ya, 1e-9);
        EXPECT_NEAR(xb, c.xb, 1e-9);
        EXPECT_NEAR(yb, c.yb, 1e-9);
    }
}

// At height 3 a radius of 5 gives x = ±sqrt(25 - 9) = ±4, with the +4 point first although the
// line is drawn from left to right. A tangent line fills in pa, the only point checked then.
TEST(PlaneGeometry, CircleLineIntersection)
{
    double pa[2] = {}, pb[2] = {};
    EXPECT_EQ(CircleLineIntersection({0, 0, 0, 5}, gDroite(-10, 3, 0, 10, 3, 0), pa, pb), 2);
    EXPECT_NEAR(pa[0], 4, 1e-9);
    EXPECT_NEAR(pa[1], 3, 1e-9);
    EXPECT_NEAR(pb[0], -4, 1e-9);
    EXPECT_NEAR(pb[1], 3, 1e-9);
    EXPECT_EQ(CircleLineIntersection({0, 0, 0, 5}, gDroite(-10, 5, 0, 10, 5, 0), pa, pb), 1);
    EXPECT_NEAR(pa[0], 0, 1e-9);
    EXPECT_NEAR(pa[1], 5, 1e-9);
    EXPECT_EQ(CircleLineIntersection({0, 0, 0, 5}, gDroite(-10, 6, 0, 10, 6, 0), pa, pb), 0);
}

// Positive means right of the line's direction throughout, so turning the line round flips the
// sign. PointAt takes the distance along and then the distance to the right: 2 and 3 on a line
// going north give (3, 2), on one going east (2, -3).
TEST(PlaneGeometry, StraightLineDistancesOffsetsAndPoints)
{
    const gDroite east(0, 0, 0, 10, 0, 0);
    EXPECT_DOUBLE_EQ(east.SignedDistance(0, -1, 0), 1);
    EXPECT_DOUBLE_EQ(east.SignedDistance(0, 1, 0), -1);
    const gDroite west(10, 0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(west.SignedDistance(0, 1, 0), 1);

    double x = 0, y = 0;
    ASSERT_EQ(gDroite(0, 0, 0, 0, 10, 0).PointAt(x, y, 2, 3), 1);
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    ASSERT_EQ(east.PointAt(x, y, 2, 3), 1);
    EXPECT_NEAR(x, 2, 1e-12);
    EXPECT_NEAR(y, -3, 1e-12);
    // A line of no length has no direction, so PointAt answers 0 and must leave these values
    // alone.
    x = y = 7;
    EXPECT_EQ(gDroite(1, 1, 0, 1, 1, 0).PointAt(x, y, 2, 3), 0);
    EXPECT_EQ(x, 7);

    gDroite moved(0, 0, 0, 10, 0, 0);
    moved.Offset(2);
    EXPECT_DOUBLE_EQ(moved.oy, -2);
    // The line stores its intercept beside its origin, and Offset has to move both or they would
    // describe different lines.
    EXPECT_DOUBLE_EQ(moved.intercept, -2);
    gDroite point(3, 4, 0, 3, 4, 0);
    point.Offset(2);
    EXPECT_EQ(point.ox, 3) << "a line of no length is not moved to nowhere";
    EXPECT_EQ(point.oy, 4);

    EXPECT_EQ(gDroite(0, 0, 0, 10, 10, 0).Foot(x, y, 0, 4), 3);
    EXPECT_NEAR(x, 2, 1e-9);
    EXPECT_NEAR(y, 2, 1e-9);
}

TEST(PlaneGeometry, ProjectionOntoASegment)
{
    gUnSeg segment;
    segment.Set(0, 0, 0, 10, 0, 0);
    struct Case {
        double px, py;
        double answer, offset, fx, fy;
    };
    // The answer is the distance of the foot from the start, but its sign carries more: (14, 1)
    // gives -14 while (14, 0), on the line itself, gives 14. A negative answer alone therefore
    // does not mean that the foot lies behind the start.
    const Case cases[] = {
        {4, -2, 4, 2, 4, 0},
        {14, 1, -14, -1, 14, 0},
        {14, 0, 14, 0, 14, 0},
        // Behind the start: the foot stays behind it, and the point is not taken as on the segment.
        {-4, -2, -4, 2, -4, 0},
    };
    for (const Case& c : cases) {
        double fx = 99, fy = 99, offset = 99;
        EXPECT_NEAR(segment.Project(fx, fy, offset, c.px, c.py), c.answer, 1e-9) << c.px << "," << c.py;
        EXPECT_NEAR(offset, c.offset, 1e-9);
        EXPECT_NEAR(fx, c.fx, 1e-9);
        EXPECT_NEAR(fy, c.fy, 1e-9);
    }
    gUnSeg diagonal;
    diagonal.Set(10, 10, 0, 0, 0, 0);
    double fx = 0, fy = 0, offset = 0;
    // The segment starts at (10, 10), so the foot (2, 2) is 8 along each axis from it, which makes
    // sqrt(64 + 64).
    EXPECT_NEAR(diagonal.Project(fx, fy, offset, 0, 4), std::sqrt(128.0), 1e-9);
    EXPECT_NEAR(fx, 2, 1e-9);
    EXPECT_NEAR(fy, 2, 1e-9);
}

TEST(PlaneGeometry, RotationsAboutEachAxis)
{
    const double quarter = std::numbers::pi / 2;
    struct Case {
        int axis;
        double x, y, z;
    };
    // Relative to the centre (1, 2, 3) the point is (1, 1, 2). Axis 1 turns x towards y and gives
    // (-1, 1, 2), axis 2 gives (-2, 1, 1), axis 3 gives (1, -2, 1), and 4, which is no axis,
    // changes nothing.
    const Case cases[] = {{1, 0, 3, 5}, {2, -1, 3, 4}, {3, 2, 0, 4}, {4, 2, 3, 5}};
    for (const Case& c : cases) {
        double x = 2, y = 3, z = 5;
        RotatePoint3D(x, y, z, 1, 2, 3, quarter, c.axis);
        EXPECT_NEAR(x, c.x, 1e-12) << c.axis;
        EXPECT_NEAR(y, c.y, 1e-12) << c.axis;
        EXPECT_NEAR(z, c.z, 1e-12) << c.axis;
    }
}

TEST(PlanePoints, KeysNamesAndIndexes)
{
    gNodes nodes;
    nodes.AddPoint(1, 1, 0);
    nodes.AddPoint(1, 1, 0);
    EXPECT_EQ(nodes.Count(), 2);

    gPoint* twelve = new gPoint(5, 5, 0);
    // The key is the text before the first bar, trimmed: this point is found as "12", but the text
    // searched for is not trimmed, so " 12" finds nothing.
    twelve->name = u" 12 |x";
    EXPECT_EQ(nodes.Insert(twelve), twelve);
    EXPECT_EQ(nodes.FindByName(u"12"), twelve);
    EXPECT_EQ(nodes.FindByName(u" 12"), nullptr);

    // Can live on the stack because its key is already taken: Insert hands it back without keeping
    // it, and the count stays at 3.
    gPoint refused(6, 6, 0);
    refused.name = u"12|A";
    EXPECT_EQ(nodes.Insert(&refused), &refused);
    EXPECT_EQ(nodes.Count(), 3);
    EXPECT_EQ(nodes.FindByName(u"12"), twelve);

    nodes.RemoveLast();
    EXPECT_EQ(nodes.Count(), 2);
    EXPECT_EQ(nodes.FindByName(u"12"), nullptr);
    EXPECT_EQ(nodes.Get(nodes.Count()), nullptr);
    EXPECT_EQ(nodes.Get(-1), nullptr);

    gPoint named;
    named.name = u"3| a |b";
    named.SetKey(u"7");
    // SetKey rebuilds the name as six fields, adding empty ones or dropping the seventh. The new
    // key is stored as given, blanks included, and only GetKey trims it.
    EXPECT_EQ(named.name, u"7|a|b|||");
    named.name = u"1|a|b|c|d| e |g";
    named.SetKey(u" 2");
    EXPECT_EQ(named.name, u" 2|a|b|c|d| e ");
    EXPECT_EQ(named.GetKey(), u"2");
}

// Rings repeat their first point at the end. Clockwise is positive with y pointing up, and fewer
// points than a ring needs give 0.
TEST(PlanePoints, SignedAreaOfRings)
{
    struct Case {
        std::vector<std::pair<double, double>> ring;
        double area;
    };
    const Case cases[] = {
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, -1},
        {{{3, 4}}, 0},
        {{}, 0},
        {{{0, 0}, {0, 2}, {3, 0}, {0, 0}}, 3},
    };
    for (const Case& c : cases) {
        gNodes nodes;
        for (auto [x, y] : c.ring)
            nodes.AddPoint(x, y, 0);
        EXPECT_DOUBLE_EQ(nodes.SignedArea(), c.area);
    }
}

TEST(SharedFunctions, TextsRangesAndKmlColours)
{
    EXPECT_EQ(NonEmptyText(u""), u" ");
    EXPECT_EQ(NonEmptyText(u" "), u" ");
    EXPECT_EQ(NonEmptyText(u"Calque"), u"Calque");
    // Positions count from 1, so 2 is the second character.
    EXPECT_EQ(*WideTextCharAt(u"abc", 2), u'b');

    // The limits come first, in either order, and both ends belong to the range; the value tested
    // is last.
    EXPECT_TRUE(InRange(5, 1, 3));
    EXPECT_TRUE(InRange(1, 5, 5));
    EXPECT_FALSE(InRange(1, 5, 5.0000001));
    EXPECT_EQ(MinOf(2, 1), 1);
    EXPECT_EQ(MaxOf(2, 1), 2);

    EXPECT_EQ(KmlColorText(255, 100), u"FF0000FF");
    // The opacity in percent becomes the leading byte, cut down and not rounded: 50 % of 255 is
    // 127.5, written 7F. Nothing is clamped, so 200 % gives 510, which is 1FE.
    EXPECT_EQ(KmlColorText(255 * 65536, 50), u"7FFF0000");
    EXPECT_EQ(KmlColorText(0x123456, 0), u"00123456");
    EXPECT_EQ(KmlColorText(0x1000000, 200), u"1FE1000000");

    GridRect rect;
    SetGridRect(rect, 1, 2, 3, 4);
    EXPECT_EQ(rect.right, 3);
    ZeroRect(rect);
    EXPECT_EQ(rect.left + rect.top + rect.right + rect.bottom, 0);
}

// After the same seed, the draw following RandomBelow(0) must equal the first number of the
// sequence, which holds only if the call with 0 took none.
TEST(SharedFunctions, RandomBelowZeroDrawsNothing)
{
    std::srand(17);
    const int expected = std::rand() % 10;
    std::srand(17);
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(10), expected);
}

} // namespace
