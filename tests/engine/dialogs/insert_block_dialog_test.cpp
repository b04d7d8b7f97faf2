// The "Insert Block" dialog, driven headless: the blocks it lists, what it shows of the reference
// and the options, the enabling, what OK applies and what Cancel gives back.
#include "dialogs/dialog_strings.h"
#include "dialogs/insert_block_dialog.h"

#include "commands/block_insertion.h"
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "drawing_dialog_fixture.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "foundation/engine_options.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"

#include <numbers>

namespace insert_block_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace iid = insert_block_id;

// Runs the block dialog on one reference in a drawing with three blocks and checks the fields, the
// reference and the shared insertion options. Run queues the steps and then opens the dialog,
// which works on the reference itself while it is open. Clicks made in one step are checked in the
// next, when the dialog has handled them. The options come from BlockInsertion() and outlive a
// run, so a test sets the ones it depends on before calling Run.
class InsertBlockDialogTest : public DrawingDialogTest {
protected:
    void SetUp() override
    {
        DrawingDialogTest::SetUp();
        // The blocks are added out of alphabetical order, so the sorted list the dialog shows
        // can't come from the table's own order. The star in *LEGEND makes it the hidden one.
        for (const char16_t* name : {u"TREE", u"*LEGEND", u"POST"})
            AddLinePts(*drawing.Blocks().Add(nullptr, name), {0, 0}, {1, 1});
        tree = Block(u"TREE");
        post = Block(u"POST");
        drawing.Blocks().SetActive(tree);
        // Scales of 2 and a quarter turn give the fields known values: pi / 2 radians is shown as
        // 90.0 degrees.
        reference = AddBlockRefAt(*drawing.ModelSpace(), {1, 2}, 2, 2, std::numbers::pi / 2, tree);
    }
    // Walks the table's chain from the first block and returns null when no name matches.
    KxDbBlock* Block(std::u16string_view name)
    {
        for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
            if (block->Name() == name)
                return block;
        return nullptr;
    }
    // Returns the dialog's answer, true for OK and false for Cancel or the close box. The script
    // has to be queued first, because the call does not return until the dialog has ended.
    bool Run(std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kInsertBlockTemplate, std::move(steps));
        return InsertBlockDialog(&drawing, *reference, nullptr);
    }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }
    static bool Enabled(DialogDriver& d, int item)
    {
        return platform::IsEnabled(platform::GetDialogItem(d.Dialog(), item));
    }

    KxDbBlock* tree = nullptr;
    KxDbBlock* post = nullptr;
    KxDbBlockRef* reference = nullptr;
};

TEST_F(InsertBlockDialogTest, ShowsTheReferenceAndTheOptionsAndListsHiddenBlocksByTheOption)
{
    // The second pass expects the same default check boxes as the first, so it also relies on
    // Cancel having restored the options.
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden);
        CurrentOptions().showHiddenBlocks = hidden;
        EXPECT_FALSE(Run({[hidden](DialogDriver& d) {
                              platform::Window* names = d.Item(iid::Name);
                              std::vector<std::u16string> listed;
                              for (int i = 0; i < platform::ComboGetCount(names); ++i)
                                  listed.push_back(platform::ComboGetText(names, i));
                              const std::vector<std::u16string> all{u"*LEGEND", u"POST", u"TREE"};
                              // *LEGEND sorts first, so leaving out the first name gives the list
                              // without hidden blocks.
                              EXPECT_EQ(listed, hidden ? all : std::vector<std::u16string>(all.begin() + 1, all.end()));
                              EXPECT_EQ(platform::ComboGetText(names, platform::ComboGetCurSel(names)), u"TREE");
                              EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Insert Block");
                              EXPECT_EQ(Text(d, iid::X), u"1.0");
                              EXPECT_EQ(Text(d, iid::Y), u"2.0");
                              EXPECT_EQ(Text(d, iid::ScaleX), u"2.0");
                              EXPECT_EQ(Text(d, iid::Angle), u"90.0");
                              // Defaults: the point on screen, uniform scale.
                              EXPECT_EQ(platform::GetButtonCheck(d.Item(iid::PointOnScreen)), 1);
                              EXPECT_EQ(platform::GetButtonCheck(d.Item(iid::ScaleOnScreen)), 0);
                              EXPECT_EQ(platform::GetButtonCheck(d.Item(iid::Uniform)), 1);
                              // A value that is to be picked on screen has its fields disabled, so
                              // X is off here while the scale and the angle can be typed.
                              EXPECT_FALSE(Enabled(d, iid::X));
                              EXPECT_TRUE(Enabled(d, iid::ScaleX));
                              EXPECT_FALSE(Enabled(d, iid::ScaleY)) << "one scale while uniform";
                              EXPECT_TRUE(Enabled(d, iid::Angle));
                              // These two clicks swap the roles: the point is now typed and the
                              // scale picked, which also disables the uniform box in the next
                              // step.
                              d.Click(iid::PointOnScreen);
                              d.Click(iid::ScaleOnScreen);
                          },
                          [](DialogDriver& d) {
                              EXPECT_TRUE(Enabled(d, iid::X));
                              EXPECT_EQ(platform::GetButtonCheck(d.Item(iid::PointOnScreen)), 0);
                              EXPECT_FALSE(Enabled(d, iid::ScaleX));
                              EXPECT_FALSE(Enabled(d, iid::Uniform));
                              d.Click(platform::kIdCancel);
                          }}));
        const KxBlockInsertion& options = BlockInsertion();
        EXPECT_TRUE(options.askPoint) << "cancelled: the options as they were";
        EXPECT_FALSE(options.askScale);
    }
}

