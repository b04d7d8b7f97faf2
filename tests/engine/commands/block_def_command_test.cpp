// BLOCK with its dialog scripted: a confirmed request makes the block and, by its objects mode,
// a reference in place of the selection; "Pick point" and "Select objects" go to the screen and
// open the dialog again.
#include "builtin_command_fixture.h"
#include "commands/block_def_command.h"
#include "commands/block_def_dialog_hook.h"
#include "commands/circle_command.h"
#include "commands/fixed_commands.h"
#include "database/block_table.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "entities/line.h"

#include <deque>

namespace block_def_command_test {

using namespace kx;
using namespace kx::test;

// Each opening answers the next of these after applying its change to the request; what the
// request held and how many objects were selected at each opening is kept.
struct BlockDialogScript {
    // One opening's outcome. An empty fill leaves the request as the command passed it, which lets
    // a test check what is kept between openings.
    struct Step {
        KxBlockDefAnswer answer;
        std::function<void(KxBlockDefRequest&)> fill;
    };
    std::deque<Step> steps;
    std::vector<KxBlockDefRequest> shown;
    std::vector<int> selected;
};

// The single script shared by the tests and the hook, which has no captures and could not reach a
// fixture member.
BlockDialogScript& Dialog()
{
    static BlockDialogScript script;
    return script;
}

// Replaces the block dialog with one that plays the script. The hook first records the request and
// the selection count, then applies the next step's change and returns its answer, so the records
// describe what the command brought to each opening.
class BlockDefCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        Dialog() = BlockDialogScript();
        KxDialogSlot<KxBlockDefDialog>::Register([](KxDbBlock& source, KxDbDrawing*, platform::Window*,
                                                    KxBlockDefRequest& request, KxBlockDefAnswer& answer) {
            BlockDialogScript& recorded = Dialog();
            recorded.shown.push_back(request);
            recorded.selected.push_back(source.Selection().Count());
            // Set before the queue is looked at, so an opening beyond the scripted steps is a
            // cancelled one.
            answer = KxBlockDefAnswer::Cancelled;
            if (!recorded.steps.empty()) {
                if (recorded.steps.front().fill)
                    recorded.steps.front().fill(request);
                // Read before pop_front, which destroys the step.
                answer = recorded.steps.front().answer;
                recorded.steps.pop_front();
            }
            // PickPoint and SelectObjects also return true; the command has to read the answer to
            // tell them from a confirmation.
            return answer != KxBlockDefAnswer::Cancelled;
        });
    }
    void TearDown() override
    {
        KxDialogSlot<KxBlockDefDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    // Walks the drawing's block list and compares the whole name. Returns null when no block
    // matches, so callers test the result before using it.
    KxDbBlock* BlockNamed(std::u16string_view name)
    {
        for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
            if (block->Name() == name)
                return block;
        return nullptr;
    }
    static int CountOf(const KxDbBlock& block) { return block.CountEnts(); }
};

TEST_F(BlockDefCommandTest, ConvertingMakesTheBlockAndOneAnnouncedReferenceInPlaceOfTheSelection)
{
    KxDbLine* a = AddLinePts(*Model(), {10, 10}, {20, 10});
    KxDbLine* b = AddLinePts(*Model(), {10, 10}, {10, 30});
    KxDbLine* kept = AddLinePts(*Model(), {50, 50}, {60, 60});
    View()->Regen(nullptr);
    Model()->SelectEnt(*a, true);
    Model()->SelectEnt(*b, true);
    // The base point (10, 10) is the corner the two selected lines share. Convert mode is what
    // replaces them by a reference.
    Dialog().steps.push_back({KxBlockDefAnswer::Confirmed, [](KxBlockDefRequest& r) {
                                  r.name = u"CORNER";
                                  r.basePoint = CGePoint3{10, 10, 0};
                                  r.objectsMode = KxBlockDefRequest::kConvert;
                              }});
    // Fails only if the command started and is still waiting afterwards; a false result from
    // ExecCommand alone passes, and the block checks below then decide.
    EXPECT_FALSE(window->ExecCommand(KxCmd_BLOCK::kId, 0) && window->Running());
    ASSERT_EQ(Dialog().selected, std::vector<int>{2});
    KxDbBlock* corner = BlockNamed(u"CORNER");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(CountOf(*corner), 2);
    EXPECT_EQ(corner->BaseX(), 10);
    const auto references = LiveOfType<KxDbBlockRef>(kEntBlockRef);
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0]->InsertedBlock(), corner);
    // The reference sits at the block's own base point, so the inserted lines appear exactly where
    // the originals were.
    EXPECT_EQ(references[0]->position.x, 10);
    EXPECT_EQ(references[0]->position.y, 10);
    // Erased lines are marked and not freed, so the pointers taken before the command can still be
    // asked. The third line was not selected and must be untouched.
    EXPECT_TRUE(a->IsErased());
    EXPECT_TRUE(b->IsErased());
    EXPECT_FALSE(kept->IsErased());
    // The three lines placed directly by AddLinePts are not announced; the one event comes from
    // the new reference.
    EXPECT_EQ(AddEntityEvents(), 1);
    EXPECT_EQ(Model()->Selection().Count(), 0);
}

