// Block editing in the drawing window: entered from a reference's context menu or the blocks
// manager, left by command 317, Escape's question or the manager, with the references showing what
// the block now holds; the view switches and pasting references wait while a block is edited.
#include "builtin_command_fixture.h"
#include "commands/block_insert_commands.h"
#include "commands/block_insertion.h"
#include "commands/blocks_dialog_hook.h"
#include "commands/insert_block_dialog_hook.h"
#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "engine/api/kadrix_ids.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/clipboard.h"

namespace window_block_edit_test {

using namespace kx;
using namespace kx::test;

// The dialog hook below captures nothing, so it reads its answer through this function. Being
// static, the value lasts from one test to the next and is set back in SetUp.
int& BlocksAnswer()
{
    static int answer = 0;
    return answer;
}

// Two references to one block, far enough apart to be told from each other, show whether an edit
// reaches both.
class WindowBlockEditTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        platform::ResetClipboard();
        platform::InstallService(&boxes);
        sign = drawing.Blocks().Add(nullptr, u"SIGN");
        AddLinePts(*sign, {0, 0}, {4, 0});
        left = AddBlockRefAt(*Model(), {10, 10}, 1, 1, 0, sign);
        right = AddBlockRefAt(*Model(), {40, 10}, 1, 1, 0, sign);
        // Prepares the view's picture of the references, from which ShownTop reads.
        View()->Regen(nullptr);
        BlocksAnswer() = 0;
        // Plays the blocks manager: it accepts at once and hands over the answer the test has
        // chosen.
        KxDialogSlot<KxBlocksDialog>::Register([](KxDbDrawing&, bool, platform::Window*, int& result) {
            result = BlocksAnswer();
            return true;
        });
        // Plays the insert dialog by setting the position a user would enter, which the test finds
        // again in the new reference.
        KxDialogSlot<KxInsertBlockDialog>::Register([](KxDbDrawing*, KxDbBlockRef& reference, platform::Window*) {
            reference.SetPosition({70, 70});
            return true;
        });
    }
    void TearDown() override
    {
        KxDialogSlot<KxBlocksDialog>::Register(nullptr);
        KxDialogSlot<KxInsertBlockDialog>::Register(nullptr);
        // The boxes are a member and go away with the fixture, so the service must stop pointing
        // at them here. The cast says which service is cleared.
        platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
        platform::ResetClipboard();
        BuiltInCommandTest::TearDown();
    }
    // The top of the reference as the view draws it.
    double ShownTop(KxDbBlockRef& reference)
    {
        // Asks the view for the extents and not the entity, because the tests are about the shown
        // picture catching up with the block.
        CGeRect shown;
        EXPECT_TRUE(View()->State().GetEntityExtents(reference, shown));
        return shown.y2;
    }
    // Takes the user's way in: select the reference, choose the menu command and let the queued
    // messages run.
    void EditFromContextMenu(KxDbBlockRef& reference)
    {
        Model()->SelectEnt(reference, true);
        Choose(32151);
        Pump();
    }

    platform::ScriptedMessageBoxes boxes;
    KxDbBlock* sign = nullptr;
    KxDbBlockRef* left = nullptr;
    KxDbBlockRef* right = nullptr;
};

// The picture of a reference is refreshed on leaving the editor. The view object stays the same
// throughout, and only the block it shows changes.
TEST_F(WindowBlockEditTest, ALineAddedWhileEditingShowsInEveryReferenceAfterwards)
{
    KxDbView* shown = View();
    EXPECT_NEAR(ShownTop(*left), 10, 1e-9);
    EditFromContextMenu(*left);
    ASSERT_TRUE(window->EditsBlock());
    EXPECT_EQ(window->GetBlock(), sign);
    // Entering the editor drops the selection in model space, so later commands can't act on
    // entities that are out of sight.
    EXPECT_EQ(Model()->Selection().Count(), 0);

    // The new line reaches 5 above the block's origin, so both references should end at 10 + 5 =
    // 15.
    AddLinePts(*sign, {0, 0}, {0, 5});
    // The switches between views wait while the block is edited.
    window->ExecCommand(kxCmdShowModel, 0);
    EXPECT_EQ(window->GetBlock(), sign);
    // NextView is refused as well, so neither the command nor the direct call leaves the block.
    EXPECT_FALSE(window->NextView());

    // The context menu offers the way out first, whatever is selected.
    const std::vector<int> menu = MenuIds();
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(std::vector<int>(menu.begin(), menu.begin() + 2), (std::vector<int>{317, 0}));
    Choose(317);
    Pump();
    EXPECT_FALSE(window->EditsBlock());
    EXPECT_NE(MenuIds().front(), 317);
    EXPECT_EQ(View(), shown);
    EXPECT_EQ(window->GetBlock(), Model());
    EXPECT_NEAR(ShownTop(*left), 15, 1e-9);
    EXPECT_NEAR(ShownTop(*right), 15, 1e-9);
    EXPECT_FALSE(window->ExitBlockEdit()) << "nothing left to close";
}

