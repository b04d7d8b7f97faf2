/*
 * Checks circular arcs held as centre, radius, start angle and signed sweep in radians, a positive
 * sweep running counter-clockwise. The first tests pin measures and constructions to values that
 * can be worked out by hand; others build random arcs, take their points or lengths, and expect
 * the construction or the inverse call to lead back to the same arc. Random generators have fixed
 * seeds, so a failing round can be repeated. Later tests cover containment, extents, point lists,
 * transforms and lengthening, mostly comparing the arc's own result with one reached by another
 * route.
 */
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"
#include "ge_test_util.h"

#include <cmath>
#include <random>

using namespace kx;

class GeArcTest : public GeTest {};

namespace {
// Writes the fields directly, past SetSweep and SetStartAngle, so a test can also hold values
// those would change or refuse, such as a zero sweep or one beyond a turn.
CGeArc MakeArc(double radius, double start, double sweep, CGePoint centre = {0, 0}, bool sector = false)
{
    CGeArc arc;
    arc.radius = radius;
    arc.startAngle = start;
    arc.sweep = sweep;
    arc.center = centre;
    arc.sector = sector;
    return arc;
}

// Angles are compared as plain numbers: a start of 0 and one of a full turn count as different
// although the point is the same. The sector flag is not compared.
void ExpectArc(const CGeArc& arc, double cx, double cy, double radius, double start, double sweep)
{
    EXPECT_POINT_NEAR(arc.center, cx, cy, 1e-9);
    EXPECT_NEAR(arc.radius, radius, 1e-9);
    EXPECT_NEAR(arc.startAngle, start, 1e-9);
    EXPECT_NEAR(arc.sweep, sweep, 1e-9);
}

// Random arcs away from the degenerate cases (sweeps of at least a few degrees, short of a turn).
CGeArc RandomArc(std::mt19937& rng)
{
    std::uniform_real_distribution<double> coordinate(-50, 50), radius(0.5, 30), start(0, kTwoPi),
        sweep(0.05, kTwoPi - 0.05);
    std::bernoulli_distribution clockwise(0.5);
    // Drawn once, because the sign choice below names the value twice and both must be the same
    // draw.
    double s = sweep(rng);
    return MakeArc(radius(rng), start(rng), clockwise(rng) ? -s : s, {coordinate(rng), coordinate(rng)});
}
} // namespace

TEST_F(GeArcTest, DefaultArcAndPoints)
{
    ExpectArc(CGeArc(), 0, 0, 1, 0, 1);
    EXPECT_FALSE(CGeArc().sector);
    // Starts at the top of the circle, passes its left side half-way and ends at the bottom, which
    // gives the three points below.
    CGeArc arc = MakeArc(2, kHalfPi, kPi, {1, 1});
    EXPECT_POINT_NEAR(arc.GetStartPoint(), 1, 3, 1e-12);
    EXPECT_POINT_NEAR(arc.GetMidPoint(), -1, 1, 1e-12);
    EXPECT_POINT_NEAR(arc.GetEndPoint(), 1, -1, 1e-12);
    EXPECT_NEAR(arc.GetEndAngle(), 3 * kHalfPi, 1e-12);
    // Travelling +x at the bottom of a counter-clockwise arc: a full turn, the range being closed.
    EXPECT_NEAR(arc.GetEndDirection(), kTwoPi, 1e-12);
    // Half a turn the other way ends at the same bottom point, 90 - 180 = -90 degrees, brought
    // into range as 270. Only the direction of travel differs, now towards -x.
    arc.sweep = -kPi;
    EXPECT_NEAR(arc.GetEndAngle(), 3 * kHalfPi, 1e-12);
    EXPECT_NEAR(arc.GetEndDirection(), kPi, 1e-12);
    arc = MakeArc(1, 3 * kHalfPi, kPi);
    EXPECT_NEAR(arc.GetEndAngle(), kHalfPi, 1e-12);
}

