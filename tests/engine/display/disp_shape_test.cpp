/*
 * Checks a shape made of one or more vertex paths: thinning of vertices, filling, dashes, wide
 * outlines, the drag and pan passes, blending, and hit tests. All paths share one vertex list, and
 * a second list says how many vertices belong to each, so a path can be closed, open or a single
 * vertex. Painting tests draw into a PaintedView at one unit a pixel and look at chosen points.
 * The hit tests run tables of shapes against rectangles, points and polygons.
 */
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "foundation/ge_vertex_list.h"
#include "painted_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace kx::test {
namespace {

using Kind = KxLinetypePattern::Kind;

std::unique_ptr<CDispShape> MakeShape(const std::vector<CGePoint>& points, const std::vector<int>& sizes)
{
    // The constructor gets the numbers of vertices and paths before SetVertices fills them in. The
    // sizes should add up to the number of points, as in {5, 1} for six points.
    auto shape =
        std::make_unique<CDispShape>(nullptr, static_cast<int>(points.size()), static_cast<int>(sizes.size()));
    shape->SetVertices(points, sizes);
    return shape;
}

std::vector<CGePoint> Square(double x1, double y1, double x2, double y2)
{
    // The first corner is repeated as a fifth vertex. This is what makes the path closed for
    // filling and for ContainsPoint.
    return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

std::vector<CGePoint> Join(std::vector<CGePoint> a, const std::vector<CGePoint>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ClosedPolygon(CGeVertexList& polygon, const std::vector<CGePoint>& points)
{
    // Here the flag closes the polygon, so the points are given without repeating the first.
    polygon.SetPoints(points.data(), static_cast<uint32_t>(points.size()), true);
}

class ShapePaint : public ::testing::Test {
protected:
    // The tests change the global draw settings, such as panFilling, and must not pass them on.
    void TearDown() override { ResetEngineContext(); }
    PaintedView view;
};

TEST_F(ShapePaint, DrawsOnlyVerticesMoreThanThreePixelsOnAndTheLast)
{
    std::vector<CGePoint> points;
    // The 22 vertices are one pixel apart, so most of them are too close to the last one drawn.
    for (int x = 0; x <= 21; ++x)
        points.push_back({double(x), 10});
    auto shape = MakeShape(points, {22});
    view.dc.BeginPath();
    shape->Draw(view.dc, view.list);
    view.dc.EndPath();
    std::vector<int> drawn;
    for (const platform::Point& p : view.dc.CurrentPath().points)
        drawn.push_back(p.x);
    // After 0 the next vertex more than three pixels on is 4, and so on up to 20. Vertex 21 is
    // only one pixel further but is kept, so the line reaches its true end.
    EXPECT_EQ(drawn, (std::vector<int>{0, 4, 8, 12, 16, 20, 21}));
}

TEST_F(ShapePaint, FillsPathsEvenOddAndAbandonsTheFillForAOneVertexPath)
{
    const std::vector<CGePoint> outer = Square(10, 10, 40, 40);
    // Both squares run the same way round, so the hole comes from counting crossings and not from
    // the direction of the inner path.
    auto ring = MakeShape(Join(outer, Square(20, 20, 30, 30)), {5, 5});
    ring->filled = true;
    ring->Draw(view.dc, view.list);
    EXPECT_TRUE(view.PaintedAt(15, 15));
    EXPECT_FALSE(view.PaintedAt(25, 25)); // the hole
    EXPECT_FALSE(view.PaintedAt(45, 45));

    PaintedView broken;
    auto shape = MakeShape(Join(outer, {{25, 25}}), {5, 1});
    shape->filled = true;
    shape->outline = true;
    shape->Draw(broken.dc, broken.list);
    // The first path is sound and an outline is asked for as well, but the single vertex stops
    // everything: neither fill nor outline is painted.
    EXPECT_TRUE(broken.Painted().empty());
}

TEST_F(ShapePaint, OutlineStopsAtAPathOfOneVertex)
{
    auto shape = MakeShape(Join(Join(Square(5, 5, 15, 15), {{30, 30}}), Square(40, 40, 50, 50)), {5, 1, 5});
    // Unlike a fill, an unfilled outline keeps what came before the single vertex: the first
    // square is drawn, the third path is not.
    shape->Draw(view.dc, view.list);
    EXPECT_TRUE(view.PaintedAt(10, 5));
    EXPECT_FALSE(view.PaintedAt(45, 40));
}

TEST_F(ShapePaint, DashesOnlyWhenTheRepetitionFitsTheScreen)
{
    // Ten units a repetition: 5 and 3001 pixels draw solid, 10 pixels draw dashes.
    const KxLinetypePattern pattern = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    struct ScaleCase {
        double scale;
        bool dashed;
    };
    for (const ScaleCase& c : {ScaleCase{0.5, false}, {300.1, false}, {1, true}}) {
        SCOPED_TRACE(c.scale);
        PaintedView segment;
        // The builder takes pattern and scale from the owner, so they are set before the segment
        // is added.
        segment.owner.pattern = &pattern;
        segment.owner.linetypeScale = c.scale;
        segment.OpenGroup();
        CDispObj* object = DispAddSegment(segment.list, &segment.owner, {0, 10}, {30, 10}, false);
        ASSERT_EQ(object->kind, kDispShape);
        object->Draw(segment.dc, segment.list);
        EXPECT_TRUE(segment.PaintedAt(2, 10));
        // At scale 1 the dash covers 0 to 6 and the gap 6 to 10, so x = 8 falls in the gap. At the
        // other scales the line is solid and the point is painted.
        EXPECT_EQ(segment.PaintedAt(8, 10), !c.dashed);
    }
}

TEST_F(ShapePaint, WideOutlinesAreBandsAboveOneAndThreeQuarterPixels)
{
    auto open = MakeShape({{5, 20}, {40, 20}}, {2});
    open->width = 6;
    open->Draw(view.dc, view.list);
    // A width of 6 spreads three units to each side, from y = 17 to y = 23, so 15 and 25 must stay
    // clear.
    for (double y : {18.0, 20.0, 22.0})
        EXPECT_TRUE(view.PaintedAt(20, y)) << y;
    EXPECT_FALSE(view.PaintedAt(20, 25));
    EXPECT_FALSE(view.PaintedAt(20, 15));

    PaintedView thin;
    auto narrow = MakeShape({{5, 20}, {40, 20}}, {2});
    // The limit itself is not enough: at exactly 1.75 pixels the outline is still a line one pixel
    // thick, with nothing on the rows next to it.
    narrow->width = 1.75;
    narrow->Draw(thin.dc, thin.list);
    EXPECT_TRUE(thin.PaintedAt(20, 20));
    EXPECT_FALSE(thin.PaintedAt(20, 21));
    EXPECT_FALSE(thin.PaintedAt(20, 19));

    PaintedView closed;
    auto frame = MakeShape(Square(10, 10, 50, 50), {5});
    frame->width = 4;
    frame->Draw(closed.dc, closed.list);
    // Half the width of 4 lies on each side of x = 10, so the band covers 8 to 12 and x = 14 is
    // already in the empty middle.
    for (double x : {9.0, 10.0, 11.0})
        EXPECT_TRUE(closed.PaintedAt(x, 30)) << x;
    EXPECT_TRUE(closed.PaintedAt(11, 11)); // the corner is mitred, not cut
    EXPECT_FALSE(closed.PaintedAt(30, 30));
    EXPECT_FALSE(closed.PaintedAt(14, 30));
}

TEST_F(ShapePaint, DragAndPanDrawOutlinesThinAndSolid)
{
    const KxLinetypePattern pattern = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    struct PassCase {
        const char* name;
        int pass;
        bool pan;
        bool panFilling;
        bool filledInside;
    };
    // Dragging never fills here. Panning fills only when panFilling is on, while the outline is
    // drawn in all four cases.
    const PassCase cases[] = {
        {"normal", kPassNormal, false, false, true},
        {"drag", kPassDrag, false, false, false},
        {"pan", kPassNormal, true, false, false},
        {"pan with fills", kPassNormal, true, true, true},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedView pass;
        pass.list.state.pass = c.pass;
        pass.list.state.pan = c.pan;
        // The setting is global and keeps its value from one case to the next, so every case sets
        // it.
        DrawSettings().panFilling = c.panFilling;
        auto filled = MakeShape(Square(10, 10, 40, 40), {5});
        filled->filled = true;
        filled->outline = true;
        filled->Draw(pass.dc, pass.list);
        EXPECT_TRUE(pass.PaintedAt(25, 10));
        EXPECT_EQ(pass.PaintedAt(25, 25), c.filledInside);

        // In the normal pass dashes and width are drawn, so the check for a thin solid line
        // applies to the other cases only.
        if (c.pass == kPassNormal && !c.pan)
            continue;
        PaintedView outline;
        outline.list.state.pass = c.pass;
        outline.list.state.pan = c.pan;
        auto dashedWide = MakeShape({{0, 20}, {30, 20}}, {2});
        dashedWide->pattern = &pattern;
        dashedWide->width = 6;
        dashedWide->Draw(outline.dc, outline.list);
        // The pattern's first gap runs from 6 to 10, so paint at x = 8 shows that the dashes were
        // dropped.
        EXPECT_TRUE(outline.PaintedAt(8, 20));  // no gap
        // The point lies within the first dash and within the half width of 3, so only a dropped
        // width can leave it unpainted.
        EXPECT_FALSE(outline.PaintedAt(4, 22)); // no width
    }
}

TEST_F(ShapePaint, SemiTransparentFillBlendsThroughTheWorkBitmap)
{
    // Blending goes through a second bitmap and a canvas that draws on it. Both are prepared here,
    // in the size of the view, before the shape is drawn.
    view.list.workBitmap = platform::Bitmap::CreateDib(view.width, view.height, 32);
    view.list.workContext = std::make_unique<platform::Canvas>(platform::CanvasKind::Memory, view.list.workBitmap);
    view.list.state.brushAlpha = 128;
    auto shape = MakeShape(Square(10, 10, 40, 40), {5});
    shape->filled = true;
    shape->fillColor = platform::Rgb(0, 0, 255);
    shape->Draw(view.dc, view.list);
    const platform::Color inside = view.At(25, 25);
    EXPECT_NEAR(platform::BlueOf(inside), 255, 1);
    // Alpha 128 of 255 over white leaves 255 × 127 / 255 = 127 of red and green. Blue is full in
    // both the fill and the background, so it stays at 255. The tolerances allow for rounding.
    EXPECT_NEAR(platform::RedOf(inside), 127, 2);
    EXPECT_NEAR(platform::GreenOf(inside), 127, 2);
    // Outside the shape the background must stay as it was, so the work bitmap may not be copied
    // over it.
    EXPECT_EQ(view.At(45, 45), PaintedView::kWhite);
}

TEST(ShapeHits, CrossesRect)
{
    auto path = MakeShape({{0, 0}, {10, 0}, {10, 10}}, {3});
    // The first path is the single vertex (5, 5) and the second a segment far from the small
    // rectangles, so the last two cases depend on the single vertex alone.
    auto single = MakeShape({{5, 5}, {20, 20}, {30, 30}}, {1, 2});
    struct RectCase {
        const char* name;
        const CDispShape* shape;
        CGeRect rect;
        bool crosses;
    };
    // The table holds plain pointers, and the shapes above own the objects until the test ends.
    // The path is not closed by the test: a rectangle in the open corner touches neither of its
    // two segments.
    const RectCase cases[] = {
        {"a segment passes through", path.get(), MakeRect(4, -1, 6, 1), true},
        {"a corner touches", path.get(), MakeRect(10, 10, 12, 12), true},
        {"inside the open corner, touching nothing", path.get(), MakeRect(2, 5, 4, 7), false},
        {"apart", path.get(), MakeRect(20, 20, 30, 30), false},
        {"a one-vertex path strictly inside", single.get(), MakeRect(4, 4, 6, 6), true},
        {"a one-vertex path on the edge ends the test", single.get(), MakeRect(5, 4, 6, 6), false},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(c.shape->CrossesRect(c.rect, CDispList()), c.crosses) << c.name;
}

TEST(ShapeHits, ContainsPointEvenOddOverClosedPaths)
{
    // The shapes differ mainly in how they end. The open one stops a whole unit from its start,
    // the nearly closed one 1e-8 from it, which is within the tolerance of 1e-7.
    auto square = MakeShape(Square(0, 0, 10, 10), {5});
    auto open = MakeShape({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}}, {5});
    auto nearlyClosed = MakeShape({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1e-8}}, {5});
    auto triangle = MakeShape({{0, 0}, {10, 0}, {0, 10}}, {3});
    auto nested = MakeShape(Join(Square(0, 0, 10, 10), Square(3, 3, 7, 7)), {5, 5});
    auto apart = MakeShape(Join(Square(0, 0, 10, 10), Square(20, 0, 30, 10)), {5, 5});
    auto withOpen = MakeShape(Join(Square(0, 0, 10, 10), {{2, 2}, {8, 2}, {8, 8}, {2, 8}}), {5, 4});
    struct ContainCase {
        const char* name;
        const CDispShape* shape;
        CGePoint point;
        bool contains;
    };
    // A point counts as contained when an odd number of closed paths surround it. The middle of
    // the nested squares is in two, so it is out. In the last case the open path also surrounds
    // the point, and counting it would wrongly turn one into two.
    const ContainCase cases[] = {
        {"inside a closed path", square.get(), {5, 5}, true},
        {"outside it", square.get(), {15, 5}, false},
        {"on its border", square.get(), {10, 5}, false},
        {"an open path holds nothing", open.get(), {5, 5}, false},
        {"closed within 1e-7", nearlyClosed.get(), {5, 5}, true},
        {"three vertices or fewer", triangle.get(), {2, 2}, false},
        {"in the ring of nested paths", nested.get(), {1, 5}, true},
        {"in the hole of nested paths", nested.get(), {5, 5}, false},
        {"in the second of two paths apart", apart.get(), {25, 5}, true},
        {"an open second path does not count", withOpen.get(), {5, 5}, true},
    };
    for (const ContainCase& c : cases)
        EXPECT_EQ(c.shape->ContainsPoint(c.point), c.contains) << c.name;
}

TEST(ShapeHits, PolygonInsideAndCrossing)
{
    CGeVertexList polygon;
    ClosedPolygon(polygon, {{0, 0}, {50, 0}, {50, 50}, {0, 50}});
    auto inside = MakeShape({{10, 10}, {20, 10}, {20, 20}}, {3});
    auto onBorder = MakeShape({{0, 10}, {20, 10}}, {2});
    auto across = MakeShape({{40, 10}, {60, 10}}, {2});
    auto outside = MakeShape({{60, 10}, {70, 10}}, {2});
    // The first path lies wholly inside and the second leaves through the side at y = 50, so
    // looking at the first path alone would give the wrong answer to both questions.
    auto acrossInSecondPath = MakeShape({{10, 10}, {20, 10}, {40, 40}, {40, 70}}, {2, 2});
    // With no vertices there is nothing outside the polygon, yet the shape must not count as
    // inside it.
    auto empty = MakeShape({}, {});
    struct PolygonCase {
        const char* name;
        const CDispShape* shape;
        bool inside;
        bool crosses;
    };
    // A vertex on the boundary does not stop a shape from being inside, but it does count as
    // crossing, so both answers are true for that case.
    const PolygonCase cases[] = {
        {"inside", inside.get(), true, false},
        {"a vertex on the boundary", onBorder.get(), true, true},
        {"across a side", across.get(), false, true},
        {"outside", outside.get(), false, false},
        {"the second path crosses", acrossInSecondPath.get(), false, true},
        {"no vertices", empty.get(), false, false},
    };
    for (const PolygonCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape->IsInsidePolygon(polygon), c.inside);
        EXPECT_EQ(c.shape->CrossesPolygon(polygon), c.crosses);
    }
}

} // namespace
} // namespace kx::test
