// What a polyline shows (display objects), where it snaps and which grips it offers.
#include "database/block_table.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_shape.h"
#include "display/disp_widseg.h"
#include "display/display_list.h"
#include "entities/block_ref.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_rect.h"

#include "polyline_test_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace kx;
using polyline_test_support::VertexSpec;

// Checks a polyline from the outside: what it puts into a view, which point a snap query gets from
// it, and how its grips are read and dragged. The display tests go through Shown, which
// regenerates the first view and picks out the objects owned by one entity. The snap tests fill a
// query with Query, hand it to HitTest and read the kind and the point back from the same object.
// The grip and stretch tests change the polyline directly and then look at its vertices, angles,
// flags and fired events.
class PolylineViewTest : public polyline_test_support::PolylineFixture {
protected:
    // The entity's display objects after a regeneration of the model view.
    std::vector<const CDispObj*> Shown(const KxDbEntity* entity)
    {
        KxDbView* view = drawing->Views().FirstView();
        // Regenerating first makes the display list reflect what the test has just set on the
        // entity, such as flags and widths written directly to its fields.
        view->Regen(nullptr);
        std::vector<const CDispObj*> objects;
        // The walk covers the whole list and passes over groups of other owners. What a block
        // reference shows is found under the reference itself, not under the entities of its
        // block. The returned pointers are borrowed from the display list, not copies.
        for (const CDispGroup* g = DisplayListOf(view->State())->FirstGroup(); g; g = g->NextGroup())
            if (g->owner == entity)
                for (const CDispObj* o = g->FirstObject(); o; o = CDispGroup::NextObject(o))
                    objects.push_back(o);
        return objects;
    }

    static KxSnapQuery Query(uint32_t modes, const CGePoint& cursor)
    {
        KxSnapQuery query;
        query.modes = modes;
        query.point = cursor;
        // This does not act as a cutoff in the cases below: a cursor at (20, 5) still snaps to
        // (15, 5), five units away.
        query.tolerance = 0.5;
        return query;
    }
};

TEST_F(PolylineViewTest, OnePathIsOneShapeOfItsDrawnPath)
{
    CurrentOptions().splineSegments = 30;
    KxDbPolyline* polyline = MakePolyline(kPlineFitBulge, {{0, 0, 0, 0.5}, {10, 0}, {10, 10}}, true);
    polyline->SetFlagBits(kEntFlagFilled, true);
    const auto objects = Shown(polyline);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->kind, kDispShape);
    const auto& shape = *static_cast<const CDispShape*>(objects[0]);
    // The arc of the first segment gives its two ends and 58 points between them; (10, 10) and the
    // closing point bring the total to 62.
    EXPECT_EQ(shape.VertexCount(), 2 + 58 + 2);
    EXPECT_TRUE(shape.filled);
    EXPECT_TRUE(shape.interiorPick);
    // A closed path ends with its first point repeated, exactly and not within a tolerance.
    EXPECT_POINT_NEAR(shape.Vertex(shape.VertexCount() - 1), 0, 0, 0);
}

