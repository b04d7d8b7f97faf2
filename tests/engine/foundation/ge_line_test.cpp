/*
 * Checks editing a CGeLine in place, measuring points against it, and intersecting lines and
 * segments. Most tests feed a table of cases through one function and compare the outcome with
 * results worked out by hand. The editing test instead keeps changing one object, so an
 * expectation there depends on the steps before it. Two conventions run through the expected
 * values: distances are positive to the right of the travel and negative to the left, and
 * positions along a line are parameters that run from 0 at the start to 1 at the end.
 */
#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_line_measure.h"
#include "ge_test_util.h"

#include <cmath>

using namespace kx;

class GeLineTest : public GeTest {};

TEST_F(GeLineTest, DefaultIsTheUnitSegmentAlongX)
{
    // Starts away from the default so that SetUnitX has something to overwrite.
    CGeLine line(5, 5, 7, 7);
    line.SetUnitX();
    EXPECT_TRUE(line.EqualsTol(CGeLine()));
    EXPECT_TRUE(CGeLine().EqualsTol({0, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(line.Length(), 1);
    line.SetPoints({1, 2}, {3, 4});
    EXPECT_POINT_NEAR(line.Start(), 1, 2, 0);
    EXPECT_POINT_NEAR(line.End(), 3, 4, 0);
    EXPECT_POINT_NEAR(line.GetMidPoint(), 2, 3, 0);
    EXPECT_DOUBLE_EQ(line.GetAngle(), kPi / 4);
}

TEST_F(GeLineTest, EqualityWithinTheKernelTolerance)
{
    // An error of 1e-7 in both coordinates passes and 2e-7 in one fails, so the tolerance lies
    // between the two.
    CGeLine a(0, 0, 10, 0);
    EXPECT_TRUE(a.EqualsTol({1e-7, -1e-7, 10, 0}));
    EXPECT_FALSE(a.EqualsTol({2e-7, 0, 10, 0}));
    EXPECT_TRUE(a.EqualsReversedTol({10, 0, 0, 1e-7}));
    // A line with distinct ends does not equal its own reverse, so the two comparisons are not
    // interchangeable.
    EXPECT_FALSE(a.EqualsReversedTol(a));
}

TEST_F(GeLineTest, Edits)
{
    CGeLine line(0, 0, 10, 0);
    // The first amount pushes the start backwards and the second pushes the end forwards. A
    // negative amount shortens: the end goes from 12 back to 10.
    line.ExtendEnds(1, 2);
    EXPECT_TRUE(line.EqualsTol({-1, 0, 12, 0}));
    line.ExtendEnds(0, -2);
    EXPECT_TRUE(line.EqualsTol({-1, 0, 10, 0}));

    line = {0, 0, 10, 0};
    line.Offset(1);
    EXPECT_TRUE(line.EqualsTol({0, -1, 10, -1})) << "positive offset goes right of the travel";
    // Acts on the line already moved to y = -1, so -2 brings it to y = 1 rather than y = 2.
    line.Offset(-2);
    EXPECT_TRUE(line.EqualsTol({0, 1, 10, 1}));

    line = {0, 0, 2, 0};
    // The turn is clockwise about the middle (1, 0): the start (0, 0) goes up to (1, 1) and the
    // end (2, 0) down to (1, -1).
    line.TurnQuarterAboutMid();
    EXPECT_TRUE(line.EqualsTol({1, 1, 1, -1}));

    // The direction is (3, 4) with length 5, so 2.5 along is (1 + 1.5, 1 + 2). SetLength and
    // SetAngle below both hold the start fixed: length 10 puts the end at (1 + 6, 1 + 8), and a
    // half turn then puts it at (1 - 10, 1).
    line = {1, 1, 4, 5};
    EXPECT_POINT_NEAR(line.PointAtDistance(2.5), 2.5, 3, 1e-15);
    line.SetLength(10);
    EXPECT_TRUE(line.EqualsTol({1, 1, 7, 9}));
    line.SetAngle(kPi);
    EXPECT_TRUE(line.EqualsTol({1, 1, -9, 1}));
    line.Reverse();
    EXPECT_TRUE(line.EqualsTol({-9, 1, 1, 1}));
    line.Move(9, -1);
    EXPECT_TRUE(line.EqualsTol({0, 0, 10, 0}));
    line.Rotate({0, 0}, kHalfPi);
    EXPECT_TRUE(line.EqualsTol({0, 0, 0, 10}));
    // Scales about (0, 5) with a factor for each axis: y = 0 moves to 5 - 2.5 and y = 10 to 5 +
    // 2.5, while x stays on the base.
    line.Scale({0, 5}, 3, 0.5);
    EXPECT_TRUE(line.EqualsTol({0, 2.5, 0, 7.5}));
}

TEST_F(GeLineTest, DistancesAndProjections)
{
    CGeLine line(0, 0, 1, 0);
    EXPECT_DOUBLE_EQ(SignedDistanceToLine(line, {0, 1}), -1) << "left of the travel is negative";
    EXPECT_DOUBLE_EQ(SignedDistanceToLine(line, {5, -2}), 2);
    EXPECT_DOUBLE_EQ(SignedDistanceToLine({3, 4, 3, 4}, {0, 0}), 5) << "zero length: distance to start";

    // The size is the full distance between the two points, not its projection on the angle, which
    // would give 3 here. The sign tells whether the first point lies ahead of the second along the
    // angle or behind it.
    EXPECT_DOUBLE_EQ(SignedDistanceByAngle({3, 4}, {0, 0}, 0), 5);
    EXPECT_DOUBLE_EQ(SignedDistanceByAngle({-3, 4}, {0, 0}, 0), -5);
    EXPECT_DOUBLE_EQ(SignedDistanceByAngle({1, -3}, {1, 1}, kHalfPi), -4);
    EXPECT_DOUBLE_EQ(SignedDistanceByAngle({1, 3}, {1, 1}, kHalfPi), 2);

    // Past either end the distance goes to the end point itself: (-3, 4) is 5 from (0, 0), though
    // only 4 from the endless line.
    struct Case {
        CGePoint p;
        double distance;
        CGePoint nearest;
    } cases[] = {
        {{-3, 4}, 5, {0, 0}},   // behind the start
        {{13, -4}, 5, {10, 0}}, // beyond the end
        {{4, -2}, 2, {4, 0}},   // beside
    };
    CGeLine segment(0, 0, 10, 0);
    for (const Case& c : cases) {
        CGePoint nearest;
        EXPECT_DOUBLE_EQ(DistanceToSegment(segment, c.p, &nearest), c.distance);
        EXPECT_POINT_NEAR(nearest, c.nearest.x, c.nearest.y, 1e-12);
    }
    // (4, -3) is at right angles to the direction (3, 4), so the nearest point is the start, 5
    // away.
    EXPECT_NEAR(DistanceToSegment({0, 0, 3, 4}, {4, -3}), 5, 1e-12);

    CGePoint foot;
    double along = 0, across = 0;
    // From the start to the point is (7, 0) and the unit direction is (0.6, 0.8). That gives 7 *
    // 0.6 = 4.2 along and 7 * 0.8 = 5.6 across, positive because the point is to the right.
    ProjectPointOnLine({1, 1, 4, 5}, {8, 1}, &foot, &along, &across);
    EXPECT_NEAR(along, 4.2, 1e-12);
    EXPECT_NEAR(across, 5.6, 1e-12);
    EXPECT_POINT_NEAR(foot, 1 + 4.2 * 0.6, 1 + 4.2 * 0.8, 1e-12);
    // Each output is optional; this call only has to return.
    ProjectPointOnLine({1, 1, 4, 5}, {8, 1}, nullptr, nullptr, nullptr);
}

TEST_F(GeLineTest, PerpendicularFootPositionCodes)
{
    // The foot is on the endless line and is not pulled back to the segment: (-2, 1) keeps its
    // foot at x = -2, and the code tells which side of the segment that is.
    struct Case {
        CGePoint p;
        int code;
        double footX;
    } cases[] = {
        {{5, 3}, kGeBetween, 5}, {{-2, 1}, kGeBehindStart, -2}, {{12, -1}, kGeBeyondEnd, 12},
        {{0, 0}, kGeAtStart, 0}, {{10, 0}, kGeAtEnd, 10},
    };
    for (const Case& c : cases) {
        CGePoint foot;
        EXPECT_EQ(PerpendicularFoot({0, 0, 10, 0}, c.p, &foot), c.code) << c.p.x;
        EXPECT_POINT_NEAR(foot, c.footX, 0, 1e-9);
    }
    // Planted so that the write shows: without a direction the foot becomes the origin, not the
    // line's own point (2, 2), although the code still says between.
    CGePoint foot(9, 9);
    EXPECT_EQ(PerpendicularFoot({2, 2, 2, 2}, {5, 5}, &foot), kGeBetween) << "no direction";
    EXPECT_POINT_NEAR(foot, 0, 0, 0);
    EXPECT_NEAR(DistancePointToLine({0, 0, 10, 10}, {0, 10}), std::sqrt(50.0), 1e-9);
}

TEST_F(GeLineTest, ClassifyPointToSegment)
{
    // A point off the line gets a side code and a point on it gets a position code. The last case
    // is 1e-8 off the diagonal, a cross product of 4e-8, and still counts as on it.
    struct Case {
        CGeLine line;
        CGePoint p;
        int expected;
    } cases[] = {
        {{0, 0, 4, 0}, {1, 1}, kGeLeft},
        {{0, 0, 4, 0}, {1, -1}, kGeRight},
        {{0, 0, 4, 0}, {2, 0}, kGeBehindStart}, // axis-parallel segments always report 2 on the line
        {{0, 0, 4, 4}, {2, 2}, kGeBetween},
        {{0, 0, 4, 4}, {-1, -1}, kGeBehindStart},
        {{0, 0, 4, 4}, {6, 6}, kGeBeyondEnd},
        {{0, 0, 4, 4}, {4, 4}, kGeAtEnd},
        {{0, 0, 4, 4}, {0, 0}, kGeBehindStart}, // w = 0 passes the behind test first
        {{0, 0, 4, 4}, {2.00000001, 2}, kGeBetween},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPointToSegment(c.line, c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST_F(GeLineTest, LineIntersectParam)
{
    // The parameter belongs to the first line: x = 1 on a length of 4 gives 0.25, and x = 9 gives
    // 2.25.
    double t = -1;
    EXPECT_EQ(LineIntersectParam({0, 0, 4, 0}, {1, -1, 1, 1}, &t), kGeCrossing);
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_EQ(LineIntersectParam({0, 0, 4, 0}, {9, -1, 9, 1}, &t), kGeCrossing);
    EXPECT_DOUBLE_EQ(t, 2.25) << "the lines, not the segments";
    EXPECT_EQ(LineIntersectParam({0, 0, 1, 0}, {2, 0, 3, 0}, &t), kGeSameLine);
    EXPECT_EQ(LineIntersectParam({0, 0, 1, 0}, {0, 1, 3, 1}, &t), kGeParallel);
}

TEST_F(GeLineTest, IntersectLines)
{
    // A shared end point is reported even where the lines are collinear: 3 if they run straight on
    // from each other, 0 if they overlap. Elsewhere 3 means the crossing is within both ranges and
    // 4 that it is outside at least one.
    struct Case {
        CGeLine a, b;
        int result;
        CGePoint out;
    } cases[] = {
        {{0, 0, 1, 0}, {1, 0, 2, 0}, 3, {1, 0}},  // joined end to start, straight on
        {{0, 0, 2, 0}, {2, 0, 1, 0}, 0, {2, 0}},  // joined, folding back
        {{0, 0, 2, 0}, {1, 1, 2, 0}, 3, {2, 0}},  // joined end to end
        {{0, 0, 2, 0}, {3, 0, 2, 0}, 3, {2, 0}},  // end to end, collinear, straight on
        {{0, 0, 2, 0}, {1, 0, 2, 0}, 0, {2, 0}},  // end to end, overlapping
        {{0, 0, 2, 0}, {3, 0, 5, 0}, 0, {9, 9}},  // same line apart: out untouched
        {{0, 0, 2, 0}, {0, 1, 2, 1}, 1, {0, 0}},  // parallel
        {{0, 0, 2, 0}, {1, -1, 1, 1}, 3, {1, 0}}, // crossing
        {{0, 0, 2, 0}, {3, -1, 3, 1}, 4, {3, 0}}, // beyond a
        {{0, 0, 2, 0}, {1, 1, 1, 3}, 4, {1, 0}},  // before b
        {{0, 0, 2, 0}, {2, -1, 2, 1}, 3, {2, 0}}, // at a's end: inclusive
    };
    for (const Case& c : cases) {
        // Planted so that the collinear case without a shared end can show that it writes nothing,
        // whereas parallel lines write (0, 0).
        CGePoint out(9, 9);
        EXPECT_EQ(IntersectLines(c.a, c.b, 0, 1, 0, 1, &out), c.result) << c.b.x1 << "," << c.b.y1;
        EXPECT_POINT_NEAR(out, c.out.x, c.out.y, 1e-12);
    }
    // The crossing at x = 3 is parameter 1.5 on a, outside 0 to 1 but inside 0 to 2. The output
    // may be null.
    EXPECT_EQ(IntersectLines({0, 0, 2, 0}, {3, -1, 3, 1}, 0, 2, 0, 1, nullptr), 3) << "wider range on a";
}

TEST_F(GeLineTest, GeIntersectSegmentsBandAndFlags)
{
    // b's line crosses a at parameter t along a; a crosses b at its middle.
    auto crossingAt = [](double t) { return CGeLine(t, -1, t, 1); };
    // With length 1, a parameter on a is simply the x coordinate.
    const CGeLine a(0, 0, 1, 0);
    // Without flags a crossing may overshoot an end by 5e-6 of the parameter but not by 1e-4. Bit
    // 2 lifts the limit on the first segment, and bit 1 lifts it on the second.
    struct Case {
        double t;
        int flags;
        bool found;
    } cases[] = {
        {1.000005, 0, true}, {1.0001, 0, false}, {-0.000005, 0, true}, {-0.0001, 0, false},
        {1.0001, 1, false},  {1.0001, 2, true},  {1.0001, 3, true},    {0.5, 0, true},
    };
    for (const Case& c : cases) {
        CGePoint out;
        EXPECT_EQ(GeIntersectSegments(a, crossingAt(c.t), c.flags, out), c.found) << c.t << " flags " << c.flags;
        if (c.found) {
            EXPECT_POINT_NEAR(out, c.t, 0, 1e-12);
        }
    }
    // b lies wholly above a: a's parameter 0.5 is in the band, b's (−5) is not.
    const CGeLine above(0.5, 5, 0.5, 6);
    CGePoint out;
    EXPECT_FALSE(GeIntersectSegments(a, above, 0, out));
    EXPECT_FALSE(GeIntersectSegments(a, above, 2, out));
    EXPECT_TRUE(GeIntersectSegments(a, above, 1, out));
    EXPECT_POINT_NEAR(out, 0.5, 0, 1e-12);
    // Swapping the arguments swaps the flag too: the upper segment is now first, so bit 2 extends
    // it.
    EXPECT_TRUE(GeIntersectSegments(above, a, 2, out)) << "a line through the upper segment";
    EXPECT_POINT_NEAR(out, 0.5, 0, 1e-12);
}

TEST_F(GeLineTest, GeIntersectSegmentsOfParallelSegmentsReportsASharedEndPoint)
{
    // Exactly one end point in common is a hit, while two in common, in either direction, are not.
    struct Case {
        CGeLine b;
        bool found;
        CGePoint out;
    } cases[] = {
        {{1, 0, 2, 0}, true, {1, 0}},  // a's end is b's start
        {{-1, 0, 0, 0}, true, {0, 0}}, // a's start is b's end
        {{0, 0, 1, 0}, false, {}},     // the same segment
        {{1, 0, 0, 0}, false, {}},     // the same segment reversed
        {{3, 0, 4, 0}, false, {}},     // collinear apart
        {{0, 1, 1, 1}, false, {}},     // parallel apart
    };
    for (const Case& c : cases) {
        CGePoint out;
        // The flags extend segments only for real crossings, so parallel segments must answer
        // alike for each combination.
        for (int flags = 0; flags < 4; ++flags) {
            EXPECT_EQ(GeIntersectSegments({0, 0, 1, 0}, c.b, flags, out), c.found) << c.b.x1 << " flags " << flags;
            if (c.found) {
                EXPECT_POINT_NEAR(out, c.out.x, c.out.y, 0);
            }
        }
    }
}

TEST_F(GeLineTest, StrictCrossings)
{
    const CGeLine diagonal(0, 0, 2, 2);
    EXPECT_TRUE(SegmentsCrossStrictly(diagonal, {0, 2, 2, 0}));
    EXPECT_FALSE(SegmentsCrossStrictly(diagonal, {2, 2, 3, 0})) << "touching at an end";
    EXPECT_FALSE(SegmentsCrossStrictly(diagonal, {1, 1.5, 1, 3})) << "crossing a's line beyond b";
    EXPECT_FALSE(SegmentsCrossStrictly(diagonal, {0, 1, 2, 3})) << "parallel";
    // The far line is collinear with the diagonal and gives no hit. Putting the crossing one last
    // proves that the search goes on to the fourth.
    const CGeLine far(9, 9, 10, 10), side(0, 2, 2, 0);
    EXPECT_TRUE(SegmentCrossesAnyOf4(diagonal, far, far, far, side));
    EXPECT_FALSE(SegmentCrossesAnyOf4(diagonal, far, far, far, far));
}