// The expected values follow from bulge = tan(sweep / 4), chord = 2 r sin(|sweep| / 2) and area =
// r² (|sweep| - sin |sweep|) / 2. For radius 2 and three quarters of a turn the sine is -1, so the
// area is 2 (3π/2 + 1), more than the half disc.
TEST_F(GeArcTest, BulgeChordAndSegmentArea)
{
    struct Case {
        double radius, sweep, bulge, chord, area;
    } cases[] = {
        {1, kPi, 1, 2, kPi / 2},
        {1, -kPi, -1, 2, kPi / 2},
        {2, kPi, 1, 4, 2 * kPi},
        {2, 3 * kHalfPi, std::tan(3 * kPi / 8), 2 * 2 * std::sin(kPi / 4), 2 * (3 * kHalfPi + 1)},
        {1, kHalfPi, std::tan(kPi / 8), std::sqrt(2.0), (kHalfPi - 1) / 2},
        {3, 0, 0, 0, 0},
        // Set directly past a turn: the bulge keeps the sign of the sweep, the chord takes a turn off.
        {1, 2 * kPi + 1, -std::tan((2 * kPi + 1) / 4), 2 * std::sin(0.5), (1 - std::sin(1.0)) / 2},
    };
    for (const Case& c : cases) {
        CGeArc arc = MakeArc(c.radius, 0.3, c.sweep);
        EXPECT_NEAR(arc.GetBulge(), c.bulge, 1e-12) << c.sweep;
        EXPECT_NEAR(arc.GetChordLength(), c.chord, 1e-12) << c.sweep;
        // Areas are compared up to one full turn; the entry beyond it is there for its bulge and
        // chord.
        if (std::fabs(c.sweep) <= kTwoPi) {
            EXPECT_NEAR(arc.GetSegmentArea(), c.area, 1e-12) << c.sweep;
        }
    }
}

