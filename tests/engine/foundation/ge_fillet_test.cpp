/*
 * Checks corner fillets and vertex offsets against results worked out by hand. A corner is three
 * points with the vertex in the middle: the fillet tests derive tangent length, gap, tangent
 * points and bulge from it, and also go back from a length to the radius. The offset test moves
 * the vertex sideways by a signed distance, with either neighbour possibly absent. The fixture
 * resets the engine context before each test.
 */
#include "foundation/ge_fillet.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"

#include <cmath>
#include <gtest/gtest.h>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace ge_fillet_test {

namespace {

using kx::CGePoint;

constexpr double kEps = 1e-9;

class GeFillet : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};

void ExpectPoint(const CGePoint& actual, double x, double y, const char* label)
{
    EXPECT_NEAR(actual.x, x, kEps) << label;
    EXPECT_NEAR(actual.y, y, kEps) << label;
}

TEST_F(GeFillet, DistancesAndRadiiOfARightAngleCorner)
{
    const CGePoint P(0, 0), V(10, 0), N(10, 10);
    double tangent = 0, gap = 0;
    // With 45° on each side of the bisector the tangent length is 2 / tan 45° = 2, and the gap
    // from the vertex to the arc is 2 / sin 45° − 2 ≈ 0.828.
    ASSERT_TRUE(kx::FilletDistances(P, V, N, 2, &tangent, &gap));
    EXPECT_NEAR(tangent, 2, kEps);
    EXPECT_NEAR(gap, 2 * (std::sqrt(2.0) - 1), kEps);
    EXPECT_FALSE(kx::FilletDistances(P, V, N, 0, &tangent, &gap));

    EXPECT_NEAR(kx::FilletRadiusForTangent(P, V, N, 3), 3, kEps);
    EXPECT_NEAR(kx::FilletRadiusForGap(P, V, N, std::sqrt(2.0) - 1), 1, kEps);
    // A length of zero or below gives a radius of exactly 0.
    EXPECT_EQ(kx::FilletRadiusForTangent(P, V, N, 0), 0);
    EXPECT_EQ(kx::FilletRadiusForGap(P, V, N, -1), 0);
    // A straight corner has no finite fillet radius.
    EXPECT_EQ(kx::FilletRadiusForTangent({0, 0}, {5, 0}, {10, 0}, 3), 0);
    EXPECT_EQ(kx::FilletRadiusForGap({0, 0}, {5, 0}, {10, 0}, 3), 0);
}

TEST_F(GeFillet, FilletLinesTangentPointsBulgeAndMidpoint)
{
    struct Case {
        CGePoint P, V, N;
        double r;
        bool ok;
        CGePoint t1, t2;
        double bulge;
        CGePoint mid;
    };
    // The bulge is the tangent of a quarter of the arc's sweep. Rounding a right angle sweeps 90°,
    // hence tan 22.5° ≈ 0.414.
    const double b = std::tan(kx::kPi / 8);
    const Case cases[] = {
        // Left turn: centre (8, 2), arc midpoint centre + 2·(cos −45°, sin −45°).
        {{0, 0}, {10, 0}, {10, 10}, 2, true, {8, 0}, {10, 2}, b, {8 + std::sqrt(2.0), 2 - std::sqrt(2.0)}},
        // Right turn: the same corner mirrored, negative bulge.
        {{0, 0}, {10, 0}, {10, -10}, 2, true, {8, 0}, {10, -2}, -b, {8 + std::sqrt(2.0), -2 + std::sqrt(2.0)}},
        {{0, 0}, {10, 0}, {10, 10}, 20, false, {}, {}, 0, {}}, // legs of 10 too short
        {{0, 0}, {5, 0}, {10, 0}, 2, false, {}, {}, 0, {}},    // straight
        {{0, 0}, {10, 0}, {10, 10}, 0, false, {}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        double bulge = 0;
        CGePoint mid, t1, t2;
        ASSERT_EQ(kx::FilletLines(c.P, c.V, c.N, c.r, &bulge, &mid, &t1, &t2), c.ok);
        if (!c.ok)
            continue;
        ExpectPoint(t1, c.t1.x, c.t1.y, "T1");
        ExpectPoint(t2, c.t2.x, c.t2.y, "T2");
        EXPECT_NEAR(bulge, c.bulge, kEps);
        ExpectPoint(mid, c.mid.x, c.mid.y, "midpoint");
    }
    // All four outputs are optional: with null pointers the call still answers whether the fillet
    // fits.
    EXPECT_TRUE(kx::FilletLines({0, 0}, {10, 0}, {10, 10}, 2, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(GeFillet, VertexOffsetsAlongTheBisectorWithTheMiterCap)
{
    struct Case {
        const char* label;
        CGePoint V;
        bool hasA, hasB;
        CGePoint A, B;
        double d;
        CGePoint right, left;
    };
    // A corner of 5° between the legs: the miter factor 1/sin 2.5° exceeds 10, so the offset is 10·d
    // along the bisector of the outer side, 2.5° below +x.
    const double a5 = 5 * kx::kPi / 180;
    // Seen from V, the previous point lies at 180° and this one at 175°, which leaves 5° between
    // the legs.
    const CGePoint B5(-std::cos(a5), std::sin(a5));
    const double cap = 10;
    const double bis = -a5 / 2;
    // Positive d puts "right" on the right-hand side of travel from A through V to B. The right
    // angle moves by (1, −1), a length of √2 = 1 / sin 45°. When the path folds back the outgoing
    // leg decides: it runs along −x, so its right is +y.
    const Case cases[] = {
        {"straight", {0, 0}, true, true, {-1, 0}, {1, 0}, 1, {0, -1}, {0, 1}},
        {"right angle", {0, 0}, true, true, {-1, 0}, {0, 1}, 1, {1, -1}, {-1, 1}},
        {"negative distance swaps", {0, 0}, true, true, {-1, 0}, {1, 0}, -1, {0, 1}, {0, -1}},
        {"5 degrees capped",
         {0, 0},
         true,
         true,
         {-1, 0},
         B5,
         1,
         {cap * std::cos(bis), cap * std::sin(bis)},
         {-cap * std::cos(bis), -cap * std::sin(bis)}},
        {"no next point", {0, 0}, true, false, {-1, 0}, {}, 2, {0, -2}, {0, 2}},
        {"no previous point", {0, 0}, false, true, {}, {0, 3}, 1, {1, 0}, {-1, 0}},
        {"folded back", {0, 0}, true, true, {-1, 0}, {-2, 0}, 1, {0, 1}, {0, -1}},
        {"no neighbours", {4, 5}, false, false, {}, {}, 1, {4, 5}, {4, 5}},
    };
    for (const Case& c : cases) {
        CGePoint right, left, leftOnly;
        const CGePoint* A = c.hasA ? &c.A : nullptr;
        const CGePoint* B = c.hasB ? &c.B : nullptr;
        kx::OffsetVertexBothSides(c.V, A, B, c.d, &right, &left);
        // The one-sided variant has to agree with the left result of the two-sided call.
        kx::OffsetVertexLeftSide(c.V, A, B, c.d, leftOnly);
        ExpectPoint(right, c.right.x, c.right.y, c.label);
        ExpectPoint(left, c.left.x, c.left.y, c.label);
        ExpectPoint(leftOnly, c.left.x, c.left.y, c.label);
    }
}

} // namespace

}  // namespace ge_fillet_test