TEST_F(InsertBlockDialogTest, OkAppliesTheFieldsAndTheChosenBlock)
{
    // In both passes 3 is typed as the x scale. The uniform pass expects 3 for y as well, the
    // other pass the separately typed 5.
    const struct {
        bool uniform;
        double scaleY;
    } cases[] = {{true, 3}, {false, 5}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.uniform);
        // The options are set again in each pass because OK stores what the boxes say. With
        // askPoint false the coordinate fields are enabled from the start.
        BlockInsertion().uniformScale = true;
        BlockInsertion().askPoint = false;
        EXPECT_TRUE(Run({[&](DialogDriver& d) {
                             d.ChooseText(iid::Name, u"POST");
                             // The box is cleared one step before the typing, so the y scale field
                             // is already enabled when the 5 is entered.
                             if (!test.uniform)
                                 d.Click(iid::Uniform);
                         },
                         [&](DialogDriver& d) {
                             d.Type(iid::X, u"10.5");
                             d.Type(iid::Y, u"north");
                             d.Type(iid::Z, u"4");
                             d.Type(iid::ScaleX, u"3");
                             // Uniform, the y field keeps what it showed and is not taken.
                             if (!test.uniform)
                                 d.Type(iid::ScaleY, u"5");
                             d.Type(iid::Angle, u"45");
                             d.Click(platform::kIdOk);
                         }}));
        EXPECT_EQ(reference->InsertedBlock(), post);
        // Choosing a block for the reference also makes it the drawing's current block; SetUp had
        // made TREE current.
        EXPECT_EQ(drawing.Blocks().Current(), post);
        EXPECT_EQ(reference->position.x, 10.5);
        EXPECT_EQ(reference->position.y, 0) << "text that does not scan reads as 0";
        EXPECT_EQ(reference->Z(), 4);
        EXPECT_EQ(reference->scaleX, 3);
        EXPECT_EQ(reference->scaleY, test.scaleY);
        // The field takes degrees and the reference stores radians, so 45 becomes pi / 4.
        EXPECT_NEAR(reference->rotation, std::numbers::pi / 4, 1e-12);
        EXPECT_EQ(BlockInsertion().uniformScale, test.uniform);
    }
}

TEST_F(InsertBlockDialogTest, CancelGivesBackTheBlockScalesOptionsAndCurrentBlock)
{
    // Unequal scales are needed here: switching to uniform overwrites the 6 with 2, and the
    // restored 6 then shows that Cancel undid it.
    reference->SetScaleXY(2, 6);
    BlockInsertion().uniformScale = false;
    EXPECT_FALSE(Run({[](DialogDriver& d) {
                          d.ChooseText(iid::Name, u"POST");
                          d.Click(iid::Uniform);
                          d.Click(iid::Explode);
                      },
                      [this](DialogDriver& d) {
                          // The choice has already reached the reference while the dialog is open,
                          // so Cancel must put the old values back, not merely skip applying new
                          // ones.
                          EXPECT_EQ(reference->InsertedBlock(), post);
                          EXPECT_EQ(reference->scaleY, 2) << "uniform: both scales the x scale";
                          EXPECT_EQ(Text(d, iid::ScaleY), u"2.0");
                          d.Close();
                      }}));
    // The close box counts as Cancel: block, y scale, current block and both options are as they
    // were before the dialog opened.
    EXPECT_EQ(reference->InsertedBlock(), tree);
    EXPECT_EQ(reference->scaleY, 6);
    EXPECT_EQ(drawing.Blocks().Current(), tree);
    EXPECT_FALSE(BlockInsertion().uniformScale);
    EXPECT_FALSE(BlockInsertion().explode);
}

} // namespace insert_block_dialog_test
