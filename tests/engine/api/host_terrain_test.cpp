// A host's road plans, surface sections and cross-section areas through the loaded library only.
#include "engine/api/kadrix_library.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_terrain_test {

namespace {

// Checks road plans, a triangulated surface with its section, and areas between two section lines
// by calling the library's function table and comparing return codes and outputs with values
// worked out by hand. The road tests hang on a fixture that owns the drawings and builds the same
// four-vertex road on demand, so lengths and vertex positions are known beforehand. The surface
// and cross-section calls take no handle: their state sits in the library, which is why those
// tests clear it before filling it and again at the end.
const KadrixLibrary& kx = Kadrix();

class HostTerrainSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The exports are function pointers, so this tests that the pointer was filled in before
        // anything is called through it. A fatal failure here skips the test body, but TearDown
        // still runs.
        ASSERT_TRUE(kx.kxCreateDrawing) << "the library did not load";
        drawing = kx.kxCreateDrawing();
        model = kx.kxDrwGetFirstObject(drawing, kxRecordBlock);
        ASSERT_TRUE(model);
    }
    void TearDown() override
    {
        // Handles still null are skipped, which covers a SetUp that stopped early and tests that
        // make no second drawing.
        for (KxHandle d : {drawing, other})
            if (d)
                kx.kxDeleteDrawing(d);
    }
    // A road turning left at (100, 0) on a curve, then right at (100, 100).
    KxHandle Road()
    {
        KxHandle plan = kx.kxBlockAddRPlan(model);
        // The first element names the pair type, and the other braced values take theirs from it.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {200.0, 100.0}})
            EXPECT_TRUE(kx.kxRPlanAddVer(plan, x, y));
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the plan.
        EXPECT_EQ(kx.kxRPlanSetCurve(kx.kxRPlanGetVer(plan, 1), 30, 10, 8), 1);
        return plan;
    }

    KxHandle drawing = nullptr;
    // Second drawing for tests that load a file. It is kept here so that TearDown deletes it when
    // an assertion leaves the test early.
    KxHandle other = nullptr;
    KxHandle model = nullptr;
    ScratchFolder scratch;
};

