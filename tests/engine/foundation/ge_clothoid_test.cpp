/*
 * Tests the clothoid series and the plan geometry of a road curve built from an entry spiral, a
 * circular arc and an exit spiral. The series is compared with a numerical integration written
 * here, to the accuracy its order allows. Curves are first computed into an element and then
 * queried by distance along them. The local frame has the intersection of the tangents at the
 * origin and the incoming tangent along +x. The series order is a setting shared by the whole
 * engine, so the fixture resets it before each test.
 */
#include "foundation/ge_clothoid.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using kx::CGePoint;
using kx::KxRPlanCurve;

class GeClothoid : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};

// Sets the radius alone, because ClothoidSeries receives the spiral length and the distance as
// arguments.
KxRPlanCurve WithRadius(double R)
{
    KxRPlanCurve element;
    element.radius = R;
    return element;
}

// The Fresnel integrals of the clothoid, by Simpson's rule: x = ∫ cos(u²/2RL), y = ∫ sin(u²/2RL).
void IntegrateClothoid(double R, double L, double s, double& x, double& y)
{
    // Simpson's rule needs an even number of intervals; an odd one would break the 1, 4, 2, …, 4,
    // 1 weights.
    constexpr int kIntervals = 4000;
    const double h = s / kIntervals;
    x = y = 0;
    for (int i = 0; i <= kIntervals; ++i) {
        const double u = i * h;
        const double weight = (i == 0 || i == kIntervals) ? 1 : (i % 2 ? 4 : 2);
        // The direction of the spiral at distance u. It grows with u² and reaches L/2R at the full
        // length.
        const double angle = u * u / (2 * R * L);
        x += weight * std::cos(angle);
        y += weight * std::sin(angle);
    }
    x *= h / 3;
    y *= h / 3;
}

