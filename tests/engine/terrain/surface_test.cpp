#include "terrain/surface.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using kx::SurfSectPoint;

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        ASSERT_TRUE(kx::SurfInitialize(1000, 2.0));
    }
    void TearDown() override { kx::ResetEngineContext(); }

    // The square (0,0)-(10,10) as two triangles of the plane z = x + 2y, split along its diagonal.
    static void Square()
    {
        ASSERT_TRUE(kx::SurfAddTriangle({0, 0, 0}, {10, 0, 10}, {10, 10, 30}));
        ASSERT_TRUE(kx::SurfAddTriangle({0, 0, 0}, {10, 10, 30}, {0, 10, 20}));
    }
    static std::vector<SurfSectPoint> Section()
    {
        std::vector<SurfSectPoint> points(size_t(kx::SurfMakeSection()));
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(kx::SurfGetSectPoint(int32_t(i), points[i]));
        return points;
    }
    static void Plan(std::initializer_list<std::array<double, 3>> vertices)
    {
        kx::SurfClearPlan();
        for (const auto& v : vertices)
            ASSERT_TRUE(kx::SurfAddPlanVer(v[0], v[1], v[2]));
    }
};

TEST_F(SurfaceTest, HeightsOnAndOffTheSurface)
{
    Square();
    struct Case {
        double x, y;
        bool found;
        double z;
    };
    const Case cases[] = {
        {5, 2, true, 9},   {2, 5, true, 12},    {0, 0, true, 0},       {10, 10, true, 30}, {5, 5, true, 15},
        {10, 4, true, 18}, {-0.1, 5, false, 0}, {5, 10.001, false, 0}, {20, 20, false, 0},
    };
    for (const Case& c : cases) {
        double z = -1;
        EXPECT_EQ(kx::SurfGetZ(c.x, c.y, z), c.found) << c.x << "," << c.y;
        EXPECT_NEAR(z, c.z, 1e-12) << c.x << "," << c.y;
    }
    // On the shared edge the first triangle answers, with its corners.
    kx::CGePoint3 corners[3];
    double z = 0;
    ASSERT_TRUE(kx::SurfGetZ(3, 3, z, corners));
    EXPECT_EQ(corners[1].x, 10);
    EXPECT_EQ(corners[1].y, 0);
    ASSERT_FALSE(kx::SurfGetZ(30, 3, z, corners));
    EXPECT_EQ(corners[2].z, 0);

    // A point on the line through a far triangle's edge is not that triangle's: the triangle that
    // holds it answers, though the far one comes first.
    kx::SurfClearTriangles();
    ASSERT_TRUE(kx::SurfAddTriangle({0, 0, 0}, {0, 10, 50}, {10, 0, 0}));
    ASSERT_TRUE(kx::SurfAddTriangle({0, 90, 7}, {10, 90, 7}, {0, 110, 7}));
    ASSERT_TRUE(kx::SurfGetZ(0, 100, z));
    EXPECT_EQ(z, 7);
    EXPECT_FALSE(kx::SurfGetZ(0, 50, z));

    // A triangle whose corners share a plan position is refused; an upright one answers 0.
    EXPECT_FALSE(kx::SurfAddTriangle({1, 1, 0}, {1, 1, 5}, {1, 1, 9}));
    kx::SurfClearTriangles();
    ASSERT_TRUE(kx::SurfAddTriangle({0, 0, 0}, {10, 0, 0}, {5, 0, 8}));
    ASSERT_TRUE(kx::SurfGetZ(5, 0, z));
    EXPECT_EQ(z, 0);
}

