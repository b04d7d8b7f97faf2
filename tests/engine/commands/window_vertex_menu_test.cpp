// The drawing window's vertex menu: what it offers for a vertex of the one selected polyline,
// multiline or road plan, and the edits its entries make, undone as commands' edits are.
#include "commands/input_dialog_hook.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/sel_set.h"
#include "engine/foundation/ge_test_util.h"
#include "entities/mline.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "terrain/road_plan.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

// Opens the context menu at chosen points and checks which entries it offers and what they do to
// the entity. Control runs in two stages: building the menu at the cursor settles which entity and
// vertex it is for, and OnContextCommand then carries out an entry on them. An entry therefore
// needs the cursor placed, one entity selected and the menu built, in that order, which Choose
// does in one call. Edits are checked through the vertex chain and through the undo steps of model
// space.
class WindowVertexMenuTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        window->ZoomRect(0, 0, 100, 100);
        Pump();
    }
    void TearDown() override
    {
        // The slots are static and outlive the fixture, so a dialog function registered by one
        // test would still answer in the next.
        KxDialogSlot<KxInputValueDialog>::Register(nullptr);
        KxDialogSlot<KxInputCoordDialog>::Register(nullptr);
        DrawingWindowTest::TearDown();
    }
    KxDbBlock* Model() { return drawing.ModelSpace(); }
    // An open polyline (10, 10), (50, 10), (50, 50) of the fit type, selected alone.
    KxDbPolyline* SelectedPolyline(int fitType = kPlineFitBulge)
    {
        // Each call adds another polyline at the same place. Earlier ones stay in the block, and
        // only the selection decides which of them the menu serves.
        KxDbPolyline* polyline = NewPolyline(*Model());
        for (const CGePoint& p : {CGePoint(10, 10), CGePoint(50, 10), CGePoint(50, 50)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->fitType = fitType;
        Select(*polyline);
        return polyline;
    }
    void Select(KxDbEntity& entity)
    {
        // Selecting adds to the selection, and the vertex menu is for a single selected entity, so
        // the old selection goes first.
        Model()->Unselect();
        Model()->SelectEnt(entity, true);
    }
    void CursorAt(double x, double y)
    {
        const platform::Point p = View()->State().WorldToPixel(CGePoint(x, y));
        window->MoveCursorTo(p.x, p.y);
    }
    // Opens the menu at the point, then carries out the entry.
    void Choose(double x, double y, int id)
    {
        CursorAt(x, y);
        // Called for its effect, not its result: building the menu is what ties the entry below to
        // the vertex under the cursor.
        MenuIds();
        window->OnContextCommand(id);
    }
    static std::vector<CGePoint> Points(const KxVertex* first)
    {
        // Copies the points, so that a list taken before an edit can still be compared after
        // vertices have been added or deleted.
        std::vector<CGePoint> points;
        for (const KxVertex* v = first; v; v = v->NextVertex())
            points.push_back(v->point);
        return points;
    }
};

TEST_F(WindowVertexMenuTest, TheMenuSuitsTheVertexUnderTheCursor)
{
    SelectedPolyline();
    CursorAt(50, 10);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32122, 32124, 0, 32125})) << "a straight corner can be filleted";
    CursorAt(50, 50);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32123, 32124})) << "the last vertex continues";
    window->vertexEditing = true;
    CursorAt(10, 10);
    // Vertex editing brings in 32121 and 32126. The fillet entry 32125 is absent because the end
    // of an open polyline has no corner.
    EXPECT_EQ(MenuIds(), (std::vector<int>{32121, 0, 32122, 32124, 0, 32126}));
    window->vertexEditing = false;
    CursorAt(30, 30);
    EXPECT_EQ(MenuIds().front(), 1003) << "no vertex under the cursor: the selection's menu";

    // A linear-quadratic curve: nothing after delete at an open end, the fixed mark elsewhere.
    KxDbPolyline* curve = SelectedPolyline(kPlineFitLinQuad);
    CursorAt(10, 10);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32122, 32124}));
    curve->VertexAt(1)->bulge = 0;
    CursorAt(50, 10);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32122, 32124, 0, 32128}));

    KxDbMline* mline = NewMline(*Model());
    mline->AddVertex({10, 80}, 0);
    mline->AddVertex({90, 80}, 0);
    Select(*mline);
    CursorAt(10, 80);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32132, 32134}));

    KxDbRPlan* plan = NewRoadPlan(*Model());
    for (const CGePoint& p : {CGePoint(10, 60), CGePoint(40, 60), CGePoint(70, 70)})
        plan->AddVertex(0, 0, 0, p);
    plan->UpdateGeometry();
    Select(*plan);
    CursorAt(40, 60);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32146, 0, 32144}));
    CursorAt(70, 70);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32146, 0, 32142, 32144}));
    // This point lies between the vertices at x = 10 and x = 40, so the menu is for the straight
    // and not for a vertex.
    CursorAt(25, 60);
    EXPECT_EQ(MenuIds(), (std::vector<int>{32143})) << "a straight: insert only";
}

