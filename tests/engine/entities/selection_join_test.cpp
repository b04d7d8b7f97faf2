// Joining selected pieces into one polyline, turning rectangular polylines into rectangles, and the
// tangent line of two circles.
#include "entity_test_support.h"

#include "database/vertex.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "entities/selection_join.h"

#include <cmath>
#include <numbers>

using namespace kx;

namespace {

// Select adds the given entities to the block's selection, which is where SelJoin takes its pieces
// from. Points copies the corner coordinates by following the vertex chain, and gives an empty
// vector for a polyline without vertices.
class SelectionJoinTest : public EntityTest {
protected:
    void Select(std::initializer_list<KxDbEntity*> entities)
    {
        for (KxDbEntity* entity : entities)
            block->SelectEnt(*entity, true);
    }
    static std::vector<CGePoint> Points(const KxDbPolyline& polyline)
    {
        std::vector<CGePoint> points;
        for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex())
            points.push_back(v->point);
        return points;
    }
};

// Each case draws its lines, selects them in drawing order and compares the joined polyline's
// points with the expected ones. The expected point count also tells whether the last line was
// used: more than two points means it joined.
TEST_F(SelectionJoinTest, PiecesMeetingEndToEndBecomeOnePolyline)
{
    struct Case {
        const char* name;
        std::vector<std::array<double, 4>> lines;
        double tolerance;
        std::vector<CGePoint> expected;
        bool closed;
    };
    // The second and third cases share one gap of 0.0005 and differ in tolerance: 0.001 bridges
    // it, 0.0001 does not. In the bridged case the corner is (10, 0.0005), the start of the later
    // line, and not (10, 0). In the last case the first line runs away from the second, so the
    // chain has to begin at its far end (0, 0).
    const std::vector<Case> cases = {
        {"triangle", {{0, 0, 10, 0}, {10, 0, 5, 5}, {5, 5, 0, 0}}, 0.001, {{0, 0}, {10, 0}, {5, 5}}, true},
        {"the later first point stays",
         {{0, 0, 10, 0}, {10, 0.0005, 20, 0}},
         0.001,
         {{0, 0}, {10, 0.0005}, {20, 0}},
         false},
        {"too far apart", {{0, 0, 10, 0}, {10, 0.0005, 20, 0}}, 0.0001, {{0, 0}, {10, 0}}, false},
        {"a backward start", {{10, 0, 0, 0}, {10, 0, 20, 0}}, 0.001, {{0, 0}, {10, 0}, {20, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once before the test body; this further call sets the fixture
        // up anew for each case.
        SetUp();
        std::vector<KxDbLine*> lines;
        for (const auto& l : c.lines) {
            lines.push_back(AddLinePts(*block, {l[0], l[1]}, {l[2], l[3]}));
            block->SelectEnt(*lines.back(), true);
        }
        KxDbPolyline* made = nullptr;
        ASSERT_TRUE(SelJoin(*block, c.tolerance, &made));
        ASSERT_NE(made, nullptr);
        const std::vector<CGePoint> points = Points(*made);
        // The triangle has three points and not four: the closing corner is not stored twice, and
        // the closed flag stands for the last side.
        ASSERT_EQ(points.size(), c.expected.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_POINT_NEAR(points[i], c.expected[i].x, c.expected[i].y, 1e-12);
        EXPECT_EQ(made->IsClosed(), c.closed);
        // The first line is consumed even when nothing connects to it. In the case with the small
        // tolerance it becomes a two-point polyline by itself while the second line stays.
        EXPECT_TRUE(lines[0]->IsErased());
        EXPECT_EQ(lines.back()->IsErased(), c.expected.size() > 2) << "an unconnected piece stays";
        EXPECT_EQ(block->Selection().Count(), 0);
    }
}

// An arc segment is stored as a bulge, the tangent of a quarter of its sweep, on the vertex where
// the segment starts. A quarter circle therefore gives tan(pi / 8), about 0.414, on the second
// vertex, because the line comes first.
TEST_F(SelectionJoinTest, ArcsKeepTheirCurvatureAndTheJoinUndoes)
{
    block->undoStepSwitch = 1;
    KxDbArc* arc = AddArcCenter(*block, {0, 0}, 10, 0, std::numbers::pi / 2); // (10, 0) to (0, 10)
    KxDbLine* line = AddLinePts(*block, {10, -10}, {10, 0});
    line->SetColor(IndexColor(3));
    Select({line, arc});
    KxDbPolyline* made = nullptr;
    ASSERT_TRUE(SelJoin(*block, 0.001, &made));
    const std::vector<CGePoint> points = Points(*made);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_POINT_NEAR(points[2], 0, 10, 1e-9);
    EXPECT_NEAR(made->FirstVertex()->NextVertex()->bulge, std::tan(std::numbers::pi / 8), 1e-12);
    EXPECT_EQ(made->Color(), IndexColor(3)) << "the first piece of the chain is the model";

    // One undo step covers the whole join: it erases the polyline and brings both pieces back, and
    // one redo turns that round again.
    ASSERT_TRUE(block->Undo());
    EXPECT_TRUE(made->IsErased());
    EXPECT_FALSE(arc->IsErased());
    EXPECT_FALSE(line->IsErased());
    ASSERT_TRUE(block->Redo());
    EXPECT_FALSE(made->IsErased());
    EXPECT_TRUE(arc->IsErased());

    // Reversed, the arc's bulge turns round: the line's free end starts the chain, and the arc
    // follows from its end.
    SetUp();
    // The line runs from (0, 10) to (0, 20) and shares (0, 10) with the arc's end. The chain goes
    // (0, 20), (0, 10), (10, 0), so the arc is passed clockwise and its bulge becomes about
    // -0.414.
    KxDbLine* before = AddLinePts(*block, {0, 10}, {0, 20});
    KxDbArc* reversed = AddArcCenter(*block, {0, 0}, 10, 0, std::numbers::pi / 2);
    Select({before, reversed});
    ASSERT_TRUE(SelJoin(*block, 0.001, &made));
    ASSERT_EQ(made->VertexCount(), 3);
    EXPECT_POINT_NEAR(made->FirstVertex()->point, 0, 20, 1e-9);
    EXPECT_NEAR(made->FirstVertex()->NextVertex()->bulge, -std::tan(std::numbers::pi / 8), 1e-12);
    EXPECT_POINT_NEAR(made->LastVertex()->point, 10, 0, 1e-9);
}

// A closed four-corner polyline selected by itself is replaced by a rectangle entity, which keeps
// its colour.
TEST_F(SelectionJoinTest, ARectangularPolylineAloneBecomesARectangle)
{
    KxDbPolyline* closed = NewPolyline(*block);
    for (CGePoint p : {CGePoint(0, 0), CGePoint(4, 0), CGePoint(4, 2), CGePoint(0, 2)})
        closed->AddVertex(p, 0, 0, 0);
    closed->SetClosed(true);
    closed->SetColor(IndexColor(4));
    block->SelectEnt(*closed, true);
    KxDbPolyline* made = nullptr;
    ASSERT_TRUE(SelJoin(*block, 0.001, &made));
    // The out parameter reports a polyline, so it stays null here although the join succeeded. The
    // new rectangle is reached through the block's last entity.
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(closed->IsErased());
    ASSERT_EQ(block->LastEntity()->TypeCode(), kEntRect);
    EXPECT_EQ(block->LastEntity()->Color(), IndexColor(4));

    // A single selected line has nothing to join, so the call answers false and the line stays.
    KxDbLine* alone = AddLinePts(*block, {0, 0}, {1, 1});
    block->SelectEnt(*alone, true);
    EXPECT_FALSE(SelJoin(*block, 0.001, &made));
    EXPECT_FALSE(alone->IsErased());
}

// The kinds 0 and 1 are the outer tangents, which exist as long as neither circle lies inside the
// other. Kind 2 is an inner tangent and needs the centres at least the sum of the radii apart:
// here the distance is 3 and the sum 4.
TEST_F(SelectionJoinTest, TangentLinesNeedCirclesThatDoNotContainEachOther)
{
    KxDbCircle* left = AddCircleAt(*block, {0, 0}, false, 2);
    KxDbCircle* right = AddCircleAt(*block, {3, 0}, false, 2);
    KxDbCircle* inner = AddCircleAt(*block, {0, 0}, false, 1);
    KxDbLine* line = AddLinePts(*block, {0, 0}, {1, 0});
    CGePoint start;
    CGePoint end;
    for (int kind : {0, 1}) {
        ASSERT_TRUE(AddLineTan(*left, *right, kind, start, end)) << kind;
        EXPECT_NEAR(start.DistanceTo(left->center), 2, 1e-9) << "starts on the first circle";
        EXPECT_NEAR(end.DistanceTo(right->center), 2, 1e-9);
    }
    EXPECT_FALSE(AddLineTan(*left, *right, 2, start, end)) << "overlapping circles have no inner tangent";
    // Kind 4 lies beyond the last kind, 3, and is refused whatever the circles are.
    EXPECT_FALSE(AddLineTan(*left, *right, 4, start, end));
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_FALSE(AddLineTan(*left, *inner, kind, start, end)) << kind;
    // The arguments are plain entities, so one that is not a circle has to be refused and not read
    // as one.
    EXPECT_FALSE(AddLineTan(*left, *line, 0, start, end));
}

} // namespace