// Straight paths and paths with arcs are built apart; through a reference both are carried by the
// insertion, and a polyline drawn on its own afterwards keeps its own points.
TEST_F(PolylineViewTest, ThroughAReferenceThePathIsCarriedByTheInsertion)
{
    CurrentOptions().splineSegments = 30;
    KxDbBlock* model = block;
    KxDbBlock* shapes = drawing->Blocks().Add(nullptr, u"Shapes");
    // MakePolyline adds to the fixture's current block, so that is switched to the definition
    // while its content is made. It must be set back before the last polyline is made, or that one
    // would land in the definition and show up through the reference.
    block = shapes;
    MakePolyline(kPlineFitBulge, {{0, 0}, {1, 0}, {1, 1}});
    MakePolyline(kPlineFitBulge, {{0, 0, 0, 1}, {1, 0}});
    block = model;
    // The insertion doubles, turns a quarter and then shifts by (10, 10). So (1, 0) becomes (2,
    // 0), then (0, 2), then (10, 12), and (1, 1) becomes (2, 2), then (-2, 2), then (8, 12).
    const KxDbBlockRef* reference = AddBlockRefAt(*model, {10, 10}, 2, 2, kHalfPi, shapes);
    const KxDbPolyline* own = MakePolyline(kPlineFitBulge, {{3, 4}, {5, 4}});

    const auto objects = Shown(reference);
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_EQ(objects[0]->kind, kDispShape);
    const auto& straight = *static_cast<const CDispShape*>(objects[0]);
    ASSERT_EQ(straight.VertexCount(), 3);
    EXPECT_POINT_NEAR(straight.Vertex(0), 10, 10, 1e-12);
    EXPECT_POINT_NEAR(straight.Vertex(1), 10, 12, 1e-12);
    EXPECT_POINT_NEAR(straight.Vertex(2), 8, 12, 1e-12);
    ASSERT_EQ(objects[1]->kind, kDispShape);
    const auto& arc = *static_cast<const CDispShape*>(objects[1]);
    ASSERT_GT(arc.VertexCount(), 3);
    EXPECT_POINT_NEAR(arc.Vertex(0), 10, 10, 1e-12);
    // The half circle about (0.5, 0) turned round (10, 11), bulging towards +x.
    double farthest = 0;
    for (int k = 0; k < arc.VertexCount(); ++k) {
        // The half circle has radius 0.5 in the block, so the doubled one has radius 1 about its
        // carried centre, and every vertex must lie on it.
        EXPECT_NEAR(arc.Vertex(k).DistanceTo({10, 11}), 1, 1e-9) << k;
        farthest = std::max(farthest, arc.Vertex(k).x);
    }
    // The looser tolerance allows for the outermost point of the circle falling between two
    // vertices.
    EXPECT_NEAR(farthest, 11, 1e-3);
    EXPECT_POINT_NEAR(arc.Vertex(arc.VertexCount() - 1), 10, 12, 1e-12);

    const auto mine = Shown(own);
    ASSERT_EQ(mine.size(), 1u);
    const auto& plain = *static_cast<const CDispShape*>(mine[0]);
    ASSERT_EQ(plain.VertexCount(), 2);
    // No tolerance here: a polyline drawn without a reference must show its stored points
    // untouched by the insertion used before.
    EXPECT_POINT_NEAR(plain.Vertex(0), 3, 4, 0);
    EXPECT_POINT_NEAR(plain.Vertex(1), 5, 4, 0);
}

TEST_F(PolylineViewTest, SeveralPathsAreOneShapeWithAPathEach)
{
    KxDbPolyline* polyline =
        MakePolyline(kPlineFitBulge, {{0, 0}, {1, 0, 0, 0, 0, 0, kVertexPathEnd}, {2, 0}, {3, 0}, {4, 0}});
    // With a constant width flagged, the width goes to the shape as a whole, and no wide segments
    // are made per vertex as in the next test. The path end mark on the second vertex splits the
    // five vertices into two and three.
    polyline->plineFlags |= kPlineConstWidth | kPlineWidths;
    polyline->constWidth = 0.5;
    const auto objects = Shown(polyline);
    ASSERT_EQ(objects.size(), 1u);
    const auto& shape = *static_cast<const CDispShape*>(objects[0]);
    ASSERT_EQ(shape.PathCount(), 2);
    EXPECT_EQ(shape.PathSize(0), 2);
    EXPECT_EQ(shape.PathSize(1), 3);
    EXPECT_EQ(shape.width, 0.5);
}

TEST_F(PolylineViewTest, PerVertexWidthsAreWideSegmentsMeetingAtTheJoints)
{
    KxDbPolyline* polyline =
        MakePolyline(kPlineFitBulge, {{0, 0, 0, 0, 2, 2}, {10, 0, 0, 0, 2, 4}, {10, 10, 0, 0, 0, 0}});
    polyline->plineFlags |= kPlineWidths;
    const auto objects = Shown(polyline);
    // The last vertex has no segment of its own in an open polyline, so its zero widths add no
    // object.
    ASSERT_EQ(objects.size(), 2u) << "one per segment, no empty shape";
    ASSERT_EQ(objects[0]->kind, kDispWidseg);
    const auto& first = *static_cast<const CDispWidseg*>(objects[0]);
    const auto& second = *static_cast<const CDispWidseg*>(objects[1]);
    // The open start is square; the joint at (10, 0) lies on the corner's bisector.
    EXPECT_POINT_NEAR(first.corners[0], 0, -1, 1e-12);
    EXPECT_POINT_NEAR(first.corners[3], 0, 1, 1e-12);
    // Both segments are 2 wide at this joint, so the offset is 1 to either side. The path turns
    // left from +x to +y, which puts the outer corner at (11, -1) and the inner one at (9, 1).
    EXPECT_POINT_NEAR(first.corners[1], 11, -1, 1e-12);
    EXPECT_POINT_NEAR(first.corners[2], 9, 1, 1e-12);
    // The second segment starts at the very corner where the first one ends, so no gap or overlap
    // shows at the joint.
    EXPECT_POINT_NEAR(second.corners[0], 11, -1, 1e-12);
    EXPECT_EQ(first.width, 2);
    EXPECT_EQ(second.width, 4) << "the larger of its two end widths";
}