TEST_F(BlockDefCommandTest, UndoOfAConversionBringsTheCircleBackAndTakesTheReferenceAway)
{
    // The circle is drawn by its own command so that it has an undo step of its own. Together with
    // the conversion that makes the 2 steps expected below.
    Script({[&] { Click(30, 30); }, [&] { Click(35, 30); }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 1);
    ASSERT_EQ(Live().size(), 1u);
    KxDbEntity* circle = Live()[0];
    Model()->SelectEnt(*circle, true);
    Dialog().steps.push_back({KxBlockDefAnswer::Confirmed, [](KxBlockDefRequest& r) {
                                  r.name = u"ROUND";
                                  r.basePoint = CGePoint3{30, 30, 0};
                                  r.objectsMode = KxBlockDefRequest::kConvert;
                              }});
    window->ExecCommand(KxCmd_BLOCK::kId, 0);
    const auto references = LiveOfType<KxDbBlockRef>(kEntBlockRef);
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(UndoSteps(), 2);
    window->ExecCommand(kCmdUndo, 0);
    // Compares pointers: undo brings back the same circle object and not a copy, and redo does the
    // same for the reference.
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{circle});
    window->ExecCommand(kCmdRedo, 0);
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{references[0]});
    // The first undo takes back the conversion again, the second the drawing of the circle, which
    // leaves the model empty.
    window->ExecCommand(kCmdUndo, 0);
    window->ExecCommand(kCmdUndo, 0);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(CountOf(*BlockNamed(u"ROUND")), 1) << "the definition stays as it was made";
}

TEST_F(BlockDefCommandTest, RetainingOrCancellingLeavesTheObjectsAndEmptiesTheSelection)
{
    // The confirmed run comes first and the cancelled one second, in the same model. The first
    // line is still there in the second round, but the selection was emptied and holds the new
    // line alone.
    for (const KxBlockDefAnswer answer : {KxBlockDefAnswer::Confirmed, KxBlockDefAnswer::Cancelled}) {
        SCOPED_TRACE(int(answer));
        KxDbLine* line = AddLinePts(*Model(), {10, 10}, {20, 10});
        View()->Regen(nullptr);
        Model()->SelectEnt(*line, true);
        // The request is filled in for the cancelled run too, so the answer is the sole difference
        // between the two rounds.
        Dialog().steps.push_back({answer, [](KxBlockDefRequest& r) {
                                      r.name = u"KEPT";
                                      r.objectsMode = KxBlockDefRequest::kRetain;
                                  }});
        window->ExecCommand(KxCmd_BLOCK::kId, 0);
        EXPECT_FALSE(line->IsErased());
        EXPECT_EQ(Model()->Selection().Count(), 0);
        EXPECT_TRUE(LiveOfType<KxDbBlockRef>(kEntBlockRef).empty());
    }
    ASSERT_NE(BlockNamed(u"KEPT"), nullptr) << "made by the confirmed run only";
    // The block holds the one line selected in the confirmed round; the line of the cancelled
    // round did not get into it.
    EXPECT_EQ(CountOf(*BlockNamed(u"KEPT")), 1);
    EXPECT_EQ(AddEntityEvents(), 0);
}

TEST_F(BlockDefCommandTest, APickedBasePointAndPickedObjectsReachTheReopenedDialog)
{
    KxDbLine* line = AddLinePts(*Model(), {40, 20}, {80, 20});
    View()->Regen(nullptr);
    // Three openings make up this run: the first leaves to pick the point, the second to select
    // objects, the third confirms. Name and point are not filled in again, so they must survive
    // inside the command.
    Dialog().steps.push_back({KxBlockDefAnswer::PickPoint, [](KxBlockDefRequest& r) { r.name = u"SIGN"; }});
    Dialog().steps.push_back({KxBlockDefAnswer::SelectObjects, nullptr});
    Dialog().steps.push_back({KxBlockDefAnswer::Confirmed, nullptr});
    Script({[&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify insertion base point:");
                Click(3, 4);
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Select objects:");
                Click(60, 20);
            },
            [&] {
                EXPECT_TRUE(line->IsSelected());
                // Enter ends the selection and leads to the third opening, which confirms without
                // a further step.
                PressKey(u'\r');
            }});
    window->ExecCommand(KxCmd_BLOCK::kId, 0);
    // Held by reference, so the opening made by the second run at the end of the test is visible
    // through it as well.
    const BlockDialogScript& recorded = Dialog();
    ASSERT_EQ(recorded.shown.size(), 3u);
    EXPECT_EQ(recorded.shown[1].name, u"SIGN") << "the request is kept between openings";
    // The click lands on the nearest pixel's point.
    EXPECT_NEAR(recorded.shown[1].basePoint.x, 3, 0.2);
    // The 0.2 allows for the click being moved to a whole pixel.
    EXPECT_NEAR(recorded.shown[1].basePoint.y, 4, 0.2);
    EXPECT_EQ(recorded.shown[1].basePoint.z, 0);
    // Nothing is selected at the first two openings; the picked line is counted at the third.
    EXPECT_EQ(recorded.selected, (std::vector<int>{0, 0, 1}));
    ASSERT_NE(BlockNamed(u"SIGN"), nullptr);
    // Compared exactly, without a tolerance: the block must take the very value the dialog was
    // shown, whatever pixel the click fell on.
    EXPECT_EQ(BlockNamed(u"SIGN")->BaseX(), recorded.shown[1].basePoint.x);
    EXPECT_TRUE(line->IsErased()) << "converted, the mode a new command starts with";
    EXPECT_EQ(LiveOfType<KxDbBlockRef>(kEntBlockRef).size(), 1u);
    EXPECT_EQ(window->Running(), nullptr);

    // The next run opens on what this one chose.
    window->ExecCommand(KxCmd_BLOCK::kId, 0);
    // No step is left for this fourth opening, so the hook cancels it after recording the request.
    ASSERT_EQ(recorded.shown.size(), 4u);
    EXPECT_EQ(recorded.shown[3].name, u"SIGN");
    EXPECT_EQ(recorded.shown[3].basePoint.x, recorded.shown[1].basePoint.x);
}

} // namespace block_def_command_test