TEST_F(WindowVertexMenuTest, InsertionsAndDeletionsAreUndoSteps)
{
    KxDbPolyline* polyline = SelectedPolyline();
    const std::vector<CGePoint> start = Points(polyline->FirstVertex());
    // An inserted vertex goes 50 pixels along the segment, here turned into drawing units.
    const double step = 50 * View()->State().unitsPerPixel;
    Choose(10, 10, 32122);
    std::vector<CGePoint> now = Points(polyline->FirstVertex());
    ASSERT_EQ(now.size(), 4u);
    // The distance is capped at half the segment, 40 / 2 = 20. At 0.25 units a pixel the step is
    // 12.5 and the vertex lands at x = 22.5; at 1 unit a pixel the cap puts it at x = 30.
    EXPECT_NEAR(now[1].x, 10 + std::min(step, 20.0), 1e-9);
    EXPECT_EQ(now[1].y, 10);
    // The insertion moved the corner from index 1 to index 2, but the entry finds it by the cursor
    // and so still deletes the right vertex.
    Choose(50, 10, 32124);
    EXPECT_EQ(Points(polyline->FirstVertex()).size(), 3u);

    ASSERT_TRUE(Model()->Undo());
    ASSERT_TRUE(Model()->Undo());
    now = Points(polyline->FirstVertex());
    ASSERT_EQ(now.size(), start.size());
    for (size_t i = 0; i < now.size(); ++i)
        EXPECT_POINT_NEAR(now[i], start[i].x, start[i].y, 0);
    // Two edits, two steps: building the polyline directly left none, so a third undo has nothing
    // to take back.
    EXPECT_FALSE(Model()->Undo());
    EXPECT_EQ(Model()->undoStepSwitch, 0) << "the switch is on only around the edit";

    // Two vertices are the fewest a delete leaves.
    Select(*polyline);
    // The undos brought back three vertices. This delete leaves two and the next one is refused,
    // so the count stays at 2.
    Choose(50, 10, 32124);
    Choose(50, 50, 32124);
    EXPECT_EQ(polyline->VertexCount(), 2);

    // A road plan takes a vertex at the foot on its straight.
    KxDbRPlan* plan = NewRoadPlan(*Model());
    for (const CGePoint& p : {CGePoint(10, 60), CGePoint(70, 60)})
        plan->AddVertex(0, 0, 0, p);
    plan->UpdateGeometry();
    Select(*plan);
    // The cursor is 0.3 above the straight, yet the new vertex is expected at y = 60: the point is
    // dropped onto the line, not taken as it is.
    Choose(30, 60.3, 32143);
    ASSERT_EQ(plan->VertexCount(), 3);
    EXPECT_POINT_NEAR(plan->GetVertex(1)->values.position, 30, 60, 1e-9);
    ASSERT_TRUE(Model()->Undo());
    EXPECT_EQ(plan->VertexCount(), 2);
}