TEST_F(SurfaceTest, SectionsAlongStraightPlans)
{
    Square();
    struct Case {
        const char* what;
        std::vector<std::array<double, 3>> plan;
        std::vector<std::array<double, 3>> expected; // x, y, z in station order
    };
    const Case cases[] = {
        {"across both triangles",
         {{-5, 5, 0}, {15, 5, 0}},
         {{-5, 5, 0}, {0, 5, 10}, {5, 5, 15}, {10, 5, 20}, {15, 5, 0}}},
        {"vertices inside", {{2, 1, 0}, {8, 1, 0}}, {{2, 1, 4}, {8, 1, 10}}},
        {"through a corner: one point", {{-5, -5, 0}, {0, 0, 0}, {5, -5, 0}}, {{-5, -5, 0}, {0, 0, 0}, {5, -5, 0}}},
        {"along an edge: only the vertices", {{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 10}}},
        {"a single vertex", {{3, 1, 0}}, {{3, 1, 5}}},
        {"a bulge too small for an arc is straight",
         {{-5, 5, 0.0005}, {15, 5, 0}},
         {{-5, 5, 0}, {0, 5, 10}, {5, 5, 15}, {10, 5, 20}, {15, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kx::SurfClearPlan();
        for (const auto& v : c.plan)
            ASSERT_TRUE(kx::SurfAddPlanVer(v[0], v[1], v[2]));
        const std::vector<SurfSectPoint> section = Section();
        ASSERT_EQ(section.size(), c.expected.size());
        for (size_t i = 0; i < section.size(); ++i) {
            EXPECT_NEAR(section[i].x, c.expected[i][0], 1e-9) << i;
            EXPECT_NEAR(section[i].y, c.expected[i][1], 1e-9) << i;
            EXPECT_NEAR(section[i].z, c.expected[i][2], 1e-9) << i;
        }
    }
    // The station orders the points; it is not handed out, but walking the plan gives it back.
    Plan({{-5, 5, 0}, {15, 5, 0}});
    const std::vector<SurfSectPoint> section = Section();
    for (size_t i = 1; i < section.size(); ++i)
        EXPECT_DOUBLE_EQ(section[i].station - section[i - 1].station, section[i].x - section[i - 1].x);
}

TEST_F(SurfaceTest, ArcsAreDividedByTheArcStep)
{
    // A quarter circle of radius 5 about (5, 5) from (10, 5) to (5, 10), wholly on the surface:
    // 45 points at 2 degrees and 44 chords; the middle point lies on the diagonal edge, so both
    // triangles' crossings there fall on it.
    Square();
    const double quarter = std::tan(kx::kPi / 8);
    Plan({{10, 5, quarter}, {5, 10, 0}});
    std::vector<SurfSectPoint> section = Section();
    ASSERT_EQ(section.size(), 45u);
    for (const SurfSectPoint& p : section) {
        EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 5, 1e-9);
        EXPECT_NEAR(p.z, p.x + 2 * p.y, 1e-9);
    }
    EXPECT_NEAR(section.back().station, 44 * 2 * 5 * std::sin(kx::kHalfPi / 44 / 2), 1e-9); // chords of 90/44 degrees
    // An arc of 4 degrees makes k = 2: its chord is used.
    const double small = std::tan(4 * kx::kPi / 180 / 4);
    Plan({{10, 5, small}, {9, 6, 0}});
    EXPECT_EQ(Section().size(), 2u);
    // A finer step than 200 points allows is clipped to 200; the diagonal now crosses a chord.
    ASSERT_TRUE(kx::SurfInitialize(1000, 0.1));
    Plan({{10, 5, quarter}, {5, 10, 0}});
    EXPECT_EQ(Section().size(), 201u);
    // So is a step so fine that the count would not fit an integer.
    ASSERT_TRUE(kx::SurfInitialize(1000, 1e-300));
    EXPECT_EQ(Section().size(), 201u);
    // A step that divides nothing is refused and the step in force stays.
    ASSERT_TRUE(kx::SurfInitialize(1000, 2.0));
    for (double step : {0.0, -0.0, -2.0, std::nan(""), HUGE_VAL, -HUGE_VAL})
        EXPECT_FALSE(kx::SurfInitialize(1000, step)) << step;
    EXPECT_EQ(Section().size(), 45u);
}

TEST_F(SurfaceTest, LimitsAndRefusals)
{
    // Without triangles only the last vertex comes, at height 0.
    Plan({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    std::vector<SurfSectPoint> section = Section();
    ASSERT_EQ(section.size(), 1u);
    EXPECT_EQ(section[0].x, 5);
    EXPECT_EQ(section[0].y, 5);
    EXPECT_EQ(section[0].z, 0);

    // A repeated vertex is refused and the previous vertex keeps its bulge.
    Square();
    Plan({{-5, 5, 0}});
    EXPECT_FALSE(kx::SurfAddPlanVer(-5, 5, 1));
    ASSERT_TRUE(kx::SurfAddPlanVer(15, 5, 0));
    EXPECT_EQ(Section().size(), 5u);

    // The index equal to the count is refused, with z 0 and x, y untouched.
    SurfSectPoint point{7, 8, 9, 0};
    EXPECT_FALSE(kx::SurfGetSectPoint(5, point));
    EXPECT_FALSE(kx::SurfGetSectPoint(-1, point));

    // The capacity cuts the section short.
    ASSERT_TRUE(kx::SurfInitialize(3, 2.0));
    EXPECT_EQ(kx::SurfMakeSection(), 3);
    // Without storage no point is stored.
    kx::SurfUnInitialize();
    EXPECT_EQ(kx::SurfMakeSection(), 0);
    EXPECT_FALSE(kx::SurfGetSectPoint(0, point));
    EXPECT_FALSE(kx::SurfInitialize(-1, 2.0));
    // A new array holds no stale count: the old points are gone with it.
    ASSERT_TRUE(kx::SurfInitialize(10, 2.0));
    EXPECT_EQ(kx::SurfMakeSection(), 5);
    ASSERT_TRUE(kx::SurfInitialize(2, 2.0));
    EXPECT_FALSE(kx::SurfGetSectPoint(3, point));
}

} // namespace
