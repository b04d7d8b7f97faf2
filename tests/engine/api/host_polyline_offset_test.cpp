// A host's offset of closed polylines with arcs, through the loaded library only: the same shape
// gives the same parallel whatever vertex its list starts at, its arcs kept arcs and its straight
// sides straight.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_polyline_offset_test {

namespace {

using namespace host_drawing;

constexpr double kPi = std::numbers::pi;

struct Corner {
    double x, y, bulge;
};

struct OffsetCase {
    const char* name;
    std::vector<Corner> corners;
    double distance;
    double area, length;
};

// A stadium: straight sides of 20 joined by half circles of radius 5, listed counter-clockwise, so
// that a positive distance goes outwards. A square of 10 with a half circle on its right side.
const std::vector<Corner> kStadium = {{0, 0, 0}, {20, 0, 1}, {20, 10, 0}, {0, 10, 1}};
const std::vector<Corner> kStadiumFromArc = {{20, 0, 1}, {20, 10, 0}, {0, 10, 1}, {0, 0, 0}};
const std::vector<Corner> kDomeFromArc = {{10, 0, 1}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
const std::vector<Corner> kDomeFromSide = {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}};

TEST_F(HostDrawingSuite, AClosedPolylineWithArcsOffsetsToTheSameShapeFromAnyFirstVertex)
{
    const OffsetCase cases[] = {
        {"stadium +1", kStadium, 1, 240 + 36 * kPi, 40 + 12 * kPi},
        {"stadium -1", kStadium, -1, 160 + 16 * kPi, 40 + 8 * kPi},
        {"stadium listed from an arc +1", kStadiumFromArc, 1, 240 + 36 * kPi, 40 + 12 * kPi},
        {"stadium listed from an arc -1", kStadiumFromArc, -1, 160 + 16 * kPi, 40 + 8 * kPi},
        {"dome listed from the arc +1", kDomeFromArc, 1, 132 + 18 * kPi, 34 + 6 * kPi},
        {"dome listed from a side +1", kDomeFromSide, 1, 132 + 18 * kPi, 34 + 6 * kPi},
        {"dome listed from the arc -1", kDomeFromArc, -1, 72 + 8 * kPi, 26 + 4 * kPi},
        {"dome listed from a side -1", kDomeFromSide, -1, 72 + 8 * kPi, 26 + 4 * kPi},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        KxHandle source = kx.kxBlockAddPolyline(model, 0, 1, 0);
        ASSERT_TRUE(source);
        for (const Corner& corner : c.corners)
            ASSERT_TRUE(kx.kxPlineAddVer2(source, nullptr, corner.x, corner.y, corner.bulge, 0, 0));
        ASSERT_EQ(kx.kxEntOffset(source, c.distance), 1);
        const KxHandle made = kx.kxBlockGetLastEnt(model);
        ASSERT_NE(made, source);
        EXPECT_EQ(kx.kxPropGetBool(made, kxPropPlineClosed), 1);
        EXPECT_NEAR(kx.kxPropGetFloat(made, kxPropPlineArea), c.area, 1e-6);
        EXPECT_NEAR(kx.kxPropGetFloat(made, kxPropPlineLength), c.length, 1e-6);
    }
}

TEST_F(HostDrawingSuite, TheClosingSideOfAnOffsetFollowsTheFirstSegment)
{
    // The stadium offset by 1: its last vertex, the joint of the last arc and the first side, leads
    // back along the straight side.
    KxHandle source = kx.kxBlockAddPolyline(model, 0, 1, 0);
    for (const Corner& corner : kStadium)
        ASSERT_TRUE(kx.kxPlineAddVer2(source, nullptr, corner.x, corner.y, corner.bulge, 0, 0));
    ASSERT_EQ(kx.kxEntOffset(source, 1), 1);
    const KxHandle made = kx.kxBlockGetLastEnt(model);
    std::vector<double> bulges;
    for (KxHandle v = kx.kxPlineGetFirstVer(made); v; v = kx.kxPlineGetNextVer(made, v))
        bulges.push_back(kx.kxPropGetFloat(v, kxPropVertexBulge));
    ASSERT_EQ(bulges.size(), 4u);
    EXPECT_NEAR(bulges[0], 1, 1e-9) << "the joint of the first side and the first arc starts that arc";
    EXPECT_EQ(bulges[1], 0);
    EXPECT_NEAR(bulges[2], 1, 1e-9);
    EXPECT_EQ(bulges[3], 0) << "the closing side is straight";
}

} // namespace

} // namespace host_polyline_offset_test
