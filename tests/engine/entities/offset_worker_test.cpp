// Offsetting one entity, the kinds that offset, and the signed distance of a picked side.
#include "entities/offset_worker.h"

#include "entities/circle.h"
#include "entities/line.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"

#include "polyline_test_support.h"

namespace {

using namespace kx;

class OffsetWorkerTest : public polyline_test_support::PolylineFixture {};

TEST_F(OffsetWorkerTest, KindsThatOffset)
{
    const struct {
        int code;
        bool offsets;
    } cases[] = {{kEntLine, false},   {kEntPolyline, true}, {kEntCircle, true}, {kEntArc, true},   {kEntXline, true},
                 {kEntEllipse, true}, {kEntRect, true},     {kEntText, false},  {kEntPoint, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CanOffsetKind(c.code), c.offsets) << c.code;
}

// Each accepted pick is checked against a distance worked out by hand; a pick that lies on the
// line, and an entity that is itself a point, are refused.
TEST_F(OffsetWorkerTest, PickedSideGivesTheDistanceThroughThePoint)
{
    KxDbLine* line = AddLinePts(*block, {0, 0}, {10, 0});
    KxDbCircle* circle = AddCircleAt(*block, {0, 0}, false, 10);
    KxDbPolyline* corner = MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0}, {10, 10}});
    double distance = 0;
    // The pick lies 2 below the line. At (5, 0) it would lie on the line, where there is no side
    // to choose, so that call answers false.
    ASSERT_TRUE(GetOffsetDistance({5, -2}, *line, distance));
    EXPECT_DOUBLE_EQ(distance, 2);
    EXPECT_FALSE(GetOffsetDistance({5, 0}, *line, distance));
    // 13 from the centre less the radius of 10 gives 3.
    ASSERT_TRUE(GetOffsetDistance({0, 13}, *circle, distance));
    EXPECT_DOUBLE_EQ(distance, 3);
    EXPECT_FALSE(GetOffsetDistance({5, 0}, *NewPoint(*block), distance));
    // The rectangle is 2 high about its centre, so its top edge runs at y = 1 and the pick at y =
    // 3 is 2 away.
    KxDbRect* rect = AddRect(*block, {0, 0}, kRectFillet, 4, 2, 0, 0);
    ASSERT_TRUE(GetOffsetDistance({0, 3}, *rect, distance)); // outside: outwards
    EXPECT_DOUBLE_EQ(distance, 2);

    // The polyline's offset by the distance passes through the picked point.
    ASSERT_TRUE(GetOffsetDistance({12, 5}, *corner, distance));
    EXPECT_DOUBLE_EQ(distance, 2);
    int count = 0;
    KxDbEntity* made = nullptr;
    ASSERT_TRUE(OffsetEntity(*corner, distance, &count, &made, *block));
    ASSERT_EQ(count, 1);
    // The copy runs (0, -2), (12, -2), (12, 10). GetSegment names a segment by its start vertex,
    // so the pick on the upright side must give vertex 1.
    EXPECT_EQ(static_cast<KxDbPolyline*>(made)->GetSegment({12, 5}, 1e-6),
              static_cast<KxDbPolyline*>(made)->VertexAt(1));
}

TEST_F(OffsetWorkerTest, RefusedOffsetAnswersNothingMade)
{
    KxDbCircle* circle = AddCircleAt(*block, {0, 0}, false, 10);
    const int before = block->CountEnts();
    // Both outputs start with values a refusal must overwrite; left at 0 and null, they would hide
    // a call that never sets them.
    int count = 7;
    KxDbEntity* made = circle;
    // 10 - 10 would leave a circle of radius 0.
    EXPECT_FALSE(OffsetEntity(*circle, -10, &count, &made, *block));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(block->CountEnts(), before);
    ASSERT_TRUE(OffsetEntity(*circle, 2, &count, &made, *block));
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(static_cast<KxDbCircle*>(made)->radius, 12);
}

} // namespace
