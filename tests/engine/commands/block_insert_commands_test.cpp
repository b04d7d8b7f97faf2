// INSERT with its dialog scripted: the reference made at once or placed by the on-screen steps the
// options ask for, the last insertion's values, the explode option, the run without the dialog and
// the refusals.
#include "builtin_command_fixture.h"
#include "commands/block_insert_commands.h"
#include "commands/block_insertion.h"
#include "commands/insert_block_dialog_hook.h"
#include "database/block_table.h"
#include "database/view.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/core/scripted_message_boxes.h"

#include <functional>
#include <numbers>

namespace block_insert_commands_test {

using namespace kx;
using namespace kx::test;

// How the scripted dialog answers; how often it opened.
struct InsertDialogScript {
    bool confirm = true;
    std::function<void(KxDbBlockRef&)> change;
    int opened = 0;
};

InsertDialogScript& Dialog()
{
    static InsertDialogScript script;
    return script;
}

class BlockInsertCommandsTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        Dialog() = InsertDialogScript();
        KxDialogSlot<KxInsertBlockDialog>::Register([](KxDbDrawing*, KxDbBlockRef& reference, platform::Window*) {
            InsertDialogScript& recorded = Dialog();
            ++recorded.opened;
            if (recorded.change)
                recorded.change(reference);
            return recorded.confirm;
        });
        // Extents (-2, -1) to (5, 3): the block measures 5.
        box = drawing.Blocks().Add(nullptr, u"BOX");
        AddLinePts(*box, {-2, -1}, {5, 3});
        AddLinePts(*box, {-2, 3}, {5, -1});
        drawing.Blocks().SetActive(box);
    }
    void TearDown() override
    {
        KxDialogSlot<KxInsertBlockDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    static void AskOnScreen(bool point, bool scale, bool angle)
    {
        KxBlockInsertion& options = BlockInsertion();
        options.askPoint = point;
        options.askScale = scale;
        options.askAngle = angle;
    }
    std::vector<KxDbBlockRef*> References() { return LiveOfType<KxDbBlockRef>(kEntBlockRef); }

    KxDbBlock* box = nullptr;
};

TEST_F(BlockInsertCommandsTest, WithNothingOnScreenTheDialogsReferenceIsMadeAtOnceAsOneUndoStep)
{
    AskOnScreen(false, false, false);
    Dialog().change = [](KxDbBlockRef& reference) {
        reference.SetPosition({30, 40});
        reference.SetScaleXY(2, 3);
        reference.SetAngle(0.5);
    };
    // No script: a run waiting for input would fail.
    window->ExecCommand(KxCmd_INSERT::kId, 1);
    EXPECT_EQ(Dialog().opened, 1);
    auto references = References();
    ASSERT_EQ(references.size(), 1u);
    KxDbBlockRef* made = references[0];
    EXPECT_EQ(made->InsertedBlock(), box);
    EXPECT_EQ(made->position.x, 30);
    EXPECT_EQ(made->scaleY, 3);
    EXPECT_EQ(AddEntityEvents(), 1);
    EXPECT_EQ(UndoSteps(), 1);
    const KxBlockInsertion& last = BlockInsertion();
    EXPECT_EQ(last.lastReference, made);
    EXPECT_EQ(last.x, 30);
    EXPECT_EQ(last.y, 40);
    EXPECT_EQ(last.scale, 2);
    EXPECT_EQ(last.angle, 0.5);
    ASSERT_TRUE(Model()->Undo());
    EXPECT_TRUE(References().empty());
}

TEST_F(BlockInsertCommandsTest, PointSizeAndRotationAreAskedInOrderOnScreen)
{
    AskOnScreen(true, true, true);
    KxDbBlockRef* placed = nullptr;
    Script({[&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify insertion point:");
                Click(10, 10);
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify the block size:");
                // On the insertion point: ignored.
                Click(10, 10);
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify the block size:");
                Click(20, 10);
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify rotation angle:");
                placed = static_cast<KxDbBlockRef*>(Model()->LastEntity());
                Click(10, 30);
            }});
    window->ExecCommand(KxCmd_INSERT::kId, 1);
    auto references = References();
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0], placed);
    const KxDbBlockRef& made = *references[0];
    EXPECT_NEAR(made.position.x, 10, 0.2);
    EXPECT_NEAR(made.position.y, 10, 0.2);
    // The size click 10 units away from the point, over the block's 5.
    EXPECT_NEAR(made.scaleX, 2, 0.05);
    EXPECT_EQ(made.scaleX, made.scaleY);
    EXPECT_NEAR(made.rotation, std::numbers::pi / 2, 0.02);
    EXPECT_EQ(AddEntityEvents(), 1);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(BlockInsertCommandsTest, TheSizeAloneIsMeasuredFromTheDialogsPoint)
{
    AskOnScreen(false, true, false);
    Dialog().change = [](KxDbBlockRef& reference) { reference.SetPosition({30, 30}); };
    Script({[&] { Click(30, 45); }});
    window->ExecCommand(KxCmd_INSERT::kId, 1);
    auto references = References();
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0]->position.x, 30);
    EXPECT_NEAR(references[0]->scaleX, 3, 0.05);
}

