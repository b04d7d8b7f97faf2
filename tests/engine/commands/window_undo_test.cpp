// UNDO and REDO of the drawing window, and the undo steps its commands leave.
#include "database/block.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

// Moves the selection by (1, 0) and ends at once.
class MoveRight : public KxCommand {
public:
    explicit MoveRight(KxWindow& window) : KxCommand(u"RIGHT", 291, &window) {}
    bool Start(int) override
    {
        GetBlock()->SelMove({1, 0}, false, false);
        // False ends the command within ExecCommand, so no mouse or text input reaches the
        // handlers below.
        return false;
    }
    void Finish() override {}
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint&) override {}
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override {}
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas&, int, const CGePoint&) override {}
};

// Undo and redo report an empty buffer in a message box, so scripted boxes stand in for ones that
// would wait for a user.
class WindowUndoTest : public DrawingWindowTest {
protected:
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(WindowUndoTest, CommandsLeaveStepsThatUndoAndRedoWalk)
{
    // The window takes ownership of the command and finds it later by its id, 291.
    window->AddCommand(std::make_unique<MoveRight>(*window));
    KxDbBlock& block = *window->GetBlock();
    KxDbLine* line = AddLinePts(block, {0, 0}, {2, 0});
    block.SelectEnt(*line, true);
    ASSERT_TRUE(window->ExecCommand(291, 0));
    EXPECT_EQ(block.undoStepSwitch, 0) << "the switch is on only while the command runs";
    EXPECT_EQ(line->x1, 1);
    // Outside a command an edit leaves no step.
    block.SelectEnt(*line, true);
    block.SelMove({5, 0}, false, false);
    EXPECT_EQ(block.UndoStack().Count(), 1);

    EXPECT_TRUE(window->ExecCommand(kxCmdUndo, 0));
    // The command moved x1 from 0 to 1 and the direct edit moved it on to 6. Undo takes back the
    // command's move of 1 and does not restore old coordinates, so the direct move of 5 remains;
    // redo adds the 1 again.
    EXPECT_EQ(line->x1, 5);
    EXPECT_TRUE(window->ExecCommand(kxCmdRedo, 0));
    EXPECT_EQ(line->x1, 6);
    EXPECT_TRUE(boxes.Shown().empty());
    // Two answers for the two boxes to come: one from the redo with nothing left, one from the
    // second undo.
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_TRUE(window->ExecCommand(kxCmdRedo, 0));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Redo buffer is empty");
    // This undo takes back the redone step without a box; the next one finds the buffer empty.
    // Both return true, so only the boxes tell them apart.
    EXPECT_TRUE(window->ExecCommand(kxCmdUndo, 0));
    EXPECT_TRUE(window->ExecCommand(kxCmdUndo, 0));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, u"Undo buffer is empty");
    EXPECT_EQ(boxes.Shown()[1].icon, platform::MessageIcon::Warning);
}

} // namespace
} // namespace kx::test
