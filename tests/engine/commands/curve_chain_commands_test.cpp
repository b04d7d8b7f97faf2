// SPLINE and RPLAN: vertices by clicks, the spline's end angles, the ending entries, Undo, and runs
// that continue an existing spline or road plan.
#include "builtin_command_fixture.h"
#include "commands/curve_chain_commands.h"
#include "database/vertex.h"
#include "entities/polyline.h"
#include "terrain/road_plan.h"

#include <cmath>

namespace kx::test {
namespace {

// Runs the spline and road plan commands through scripted steps and checks what each run leaves:
// the entity, the undo steps and the add-entity events. A test queues its steps with Script, and
// ExecCommand then plays them and comes back when the run is over, so the checks after it see the
// final state. The second argument of ExecCommand picks the kind of run: 0 starts a new entity, 1
// continues the one whose id the drawing holds as current. Results are read back through a lookup
// that gives null unless exactly one live entity of the expected type exists.
class CurveChainTest : public BuiltInCommandTest {
protected:
    template <class Entity>
    Entity* Only(int typeCode)
    {
        // The type code is compared before the cast, so a wrong or additional entity gives null
        // instead of a bad pointer. The caller must pair the template type with its own code,
        // since nothing here checks that they match.
        const auto live = Live();
        return live.size() == 1 && live[0]->GetType() == typeCode ? static_cast<Entity*>(live[0]) : nullptr;
    }
    KxDbPolyline* OnlySpline() { return Only<KxDbPolyline>(kEntPolyline); }
    KxDbRPlan* OnlyPlan() { return Only<KxDbRPlan>(kEntRPlan); }
    void Move(double x, double y) { Send(platform::Message::MouseMove, PixelOf(x, y)); }
    // A road plan (10, 10), (40, 10), (70, 40) that exists before any command runs.
    KxDbRPlan* ExistingPlan()
    {
        KxDbRPlan* plan = NewRoadPlan(*Model());
        for (const CGePoint& p : {CGePoint(10, 10), CGePoint(40, 10), CGePoint(70, 40)})
            plan->AddVertex(0, 0, 0, p);
        plan->UpdateGeometry();
        return plan;
    }
};

TEST_F(CurveChainTest, SplineThroughThreePointsTakesItsEndAnglesFromTwoMoreClicks)
{
    // Choose(1) ends the vertices and leads to the two angle prompts. The start direction runs
    // from the typed point to the first vertex, (-10,0) to (0,0), and the end direction from the
    // last vertex to the typed point, (20,0) to (30,0). Both point along +x, which gives angle 0.
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,5"); }, [&] { Type(u"20,0"); },
            [&] {
                EXPECT_EQ(AddEntityEvents(), 0) << "not announced while it grows";
                Choose(1);
            },
            [&] {
                EXPECT_EQ(window->CursorPrompt(), u" SPLINE: Specify start angle ");
                Type(u"-10,0");
            },
            [&] { Type(u"30,0"); }});
    window->ExecCommand(KxCmd_SPLINE::kId, 0);
    KxDbPolyline* spline = OnlySpline();
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->fitType, kPlineFitSpline);
    ASSERT_EQ(spline->VertexCount(), 3);
    EXPECT_EQ(spline->VertexAt(1)->point.x, 10);
    EXPECT_EQ(spline->VertexAt(1)->point.y, 5);
    // An angle of 0 alone would not show that a direction was set, so the flags are checked too.
    EXPECT_TRUE(spline->plineFlags & kPlineStartVector);
    EXPECT_TRUE(spline->plineFlags & kPlineEndVector);
    EXPECT_NEAR(spline->startAngle, 0, 1e-12);
    EXPECT_NEAR(spline->endAngle, 0, 1e-12);
    EXPECT_FALSE(spline->IsClosed());
    EXPECT_EQ(AddEntityEvents(), 1);
    // Vertices and angles together form one step, so a single Undo removes the whole spline.
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    EXPECT_TRUE(Live().empty());
}

