// Choosing another layout tab while a drawing command grows its entity: the run ends in the block it
// began in, with its announcement, its undo step and its clean-up there.
#include "builtin_command_fixture.h"
#include "commands/curve_chain_commands.h"
#include "commands/vertex_chain_commands.h"
#include "commands/view_tabs.h"
#include "database/block_table.h"
#include "database/view.h"

namespace kx::test {
namespace {

class LayoutSwitchTest : public BuiltInCommandTest {};

TEST_F(LayoutSwitchTest, TheRunEndsInTheBlockItBeganIn)
{
    struct Case {
        int id;
        int type;
    };
    const Case cases[] = {{KxCmd_PLINE::kId, kEntPolyline},
                          {KxCmd_MLINE::kId, kEntMline},
                          {KxCmd_SPLINE::kId, kEntPolyline},
                          {KxCmd_RPLAN::kId, kEntRPlan}};
    KxDbView* layout = nullptr;
    ASSERT_TRUE(drawing.Blocks().AddPaperSpace(u"", &layout));
    ASSERT_TRUE(layout);
    KxDbBlock* paper = layout->Block();
    KxViewTabs tabs(*window);
    ASSERT_NE(tabs.Create(0, 480, 640, host), nullptr);
    tabs.SetDrawing(&drawing);
    for (const Case& c : cases) {
        // Kept with three vertices, or left with one (the run takes it back).
        for (const bool kept : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.id << (kept ? " kept" : " short"));
            ASSERT_TRUE(tabs.SelectByUser(View()));
            Model()->UndoStack().Clear();
            AddEntityEvents() = 0;
            std::vector<std::function<void()>> steps = {[&] { Click(10, 10); }};
            if (kept)
                steps.push_back([&] { Click(30, 10); });
            steps.push_back([&] { ASSERT_TRUE(tabs.SelectByUser(layout)); });
            if (kept)
                steps.push_back([&] { Click(50, 50); });
            steps.push_back([&] { Escape(); });
            Script(steps);
            window->ExecCommand(c.id, 0);
            ASSERT_EQ(window->View(), layout);

            EXPECT_EQ(paper->FirstEntity(), nullptr);
            EXPECT_EQ(paper->UndoStack().Count(), 0);
            const auto live = Live();
            if (kept) {
                ASSERT_EQ(live.size(), 1u);
                EXPECT_EQ(live[0]->GetType(), c.type);
                EXPECT_EQ(AddEntityEvents(), 1);
                EXPECT_EQ(UndoSteps(), 1);
                Model()->Undo();
                EXPECT_TRUE(Live().empty());
            } else {
                EXPECT_TRUE(live.empty());
                EXPECT_EQ(AddEntityEvents(), 0);
                EXPECT_EQ(UndoSteps(), 0);
            }
            // The view the run began in keeps no rubber base for the next command.
            EXPECT_FALSE(View()->State().hasBasePoint);
        }
    }
}

} // namespace
} // namespace kx::test