TEST_F(BlockInsertCommandsTest, ARightClickEscapeOrACancelledDialogLeavesNoReference)
{
    AskOnScreen(true, true, false);
    BlockInsertion().lastReference = box; // anything that is not the run's
    drawing.ClearModified();
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"right click", [&] { RightClick(); }},
        {"escape", [&] { Escape(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        Script({[&] { Click(10, 10); }, [&] { end(); }});
        window->ExecCommand(KxCmd_INSERT::kId, 1);
        EXPECT_TRUE(References().empty());
        EXPECT_EQ(Model()->FirstEntity(), nullptr) << "the temporary reference is deleted";
        EXPECT_EQ(BlockInsertion().lastReference, nullptr);
    }
    Dialog().confirm = false;
    window->ExecCommand(KxCmd_INSERT::kId, 1);
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(BlockInsertCommandsTest, TheExplodeOptionLeavesTheBlocksEntitiesInstead)
{
    AskOnScreen(false, false, false);
    BlockInsertion().explode = true;
    Dialog().change = [](KxDbBlockRef& reference) { reference.SetPosition({50, 50}); };
    window->ExecCommand(KxCmd_INSERT::kId, 1);
    EXPECT_TRUE(References().empty());
    const auto lines = LiveOfType<KxDbLine>(kEntLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0]->x1, 48, 1e-9) << "placed at the insertion point";
    EXPECT_EQ(BlockInsertion().lastReference, nullptr);
}

TEST_F(BlockInsertCommandsTest, WithoutTheDialogTheLastInsertionIsRepeated)
{
    AskOnScreen(false, false, false);
    KxBlockInsertion& last = BlockInsertion();
    last.block = nullptr;
    last.x = 7;
    last.y = 8;
    last.scale = 4;
    last.angle = 1;
    window->ExecCommand(KxCmd_INSERT::kId, 2);
    EXPECT_EQ(Dialog().opened, 0);
    auto references = References();
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0]->InsertedBlock(), box);
    EXPECT_EQ(references[0]->position.x, 7);
    EXPECT_EQ(references[0]->scaleY, 4);
    EXPECT_EQ(references[0]->rotation, 1);
    EXPECT_EQ(last.block, box) << "recorded as the block to insert again";

    // The mode lasts: a plain start inserts again without the dialog.
    window->ExecCommand(KxCmd_INSERT::kId, 0);
    EXPECT_EQ(Dialog().opened, 0);
    EXPECT_EQ(References().size(), 2u);
}

TEST_F(BlockInsertCommandsTest, NothingToInsertOrABlockIntoItselfIsRefused)
{
    AskOnScreen(false, false, false);
    platform::ScriptedMessageBoxes boxes;
    platform::InstallService(&boxes);
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);

    // The block shown in the view is being edited: it may not insert itself.
    ASSERT_TRUE(View()->SetBlock(box, true));
    window->ExecCommand(KxCmd_INSERT::kId, 1);
    EXPECT_EQ(box->CountEnts(), 2);

    ASSERT_TRUE(View()->SetBlock(Model(), true));
    box->SetTemporary(true);
    window->ExecCommand(KxCmd_INSERT::kId, 1);
    platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't insert this block at 'Edit Block' mode");
    EXPECT_EQ(boxes.Shown()[1].text, u"The drawing don't have blocks.");
    EXPECT_EQ(boxes.Shown()[1].icon, platform::MessageIcon::Error);
    EXPECT_EQ(Dialog().opened, 1);
}

} // namespace block_insert_commands_test