TEST_F(GeArcTest, EdgeCaseConstructions)
{
    CGeArc arc;
    // A bulge of 1 is half a turn, so the chord from (0,0) to (2,0) is the diameter: centre (1,0),
    // radius 1, start angle 180 degrees. The sign of the bulge changes only the sweep.
    ASSERT_TRUE(ArcFromBulge({0, 0}, {2, 0}, 1, arc));
    ExpectArc(arc, 1, 0, 1, kPi, kPi);
    EXPECT_NEAR(arc.GetMidPoint().y, -1, 1e-12) << "a positive bulge runs below the chord";
    EXPECT_NEAR(arc.GetBulge(), 1, 1e-12);
    ASSERT_TRUE(ArcFromBulge({0, 0}, {2, 0}, -1, arc));
    ExpectArc(arc, 1, 0, 1, kPi, -kPi);
    EXPECT_NEAR(arc.GetBulge(), -1, 1e-12);
    // A bulge this small is taken as a straight line and refused, as is a chord of no length.
    EXPECT_FALSE(ArcFromBulge({0, 0}, {2, 0}, 0.001, arc));
    EXPECT_FALSE(ArcFromBulge({1, 1}, {1, 1}, 1, arc));

    ASSERT_TRUE(ArcFrom3Points({1, 0}, {0, 1}, {-1, 0}, arc));
    ExpectArc(arc, 0, 0, 1, 0, kPi);
    // Points on one line, or two that coincide, determine no circle.
    EXPECT_FALSE(ArcFrom3Points({0, 0}, {1, 1}, {3, 3}, arc));
    EXPECT_FALSE(ArcFrom3Points({0, 0}, {0, 0}, {3, 3}, arc));
    CGePoint centre;
    double radius = 0;
    ASSERT_TRUE(CircleFrom3Points({5, 0}, {1, 4}, {-3, 0}, centre, radius));
    EXPECT_POINT_NEAR(centre, 1, 0, 1e-12);
    EXPECT_NEAR(radius, 4, 1e-12);
    EXPECT_FALSE(CircleFrom3Points({0, 0}, {1, 0}, {2, 0}, centre, radius));

    // The third argument is the direction of travel at the start. Leaving along +x for (1,1) puts
    // the centre straight above the start, at (0,1), and the arc turns left by 90 degrees; for
    // (1,-1) it turns right.
    ASSERT_TRUE(ArcFromTangent({0, 0}, {1, 1}, 0, arc));
    ExpectArc(arc, 0, 1, 1, 3 * kHalfPi, kHalfPi);
    EXPECT_FALSE(ArcFromTangent({0, 0}, {1, 1}, kPi / 4, arc)) << "leaving along the chord";
    EXPECT_FALSE(ArcFromTangent({0, 0}, {1, 1}, kPi / 4 + kPi, arc)) << "leaving straight back";
    EXPECT_FALSE(ArcFromTangent({2, 2}, {2, 2}, 0, arc)) << "no chord";
    ASSERT_TRUE(ArcFromTangent({0, 0}, {1, -1}, 0, arc));
    ExpectArc(arc, 0, -1, 1, kHalfPi, -kHalfPi);

    // No circle of radius 0.5 can join points 2 apart, so the radius is raised to half the chord,
    // 1. The flag chooses clockwise.
    ASSERT_TRUE(ArcFromRadius({0, 0}, {2, 0}, 0.5, false, arc));
    ExpectArc(arc, 1, 0, 1, kPi, kPi);
    ASSERT_TRUE(ArcFromRadius({0, 0}, {2, 0}, 1, true, arc));
    ExpectArc(arc, 1, 0, 1, kPi, -kPi);
    EXPECT_FALSE(ArcFromRadius({3, 3}, {3, 3}, 1, false, arc));

    // Start point first, centre second, despite the order in the function's name;
    // ArcFromCenterStartSweep does the same, while ArcFromCenterStartEnd takes the centre first. A
    // chord of 0 gives half a turn.
    ASSERT_TRUE(ArcFromCenterStartChord({2, 0}, {0, 0}, 0, arc));
    ExpectArc(arc, 0, 0, 2, 0, kPi);
    ASSERT_TRUE(ArcFromCenterStartChord({2, 0}, {0, 0}, 9, arc));
    EXPECT_NEAR(arc.sweep, kPi, 1e-12) << "a chord above the diameter is the diameter";
    // The chord's sign is ignored: length 2 on radius 2 gives 2 asin(2 / 4), or 60 degrees
    // counter-clockwise.
    ASSERT_TRUE(ArcFromCenterStartChord({2, 0}, {0, 0}, -2, arc));
    EXPECT_NEAR(arc.sweep, kPi / 3, 1e-12);
    EXPECT_FALSE(ArcFromCenterStartChord({0, 0}, {0, 0}, 1, arc));

    ASSERT_TRUE(ArcFromCenterStartSweep({0, 2}, {0, 0}, -1, arc));
    ExpectArc(arc, 0, 0, 2, kHalfPi, -1);
    EXPECT_FALSE(ArcFromCenterStartSweep({0, 2}, {0, 0}, 0, arc));
    EXPECT_FALSE(ArcFromCenterStartSweep({0, 0}, {0, 0}, 1, arc));

    ASSERT_TRUE(ArcFromStartEndSweep({0, 0}, {2, 0}, kPi, arc));
    ExpectArc(arc, 1, 0, 1, kPi, kPi);
    // Neither sweep can join two separate points: zero goes nowhere and a full turn comes back to
    // the start.
    EXPECT_FALSE(ArcFromStartEndSweep({0, 0}, {2, 0}, 0, arc));
    EXPECT_FALSE(ArcFromStartEndSweep({0, 0}, {2, 0}, kTwoPi, arc));
    EXPECT_FALSE(ArcFromStartEndSweep({0, 0}, {0, 0}, 1, arc));

    // The end point gives only a direction. It lies 5 from the centre, but the radius stays 1, the
    // distance to the start. Clockwise, the same direction is reached after three quarters of a
    // turn.
    ASSERT_TRUE(ArcFromCenterStartEnd({0, 0}, {1, 0}, {0, 5}, false, arc));
    ExpectArc(arc, 0, 0, 1, 0, kHalfPi);
    ASSERT_TRUE(ArcFromCenterStartEnd({0, 0}, {1, 0}, {0, 5}, true, arc));
    ExpectArc(arc, 0, 0, 1, 0, -3 * kHalfPi);
    EXPECT_FALSE(ArcFromCenterStartEnd({0, 0}, {1, 0}, {7, 0}, false, arc)) << "no turn";
    EXPECT_FALSE(ArcFromCenterStartEnd({0, 0}, {0, 0}, {0, 5}, false, arc));
}

