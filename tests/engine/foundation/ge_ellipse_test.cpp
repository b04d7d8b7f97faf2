/*
 * Covers full ellipses, elliptical arcs and sectors, and the segments made from construction
 * lines. Two kinds of angle meet here: start and sweep are polar angles measured from the major
 * axis, while points and arc lengths are worked out with the eccentric parameter. A sweep of 0
 * stands for the full ellipse, a negative one runs clockwise. Most tests build a shape with Make
 * and compare it with hand-worked points; lengths are checked against an integration written here.
 */
#include "foundation/ge_ellipse.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_xline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace ge_ellipse_test {

namespace {

using kx::CGeEllipse;
using kx::CGePoint;
using kx::kPi;
using kx::kTwoPi;

constexpr double kEps = 1e-9;

class GeEllipse : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};

// With the defaults this gives a full, unrotated ellipse at the origin. EXPECT is used because
// ASSERT needs a function returning void.
CGeEllipse Make(double a, double b, double rotation = 0, double start = 0, double sweep = 0, CGePoint centre = {})
{
    CGeEllipse e;
    EXPECT_TRUE(e.Set(centre, rotation, start, sweep, a, b));
    return e;
}

void ExpectPoint(const CGePoint& actual, double x, double y, const char* label = "")
{
    EXPECT_NEAR(actual.x, x, kEps) << label;
    EXPECT_NEAR(actual.y, y, kEps) << label;
}

// Arc length between two eccentric angles by Simpson's rule on |d/dt (a cos t, b sin t)|.
double IntegratedLength(double a, double b, double t0, double t1)
{
    // Must stay even for the alternating Simpson weights.
    constexpr int kIntervals = 20000;
    const double h = (t1 - t0) / kIntervals;
    double sum = 0;
    for (int i = 0; i <= kIntervals; ++i) {
        const double t = t0 + i * h;
        const double weight = (i == 0 || i == kIntervals) ? 1 : (i % 2 ? 4 : 2);
        sum += weight * std::hypot(a * std::sin(t), b * std::cos(t));
    }
    // For a clockwise arc t1 < t0 makes h and the sum negative; the length is the magnitude.
    return std::fabs(sum * h / 3);
}

TEST_F(GeEllipse, PointFormulas)
{
    const CGeEllipse e = Make(2, 1);
    ExpectPoint(e.PointAtPolarAngle(kPi / 2), 0, 1);
    ExpectPoint(e.PointAtPolarAngle(0), 2, 0);
    // The parameter satisfies tan t = tan φ / ratio, here 1 / 0.5 = 2, so the two angles differ
    // away from the axes.
    EXPECT_NEAR(CGeEllipse::PolarToParam(kPi / 4, 0.5), std::atan(2.0), kEps);
    // A polar point lies on the ellipse in the direction asked for.
    const CGePoint p = e.PointAtPolarAngle(0.7);
    EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, kEps);
    EXPECT_NEAR(std::atan2(p.y, p.x), 0.7, kEps);

    // After a quarter turn the major axis points up, so +a is at 20 + 2 and +b to the left at 10 -
    // 1.
    const CGeEllipse turned = Make(2, 1, kPi / 2, 0, 0, {10, 20});
    CGePoint axes[4];
    turned.GetAxisPoints(axes);
    ExpectPoint(axes[0], 10, 22, "+a");
    ExpectPoint(axes[1], 10, 18, "-a");
    ExpectPoint(axes[2], 9, 20, "+b");
    ExpectPoint(axes[3], 11, 20, "-b");
    ExpectPoint(turned.PointAtParam(0), 10, 22);
}

