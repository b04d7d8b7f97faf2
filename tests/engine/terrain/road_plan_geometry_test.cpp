#include "terrain/road_plan.h"

#include "database/vertex.h"
#include "foundation/ge_angle.h"

#include "engine/entities/entity_test_support.h"

#include <cmath>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxDbRPlan;
using kx::KxRPlanRec;

class RoadPlanGeometryTest : public EntityTest {
protected:
    KxDbRPlan* Plan(std::initializer_list<CGePoint> points)
    {
        KxDbRPlan* plan = kx::NewRoadPlan(*block);
        for (const CGePoint& p : points)
            plan->AddVertex(0, 0, 0, p);
        plan->UpdateGeometry();
        return plan;
    }
    // P, V, N with a turn of `turnDegrees` at V (positive: left), 200 units each side.
    KxDbRPlan* Corner(double turnDegrees)
    {
        const double a = turnDegrees * kx::kPi / 180;
        return Plan({{0, 0}, {200, 0}, {200 + 200 * std::cos(a), 200 * std::sin(a)}});
    }
};

// The alignment integrated from its curvature: straight up to the curve's start, curvature growing
// linearly to 1/R over L1, constant over the arc, falling to 0 over L2. Simpson's rule on the
// direction, independent of the series the engine uses.
struct Integrated {
    double start, R, L1, arc, L2, sign;

    double Heading(double c) const
    {
        const double s = c - start;
        if (s <= 0)
            return 0;
        const double k = 1 / R;
        double h = 0;
        const double a = std::min(s, L1);
        h += L1 > 0 ? k * a * a / (2 * L1) : 0;
        if (s <= L1)
            return sign * h;
        const double b = std::min(s - L1, arc);
        h += k * b;
        if (s <= L1 + arc)
            return sign * h;
        const double t = std::min(s - L1 - arc, L2);
        h += k * t - (L2 > 0 ? k * t * t / (2 * L2) : 0);
        return sign * h;
    }
    CGePoint At(double c) const
    {
        const int n = 20000;
        const double step = c / n;
        double x = 0, y = 0;
        for (int i = 0; i <= n; ++i) {
            const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
            x += w * std::cos(Heading(i * step));
            y += w * std::sin(Heading(i * step));
        }
        return {x * step / 3, y * step / 3};
    }
};

TEST_F(RoadPlanGeometryTest, ClothoidArcClothoidFollowsTheIntegratedCurvature)
{
    struct Case {
        double turnDegrees, R, L1, L2;
    };
    const Case cases[] = {{60, 100, 40, 30}, {-45, 150, 50, 50}, {30, 80, 0, 20}, {-90, 60, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turnDegrees);
        KxDbRPlan* plan = Corner(c.turnDegrees);
        KxRPlanRec* v = plan->GetVertex(1);
        ASSERT_TRUE(plan->SetCurve(v, c.R, c.L1, c.L2));
        ASSERT_TRUE(plan->IsValid());
        const kx::KxRPlanCurve& e = v->values.curve;
        const double D = std::fabs(c.turnDegrees) * kx::kPi / 180;
        const double arc = c.R * (D - c.L1 / (2 * c.R) - c.L2 / (2 * c.R));
        EXPECT_NEAR(e.totalLength, c.L1 + arc + c.L2, 1e-9);
        const Integrated truth{v->values.startChainage, c.R, c.L1, arc, c.L2, c.turnDegrees > 0 ? 1.0 : -1.0};
        for (double f : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 1.0}) {
            const double chainage = v->values.startChainage + f * e.totalLength;
            CGePoint point;
            double direction = 0;
            int side = 0;
            ASSERT_TRUE(plan->GetPoint(chainage, &point, &direction, &side)) << f;
            const CGePoint expected = truth.At(chainage);
            EXPECT_POINT_NEAR(point, expected.x, expected.y, 1e-5);
            EXPECT_NEAR(std::remainder(direction - truth.Heading(chainage), kx::kTwoPi), 0, 1e-3) << f;
            EXPECT_EQ(side, 1);
        }
        // The curve hands over to the outgoing straight: its end lies on it, heading along it.
        const CGePoint end = truth.At(v->values.endChainage);
        const CGePoint n = plan->LastVertex()->values.position;
        const double out = kx::AngleFromPoints(n, v->values.position);
        EXPECT_NEAR(std::sin(out) * (end.x - n.x) - std::cos(out) * (end.y - n.y), 0, 1e-5);
        EXPECT_NEAR(plan->TotalLength(), v->values.endChainage + end.DistanceTo(n), 1e-5);
    }
}

