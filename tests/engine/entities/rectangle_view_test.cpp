// What a rectangle shows and where it snaps.
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "entities/entity_creation.h"
#include "entities/rectangle.h"
#include "foundation/engine_options.h"

#include "entity_test_support.h"

#include <vector>

namespace {

using namespace kx;

// Checks the shape a filled, rounded rectangle puts into the regenerated view and the points it
// offers to snap queries. The shape is compared with the rectangle's own outline, so screen and
// geometry have to agree at every tested segment setting. The snap cases pass a filled query to
// HitTest and read the answer from that same query.
class RectangleViewTest : public EntityTest {
protected:
    KxDbRect* MakeRect(double radius) { return AddRect(*block, {0, 0}, kRectFillet, 10, 4, 0, radius); }
};

TEST_F(RectangleViewTest, OneShapeOfTheOutlineWithTheSettingsSegmentsCapped)
{
    KxDbRect* rect = MakeRect(1);
    rect->SetFlagBits(kEntFlagFilled, true);
    // The three settings give 9, 121 and 201 vertices; the last shows the cap of 50 points per
    // corner.
    for (int segments : {2, 30, 500}) {
        CurrentOptions().splineSegments = segments;
        KxDbView* view = drawing->Views().FirstView();
        // The setting takes effect on regeneration, so this must follow the change in every round.
        view->Regen(nullptr);
        std::vector<const CDispShape*> shapes;
        for (const CDispGroup* g = DisplayListOf(view->State())->FirstGroup(); g; g = g->NextGroup())
            if (g->owner == rect)
                for (const CDispObj* o = g->FirstObject(); o; o = CDispGroup::NextObject(o))
                    if (o->kind == kDispShape)
                        shapes.push_back(static_cast<const CDispShape*>(o));
        ASSERT_EQ(shapes.size(), 1u) << segments;
        // Passing -1 makes the outline use the same setting as the display.
        EXPECT_EQ(shapes[0]->VertexCount(), rect->GetOutlinePoints(false, -1).size()) << segments;
        EXPECT_TRUE(shapes[0]->filled);
        EXPECT_POINT_NEAR(shapes[0]->Vertex(0), -4, -2, 1e-12);
    }
}

TEST_F(RectangleViewTest, SnapsToCentreSharpCornersMidpointsAndTheOutline)
{
    KxDbRect* rect = MakeRect(1);
    // With several modes asked for, the closest candidate decides: (-4.6, -1.7) is 0.5 from the
    // corner (-5, -2) and about 1.75 from the nearest side midpoint.
    const struct {
        uint32_t modes;
        CGePoint cursor;
        uint32_t kind;
        CGePoint point;
    } cases[] = {
        {kSnapCenter | kSnapEndpoint, {0.5, 0.5}, kSnapCenter, {0, 0}},
        {kSnapEndpoint | kSnapMidpoint, {-4.6, -1.7}, kSnapEndpoint, {-5, -2}}, // the rounded corner's sharp point
        {kSnapEndpoint | kSnapMidpoint, {0.4, 1.8}, kSnapMidpoint, {0, 2}},
        {kSnapNearest, {2, 2.5}, kSnapNearest, {2, 2}},
    };
    for (const auto& c : cases) {
        KxSnapQuery query;
        query.modes = c.modes;
        query.point = c.cursor;
        query.tolerance = 0.5;
        ASSERT_TRUE(rect->HitTest(query)) << c.kind;
        EXPECT_EQ(query.kind, c.kind);
        EXPECT_POINT_NEAR(query.result, c.point.x, c.point.y, 1e-12);
    }
    KxSnapQuery perpendicular;
    perpendicular.modes = kSnapPerpendicular;
    perpendicular.point = {3, -2.2};
    perpendicular.tolerance = 0.5;
    perpendicular.hasReference = true;
    // The perpendicular from (3, -8) meets the bottom side y = -2 at (3, -2).
    perpendicular.reference = {3, -8};
    ASSERT_TRUE(rect->HitTest(perpendicular));
    EXPECT_POINT_NEAR(perpendicular.result, 3, -2, 1e-12);
    // The copy still holds the hit found before, so only the return value tells that nothing was
    // found.
    KxSnapQuery none = perpendicular;
    none.modes = kSnapQuadrant; // a rectangle has none
    EXPECT_FALSE(rect->HitTest(none));
}

} // namespace