TEST_F(GeEllipse, SweepSetterMakesNearlyEmptyOrFullSweepsFull)
{
    struct Case {
        double sweep;
        double expected;
    };
    // Whole turns are removed with the sign kept: -7 becomes about -0.717, and three turns plus 1
    // become 1. What is left within 0.0005 of nothing or a full turn becomes 0, while 0.002
    // survives as a tiny arc.
    const Case cases[] = {{0.0005, 0},  {kTwoPi - 0.0005, 0}, {-0.0005, 0},        {-7, -(7 - kTwoPi)}, {1.5, 1.5},
                          {-1.5, -1.5}, {kTwoPi, 0},          {3 * kTwoPi + 1, 1}, {1e300, -1},         {0.002, 0.002}};
    for (const Case& c : cases) {
        CGeEllipse e;
        // A start other than 0 makes it visible that turning full also resets the start angle.
        e.startAngle = 1;
        e.SetSweep(c.sweep);
        // In this table -1 is a marker for a result that is only required to be finite; no other
        // case expects it.
        if (c.expected == -1) {
            EXPECT_TRUE(std::isfinite(e.sweep)) << "a huge sweep is reduced, not looped over";
            continue;
        }
        EXPECT_NEAR(e.sweep, c.expected, 1e-12) << c.sweep;
        EXPECT_EQ(e.startAngle, c.expected == 0 ? 0 : 1) << c.sweep;
    }
}

TEST_F(GeEllipse, RadiusSettersKeepTheMajorAxisWhenAsked)
{
    CGeEllipse e;
    e.keepMajor = true;
    // With the flag set, radii given in the wrong order are exchanged.
    ASSERT_TRUE(e.SetRadii(2, 5));
    EXPECT_EQ(e.majorRadius, 5);
    EXPECT_EQ(e.minorRadius, 2);
    EXPECT_FALSE(e.SetRatio(1.5));
    EXPECT_EQ(e.minorRadius, 2);
    // A minor radius above the major one is cut to it and accepted, while the ratio 1.5 above is
    // refused outright.
    EXPECT_TRUE(e.SetMinorRadius(9));
    EXPECT_EQ(e.minorRadius, 5);
    EXPECT_TRUE(e.SetMajorRadius(3));
    EXPECT_EQ(e.majorRadius, 5) << "raised to the minor radius";
    EXPECT_FALSE(e.SetRadii(0, 1));
    EXPECT_FALSE(e.SetMajorRadius(-1));
    EXPECT_FALSE(e.SetRatio(-0.5));
    // Ratio 0 is accepted and gives a circle, not a flat ellipse; negative ratios are refused.
    EXPECT_TRUE(e.SetRatio(0));
    EXPECT_EQ(e.minorRadius, e.majorRadius);
    EXPECT_TRUE(e.SetRatio(0.25));
    EXPECT_EQ(e.minorRadius, 1.25);

    // Without the flag the "major" radius may be the smaller one, and a ratio above 1 is allowed:
    // 2·1.5 = 3.
    CGeEllipse free;
    ASSERT_TRUE(free.SetRadii(2, 5));
    EXPECT_EQ(free.majorRadius, 2);
    EXPECT_TRUE(free.SetRatio(1.5));
    EXPECT_EQ(free.minorRadius, 3);

    CGeEllipse refused;
    // Set works step by step and does not roll back: the centre and major radius are already
    // stored when the minor radius 0 is refused.
    EXPECT_FALSE(refused.Set({4, 4}, 0.5, 1, 1, 3, 0));
    EXPECT_EQ(refused.center.x, 4) << "the centre was stored before the radius was refused";
    EXPECT_EQ(refused.majorRadius, 3);
    EXPECT_EQ(refused.minorRadius, 1);

    // Rotations are brought into the range of one positive turn.
    EXPECT_TRUE(e.SetRotation(-kPi / 2));
    EXPECT_NEAR(e.rotation, 3 * kPi / 2, kEps);
}