TEST_F(GeArcTest, ConstructionsRebuildRandomArcs)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        const CGeArc arc = RandomArc(rng);
        const CGePoint start = arc.GetStartPoint(), middle = arc.GetMidPoint(), end = arc.GetEndPoint();
        // Compares the start point rather than the start angle, so that an angle just above 0 and
        // one just below a full turn do not count as a difference.
        auto expectSame = [&](const CGeArc& built, const char* how) {
            EXPECT_POINT_NEAR(built.center, arc.center.x, arc.center.y, 1e-7);
            EXPECT_NEAR(built.radius, arc.radius, 1e-7) << how;
            EXPECT_NEAR(built.sweep, arc.sweep, 1e-7) << how;
            EXPECT_POINT_NEAR(built.GetStartPoint(), start.x, start.y, 1e-7);
        };
        CGeArc built;
        ASSERT_TRUE(ArcFrom3Points(start, middle, end, built));
        expectSame(built, "three points");
        ASSERT_TRUE(ArcFromBulge(start, end, arc.GetBulge(), built));
        expectSame(built, "bulge");
        ASSERT_TRUE(ArcFromStartEndSweep(start, end, arc.sweep, built));
        expectSame(built, "start, end and sweep");
        ASSERT_TRUE(ArcFromCenterStartEnd(arc.center, start, end, arc.sweep < 0, built));
        expectSame(built, "centre, start and end");
        // At the start the direction of travel is square to the radius: a quarter turn ahead for a
        // counter-clockwise arc, a quarter turn back for a clockwise one.
        double tangent = NormalizeAngle(arc.startAngle + (arc.sweep > 0 ? kHalfPi : -kHalfPi));
        if (std::fabs(arc.sweep) < kTwoPi - 0.01) {
            ASSERT_TRUE(ArcFromTangent(start, end, tangent, built));
            expectSame(built, "tangent");
        }
        // Two ends, a radius and a direction fit both a short and a long arc, and the call cannot
        // say which is meant. It builds the short one, so arcs beyond half a turn are left out.
        if (std::fabs(arc.sweep) <= kPi) {
            ASSERT_TRUE(ArcFromRadius(start, end, arc.radius, arc.sweep < 0, built));
            expectSame(built, "radius");
        }
    }
}

// Whole turns are taken off and the sign is kept: 7 becomes about 0.717. An exact number of turns
// stays one full turn instead of falling to 0. Where 0.5 is expected, the value was too near zero
// or not finite, and the earlier sweep was kept.
TEST_F(GeArcTest, SetSweepAndStartAngle)
{
    struct Case {
        double value, stored;
    } cases[] = {
        {7, 7 - kTwoPi},    {-7, -(7 - kTwoPi)}, {0.00005, 0.5},       {-0.0001, 0.5},  {kTwoPi, kTwoPi},
        {-kTwoPi, -kTwoPi}, {3 * kTwoPi + 1, 1}, {2 * kTwoPi, kTwoPi}, {INFINITY, 0.5}, {NAN, 0.5},
    };
    for (const Case& c : cases) {
        CGeArc arc;
        arc.sweep = 0.5;
        arc.SetSweep(c.value);
        EXPECT_NEAR(arc.sweep, c.stored, 1e-12) << c.value;
    }
    CGeArc arc;
    arc.SetStartAngle(-kHalfPi);
    EXPECT_NEAR(arc.startAngle, 3 * kHalfPi, 1e-12);
    // A start angle of a full turn becomes 0, unlike the end direction, which may be a full turn.
    arc.SetStartAngle(kTwoPi);
    EXPECT_EQ(arc.startAngle, 0);
}

