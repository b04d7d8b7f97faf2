// The drawing window's menu for a road-plan vertex: continuing the plan with RPLAN, and its vertex
// parameters edited in the dialog, after which the plan is recomputed and shown again.
#include "builtin_command_fixture.h"
#include "commands/vertex_params_hook.h"
#include "database/grip.h"
#include "database/sel_set.h"
#include "terrain/road_plan.h"

namespace kx::test {
namespace {

class WindowPlanVertexMenuTest : public BuiltInCommandTest {
protected:
    void TearDown() override
    {
        KxDialogSlot<KxVertexParamsDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    // The plan (10, 60), (40, 60), (70, 70), selected alone.
    KxDbRPlan* SelectedPlan()
    {
        KxDbRPlan* plan = NewRoadPlan(*Model());
        for (const CGePoint& p : {CGePoint(10, 60), CGePoint(40, 60), CGePoint(70, 70)})
            plan->AddVertex(0, 0, 0, p);
        plan->UpdateGeometry();
        Model()->SelectEnt(*plan, true);
        return plan;
    }
    // Opens the menu with the cursor at the point and gives its ids (0 a separator).
    std::vector<int> MenuAt(double x, double y)
    {
        const platform::Point p = PixelOf(x, y);
        window->MoveCursorTo(p.x, p.y);
        return MenuIds();
    }
};

TEST_F(WindowPlanVertexMenuTest, ContinueStartsRoadPlanOnThePickedPlan)
{
    KxDbRPlan* plan = SelectedPlan();
    ASSERT_EQ(MenuAt(70, 70), (std::vector<int>{32146, 0, 32142, 32144}));
    Script({[&] { window->ExecCommandText(u"90,80"); }, [&] { Choose(1); }});
    window->OnContextCommand(32142);
    ASSERT_EQ(Live(), std::vector<KxDbEntity*>{plan});
    EXPECT_EQ(plan->VertexCount(), 4);
    EXPECT_EQ(plan->LastVertex()->values.position.y, 80);
}

TEST_F(WindowPlanVertexMenuTest, ParametersEditTheCurrentVertexAndRefreshThePlan)
{
    // The dialog's stand-in: the vertex it was opened on, and a move when confirming, left to the
    // window to work into the alignment.
    static int opened = -1;
    static bool confirm = false;
    KxDialogSlot<KxVertexParamsDialog>::Register([](platform::Window*, KxDbRPlan& plan) {
        opened = plan.CurrentIndex();
        if (confirm)
            plan.Current()->values.position = CGePoint(40, 20);
        return confirm;
    });
    KxDbRPlan* plan = SelectedPlan();
    const double length = plan->TotalLength();
    for (bool confirmed : {false, true}) {
        confirm = confirmed;
        opened = -1;
        MenuAt(40, 60);
        window->OnContextCommand(32146);
        EXPECT_EQ(opened, 1) << "the picked vertex is made current first";
        EXPECT_EQ(plan->CurrentIndex(), 1);
    }
    EXPECT_EQ(plan->GetVertex(1)->values.position.y, 20);
    EXPECT_GT(plan->TotalLength(), length) << "the alignment is recomputed";
    const KxGrip* first = Model()->Selection().FirstGrip();
    ASSERT_TRUE(first && first->NextGrip());
    EXPECT_EQ(first->NextGrip()->GetPoint(1).y, 20) << "grips follow";
}

} // namespace
} // namespace kx::test