TEST_F(GeEllipse, AreaAndLength)
{
    // Ramanujan's formula π(3(a + b) - √((3a + b)(a + 3b))) gives 9 and √(7·5) for radii 2 and 1.
    EXPECT_NEAR(Make(2, 1).GetLength(), kPi * (9 - std::sqrt(35.0)), 1e-12);
    // Ramanujan's approximation stays within a few millionths of the true perimeter (9.688448…).
    EXPECT_NEAR(Make(2, 1).GetLength(), IntegratedLength(2, 1, 0, kTwoPi), 3e-5);
    EXPECT_NEAR(Make(1, 1).GetLength(), kTwoPi, 1e-12);
    // The flatter ellipse gets a wider tolerance because the approximation worsens as the radii
    // differ more.
    EXPECT_NEAR(Make(3, 1).GetLength(), IntegratedLength(3, 1, 0, kTwoPi), 1e-3);
    EXPECT_NEAR(Make(2, 1).GetArea(), 2 * kPi, 1e-12);
    // An open arc encloses nothing, so its area is 0.
    EXPECT_EQ(Make(2, 1, 0, 0, 1).GetArea(), 0);
}

TEST_F(GeEllipse, ArcLengthAgreesWithNumericalIntegration)
{
    struct Case {
        double a, b, start, sweep;
    };
    // Includes a clockwise arc, one that passes the major axis (5.5 + 1.3 exceeds 2π) and a very
    // short one.
    const Case cases[] = {{2, 1, 0, kPi / 2}, {2, 1, 0.3, 2.0}, {5, 2, 1.0, -2.5}, {4, 3, 5.5, 1.3}, {3, 1, 0, 0.004}};
    for (const Case& c : cases) {
        // Rotation and centre are arbitrary here, since neither may influence the length.
        const CGeEllipse e = Make(c.a, c.b, 0.9, c.start, c.sweep, {7, -3});
        const double ratio = c.b / c.a;
        // The reference integrates over the parameter, so the polar ends are converted first.
        double t0 = CGeEllipse::PolarToParam(c.start, ratio);
        double t1 = CGeEllipse::PolarToParam(c.start + c.sweep, ratio);
        // The converted end can fall a turn behind the start; shifting it by 2π makes the
        // integration follow the sweep's direction.
        if (c.sweep > 0 && t1 <= t0)
            t1 += kTwoPi;
        if (c.sweep < 0 && t1 >= t0)
            t1 -= kTwoPi;
        const double reference = IntegratedLength(c.a, c.b, t0, t1);
        EXPECT_NEAR(e.GetLength(), reference, reference * 3e-4) << c.start << " " << c.sweep;
    }
}

TEST_F(GeEllipse, PointListsOfFullEllipsesArcsAndSectors)
{
    CGePoint points[8];
    // A full ellipse divides the parameter by the count and does not repeat its start, so 4 points
    // fall on the axis ends.
    Make(2, 1).ToPoints(4, points);
    ExpectPoint(points[0], 2, 0);
    ExpectPoint(points[1], 0, 1);
    ExpectPoint(points[2], -2, 0);
    ExpectPoint(points[3], 0, -1);

    // A quarter arc, start and end points included.
    const CGeEllipse arc = Make(2, 1, 0, 0, kPi / 2);
    // An arc divides by one less than the count to reach both ends. The middle point has the
    // parameter π/4, giving (2cos π/4, sin π/4).
    arc.ToPoints(3, points);
    ExpectPoint(points[0], 2, 0);
    ExpectPoint(points[1], std::sqrt(2.0), std::sqrt(0.5));
    ExpectPoint(points[2], 0, 1);

    // A clockwise arc crossing the major axis runs the short way round.
    const CGeEllipse clockwise = Make(2, 1, 0, 0.5, -1);
    // From 0.5 to -0.5 the middle parameter is 0. Interpolating the long way round would give (-2,
    // 0) instead.
    clockwise.ToPoints(3, points);
    ExpectPoint(points[0], clockwise.GetStartPoint().x, clockwise.GetStartPoint().y, "start");
    ExpectPoint(points[1], 2, 0, "middle on the axis");
    ExpectPoint(points[2], clockwise.GetEndPoint().x, clockwise.GetEndPoint().y, "end");

    CGeEllipse sector = arc;
    sector.sector = true;
    // In a sector the last of the 4 points is the centre, which leaves 3 for the arc.
    sector.ToPoints(4, points);
    ExpectPoint(points[2], 0, 1, "last arc point");
    ExpectPoint(points[3], 0, 0, "centre");

    // A count of 1 still writes two points, so buffers must be sized by PointCount rather than by
    // the request.
    arc.ToPoints(1, points);
    EXPECT_EQ(CGeEllipse::PointCount(1), 2);
    ExpectPoint(points[1], 3, 0, "start moved by 1 along x");

    kx::CGeVertexList list;
    Make(2, 1).ToVertexList(720, list);
    EXPECT_EQ(list.Count(), 720u);
    EXPECT_TRUE(list.IsClosed());
    // The same list is reused: dropping from 720 to 3 vertices shows that earlier contents are
    // replaced. The minimum here is 3, not the 2 of ToPoints.
    arc.ToVertexList(1, list);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_FALSE(list.IsClosed());
    sector.ToVertexList(5, list);
    EXPECT_TRUE(list.IsClosed());
}