TEST_F(GeArcTest, AnglesLengthsAndContainment)
{
    // A quarter from the top of the circle to its left side. The start belongs to the range and
    // the end does not. Only a point's direction from the centre matters, so (-9,1) far outside
    // measures the whole arc: a quarter turn times radius 2 is π.
    const CGeArc ccw = MakeArc(2, kHalfPi, kHalfPi, {1, 1});
    EXPECT_TRUE(ccw.ContainsAngleOf(ccw.GetStartPoint()));
    EXPECT_FALSE(ccw.ContainsAngleOf(ccw.GetEndPoint()));
    EXPECT_TRUE(ccw.ContainsAngleOf({0, 2}));
    EXPECT_FALSE(ccw.ContainsAngleOf({2, 2}));
    EXPECT_NEAR(ccw.LengthToPoint({-9, 1}), kPi, 1e-12);
    EXPECT_NEAR(ccw.LengthToPoint({5, 1}), 2 * 3 * kHalfPi, 1e-12) << "measured on round the circle";

    // The same start, running clockwise to the right side, so the inside and outside points change
    // places and (5,1) is now a quarter turn away.
    const CGeArc cw = MakeArc(2, kHalfPi, -kHalfPi, {1, 1});
    EXPECT_TRUE(cw.ContainsAngleOf({2, 2}));
    EXPECT_FALSE(cw.ContainsAngleOf({0, 2}));
    EXPECT_NEAR(cw.LengthToPoint({5, 1}), kPi, 1e-12);

    CGePoint p;
    double angle = -1;
    ccw.PointAtLength(kPi, &p, &angle);
    EXPECT_POINT_NEAR(p, -1, 1, 1e-12);
    EXPECT_NEAR(angle, kPi, 1e-12);
    cw.PointAtLength(kPi, &p, &angle);
    EXPECT_POINT_NEAR(p, 3, 1, 1e-12);
    EXPECT_EQ(angle, 0);
    // Either output may be left out; here both are.
    cw.PointAtLength(1, nullptr, nullptr);

    std::mt19937 rng(5);
    for (int round = 0; round < 100; ++round) {
        const CGeArc arc = RandomArc(rng);
        // Grows with the round from nothing to just short of the whole arc, so each point lies on
        // the arc and its length can be measured back.
        double length = std::fabs(arc.sweep) * arc.radius * round / 100;
        arc.PointAtLength(length, &p, nullptr);
        EXPECT_NEAR(arc.LengthToPoint(p), length, 1e-8);
    }
}

TEST_F(GeArcTest, TangentPointsAndSectorHits)
{
    // From (0,2) the lines touch at 30 and 150 degrees, both on this upper half. From (2,0) they
    // touch at 60 degrees above and below, and the lower one is not on the arc. A point inside the
    // circle has no tangent.
    const CGeArc upper = MakeArc(1, 0, kPi);
    CGePoint t[2];
    EXPECT_EQ(upper.TangentPoints({0, 2}, t), 2);
    EXPECT_GT(t[0].y, 0);
    EXPECT_EQ(upper.TangentPoints({0, -2}, t), 0) << "both touch the missing lower half";
    EXPECT_EQ(upper.TangentPoints({2, 0}, t), 1);
    EXPECT_NEAR(t[0].DistanceTo({0, 0}), 0.9999, 1e-12) << "just inside the circle";
    EXPECT_GT(t[0].y, 0);
    EXPECT_EQ(upper.TangentPoints({0.5, 0.5}, t), 0);

    CGeArc pie = MakeArc(1, 0, kHalfPi);
    EXPECT_FALSE(pie.HitInside({0.5, 0.5})) << "only a sector answers";
    pie.sector = true;
    EXPECT_TRUE(pie.HitInside({0.5, 0.5}));
    EXPECT_FALSE(pie.HitInside({0.8, 0.8})) << "outside the radius";
    EXPECT_FALSE(pie.HitInside({-0.1, 0.5}));
    // Turning the sweep round moves the sector below the x axis, so the point that was inside is
    // now out. With no sweep there is no inside at all.
    pie.sweep = -kHalfPi;
    EXPECT_TRUE(pie.HitInside({0.5, -0.5}));
    EXPECT_FALSE(pie.HitInside({0.5, 0.5}));
    pie.sweep = 0;
    EXPECT_FALSE(pie.HitInside({0.5, 0}));
}