TEST_F(PolylineViewTest, SnapsByMode)
{
    // (0, 0) → (10, 0) straight, then a half circle bulging to the right up to (10, 10).
    KxDbPolyline* polyline = MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0, 0, 1}, {10, 10}});
    struct Case {
        const char* name;
        uint32_t modes;
        CGePoint cursor;
        uint32_t kind;
        CGePoint result;
    } cases[] = {
        {"nearest vertex", kSnapEndpoint, {9, 1}, kSnapEndpoint, {10, 0}},
        {"chord midpoint", kSnapMidpoint, {4, 1}, kSnapMidpoint, {5, 0}},
        {"arc midpoint", kSnapMidpoint, {14, 6}, kSnapMidpoint, {15, 5}},
        {"nearest on the line", kSnapNearest, {3, 2}, kSnapNearest, {3, 0}},
        {"nearest on the arc", kSnapNearest, {20, 5}, kSnapNearest, {15, 5}},
        {"the nearer of two modes", kSnapEndpoint | kSnapNearest, {3, 1}, kSnapNearest, {3, 0}},
    };
    for (const Case& c : cases) {
        // HitTest writes its answer into the query, so each case starts with a new one. In the
        // last case the cursor (3, 1) is about 3.16 from the vertex (0, 0) but 1 from the line,
        // and the nearer hit wins.
        KxSnapQuery query = Query(c.modes, c.cursor);
        ASSERT_TRUE(polyline->HitTest(query)) << c.name;
        EXPECT_EQ(query.kind, c.kind) << c.name;
        EXPECT_POINT_NEAR(query.result, c.result.x, c.result.y, 1e-9);
    }
    KxSnapQuery perpendicular = Query(kSnapPerpendicular, {4, 0.2});
    perpendicular.hasReference = true;
    // The reference is where the perpendicular comes from: dropped from (4, 7) onto the first
    // segment it meets (4, 0). The cursor lies close to that foot.
    perpendicular.reference = {4, 7};
    ASSERT_TRUE(polyline->HitTest(perpendicular));
    EXPECT_POINT_NEAR(perpendicular.result, 4, 0, 1e-12);
    // The path contains an arc about (10, 5), yet a centre query finds nothing on a polyline.
    KxSnapQuery none = Query(kSnapCenter, {0, 0});
    EXPECT_FALSE(polyline->HitTest(none));
}

TEST_F(PolylineViewTest, FittedCurvesSnapToTheirEndsAndPath)
{
    KxDbPolyline* open = Square(kPlineFitCubic, 0, false);
    KxSnapQuery end = Query(kSnapEndpoint, {1, 9});
    ASSERT_TRUE(open->HitTest(end));
    EXPECT_POINT_NEAR(end.result, 0, 10, 0);
    // The cursor lies right on a control point, but the answer is the nearer end of the curve: (0,
    // 0) is 10 away, (0, 10) about 14.
    KxSnapQuery inner = Query(kSnapEndpoint, {10, 0});
    ASSERT_TRUE(open->HitTest(inner));
    // Inner control points are not on the curve.
    EXPECT_POINT_NEAR(inner.result, 0, 0, 0);
    KxDbPolyline* closed = Square(kPlineFitQuad, 0, true);
    // A closed curve has no ends, so an endpoint query fails even with the cursor on a control
    // point.
    KxSnapQuery onClosed = Query(kSnapEndpoint, {0, 0});
    EXPECT_FALSE(closed->HitTest(onClosed));
    KxSnapQuery nearest = Query(kSnapNearest, {5, -3});
    ASSERT_TRUE(closed->HitTest(nearest));
    // The curve touches the sides' midpoints.
    EXPECT_POINT_NEAR(nearest.result, 5, 0, 1e-12);
}