TEST_F(RoadPlanGeometryTest, StraightsCornersAndCollinearVertices)
{
    KxDbRPlan* two = Plan({{1, 1}, {4, 5}});
    EXPECT_DOUBLE_EQ(two->TotalLength(), 5);
    CGePoint point;
    double direction = -1;
    int side = 7;
    ASSERT_TRUE(two->GetPoint(0, &point, &direction, &side));
    EXPECT_POINT_NEAR(point, 1, 1, 1e-12);
    EXPECT_NEAR(direction, std::atan2(4, 3), 1e-12);
    EXPECT_EQ(side, 0);
    ASSERT_TRUE(two->GetPoint(5.0005, &point, nullptr, nullptr));
    EXPECT_POINT_NEAR(point, 4, 5, 1e-12);
    EXPECT_FALSE(two->GetPoint(5.01, &point, nullptr, nullptr));
    EXPECT_FALSE(two->GetPoint(-0.01, &point, nullptr, nullptr));

    // A sharp corner: no curve, start and end chainage equal.
    KxDbRPlan* corner = Corner(90);
    const KxRPlanRec* v = corner->GetVertex(1);
    EXPECT_EQ(v->values.startChainage, 200);
    EXPECT_EQ(v->values.endChainage, 200);
    EXPECT_DOUBLE_EQ(corner->TotalLength(), 400);

    // A radius on a straight line gives an element of zeros: the vertex, direction 0, side -1.
    KxDbRPlan* straight = Plan({{0, 0}, {10, 0}, {20, 0}});
    KxRPlanRec* middle = straight->GetVertex(1);
    ASSERT_TRUE(straight->SetCurve(middle, 5, 0, 0));
    EXPECT_EQ(middle->values.curve.totalLength, 0);
    EXPECT_EQ(middle->values.curve.entryTangent, 0);
    ASSERT_TRUE(straight->GetPoint(10, &point, &direction, &side));
    EXPECT_POINT_NEAR(point, 10, 0, 1e-12);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(side, -1);
    EXPECT_EQ(straight->SamplePath(1).size(), 3u);
}

TEST_F(RoadPlanGeometryTest, SetCurveRefusals)
{
    KxDbRPlan* plan = Plan({{0, 0}, {100, 0}, {200, 100}, {300, 100}});
    KxRPlanRec* first = plan->GetVertex(0);
    KxRPlanRec* second = plan->GetVertex(1);
    KxRPlanRec* third = plan->GetVertex(2);
    KxDbRPlan* another = Corner(30);
    // T = R tan(22.5°) for a plain arc: 100 units of straight leave room for R < 241.42.
    const double roomRadius = 100 / std::tan(kx::kPi / 8);
    struct Case {
        const char* what;
        KxRPlanRec* vertex;
        double R, L1, L2;
    };
    const Case refused[] = {
        {"first vertex", first, 10, 0, 0},
        {"last vertex", plan->LastVertex(), 10, 0, 0},
        {"another plan's vertex", another->GetVertex(1), 10, 0, 0},
        {"clothoids longer than the turn", second, 50, 40, 40}, // t1 + t2 = 0.8 > pi/4
        {"tangent reaching the previous vertex", second, roomRadius, 0, 0},
        {"tangent within the margin", second, roomRadius - 0.000005, 0, 0},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(plan->SetCurve(c.vertex, c.R, c.L1, c.L2)) << c.what;
        EXPECT_EQ(c.vertex->values.radius, 0) << c.what;
    }
    EXPECT_TRUE(plan->SetCurve(second, roomRadius / 2 - 1, 0, 0)); // half the straight
    // The neighbour's tangent now takes half of the straight between them: a curve at the third
    // vertex must fit the other half.
    EXPECT_FALSE(plan->SetCurve(third, roomRadius, 0, 0));
    EXPECT_TRUE(plan->SetCurve(third, roomRadius / 2 - 1, 0, 0));
    EXPECT_TRUE(plan->IsValid());
    // Radius 0 removes the curve.
    EXPECT_TRUE(plan->SetCurve(second, 0, 0, 0));
    EXPECT_EQ(second->values.startChainage, second->values.endChainage);
}

TEST_F(RoadPlanGeometryTest, MovesThatBreakTheAlignmentAreUndone)
{
    KxDbRPlan* plan = Corner(90);
    KxRPlanRec* v = plan->GetVertex(1);
    ASSERT_TRUE(plan->SetCurve(v, 150, 20, 20));
    const double length = plan->TotalLength();
    FiredEvents().clear();
    // Pulling the last vertex in leaves no room for the curve's exit tangent.
    KxRPlanRec* last = plan->LastVertex();
    EXPECT_FALSE(plan->SetVertexPos(last, {200, 50}));
    EXPECT_POINT_NEAR(last->values.position, 200, 200, 0);
    EXPECT_TRUE(plan->IsValid());
    EXPECT_DOUBLE_EQ(plan->TotalLength(), length);
    // Both the move and its undoing were announced.
    EXPECT_EQ(FiredEvents().size(), 4u);
    EXPECT_TRUE(plan->MoveGrip(2, {200, 40}, 0, false)); // refused, yet the vertex exists
    EXPECT_POINT_NEAR(last->values.position, 200, 200, 0);
    EXPECT_FALSE(plan->MoveGrip(3, {0, 0}, 0, false));
    EXPECT_TRUE(plan->SetVertexPos(last, {200, 300}));
    EXPECT_DOUBLE_EQ(plan->TotalLength(), length + 100);
    EXPECT_EQ(FiredEvents().back(), (FiredEvent{FiredEvent::EntProp, plan, kx::kPropVertexPoint}));
}