TEST_F(CurveChainTest, EnterFilledClosesTheSplineAndOneClickGivesBothAngles)
{
    // Choose(3) closes and fills in one go. A closed spline asks for one direction only, so the
    // script has a single point after it.
    Script({[&] { Type(u"10,10"); }, [&] { Type(u"50,10"); }, [&] { Type(u"30,40"); }, [&] { Choose(3); },
            [&] { Type(u"10,0"); }}); // straight below the first vertex: both angles point up
    window->ExecCommand(KxCmd_SPLINE::kId, 0);
    KxDbPolyline* spline = OnlySpline();
    ASSERT_TRUE(spline);
    EXPECT_TRUE(spline->IsClosed());
    EXPECT_TRUE(spline->HasFlag(kEntFlagFilled));
    EXPECT_NEAR(spline->startAngle, M_PI / 2, 1e-12);
    EXPECT_NEAR(spline->endAngle, M_PI / 2, 1e-12);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(CurveChainTest, ThePreviewLeavesNoTrialVertexAndEscapeKeepsTheLastTrialAngle)
{
    Script({[&] { Type(u"10,10"); }, [&] { Type(u"30,10"); },
            [&] {
                Move(60, 60);
                // A failed ASSERT leaves only this lambda, so Choose(1) would then be skipped and
                // the run would stay at its vertices.
                ASSERT_EQ(OnlySpline()->VertexCount(), 2) << "the trial vertex goes at once";
                Choose(1);
            },
            [&] { Type(u"0,10"); },
            [&] {
                // The last vertex is (30,10), so the trial direction is (0,40), an angle of pi/2.
                // A cursor position lands on whole pixels, which is why the check below allows
                // 0.05 where typed points get 1e-12.
                Move(30, 50); // straight above the last vertex
                Escape();
            }});
    window->ExecCommand(KxCmd_SPLINE::kId, 0);
    KxDbPolyline* spline = OnlySpline();
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->VertexCount(), 2);
    // Escape at the end angle finishes the spline and announces it; it does not discard the run as
    // it does while a road plan has a single vertex.
    EXPECT_TRUE(spline->plineFlags & kPlineEndVector);
    EXPECT_NEAR(spline->endAngle, M_PI / 2, 0.05);
    EXPECT_EQ(AddEntityEvents(), 1);
}

TEST_F(CurveChainTest, RunsEndingShortOrCancelledLeaveNothing)
{
    // The first run has one vertex, so the closing entry does nothing and the ending entry finds
    // too few. The second has enough vertices but is cancelled at the start angle by entry 21. The
    // road plan runs are cancelled by entry 3 with two vertices, and escaped with one.
    const std::vector<std::pair<int, std::vector<std::function<void()>>>> runs = {
        {KxCmd_SPLINE::kId, {[&] { Type(u"10,10"); }, [&] { Choose(2); } /* too few to close */, [&] { Choose(1); }}},
        {KxCmd_SPLINE::kId,
         {[&] { Type(u"10,10"); }, [&] { Type(u"30,10"); }, [&] { Choose(1); }, [&] { Choose(21); }}},
        {KxCmd_RPLAN::kId, {[&] { Type(u"10,10"); }, [&] { Type(u"30,10"); }, [&] { Choose(3); }}},
        {KxCmd_RPLAN::kId, {[&] { Type(u"10,10"); }, [&] { Escape(); }}},
    };
    // Nothing is cleared between the runs, so a leftover of one would also fail those after it;
    // the index in the message shows the first.
    for (size_t k = 0; k < runs.size(); ++k) {
        Script(runs[k].second);
        window->ExecCommand(runs[k].first, 0);
        EXPECT_EQ(Model()->FirstEntity(), nullptr) << k;
        EXPECT_EQ(UndoSteps(), 0) << k;
        EXPECT_EQ(AddEntityEvents(), 0) << k;
    }
}

TEST_F(CurveChainTest, RoadPlanVerticesHaveNoCurveAndUndoTakesTheLastBack)
{
    // The first pass keeps all three vertices. The second takes back (70,40) with entry 2 before
    // ending, so the plan has two and its last vertex is at x 40.
    for (bool undo : {false, true}) {
        std::vector<std::function<void()>> steps = {[&] { Type(u"10,10"); }, [&] { Type(u"40,10"); },
                                                    [&] { Type(u"70,40"); }};
        if (undo)
            steps.push_back([&] { Choose(2); });
        steps.push_back([&] { Choose(1); });
        Script(steps);
        window->ExecCommand(KxCmd_RPLAN::kId, 0);
        KxDbRPlan* plan = OnlyPlan();
        ASSERT_TRUE(plan) << undo;
        ASSERT_EQ(plan->VertexCount(), undo ? 2 : 3);
        for (const KxRPlanRec* v = plan->FirstVertex(); v; v = v->NextVertex())
            EXPECT_EQ(v->values.radius + v->values.entryLength + v->values.exitLength, 0);
        EXPECT_EQ(plan->LastVertex()->values.position.x, undo ? 40 : 70);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), 1);
        Model()->Undo();
        EXPECT_TRUE(Live().empty());
        // Both passes share one fixture, and each expects exactly one step and one event, so the
        // stack and the counter start again from zero.
        Model()->UndoStack().Clear();
        AddEntityEvents() = 0;
    }
}