TEST_F(GeArcTest, ExtentsHoldEveryPointOfTheArc)
{
    CGeRect rect;
    MakeArc(1, 0, kPi).GetExtents(rect);
    EXPECT_POINT_NEAR(rect.GetPoint1(), -1, 0, 1e-12);
    EXPECT_POINT_NEAR(rect.GetPoint2(), 1, 1, 1e-12);
    // The arc itself, from 45 to 135 degrees, stays above y = 0.707; the centre brings the lower
    // side down to 0.
    MakeArc(1, kPi / 4, kHalfPi, {0, 0}, true).GetExtents(rect);
    EXPECT_POINT_NEAR(rect.GetPoint1(), -std::sqrt(0.5), 0, 1e-12) << "a narrow sector holds its centre";
    EXPECT_POINT_NEAR(rect.GetPoint2(), std::sqrt(0.5), 1, 1e-12);

    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        CGeArc arc = RandomArc(rng);
        arc.GetExtents(rect);
        // Brute force: dense samples along the arc all lie within, and some reach each side.
        double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
        for (int k = 0; k <= 4000; ++k) {
            double a = arc.startAngle + arc.sweep * k / 4000;
            double x = arc.center.x + arc.radius * std::cos(a), y = arc.center.y + arc.radius * std::sin(a);
            low[0] = std::min(low[0], x), low[1] = std::min(low[1], y);
            high[0] = std::max(high[0], x), high[1] = std::max(high[1], y);
        }
        // Samples can miss a side's extreme by half a step, at most about 0.0008 radians, which is
        // some 3e-7 of the radius. The tolerance must stay above that.
        double tol = 1e-6 * arc.radius;
        EXPECT_NEAR(rect.x1, low[0], tol) << round;
        EXPECT_NEAR(rect.y1, low[1], tol) << round;
        EXPECT_NEAR(rect.x2, high[0], tol) << round;
        EXPECT_NEAR(rect.y2, high[1], tol) << round;
    }
}

TEST_F(GeArcTest, PointListsAndRectangleCrossing)
{
    const CGeArc arc = MakeArc(1, 0, kPi);
    // Asking for 2 still gives 3 points, so that the middle is there as well as both ends. A
    // buffer sized by the number asked for would be too small.
    EXPECT_EQ(CGeArc::PointCount(2), 3);
    CGePoint pts[5];
    arc.ToPoints(2, pts);
    EXPECT_POINT_NEAR(pts[0], 1, 0, 1e-12);
    EXPECT_POINT_NEAR(pts[1], 0, 1, 1e-12);
    EXPECT_POINT_NEAR(pts[2], -1, 0, 1e-12);
    CGeArc pie = MakeArc(2, 0, kHalfPi, {1, 1}, true);
    // For a sector the centre takes one of the five places, which leaves four points for the arc
    // and fills the array exactly.
    pie.ToPoints(5, pts);
    EXPECT_POINT_NEAR(pts[0], 3, 1, 1e-12);
    EXPECT_POINT_NEAR(pts[3], 1, 3, 1e-12) << "the arc points reach the end";
    EXPECT_POINT_NEAR(pts[4], 1, 1, 0) << "then the centre";

    CGeRect rect;
    rect.Set(-0.1, 0.9, 0.1, 2);
    EXPECT_TRUE(arc.CrossesRect(rect));
    rect.Set(-0.1, -2, 0.1, -0.9);
    EXPECT_FALSE(arc.CrossesRect(rect)) << "the missing half";
    // The box lies within the arc's extents, so comparing extents alone would not be enough.
    rect.Set(-0.5, 0.1, 0.5, 0.5);
    EXPECT_FALSE(arc.CrossesRect(rect)) << "inside, away from the arc";
}