TEST_F(HostTerrainSuite, RoadPlansAreBuiltWalkedAndAsked)
{
    KxHandle plan = Road();
    ASSERT_TRUE(plan);
    KxHandle first = kx.kxRPlanGetFirstVer(plan);
    KxHandle last = kx.kxRPlanGetLastVer(plan);
    EXPECT_EQ(kx.kxRPlanGetPrevVer(plan, first), nullptr);
    EXPECT_EQ(kx.kxRPlanGetNextVer(plan, kx.kxRPlanGetVer(plan, 2)), last);
    EXPECT_EQ(kx.kxRPlanGetPrevVer(plan, last), kx.kxRPlanGetVer(plan, 2));
    EXPECT_EQ(kx.kxRPlanGetVer(plan, 4), nullptr);
    EXPECT_EQ(kx.kxRPlanSetCurve(first, 30, 0, 0), 0) << "end vertices take no curve";

    // The point at a chainage and the chainage of that point agree.
    const double length = kx.kxPropGetFloat(plan, kxPropRPlanLength);
    EXPECT_GT(length, 0);
    // Round trip: a chainage gives a point, and that point must give the chainage back within 0.01
    // with almost no offset from the road.
    for (double f : {0.1, 0.45, 0.5, 0.9}) {
        double x = 0, y = 0, direction = 0, chainage = -1, offset = -1;
        int sense = 9;
        ASSERT_EQ(kx.kxRPlanGetPoint(plan, f * length, &x, &y, &direction, &sense), 1);
        ASSERT_EQ(kx.kxRPlanGetDist(plan, x, y, nullptr, nullptr, &chainage, &offset), 1);
        EXPECT_NEAR(chainage, f * length, 0.01) << f;
        EXPECT_LT(offset, 0.002) << f;
    }
    double untouched = 5;
    // One unit past the end is refused, and the output keeps its 5.
    EXPECT_EQ(kx.kxRPlanGetPoint(plan, length + 1, &untouched, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(untouched, 5);

    // A move that leaves no room for the curve is refused and undone.
    EXPECT_EQ(kx.kxRPlanSetPos(last, 105, 100), 1);
    // This would leave a leg of 5 after the curved corner, while a right-angle bend of radius 30
    // takes up at least 30 of it.
    EXPECT_EQ(kx.kxRPlanSetPos(kx.kxRPlanGetVer(plan, 2), 100, 5), 0);
    EXPECT_DOUBLE_EQ(kx.kxPropGetFloat(plan, kxPropRPlanLength), length - 95);

    // Handles of another kind or another plan are refused.
    KxHandle polyline = kx.kxBlockAddPolyline(model, 0, 0, 0);
    KxHandle polylineVertex = kx.kxPlineAddVer(polyline, nullptr, 0, 0);
    EXPECT_EQ(kx.kxRPlanSetPos(polylineVertex, 1, 1), 0);
    EXPECT_EQ(kx.kxRPlanAddVer(polyline, 1, 1), nullptr);
    // A second plan in the same block: its vertices are valid handles, yet they do not belong to
    // the first plan.
    KxHandle another = Road();
    EXPECT_EQ(kx.kxRPlanGetNextVer(plan, kx.kxRPlanGetFirstVer(another)), nullptr);
    EXPECT_EQ(kx.kxRPlanDeleteVer(plan, kx.kxRPlanGetFirstVer(another)), 0);

    // Deleting one vertex, then every vertex.
    EXPECT_EQ(kx.kxRPlanDeleteVer(plan, kx.kxRPlanGetVer(plan, 2)), 1);
    EXPECT_EQ(kx.kxPropGetInt(plan, kxPropRPlanVertexCount), 3);
    // A null vertex stands for all of them; the emptied plan then has no first vertex and measures
    // no distance.
    EXPECT_EQ(kx.kxRPlanDeleteVer(plan, nullptr), 1);
    EXPECT_EQ(kx.kxRPlanGetFirstVer(plan), nullptr);
    EXPECT_EQ(kx.kxRPlanGetDist(plan, 0, 0, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(HostTerrainSuite, DrawingsWithRoadPlansSaveAndLoad)
{
    KxHandle plan = Road();
    const double length = kx.kxPropGetFloat(plan, kxPropRPlanLength);
    for (const char* extension : {".kxd", ".kxt"}) {
        const std::u16string wide = scratch.WidePath(std::string("host_terrain") + extension);
        ASSERT_EQ(kx.kxDrwSave(drawing, wide.c_str(), 0, nullptr), 1) << extension;
        other = kx.kxCreateDrawing();
        ASSERT_EQ(kx.kxDrwLoad(other, wide.c_str(), nullptr, nullptr), 1) << extension;
        // The plan is the one entity added to the block, so the first entity read back must be it.
        KxHandle loaded = kx.kxBlockGetFirstEnt(kx.kxDrwGetFirstObject(other, kxRecordBlock));
        ASSERT_TRUE(loaded) << extension;
        EXPECT_EQ(kx.kxPropGetInt(loaded, kxPropRPlanVertexCount), 4);
        // The index chooses the vertex that the following property reads speak about, here the
        // curved one.
        ASSERT_EQ(kx.kxPropPutInt(loaded, kxPropRPlanVertexIndex, 1), 1);
        EXPECT_EQ(kx.kxPropGetFloat(loaded, kxPropRPlanRadius), 30);
        EXPECT_EQ(kx.kxPropGetFloat(loaded, kxPropRPlanEntryLength), 10);
        double x = 0, y = 0;
        // The length measured before saving must lead to the end vertex (200, 100) of the loaded
        // plan; a plan that came back shorter would refuse this chainage.
        ASSERT_EQ(kx.kxRPlanGetPoint(loaded, length, &x, &y, nullptr, nullptr), 1) << extension;
        EXPECT_NEAR(x, 200, 1e-9);
        EXPECT_NEAR(y, 100, 1e-9);
        kx.kxDeleteDrawing(other);
        // Cleared so that TearDown does not delete the same drawing again.
        other = nullptr;
    }
}

TEST_F(HostTerrainSuite, SurfaceSections)
{
    ASSERT_NE(kx.kxSurfInitialize(100, 2.0), 0);
    ASSERT_EQ(kx.kxSurfClearTriangles(), 1);
    // Both triangles lie in the plane z = x + 2y, so expected heights can be worked out by hand:
    // (5, 2) gives 5 + 4 = 9 and (2, 5) gives 2 + 10 = 12.
    ASSERT_EQ(kx.kxSurfAddTriangle(0, 0, 0, 10, 0, 10, 10, 10, 30), 1);
    ASSERT_EQ(kx.kxSurfAddTriangle(0, 0, 0, 10, 10, 30, 0, 10, 20), 1);
    // Three corners at the same place in plan span no area, whatever their heights, and are
    // refused.
    EXPECT_EQ(kx.kxSurfAddTriangle(1, 1, 0, 1, 1, 1, 1, 1, 2), 0);
    double z = -1;
    ASSERT_EQ(kx.kxSurfGetZ(5, 2, &z), 1);
    EXPECT_DOUBLE_EQ(z, 9);
    double corner[9];
    ASSERT_EQ(kx.kxSurfGetZ_dbg(2, 5, &z, &corner[0], &corner[1], &corner[2], &corner[3], &corner[4], &corner[5],
                                &corner[6], &corner[7], &corner[8]),
              1);
    EXPECT_DOUBLE_EQ(z, 12);
    EXPECT_EQ(corner[8], 20);
    // Outside the triangles the call fails and also sets the height to 0.
    EXPECT_EQ(kx.kxSurfGetZ(20, 2, &z), 0);
    EXPECT_EQ(z, 0);

    ASSERT_EQ(kx.kxSurfClearPlan(), 1);
    ASSERT_EQ(kx.kxSurfAddPlanVer(-5, 5, 0), 1);
    // A vertex at the same place as the one before is refused.
    EXPECT_EQ(kx.kxSurfAddPlanVer(-5, 5, 1), 0);
    ASSERT_EQ(kx.kxSurfAddPlanVer(15, 5, 0), 1);
    const int count = kx.kxSurfMakeSection();
    ASSERT_EQ(count, 5);
    // The line y = 5 runs from x = -5 to 15. It meets the left edge at height 10, the diagonal at
    // (5, 5) at 15 and the right edge at 20; the two ends lie off the surface and read 0.
    const double expected[][2] = {{-5, 0}, {0, 10}, {5, 15}, {10, 20}, {15, 0}};
    for (int i = 0; i < count; ++i) {
        double x = 0, y = 0;
        ASSERT_EQ(kx.kxSurfGetSectPoint(i, &x, &y, &z), 1);
        EXPECT_DOUBLE_EQ(x, expected[i][0]);
        EXPECT_DOUBLE_EQ(z, expected[i][1]);
    }
    double x = 7;
    z = 7;
    // Past the last point the height is set to 0 but x is left alone.
    EXPECT_EQ(kx.kxSurfGetSectPoint(count, &x, nullptr, &z), 0);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(kx.kxSurfUnInitialize(), 1);
    EXPECT_EQ(kx.kxSurfMakeSection(), 0);
    kx.kxSurfClearTriangles();
    kx.kxSurfClearPlan();
}

TEST_F(HostTerrainSuite, CrossSectionFillAndCut)
{
    // The same triangle once above and once below the flat line: the sign of the area tells the
    // two apart.
    for (double peak : {1.0, -1.0}) {
        ASSERT_EQ(kx.kxCSectClear(), 1);
        kx.kxCSectBegin(0);
        kx.kxCSectAddPoint(-10, 0);
        kx.kxCSectAddPoint(10, 0);
        kx.kxCSectEnd();
        kx.kxCSectBegin(1);
        kx.kxCSectAddPoint(-5, 0);
        // Half a thousandth from the previous point is too close to count as a new one.
        EXPECT_EQ(kx.kxCSectAddPoint(-5.0005, 0), 0);
        kx.kxCSectAddPoint(0, peak);
        kx.kxCSectAddPoint(5, 0);
        ASSERT_EQ(kx.kxCSectEnd(), 1);
        ASSERT_EQ(kx.kxCSectCalcArea(), 1);
        double area = 0;
        int vertices = 0;
        ASSERT_EQ(kx.kxCSectGetArea(0, &area, &vertices), 1);
        // Base 10 times height 1, halved, is 5, with the sign of the peak.
        EXPECT_DOUBLE_EQ(area, 5 * peak);
        ASSERT_EQ(vertices, 4);
        double x = 0, y = 0;
        ASSERT_EQ(kx.kxCSectGetAreaPoint(0, 3, &x, &y), 1);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, peak);
        EXPECT_EQ(kx.kxCSectGetAreaPoint(0, 4, &x, &y), 0);
        // The two lines enclose a single area, so index 1 does not exist.
        EXPECT_EQ(kx.kxCSectGetArea(1, &area, &vertices), 0);
    }
    kx.kxCSectClear();
}

} // namespace

}  // namespace host_terrain_test