TEST_F(WindowVertexMenuTest, MultilineVerticesGoInAndOut)
{
    KxDbMline* mline = NewMline(*Model());
    for (const CGePoint& p : {CGePoint(10, 80), CGePoint(90, 80), CGePoint(90, 20)})
        mline->AddVertex(p, 0);
    Select(*mline);
    const double step = 50 * View()->State().unitsPerPixel;
    // After the last vertex of an open multiline, on along its last segment.
    // Continue hands the multiline to MLINE; ended at once, the run leaves it as it was.
    Script({[&] { PressKey(platform::key::Escape); }});
    Choose(90, 20, 32133);
    EXPECT_EQ(drawing.currentMlineId, mline->id);
    EXPECT_EQ(mline->VertexCount(), 3);
    Select(*mline);
    Choose(90, 80, 32132);
    ASSERT_EQ(mline->VertexCount(), 4);
    // The new vertex lies on the way to (90, 20). That segment is 60 long, so the cap is 30 and y
    // is never below 50.
    EXPECT_POINT_NEAR(mline->VertexAt(2)->point, 90, 80 - std::min(step, 30.0), 1e-9);
    Choose(10, 80, 32134);
    EXPECT_EQ(mline->VertexCount(), 3);
    ASSERT_TRUE(Model()->Undo());
    ASSERT_TRUE(Model()->Undo());
    EXPECT_EQ(mline->VertexCount(), 3);
    // The count was 3 before the undos as well, so it proves little alone. Index 1 held the
    // inserted vertex then, and only undoing both the delete and the insertion puts (90, 80) back
    // there.
    EXPECT_POINT_NEAR(mline->VertexAt(1)->point, 90, 80, 0);
}

TEST_F(WindowVertexMenuTest, EntriesActOnlyOnWhatTheMenuWasOpenedOn)
{
    KxDbPolyline* polyline = SelectedPolyline();
    CursorAt(50, 10);
    MenuIds();
    // The vertex goes before the entry is chosen: nothing happens.
    polyline->DeleteVertex(polyline->VertexAt(1));
    window->OnContextCommand(32124);
    EXPECT_EQ(polyline->VertexCount(), 2);
    // Another selection: nothing happens either.
    KxDbPolyline* other = SelectedPolyline();
    CursorAt(50, 10);
    MenuIds();
    // The menu was opened on the other polyline, which has three vertices. Both counts are checked
    // below, since the insertion must reach neither that one nor the one selected now.
    Select(*polyline);
    window->OnContextCommand(32122);
    EXPECT_EQ(polyline->VertexCount(), 2);
    EXPECT_EQ(other->VertexCount(), 3);
}

TEST_F(WindowVertexMenuTest, FilletAsksTheRadiusAndRoundsTheCorner)
{
    // Static so that the lambda can use it without a capture. An empty string stands for a
    // cancelled dialog, which returns false.
    static std::u16string answer;
    KxDialogSlot<KxInputValueDialog>::Register(
        [](int, int, platform::Window*, const std::u16string&, const std::u16string&, std::u16string& text, size_t) {
            if (answer.empty())
                return false;
            text = answer;
            return true;
        });
    KxDbPolyline* polyline = SelectedPolyline();
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    for (const char16_t* refused : {u"-1", u"abc"}) {
        // Each refused radius opens one box, so each round needs its own answer queued beforehand.
        boxes.Answer(platform::MessageAnswer::Ok);
        answer = refused;
        Choose(50, 10, 32125);
        EXPECT_EQ(polyline->VertexCount(), 3) << "a refused radius changes nothing";
    }
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, u"Invalid value.");
    answer.clear();
    Choose(50, 10, 32125);
    EXPECT_EQ(polyline->VertexCount(), 3) << "cancelled";
    answer = u"5";
    Choose(50, 10, 32125);
    // The window keeps the accepted radius.
    EXPECT_EQ(window->filletRadius, 5);
    ASSERT_EQ(polyline->VertexCount(), 4);
    // At a right angle the arc touches each side at radius / tan(45°) = 5 from the corner. The
    // corner (50, 10) thus gives way to (45, 10) and (50, 15), which makes four vertices of three.
    EXPECT_POINT_NEAR(polyline->VertexAt(1)->point, 45, 10, 1e-9);
    EXPECT_POINT_NEAR(polyline->VertexAt(2)->point, 50, 15, 1e-9);
}

} // namespace
} // namespace kx::test