double Distance(const CGePoint& a, const CGePoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(GeClothoid, SeriesOrderIsAnEngineSettingLimitedToZeroToTwo)
{
    EXPECT_EQ(kx::GetClothoidSeriesOrder(), 1);
    // Values on both sides of the range; a refusal must leave the current order in place, as the
    // next check shows.
    for (int refused : {-1, 3, 133})
        EXPECT_FALSE(kx::SetClothoidSeriesOrder(refused)) << refused;
    EXPECT_EQ(kx::GetClothoidSeriesOrder(), 1);
    EXPECT_TRUE(kx::SetClothoidSeriesOrder(2));
    EXPECT_EQ(kx::GetClothoidSeriesOrder(), 2);
    kx::ResetEngineContext();
    EXPECT_EQ(kx::GetClothoidSeriesOrder(), 1);
}

TEST_F(GeClothoid, SeriesValuesAndRangeOfTheDistance)
{
    const KxRPlanCurve element = WithRadius(200);
    double x = 0, y = 0;
    // Order 1 sums x = s(1 - τ²/10 + τ⁴/216) and y = s(τ/3 - τ³/42 + τ⁵/1320). For τ = 0.25 that
    // is x = 100·(1 - 0.00625 + 0.000018).
    kx::ClothoidSeries(element, 100, 100, x, y); // τ = 0.25, order 1
    EXPECT_NEAR(x, 99.3768, 1e-4);
    EXPECT_NEAR(y, 8.29620, 1e-5);
    double xBeyond = 0, yBeyond = 0;
    // A distance past the spiral's end is cut to its length, so 150 gives exactly the values of
    // 100.
    kx::ClothoidSeries(element, 100, 150, xBeyond, yBeyond);
    EXPECT_EQ(xBeyond, x);
    EXPECT_EQ(yBeyond, y);
    kx::ClothoidSeries(element, 100, -5, xBeyond, yBeyond);
    EXPECT_EQ(xBeyond, x) << "a negative distance is taken as the length";
    kx::ClothoidSeries(element, 100, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // A length or radius of 0 would put a zero into the divisor 2RL; both cases yield the origin
    // instead.
    kx::ClothoidSeries(element, 0, 10, x, y);
    EXPECT_EQ(x, 0);
    kx::ClothoidSeries(WithRadius(0), 100, 50, x, y);
    EXPECT_EQ(x, 0) << "no radius, no clothoid";
    EXPECT_EQ(y, 0);
}

TEST_F(GeClothoid, SeriesAgreesWithTheFresnelIntegralsToTheTruncationOfEachOrder)
{
    struct Shape {
        double R, L, s;
    };
    // τ runs from about 0.016 for the first shape to 1 for the fourth, where the terms left out
    // weigh most.
    const Shape shapes[] = {{200, 100, 25}, {200, 100, 60}, {200, 100, 100}, {50, 100, 100}, {80, 60, 45}};
    for (int order = 0; order <= 2; ++order) {
        // Changes the engine-wide setting, which the ClothoidSeries calls below pick up without an
        // argument.
        ASSERT_TRUE(kx::SetClothoidSeriesOrder(order));
        for (const Shape& c : shapes) {
            double x = 0, y = 0, xRef = 0, yRef = 0;
            kx::ClothoidSeries(WithRadius(c.R), c.L, c.s, x, y);
            IntegrateClothoid(c.R, c.L, c.s, xRef, yRef);
            // The first term left out bounds the error of an alternating series.
            const double tau = c.s * c.s / (2 * c.R * c.L);
            // Indexed by order: each step up adds one more term to both series, so the first
            // omitted one moves along. At τ = 1 and s = 100, order 0 may err in x by 100/216 ≈
            // 0.46.
            const double xNext[3] = {std::pow(tau, 4) / 216, std::pow(tau, 6) / 9360, std::pow(tau, 8) / 685440};
            const double yNext[3] = {std::pow(tau, 5) / 1320, std::pow(tau, 7) / 75600, std::pow(tau, 9) / 6894720};
            // The added 1e-9 covers integration and rounding errors, which dominate where τ is
            // small.
            EXPECT_NEAR(x, xRef, c.s * xNext[order] + 1e-9) << "order " << order << " s " << c.s;
            EXPECT_NEAR(y, yRef, c.s * yNext[order] + 1e-9) << "order " << order << " s " << c.s;
        }
    }
}

TEST_F(GeClothoid, CircularCurveWithoutClothoids)
{
    KxRPlanCurve element;
    const double delta = 0.8, R = 100;
    // The two zeros are the spiral lengths, which leaves a plain arc with closed formulas to
    // compare against.
    ASSERT_TRUE(kx::RoadPlanComputeCurve(element, true, delta, R, 0, 0));
    const double T = R * std::tan(delta / 2);
    EXPECT_NEAR(element.entryTangent, T, 1e-9);
    EXPECT_NEAR(element.exitTangent, T, 1e-9);
    EXPECT_NEAR(element.external, R * (1 / std::cos(delta / 2) - 1), 1e-9);
    EXPECT_NEAR(element.circularLength, R * delta, 1e-9);
    EXPECT_NEAR(element.totalLength, R * delta, 1e-9);
    // The detour over the tangents minus the way along the curve: here about 84.56 - 80 = 4.56.
    EXPECT_NEAR(element.tangentExcess, 2 * T - R * delta, 1e-9);
    // With no spirals, the points where they would begin and end fall together in pairs.
    EXPECT_EQ(element.TS.x, element.SC.x);
    EXPECT_EQ(element.CS.x, element.ST.x);
    EXPECT_NEAR(element.TS.x, -T, 1e-9);
    // The curve ends at distance T from the origin along the outgoing tangent, which is turned by
    // delta.
    EXPECT_NEAR(element.ST.x, T * std::cos(delta), 1e-9);
    EXPECT_NEAR(element.ST.y, T * std::sin(delta), 1e-9);
    EXPECT_NEAR(element.center.x, -T, 1e-9) << "left turn: centre straight above TS";
    EXPECT_NEAR(element.center.y, R, 1e-9);
}

TEST_F(GeClothoid, RefusalsAndReset)
{
    KxRPlanCurve element;
    ASSERT_TRUE(kx::RoadPlanComputeCurve(element, false, 0.5, 100, 20, 20));
    const double keptTangent = element.entryTangent;
    // Each spiral turns through 20/(2·100) = 0.1, so together they need more deflection than there
    // is and no arc could fit between them.
    EXPECT_FALSE(kx::RoadPlanComputeCurve(element, false, 0.1, 100, 20, 20)) << "τ1 + τ2 = 0.2 > 0.1";
    EXPECT_EQ(element.entryTangent, keptTangent) << "the derived fields keep their values";

    element.turnLeft = 1;
    // Unlike the refused computation above, which kept the old results, this leaves the element
    // blank.
    kx::RoadPlanRecalc(element);
    KxRPlanCurve cleared;
    cleared.turnLeft = 1;
    // Compares bytes from deflection to the end of the struct, so a field added there is covered
    // too. Members declared before deflection are not compared, and a negative zero would count as
    // a difference.
    EXPECT_EQ(std::memcmp(&element.deflection, &cleared.deflection,
                          sizeof(KxRPlanCurve) - offsetof(KxRPlanCurve, deflection)),
              0)
        << "every value 0";
    // A negative deflection is not a refusal: the call reports success and leaves an element with
    // radius 0, which the query below relies on.
    EXPECT_TRUE(kx::RoadPlanComputeCurve(element, true, -1, 100, 0, 0));
    EXPECT_EQ(element.radius, 0);

    // Start values unlike the expected ones prove that the outputs are written even though the
    // call returns false: the point becomes the placement origin.
    CGePoint point(7, 7);
    double direction = 5;
    EXPECT_FALSE(kx::RoadPlanPointAt(element, {3, 4}, 0, 0, point, &direction));
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(point.y, 4);
    EXPECT_EQ(direction, 0);
}

TEST_F(GeClothoid, PointsAlongASpiralCurve)
{
    // Both turn directions share the expectations, with sigma giving the sign of the deflection.
    for (bool left : {true, false}) {
        KxRPlanCurve element;
        const double delta = 0.9, R = 150, L1 = 60, L2 = 40;
        ASSERT_TRUE(kx::RoadPlanComputeCurve(element, left, delta, R, L1, L2));
        const double sigma = left ? 1 : -1;
        const double total = element.totalLength;
        // The spirals use up 0.2 and 0.1333 of the deflection 0.9, so the arc is 150·0.5667 = 85
        // long and the total is 185.
        EXPECT_NEAR(total, L1 + L2 + R * (delta - L1 / (2 * R) - L2 / (2 * R)), 1e-9);

        struct Case {
            double s;
            CGePoint expected;
        };
        // A distance of exactly -1 stands for the end of the curve, though other negative
        // distances, such as -0.5 below, are refused.
        const Case keyPoints[] = {
            {0, element.TS}, {L1, element.SC}, {total - L2, element.CS}, {total, element.ST}, {-1, element.ST}};
        for (const Case& c : keyPoints) {
            CGePoint p;
            ASSERT_TRUE(kx::RoadPlanPointAt(element, {0, 0}, 0, c.s, p, nullptr)) << c.s;
            EXPECT_NEAR(Distance(p, c.expected), 0, 1e-6) << "s " << c.s << (left ? " left" : " right");
        }
        // The circular part lies on the circle; both sides meet in the middle.
        for (double s : {L1 + 1, total / 2 - 1e-7, total / 2, total - L2 - 1}) {
            // Stays 1 clear of the spirals, which end at 60 and resume at 145, so a constant
            // distance R from the centre must hold.
            CGePoint p;
            ASSERT_TRUE(kx::RoadPlanPointAt(element, {0, 0}, 0, s, p, nullptr));
            EXPECT_NEAR(Distance(p, element.center), R, 1e-6) << s;
        }
        // The two distances differ by just 1e-7, so a larger gap would mean that the halves of the
        // curve do not join.
        CGePoint before, after;
        kx::RoadPlanPointAt(element, {0, 0}, 0, total / 2 - 1e-7, before, nullptr);
        kx::RoadPlanPointAt(element, {0, 0}, 0, total / 2, after, nullptr);
        EXPECT_LT(Distance(before, after), 1e-5);

        // Directions of travel: along the incoming tangent at the start, the outgoing at the end.
        double direction = 0;
        CGePoint p;
        kx::RoadPlanPointAt(element, {0, 0}, 0, 0, p, &direction);
        // The remainder folds the angle into -π to π, so a direction reported as nearly 2π still
        // counts as 0.
        EXPECT_NEAR(std::remainder(direction, kx::kTwoPi), 0, 1e-4);
        kx::RoadPlanPointAt(element, {0, 0}, 0, total, p, &direction);
        EXPECT_NEAR(std::remainder(direction - sigma * delta, kx::kTwoPi), 0, 1e-4);

        // The end has a small tolerance for rounding in the caller's distance: 5e-6 beyond it is
        // accepted, 2e-5 is not.
        EXPECT_FALSE(kx::RoadPlanPointAt(element, {0, 0}, 0, total + 2e-5, p, nullptr));
        EXPECT_TRUE(kx::RoadPlanPointAt(element, {0, 0}, 0, total + 5e-6, p, nullptr));
        EXPECT_FALSE(kx::RoadPlanPointAt(element, {0, 0}, 0, -0.5, p, nullptr));
    }
}

TEST_F(GeClothoid, PlacedPointsAreRotatedAboutAndMovedToTheIntersectionPoint)
{
    KxRPlanCurve element;
    ASSERT_TRUE(kx::RoadPlanComputeCurve(element, true, 0.7, 120, 30, 30));
    const double rotation = 0.5;
    const CGePoint origin(1000, 2000);
    CGePoint local, placed;
    double localDirection = 0, placedDirection = 0;
    // Distance 20 lies inside the first spiral of length 30, where the direction is still small,
    // 20²/(2·120·30) ≈ 0.056. Adding 0.5 therefore cannot wrap past a full turn, and the
    // directions compare directly.
    kx::RoadPlanPointAt(element, {0, 0}, 0, 20, local, &localDirection);
    kx::RoadPlanPointAt(element, origin, rotation, 20, placed, &placedDirection);
    EXPECT_NEAR(placed.x, origin.x + local.x * std::cos(rotation) - local.y * std::sin(rotation), 1e-9);
    EXPECT_NEAR(placed.y, origin.y + local.x * std::sin(rotation) + local.y * std::cos(rotation), 1e-9);
    EXPECT_NEAR(placedDirection, localDirection + rotation, 1e-6);
}

TEST_F(GeClothoid, ExternalDistanceReachesTheMiddleOfAnEqualSpiralCurve)
{
    KxRPlanCurve element;
    // Each spiral turns 0.25 of the 0.6, leaving an arc of 200·0.1 = 20. Equal spirals make the
    // curve symmetric, so half the total length is its middle.
    ASSERT_TRUE(kx::RoadPlanComputeCurve(element, true, 0.6, 200, 100, 100));
    ASSERT_GT(element.p1, 1) << "a shift large enough to matter";
    CGePoint middle;
    ASSERT_TRUE(kx::RoadPlanPointAt(element, {0, 0}, 0, element.totalLength / 2, middle, nullptr));
    // The tangents intersect at the origin, so the length of the vector to the middle is the
    // external distance itself.
    EXPECT_NEAR(std::hypot(middle.x, middle.y), element.external, 1e-6);
    // The bisector lies halfway between the direction back along the incoming tangent, π, and the
    // outgoing one, 0.6: (π + 0.6)/2.
    EXPECT_NEAR(kx::AngleFromPoints(middle, {0, 0}), kx::kHalfPi + 0.3, 1e-6) << "on the bisector";
}

} // namespace