TEST_F(RoadPlanGeometryTest, GetPointAndGetDistRoundTrip)
{
    KxDbRPlan* plan = Plan({{0, 0}, {300, 0}, {300, 300}, {600, 400}});
    ASSERT_TRUE(plan->SetCurve(plan->GetVertex(1), 120, 40, 30));
    ASSERT_TRUE(plan->SetCurve(plan->GetVertex(2), 200, 25, 25));
    const double length = plan->TotalLength();
    for (double f : {0.0, 0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95, 1.0}) {
        SCOPED_TRACE(f);
        const double chainage = f * length;
        CGePoint point, nearest;
        double direction = 0, found = -1, offset = -1;
        ASSERT_TRUE(plan->GetPoint(chainage, &point, &direction, nullptr));
        ASSERT_TRUE(plan->GetDist(point, &nearest, &found, &offset));
        EXPECT_NEAR(found, chainage, 0.01);
        EXPECT_LT(offset, 0.002);
        // Five units to the left of the travel: the same chainage, an offset of five.
        const CGePoint aside(point.x - 5 * std::sin(direction), point.y + 5 * std::cos(direction));
        ASSERT_TRUE(plan->GetDist(aside, nullptr, &found, &offset));
        if (f > 0 && f < 1) {
            EXPECT_NEAR(found, chainage, 0.05);
            EXPECT_NEAR(offset, 5, 0.002);
        }
    }
    KxDbRPlan* single = Plan({{1, 1}});
    double untouched = 42;
    EXPECT_FALSE(single->GetDist({0, 0}, nullptr, &untouched, nullptr));
    EXPECT_EQ(untouched, 42);
}

TEST_F(RoadPlanGeometryTest, SamplingDensity)
{
    // A plain quarter arc: one point a degree for the display, two for distance queries, plus the
    // end vertices and the tangent point.
    KxDbRPlan* arc = Corner(90);
    ASSERT_TRUE(arc->SetCurve(arc->GetVertex(1), 100, 0, 0));
    EXPECT_EQ(arc->SamplePath(1).size(), 1u + 1u + 90u + 1u);
    std::vector<CGePoint> path;
    ASSERT_TRUE(arc->BuildPath(path));
    EXPECT_EQ(path.size(), 1u + 1u + 180u + 1u);
    // Clothoids of 1 and 10 degrees of turning: at least 3 steps, else one a degree.
    struct Case {
        double L, expectedSteps;
    };
    for (const Case c : {Case{2 * 100 * kx::kPi / 180, 3}, Case{2 * 100 * 10 * kx::kPi / 180, 10}}) {
        KxDbRPlan* plan = Corner(90);
        ASSERT_TRUE(plan->SetCurve(plan->GetVertex(1), 100, c.L, 0));
        const size_t arcSteps = size_t(std::lround(90 - c.L / 200 * 180 / kx::kPi));
        EXPECT_EQ(plan->SamplePath(1).size(), 3u + size_t(c.expectedSteps) + arcSteps) << c.L;
    }
}

TEST_F(RoadPlanGeometryTest, PicksFindVerticesAndStraights)
{
    KxDbRPlan* plan = Corner(90);
    ASSERT_TRUE(plan->SetCurve(plan->GetVertex(1), 50, 0, 0)); // tangents of 50
    EXPECT_EQ(plan->FindVertexNear({200.5, -0.5}, 1), plan->GetVertex(1));
    EXPECT_EQ(plan->FindVertexNear({201, 0}, 1), nullptr);
    KxRPlanRec* start = nullptr;
    CGePoint foot;
    ASSERT_TRUE(plan->FindSegmentNear({75, 0.5}, 1, start, foot));
    EXPECT_EQ(start, plan->FirstVertex());
    EXPECT_POINT_NEAR(foot, 75, 0, 1e-12);
    ASSERT_TRUE(plan->FindSegmentNear({200.5, 100}, 1, start, foot));
    EXPECT_EQ(start, plan->GetVertex(1));
    EXPECT_POINT_NEAR(foot, 200, 100, 1e-12);
    // Within 0.01 of a straight's end, or on the curve's part of the tangent: no insertion.
    EXPECT_FALSE(plan->FindSegmentNear({0.005, 0}, 1, start, foot));
    EXPECT_FALSE(plan->FindSegmentNear({149.995, 0}, 1, start, foot));
    EXPECT_FALSE(plan->FindSegmentNear({180, 0}, 1, start, foot));
    EXPECT_FALSE(plan->FindSegmentNear({75, 2}, 1, start, foot));
}

} // namespace