TEST_F(GeArcTest, TransformsKeepTheEndPoints)
{
    std::mt19937 rng(17);
    const CGeLine mirrorLine(1, 2, 4, -3);
    for (int round = 0; round < 100; ++round) {
        const CGeArc arc = RandomArc(rng);
        CGePoint start = arc.GetStartPoint(), end = arc.GetEndPoint();

        CGeArc mirrored = arc;
        // A mirror turns the direction round, yet start must map to start and end to end; the arc
        // is not allowed to swap them.
        mirrored.Mirror(mirrorLine);
        CGePoint ms = start, me = end;
        MirrorPoint(ms, mirrorLine);
        MirrorPoint(me, mirrorLine);
        EXPECT_POINT_NEAR(mirrored.GetStartPoint(), ms.x, ms.y, 1e-9);
        EXPECT_POINT_NEAR(mirrored.GetEndPoint(), me.x, me.y, 1e-9);

        CGeArc flipped = arc;
        // Two equal negative factors amount to half a turn about the base point with the size
        // doubled, so the radius must come out positive.
        flipped.Scale({3, -1}, -2, -2);
        CGePoint fs = start, fe = end;
        ScalePoint(fs, {3, -1}, -2, -2);
        ScalePoint(fe, {3, -1}, -2, -2);
        EXPECT_POINT_NEAR(flipped.GetStartPoint(), fs.x, fs.y, 1e-8);
        EXPECT_POINT_NEAR(flipped.GetEndPoint(), fe.x, fe.y, 1e-8);
        EXPECT_NEAR(flipped.radius, 2 * arc.radius, 1e-9);
        if (std::fabs(arc.sweep) < kPi) {
            EXPECT_NEAR(std::fabs(flipped.sweep), std::fabs(arc.sweep), 1e-9);
        }

        CGeArc rotated = arc;
        rotated.Rotate({-2, 5}, 1.25);
        CGePoint rs = start;
        RotatePoint(rs, {-2, 5}, 1.25);
        EXPECT_POINT_NEAR(rotated.GetStartPoint(), rs.x, rs.y, 1e-9);
    }
    CGeArc arc = MakeArc(2, 1, 1, {1, 1});
    // A factor of 0 would flatten the arc, so the call leaves it as it was. With factors 3 and 2
    // the centre follows both, but the radius goes from 2 to 4, since an arc has to stay circular.
    arc.Scale({0, 0}, 0, 2);
    ExpectArc(arc, 1, 1, 2, 1, 1);
    arc.Scale({0, 0}, 3, 2);
    ExpectArc(arc, 3, 2, 4, 1, 1);
}

TEST_F(GeArcTest, ExtendBothEnds)
{
    CGeArc arc = MakeArc(2, 1, 1);
    // The amount is a length along the arc at each end: 0.5 on radius 2 is 0.25 radians, so the
    // start moves from 1 to 0.75 and the sweep grows by 0.5. A negative length trims the same way.
    arc.ExtendBothEnds(0.5);
    ExpectArc(arc, 0, 0, 2, 0.75, 1.5);
    arc.ExtendBothEnds(-0.5);
    ExpectArc(arc, 0, 0, 2, 1, 1);
    // On a clockwise arc, lengthening moves the start angle up and makes the sweep more negative.
    arc = MakeArc(2, 1, -1);
    arc.ExtendBothEnds(0.5);
    ExpectArc(arc, 0, 0, 2, 1.25, -1.5);
    arc = MakeArc(1, 1, 3);
    arc.ExtendBothEnds((kTwoPi - 3) / 2);
    ExpectArc(arc, 0, 0, 1, 1, 3); // reaching a full turn changes nothing
    arc = MakeArc(1, 0.1, 1);
    arc.ExtendBothEnds(0.2);
    EXPECT_NEAR(arc.startAngle, kTwoPi - 0.1, 1e-12) << "the start angle is normalised";
}