TEST_F(GeEllipse, AngleContainmentAndLengthToAPoint)
{
    EXPECT_TRUE(Make(2, 1).ContainsAngleOf({-5, -5}));
    // The range is half open, start included and end excluded, so arcs that follow one another do
    // not both claim a direction.
    const CGeEllipse arc = Make(2, 1, 0, 0, kPi / 2);
    EXPECT_TRUE(arc.ContainsAngleOf({1, 1}));
    EXPECT_TRUE(arc.ContainsAngleOf({1, 0})) << "the start direction is inside";
    EXPECT_FALSE(arc.ContainsAngleOf({-1, 1}));
    EXPECT_FALSE(arc.ContainsAngleOf({0, 1})) << "the end direction is not";
    const CGeEllipse clockwise = Make(2, 1, 0, 0, -kPi / 2);
    EXPECT_TRUE(clockwise.ContainsAngleOf({1, -1}));
    EXPECT_FALSE(clockwise.ContainsAngleOf({1, 1}));

    // The length is the major radius times the angle from the start, whatever the point's distance
    // or the minor radius: 2·π/2.
    EXPECT_NEAR(arc.LengthToPoint({0, 5}), 2 * kPi / 2, kEps);
    // Measured clockwise, the same direction is three quarters of a turn away, beyond the arc's
    // own sweep.
    EXPECT_NEAR(clockwise.LengthToPoint({0, 5}), 2 * 3 * kPi / 2, kEps);
}

TEST_F(GeEllipse, TransformsAndSnapshot)
{
    CGeEllipse e = Make(2, 1, 0, 0, 0, {1, 0});
    e.Rotate({0, 0}, kPi / 2);
    ExpectPoint(e.center, 0, 1);
    EXPECT_NEAR(e.rotation, kPi / 2, kEps);

    // The centre takes both factors, y = 1·3, but the radii share the smaller one, so the shape
    // keeps its ratio.
    e.Scale({0, 0}, 2, 3);
    EXPECT_EQ(e.majorRadius, 4);
    EXPECT_EQ(e.minorRadius, 2);
    ExpectPoint(e.center, 0, 3);
    e.Scale({0, 0}, 0, 3);
    EXPECT_EQ(e.majorRadius, 4) << "a zero factor changes nothing";
    // Radii use the magnitude of a negative factor: 4·0.5 = 2.
    e.Scale({0, 0}, -0.5, -0.5);
    EXPECT_EQ(e.majorRadius, 2);

    // Mirroring a quarter arc across the y axis: the start (2, 0) goes to (−2, 0), the sweep turns.
    CGeEllipse arc = Make(2, 1, 0, 0, kPi / 2);
    // The mirrored rotation is twice the line's angle minus the old one, 2·π/2 - 0 = π, and the
    // sweep changes sign so that the end (0, 1), lying on the mirror line, stays put.
    arc.Mirror(kx::CGeLine(0, 0, 0, 5));
    EXPECT_NEAR(arc.rotation, kPi, kEps);
    EXPECT_NEAR(arc.sweep, -kPi / 2, kEps);
    ExpectPoint(arc.GetStartPoint(), -2, 0, "mirrored start");
    ExpectPoint(arc.GetEndPoint(), 0, 1, "mirrored end");

    kx::CGeEllipseSnapshot snapshot;
    arc.sector = true;
    arc.SaveSnapshot(snapshot);
    CGeEllipse restored;
    // Set before loading, to show that LoadSnapshot leaves this flag alone while it restores the
    // sector flag.
    restored.keepMajor = true;
    restored.LoadSnapshot(snapshot);
    EXPECT_EQ(restored.sweep, arc.sweep);
    EXPECT_EQ(restored.rotation, arc.rotation);
    EXPECT_TRUE(restored.sector);
    EXPECT_TRUE(restored.keepMajor) << "the flag is not part of the snapshot";
}

