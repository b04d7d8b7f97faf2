// LAYER: the layer manager on the window's view; Add and Replace Layers keep the command waiting with
// the dialog closed until a right click opens it again.
#include "commands/layer_command.h"
#include "commands/layer_dialog_hook.h"
#include "commands/window.h"
#include "database/layer_table.h"
#include "database/view.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/linetypes_dialog.h"
#include "dialogs/lineweight_dialog.h"
#include "platform/ui/dialog.h"

#include "builtin_command_fixture.h"

#include <deque>

namespace layer_command_test {

using namespace kx;

// Drives LAYER, LAYER2, LINETYPE and LINEWEIGHT with their dialogs scripted. The layer manager is
// replaced by a hook that takes the next queued answer and records the view it was opened on, so
// the length of that record is the number of openings. The other commands run their own dialogs
// with scripted clicks. Answers and dialog scripts have to be set before the command starts,
// because ExecCommand returns only when the run has ended.
struct ManagerScript {
    std::deque<int> answers;
    std::vector<KxViewState*> views;
};

ManagerScript& Manager()
{
    static ManagerScript script;
    return script;
}

class LayerCommandTest : public test::BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        Manager() = ManagerScript();
        KxDialogSlot<KxLayerManagerDialog>::Register([](platform::Window*, KxViewState* view, int& result) {
            Manager().views.push_back(view);
            // front() on an empty deque is undefined, so a test must queue at least one answer for
            // each expected opening.
            result = Manager().answers.front();
            Manager().answers.pop_front();
            return true;
        });
    }
    void TearDown() override
    {
        KxDialogSlot<KxLayerManagerDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
};

TEST_F(LayerCommandTest, EndsWithTheDialogUnlessItAsksToWait)
{
    for (int answer : {971, 2, 16}) {
        Manager().answers = {answer};
        window->ExecCommand(KxCmd_LAYER::kId, 0);
        EXPECT_EQ(window->Running(), nullptr) << answer;
    }
    // Three openings, each handed the same state object of the window's view, compared by address.
    EXPECT_EQ(Manager().views, std::vector<KxViewState*>(3, &View()->State()));
}

TEST_F(LayerCommandTest, AddLayersWaitsAndARightClickOpensTheDialogAgain)
{
    // 972 and 973 leave the command waiting and 971 ends it, so three answers serve the first
    // opening and the two right clicks.
    Manager().answers = {972, 973, 971};
    Script({[&] {
                ASSERT_NE(window->Running(), nullptr) << "waiting after Add Layers";
                Click(50, 50);
                EXPECT_EQ(Manager().views.size(), 1u) << "clicks do nothing";
                RightClick();
            },
            [&] {
                EXPECT_NE(window->Running(), nullptr) << "waiting again after Replace Layers";
                RightClick();
            }});
    window->ExecCommand(KxCmd_LAYER::kId, 0);
    EXPECT_EQ(Manager().views.size(), 3u);
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(LayerCommandTest, LayerTwoOpensThePlainLayersDialogOnTheWindowsDrawing)
{
    platform::ScriptDialog(kLayersDialogTemplate, {[](platform::DialogDriver& d) {
                               d.Click(layers_dialog_id::NewLayer);
                               d.Click(layers_dialog_id::Ok);
                           }});
    window->ExecCommandText(u"LAYER2");
    EXPECT_NE(drawing.Layers().FindByName(u"Layer1"), nullptr);
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(LayerCommandTest, LinetypeOpensTheLinetypeManager)
{
    platform::ScriptDialog(kLinetypesTemplate, {[](platform::DialogDriver& d) { d.Click(platform::kIdCancel); }});
    window->ExecCommandText(u"LINETYPE");
    // No script left means the manager did open and took its cancel; without this check a command
    // that did nothing would pass.
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(LayerCommandTest, LineweightOpensTheLineweightSettings)
{
    platform::ScriptDialog(kLineweightTemplate, {[](platform::DialogDriver& d) {
                               d.Choose(lineweight_id::List, 1);
                               d.Click(platform::kIdOk);
                           }});
    window->ExecCommandText(u"LINEWEIGHT");
    // Entry 1 of the list has to reach the drawing as -2 once Ok is clicked.
    EXPECT_EQ(drawing.Lineweight(), -2);
}

} // namespace layer_command_test