TEST_F(PolylineViewTest, GripsAreVerticesThenArcMidpointsOrVectors)
{
    KxDbPolyline* bulged = MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0, 0, 1}, {10, 10}});
    KxGrip grip;
    // Grips 0 to 2 are the vertices. The straight segment offers no midpoint, so the arc's
    // midpoint is grip 3.
    ASSERT_TRUE(bulged->GetGrip(3, grip));
    EXPECT_POINT_NEAR(grip.point, 15, 5, 1e-9);
    EXPECT_FALSE(bulged->GetGrip(4, grip));
    // Dragging the midpoint onto the chord makes the segment straight.
    ASSERT_TRUE(bulged->MoveGrip(3, {10, 5}, 0, true));
    EXPECT_EQ(bulged->FirstVertex()->NextVertex()->bulge, 0);
    // Grip numbers follow the current shape: once the bulge is gone, so is its grip, and a number
    // kept from before the drag is no longer valid.
    EXPECT_FALSE(bulged->GetGrip(3, grip));

    struct Case {
        bool closed;
        // Four vertices and two end vectors make six when open; the closed curve offers one
        // vector, the start one, and so five.
        int grips;
    } cases[] = {{false, 6}, {true, 5}};
    for (const Case& c : cases) {
        KxDbPolyline* spline = Square(kPlineFitSpline, 0, c.closed);
        spline->plineFlags |= kPlineStartVector | kPlineEndVector;
        spline->startAngle = 0.25;
        spline->endAngle = 1.5;
        int count = 0;
        while (spline->GetGrip(count, grip))
            ++count;
        EXPECT_EQ(count, c.grips) << c.closed;
        ASSERT_TRUE(spline->GetGrip(4, grip));
        EXPECT_EQ(grip.gripKind, kGripVector);
        // The start vector's grip points half a turn away from the stored start angle.
        EXPECT_NEAR(grip.angle, 0.25 - kPi, 1e-12);
    }
}

TEST_F(PolylineViewTest, GripDragsMoveVerticesAndVectors)
{
    KxDbPolyline* spline = Square(kPlineFitSpline, 0, false);
    spline->plineFlags |= kPlineStartVector | kPlineEndVector;
    ASSERT_TRUE(spline->MoveGrip(1, {12, -1}, 0, false));
    EXPECT_POINT_NEAR(spline->FirstVertex()->NextVertex()->point, 12, -1, 0);
    // The check reads the last event fired, so it has to follow the drag directly.
    EXPECT_EQ(FiredEvents().back(), (FiredEvent{FiredEvent::EntProp, spline, kPropVertexPoint}));
    ASSERT_TRUE(spline->MoveGrip(4, {}, 0.5, true));
    // Dragging undoes the half turn applied when the grip is read, so 0.5 is stored as 0.5 + pi.
    // The end vector is stored as given.
    EXPECT_NEAR(spline->startAngle, 0.5 + kPi, 1e-12);
    ASSERT_TRUE(spline->MoveGrip(5, {}, 2, true));
    EXPECT_EQ(spline->endAngle, 2);
    EXPECT_FALSE(spline->MoveGrip(6, {}, 0, true));
    EXPECT_TRUE(spline->HasFlag(kEntFlagRefresh));
}

TEST_F(PolylineViewTest, StretchMovesOnlyTheVerticesInsideTheWindows)
{
    KxDbPolyline* polyline = Square(kPlineFitBulge, 0);
    block->Selection().AddStretchRect(9, -1, 11, 11);
    block->Selection().AddStretchRect(-1, 9.5, 1, 10); // (0, 10) lies on its edge
    // The windows held by the block's selection decide which vertices move, here (10, 0) and (10,
    // 10). A vertex on a window's edge does not count as inside, so (0, 10) stays.
    polyline->Stretch(CGeRect(), {5, 1});
    const std::vector<VertexSpec> expected{{0, 0}, {15, 1}, {15, 11}, {0, 10}};
    EXPECT_EQ(Vertices(*polyline), expected);
}

} // namespace