TEST_F(GeEllipse, ExtendingAnArcAtBothEnds)
{
    CGeEllipse arc = Make(3, 1, 0, 1, 1);
    // The distance becomes an angle through the mean radius (3 + 1)/2 = 2. Each end moves by 0.25,
    // so the start drops to 0.75 and the sweep grows by 0.5.
    arc.ExtendBothEnds(0.5); // β = 0.5 / 2
    EXPECT_NEAR(arc.startAngle, 0.75, kEps);
    EXPECT_NEAR(arc.sweep, 1.5, kEps);
    CGeEllipse clockwise = Make(3, 1, 0, 1, -1);
    // For a clockwise arc, extending backwards raises the start angle and makes the sweep more
    // negative.
    clockwise.ExtendBothEnds(0.5);
    EXPECT_NEAR(clockwise.startAngle, 1.25, kEps);
    EXPECT_NEAR(clockwise.sweep, -1.5, kEps);

    CGeEllipse nearlyFull = Make(3, 1, 0, 1, 6);
    // Half a radian at each end would give 6 + 1 = 7, more than 2π.
    nearlyFull.ExtendBothEnds(1);
    EXPECT_EQ(nearlyFull.sweep, 6) << "reaching a full turn changes nothing";
    CGeEllipse shortArc = Make(3, 1, 0, 1, 0.5);
    // Losing half a radian at each end would leave 0.5 - 1 < 0.
    shortArc.ExtendBothEnds(-1);
    EXPECT_EQ(shortArc.sweep, 0.5) << "shortening it away changes nothing";
    CGeEllipse full = Make(3, 1);
    full.ExtendBothEnds(1);
    EXPECT_TRUE(full.IsFull());
}

TEST_F(GeEllipse, ConstructionLineSegments)
{
    // The last argument selects a ray, which starts at its base point and ends 1e9 away.
    const kx::CGeLine ray = kx::CGeXline({1, 1}, 0, true).ToSegment();
    EXPECT_EQ(ray.x1, 1);
    EXPECT_EQ(ray.y1, 1);
    EXPECT_EQ(ray.x2, 1e9 + 1);
    EXPECT_EQ(ray.y2, 1);
    // A full line extends 1e9 both ways from the base. The tolerance is needed because cos(π/2) is
    // not exactly 0 in floating point, and 1e9 magnifies it to about 6e-8.
    const kx::CGeLine line = kx::CGeXline({1, 1}, kPi / 2, false).ToSegment();
    EXPECT_NEAR(line.x1, 1, 1e-6);
    EXPECT_NEAR(line.y1, 1 - 1e9, 1e-6);
    EXPECT_NEAR(line.y2, 1 + 1e9, 1e-6);
}

} // namespace

}  // namespace ge_ellipse_test