TEST_F(CurveChainTest, ContinuingAddsToTheExistingPlanAndCancelKeepsItAsItWas)
{
    KxDbRPlan* plan = ExistingPlan();
    // A run started with 1 finds its plan through this id.
    drawing.currentRoadPlanId = plan->id;
    Script({[&] { Type(u"90,40"); }, [&] { Type(u"90,80"); }, [&] { Choose(1); }});
    window->ExecCommand(KxCmd_RPLAN::kId, 1);
    ASSERT_EQ(OnlyPlan(), plan);
    EXPECT_EQ(plan->VertexCount(), 5);
    EXPECT_EQ(AddEntityEvents(), 0) << "the plan is not new";
    // The vertices the run added are its one step: undoing it gives back the plan as it was, never less.
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    // The second Undo finds nothing: the run's vertices were a single step, and building the plan
    // directly in the test recorded none.
    EXPECT_FALSE(Model()->Undo());
    EXPECT_EQ(OnlyPlan(), plan);
    EXPECT_EQ(plan->VertexCount(), 3);

    // Cancel takes back what the run added; Undo stops at the vertices the plan had.
    Script({[&] { Choose(2); }, [&] { Type(u"90,40"); }, [&] { Choose(3); }});
    window->ExecCommand(KxCmd_RPLAN::kId, 1);
    ASSERT_EQ(OnlyPlan(), plan);
    EXPECT_EQ(plan->VertexCount(), 3);
    EXPECT_EQ(plan->LastVertex()->values.position.y, 40);
    EXPECT_EQ(UndoSteps(), 1) << "no step of its own";

    // An erased plan is not continued: the run does not start.
    plan->Erase(true);
    Script({});
    window->ExecCommand(KxCmd_RPLAN::kId, 1);
    EXPECT_TRUE(Live().empty());
}

TEST_F(CurveChainTest, SplineContinuesOnlyAFitSpline)
{
    KxDbPolyline* polyline = NewPolyline(*Model());
    for (const CGePoint& p : {CGePoint(10, 10), CGePoint(30, 20)})
        polyline->AddVertex(p, 0, 0, 0);
    // The current id already names this polyline, so only its fit type can keep the first run from
    // starting.
    drawing.currentPolylineId = polyline->id;
    Script({});
    window->ExecCommand(KxCmd_SPLINE::kId, 1);
    EXPECT_EQ(OnlySpline(), polyline) << "a plain polyline: no run, nothing made";
    EXPECT_EQ(polyline->VertexCount(), 2);

    polyline->SetFitType(kPlineFitSpline);
    // With the third vertex the closing entry is accepted and leads on to the angle, where entry
    // 21 cancels. Both changes have to be reversed, because the spline existed before the run.
    Script({[&] { Type(u"50,10"); }, [&] { Choose(2); }, [&] { Choose(21); }});
    window->ExecCommand(KxCmd_SPLINE::kId, 1);
    ASSERT_EQ(OnlySpline(), polyline);
    EXPECT_EQ(polyline->VertexCount(), 2) << "Cancel takes back the vertex and the closing";
    EXPECT_FALSE(polyline->IsClosed());

    // Escape at the angle prompt keeps the added vertex, unlike entry 21 above. This run therefore
    // leaves the one undo step, and undoing it brings back two vertices.
    Script({[&] { Type(u"50,10"); }, [&] { Choose(1); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_SPLINE::kId, 1);
    ASSERT_EQ(OnlySpline(), polyline);
    EXPECT_EQ(polyline->VertexCount(), 3);
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    EXPECT_EQ(OnlySpline(), polyline);
    EXPECT_EQ(polyline->VertexCount(), 2);
}

} // namespace
} // namespace kx::test