TEST_F(WindowBlockEditTest, ShowingAnotherViewPutsTheEditedBlockBackFirst)
{
    KxDbView* layout = nullptr;
    ASSERT_TRUE(drawing.Blocks().AddPaperSpace(u"", &layout));
    KxDbView* model = View();
    ASSERT_TRUE(window->EditBlock(sign));
    AddLinePts(*sign, {0, 0}, {0, 5});
    // Zooming while the block is edited fills the view's zoom history. Those entries belong to the
    // block's picture and must not remain for model space.
    window->ZoomExtents();
    ASSERT_FALSE(model->State().ZoomHistory().empty());

    // Unlike the commands for switching views, a direct SelectView is carried out, and it ends the
    // editing before it shows the layout.
    window->SelectView(layout, true);
    EXPECT_EQ(window->View(), layout);
    EXPECT_FALSE(window->EditsBlock());
    EXPECT_EQ(model->Block(), Model());
    EXPECT_TRUE(model->State().ZoomHistory().empty());
    // Zoomed to model space's extents: both references in sight.
    EXPECT_LE(model->State().visibleWindow.x1, 10);
    // The right reference starts at 40 and is 4 long, hence 44; the left one starts at 10.
    EXPECT_GE(model->State().visibleWindow.x2, 44);
    // The references show the block's new line.
    window->SelectView(model, true);
    EXPECT_NEAR(ShownTop(*left), 15, 1e-9);
    EXPECT_NEAR(ShownTop(*right), 15, 1e-9);
    EXPECT_FALSE(window->ExitBlockEdit()) << "nothing left to close";
}

TEST_F(WindowBlockEditTest, EscapeAsksBeforeClosingTheEditorAndFirstDropsASelection)
{
    ASSERT_TRUE(window->EditBlock(sign));
    // With something selected the first Escape only clears it, so no answer is queued yet.
    sign->SelectEnt(*sign->FirstEntity(), true);
    Escape();
    EXPECT_TRUE(boxes.Shown().empty()) << "the selection goes first";
    EXPECT_EQ(sign->Selection().Count(), 0);

    // No keeps the editor open, so the question comes again at the next Escape.
    boxes.Answer(platform::MessageAnswer::No);
    Escape();
    EXPECT_TRUE(window->EditsBlock());
    boxes.Answer(platform::MessageAnswer::Yes);
    Escape();
    EXPECT_FALSE(window->EditsBlock());
    // Three Escapes and two questions: the first one only cleared the selection.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Close Block Editor?");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Question);
    EXPECT_FALSE(window->EditBlock(Model())) << "only ordinary blocks are edited";
}

TEST_F(WindowBlockEditTest, AReferenceIsNotPastedIntoTheEditedBlock)
{
    Model()->SelectEnt(*left, true);
    window->ExecCommand(kxCmdClipboardCopy, 0);
    ASSERT_TRUE(window->EditBlock(sign));
    // This answers the refusal, the only box expected while the block is edited.
    boxes.Answer(platform::MessageAnswer::Ok);
    window->PasteClipboard(nullptr);
    // The block still holds just its own line, so a refused paste leaves nothing half done.
    EXPECT_EQ(sign->CountEnts(), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't paste block - 'Edit Block' mode is active");

    // Back in model space the same data pastes, keeping the block it has.
    window->ExitBlockEdit();
    // This paste asks a question about the block, and No is the answer that keeps it. The third
    // reference joins the two from SetUp.
    boxes.Answer(platform::MessageAnswer::No);
    window->PasteClipboard(nullptr);
    EXPECT_EQ(LiveOfType<KxDbBlockRef>(kEntBlockRef).size(), 3u);
}

TEST_F(WindowBlockEditTest, TheBlocksManagerInsertsOrEditsTheChosenBlock)
{
    // The active block is the one the manager's answer applies to.
    drawing.Blocks().SetActive(sign);
    // Without asking for a point, the command takes the position from the insert dialog's hook,
    // which is 70.
    BlockInsertion().askPoint = false;
    // The answer decides what the command does next: 214 inserts the active block, 1 edits it, and
    // 0 closes the manager.
    BlocksAnswer() = 214;
    window->ExecCommand(KxCmd_BLOCKS::kId, 0);
    auto references = LiveOfType<KxDbBlockRef>(kEntBlockRef);
    ASSERT_EQ(references.size(), 3u);
    EXPECT_EQ(references[2]->position.x, 70);
    // One insertion must tell the host about exactly one new entity.
    EXPECT_EQ(AddEntityEvents(), 1);

    BlocksAnswer() = 1;
    window->ExecCommand(KxCmd_BLOCKS::kId, 0);
    EXPECT_EQ(window->GetBlock(), sign);
    // Closed while the block is edited: back to the drawing.
    BlocksAnswer() = 0;
    window->ExecCommand(KxCmd_BLOCKS::kId, 0);
    EXPECT_FALSE(window->EditsBlock());
    EXPECT_EQ(window->GetBlock(), Model());
}

} // namespace window_block_edit_test
