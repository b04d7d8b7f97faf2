// The "Blocks" manager, driven headless: the blocks it lists with their counts and comments, what
// it enables, renaming, deleting one block or every unused one, adding blocks from another drawing
// file, and what it answers and leaves current.
#include "dialogs/add_blocks_from_file_dialog.h"
#include "dialogs/blocks_dialog.h"
#include "dialogs/delete_block_dialog.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/input_value_dialog.h"

#include "api/builtin_strings.h"
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view_table.h"
#include "drawing_dialog_fixture.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "foundation/engine_options.h"
#include "foundation/file_filters.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/button.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_queue.h"
#include "scratch_folder.h"

#include <chrono>

namespace blocks_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace bid = blocks_dialog_id;

// The blocks set up here cover the cases the dialog tells apart: TREE is referenced, post is not,
// EMPTY has nothing in it, and *LEGEND has a name that the hidden-blocks switch filters. A test
// first queues answers for message boxes and scripts for any dialog opened from the manager, then
// calls Run, which returns once the manager has closed. Expectations about the controls sit in the
// steps; those about the drawing follow the Run. The drawing keeps its changes between two Runs of
// one test, and several tests build on that.
class BlocksDialogTest : public DrawingDialogTest {
protected:
    void SetUp() override
    {
        // The base goes first, because everything below already adds to the drawing.
        DrawingDialogTest::SetUp();
        tree = AddBlock(u"TREE", 2);
        post = AddBlock(u"post", 1);
        // With no entities, this is the block that can be deleted but not inserted.
        empty = drawing.Blocks().Add(nullptr, u"EMPTY");
        // The leading asterisk is what makes this block drop out of the list once hidden blocks
        // are switched off. It still counts as an ordinary unused block when all unused ones are
        // deleted.
        legend = AddBlock(u"*LEGEND", 1);
        // TREE is used twice.
        AddBlockRefAt(*drawing.ModelSpace(), {0, 0}, 1, 1, 0, tree);
        // The two references keep TREE from being deleted, both singly and by the all-unused
        // choice, and give the count of 2 shown for it.
        AddBlockRefAt(*drawing.ModelSpace(), {5, 0}, 1, 1, 0, tree);
        tree->SetDescription(u"Oak");
        // Counted before any dialog has opened, so that a view left behind by the preview would
        // show up as a difference afterwards.
        views = drawing.Views().Count();
    }
    KxDbBlock* AddBlock(std::u16string_view name, int lines)
    {
        // Line i runs from (0, i) to (4, i + 1), so two lines are (0,0)-(4,1) and (0,1)-(4,2). The
        // tests use the number of lines to tell blocks and their versions apart; zero lines would
        // give an empty block.
        KxDbBlock* block = drawing.Blocks().Add(nullptr, name);
        for (int i = 0; i < lines; ++i)
            AddLinePts(*block, {0, double(i)}, {4, double(i) + 1});
        return block;
    }
    int Run(std::vector<platform::DialogScriptStep> steps, bool browse = false)
    {
        // The script is queued before the dialog opens, as BlocksDialog does not return until a
        // step has closed it. For the same reason a step cannot be added later: dialogs opened by
        // a step must be scripted before Run is called. The result is the manager's own answer,
        // such as kBlocksInsert or kBlocksClosed.
        platform::ScriptDialog(kBlocksTemplate, std::move(steps));
        return BlocksDialog(drawing, browse, nullptr);
    }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }
    static bool Enabled(DialogDriver& d, int item)
    {
        return platform::IsEnabled(platform::GetDialogItem(d.Dialog(), item));
    }
    static std::vector<std::u16string> Listed(DialogDriver& d)
    {
        // The names are taken in row order, so comparing with a fixed vector checks the sorting
        // too. The order expected by the tests ignores case: EMPTY, post, TREE.
        std::vector<std::u16string> names;
        for (int i = 0; i < platform::ListGetCount(d.Item(bid::List)); ++i)
            names.push_back(platform::ListGetText(d.Item(bid::List), i));
        return names;
    }

    // A drawing file with TREE (five lines, its name clashing), WELL (one line) and three lines in
    // its model space.
    std::u16string WriteSourceDrawing()
    {
        KxDbDrawing source;
        source.InitDefaults();
        // Five lines against the two of the drawing's own TREE: the count alone tells which
        // definition is in place after the blocks were added.
        KxDbBlock* otherTree = source.Blocks().Add(nullptr, u"TREE");
        for (int i = 0; i < 5; ++i)
            AddLinePts(*otherTree, {0, double(i)}, {9, double(i)});
        AddLinePts(*source.Blocks().Add(nullptr, u"WELL"), {0, 0}, {1, 1});
        // Three lines, a count no other block has here, so a block made from this model space can
        // be recognised by it.
        for (int i = 0; i < 3; ++i)
            AddLinePts(*source.ModelSpace(), {double(i), 0}, {double(i), 5});
        // The name matters beyond the path: the dialog shows it in its title, and a block made
        // from the whole file is called "source" after it.
        const std::u16string path = scratch.WidePath("source.kxd");
        char16_t error[256] = {};
        // A non-fatal check, since the fatal ASSERT forms of GoogleTest need a function returning
        // void and this one returns the path.
        EXPECT_TRUE(source.SaveFile(path, nullptr, 0, error));
        return path;
    }
    // The drawing file dialog, with the native format's filter the engine builds at start.
    static void ScriptFileChoice(const std::u16string& path)
    {
        RegisterBuiltinStrings();
        BuildFileFilters(false);
        // The path is captured by value because the step runs much later, when the manager opens
        // the file dialog. By then a temporary passed by the caller, as in
        // ScriptFileChoice(WriteSourceDrawing()), is gone.
        platform::ScriptDialog(platform::kOpenFileTemplate,
                               {[path](DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, path); },
                                [](DialogDriver& d) { d.Press(platform::key::Return); }});
    }
    // A click on the "Select blocks" list's item at x pixels from the list's left edge.
    void ClickItem(DialogDriver& d, int index, int x)
    {
        // Clicks lie two seconds apart on the test clock, so that two in a row are not close
        // enough to pass for a double click.
        clock.Advance(std::chrono::seconds(2));
        platform::Window* list = d.Item(select_blocks_id::List);
        const int height = platform::ListGetItemHeight(list);
        // Aims at the middle of the row: with a row height of 16, index 2 gives y = 2 * 16 + 8 =
        // 40. This counts rows from the top of the client area and so needs a list that is not
        // scrolled.
        const platform::Point at = platform::ClientToScreen(list, {x, index * height + height / 2});
        platform::InjectMouseMove(at);
        platform::InjectMouseButton(platform::MouseButton::Left, true, at);
        platform::InjectMouseButton(platform::MouseButton::Left, false, at);
        platform::Message m;
        // The injected input only waits in the queue. Dispatching until the queue is empty makes
        // the click take effect before returning, which lets a test read the counters straight
        // after it within the same step.
        while (platform::PeekMessage(m))
            platform::DispatchMessage(m);
    }
    KxDbBlock* Block(std::u16string_view name)
    {
        // Walks the table's chain and compares names exactly, case included. Null means that no
        // such block exists, which some tests expect, so a caller that needs the block has to
        // check first.
        for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
            if (block->Name() == name)
                return block;
        return nullptr;
    }

    ScratchFolder scratch;
    KxDbBlock* tree = nullptr;
    KxDbBlock* post = nullptr;
    KxDbBlock* empty = nullptr;
    KxDbBlock* legend = nullptr;
    int views = 0;
};

TEST_F(BlocksDialogTest, ListsTheBlocksWithTheirCountsAndEnablesByThem)
{
    // The manager opens on the table's active block, so the first step finds TREE chosen without
    // touching the list.
    drawing.Blocks().SetActive(tree);
    EXPECT_EQ(Run({[](DialogDriver& d) {
                       // The title counts all four blocks, *LEGEND among them, as hidden blocks
                       // are listed at the start.
                       EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Blocks  (4)");
                       EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"*LEGEND", u"EMPTY", u"post", u"TREE"}));
                       EXPECT_EQ(Text(d, bid::Objects), u"2");
                       EXPECT_EQ(Text(d, bid::References), u"2");
                       EXPECT_EQ(Text(d, bid::Comment), u"Oak");
                       EXPECT_FALSE(Enabled(d, bid::Delete)) << "referenced";
                       EXPECT_TRUE(Enabled(d, bid::Insert));
                       // A choice or click ends its step, and what it changed is read in the
                       // following one.
                       d.ChooseText(bid::List, u"EMPTY");
                   },
                   [](DialogDriver& d) {
                       EXPECT_EQ(Text(d, bid::Objects), u"0");
                       EXPECT_TRUE(Enabled(d, bid::Delete));
                       EXPECT_FALSE(Enabled(d, bid::Insert)) << "nothing to insert";
                       // The switch starts on, so one click turns it off and takes *LEGEND out of
                       // the list. The setting goes to the engine options, which is checked after
                       // the dialog has closed.
                       d.Click(bid::ShowHidden);
                   },
                   [](DialogDriver& d) {
                       EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"EMPTY", u"post", u"TREE"}));
                       d.ChooseText(bid::List, u"post");
                   },
                   [](DialogDriver& d) {
                       EXPECT_TRUE(Enabled(d, bid::Insert));
                       d.Click(bid::Insert);
                   }}),
              kBlocksInsert);
    // Insert hands its block over through the table: the answer only says that something is to be
    // inserted, and the caller finds the block as the current one.
    EXPECT_EQ(drawing.Blocks().Current(), post) << "the block chosen is the table's current one";
    EXPECT_FALSE(CurrentOptions().showHiddenBlocks);
    EXPECT_EQ(drawing.Views().Count(), views) << "the preview's view is gone";

    // Browsing, neither Insert nor Edit.
    EXPECT_EQ(Run({[](DialogDriver& d) {
                       // The 1 is the object count of post, left current by the run above; TREE
                       // would show 2.
                       EXPECT_EQ(Text(d, bid::Objects), u"1") << "opens on the current block";
                       EXPECT_FALSE(Enabled(d, bid::Insert));
                       EXPECT_FALSE(Enabled(d, bid::Edit));
                       d.ChooseText(bid::List, u"TREE");
                   },
                   [](DialogDriver& d) {
                       EXPECT_FALSE(Enabled(d, bid::Insert));
                       d.Click(bid::Close);
                   }},
                  true),
              kBlocksClosed);
    // Closing with nothing to insert still makes the chosen block current, here TREE in place of
    // post.
    EXPECT_EQ(drawing.Blocks().Current(), tree);
}

TEST_F(BlocksDialogTest, CommentsAreKeptOnCloseAndEditButNotOnEscape)
{
    // The name is exactly 40 characters long and the block gets no description. The comment field
    // shows the name in its place, while post, with its short name, ends up with an empty
    // description.
    KxDbBlock* longName = AddBlock(u"A_BLOCK_NAME_OF_FORTY_CHARACTERS_OR_MORE", 1);
    drawing.Blocks().SetActive(longName);
    EXPECT_EQ(Run({[](DialogDriver& d) {
                       EXPECT_EQ(Text(d, bid::Comment), u"A_BLOCK_NAME_OF_FORTY_CHARACTERS_OR_MORE");
                       // Leaving a block for another stores the text on show as its comment. That
                       // is why the long name becomes a real description, even though nothing was
                       // typed.
                       d.ChooseText(bid::List, u"post");
                   },
                   [](DialogDriver& d) {
                       d.Type(bid::Comment, u"Fence post");
                       // Escape drops only the text of the block on show. What was stored when the
                       // choice moved on stays.
                       d.Press(platform::key::Escape);
                   }}),
              kBlocksClosed);
    EXPECT_EQ(longName->Description(), u"A_BLOCK_NAME_OF_FORTY_CHARACTERS_OR_MORE")
        << "choosing another block stored the comment shown";
    EXPECT_EQ(post->Description(), u"");
    // No block is chosen in this run: it relies on Escape having left post as the current block.
    // Edit stores the typed comment just as moving to another block does.
    EXPECT_EQ(Run({[](DialogDriver& d) {
                  d.Type(bid::Comment, u"Fence post");
                  d.Click(bid::Edit);
              }}),
              kBlocksEdit);
    EXPECT_EQ(post->Description(), u"Fence post");
}

TEST_F(BlocksDialogTest, RenameRefusesATakenNameAndAsksAgain)
{
    drawing.Blocks().SetActive(post);
    // One answer for the one refusal expected.
    boxes.Answer(platform::MessageAnswer::Ok);
    std::vector<std::u16string> shown;
    // The two input dialogs are scripted in the order in which they open: the first gets the
    // refused name, the second opens after the message box. Capturing shown by reference is fine,
    // as both run before Run returns.
    platform::ScriptDialog(kInputValueTemplate, {[&](DialogDriver& d) {
                               shown.push_back(Text(d, input_value_id::Value));
                               // POST differs from post, the name of the very block being renamed,
                               // in case alone. The name check ignores case and so refuses it.
                               d.Type(input_value_id::Value, u"POST");
                               d.Click(platform::kIdOk);
                           }});
    platform::ScriptDialog(kInputValueTemplate, {[&](DialogDriver& d) {
                               shown.push_back(Text(d, input_value_id::Value));
                               d.Type(input_value_id::Value, u"Bollard");
                               d.Click(platform::kIdOk);
                           }});
    Run({[](DialogDriver& d) { d.Click(bid::Rename); },
         [](DialogDriver& d) {
             // The list is sorted again after the rename: Bollard moves ahead of EMPTY, where post
             // stood behind it.
             EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"*LEGEND", u"Bollard", u"EMPTY", u"TREE"}));
             d.Click(bid::Close);
         }});
    EXPECT_EQ(post->Name(), u"Bollard");
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"post", u"POST"})) << "asked again with the typed text";
    // A fatal check, because the lines below index the first box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"The specified block name already exist");
    EXPECT_EQ(boxes.Shown()[0].caption, u"Rename Block");
}

TEST_F(BlocksDialogTest, DeletesTheBlockOrEveryUnusedOne)
{
    drawing.Blocks().SetActive(empty);
    // Clears the flag raised by the set-up, so that the check after the run can only see the
    // deletion.
    drawing.ClearModified();
    platform::ScriptDialog(kDeleteBlockTemplate, {[](DialogDriver& d) {
                               EXPECT_EQ(Text(d, delete_block_id::Name), u"\"EMPTY\" ?");
                               d.Click(platform::kIdOk);
                           }});
    Run({[](DialogDriver& d) { d.Click(bid::Delete); },
         [](DialogDriver& d) {
             EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"*LEGEND", u"post", u"TREE"}));
             d.Click(bid::Close);
         }});
    // A deleted block is marked temporary and its object stays, so the pointers from SetUp can
    // still be asked.
    EXPECT_TRUE(empty->IsTemporary());
    EXPECT_TRUE(drawing.IsModified());

    // post and *LEGEND are unused; TREE stays.
    drawing.Blocks().SetActive(post);
    boxes.Answer(platform::MessageAnswer::Ok);
    platform::ScriptDialog(kDeleteBlockTemplate, {[](DialogDriver& d) {
                               // With this box ticked the block named in the dialog is only one of
                               // those deleted: *LEGEND goes along with post, which makes the 2 of
                               // the message.
                               d.Check(delete_block_id::AllUnused, true);
                               d.Click(platform::kIdOk);
                           }});
    Run({[](DialogDriver& d) { d.Click(bid::Delete); },
         [](DialogDriver& d) {
             EXPECT_EQ(Listed(d), std::vector<std::u16string>{u"TREE"});
             d.Click(bid::Close);
         }});
    // One box over both runs: deleting the single block showed no message, only the deletion of
    // all unused ones did.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"2 blocks have been deleted");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(post->IsTemporary());
    EXPECT_TRUE(legend->IsTemporary());
    EXPECT_FALSE(tree->IsTemporary());
}

TEST_F(BlocksDialogTest, AddFromOtherFileKeepsOrReplacesAClashingBlockAsAnswered)
{
    const std::u16string source = WriteSourceDrawing();
    // The second time WELL is there as well: asked after TREE.
    using Answers = std::vector<platform::MessageAnswer>;
    // The cases run in order on one drawing. In the first, No keeps TREE at 2 lines and WELL is
    // added without a question. In the second WELL is there already, so two questions come: Yes
    // gives TREE the file's 5 lines, No keeps WELL.
    const struct {
        Answers answers;
        int treeLines;
    } cases[] = {{{platform::MessageAnswer::No}, 2}, {{platform::MessageAnswer::Yes, platform::MessageAnswer::No}, 5}};
    for (const auto& [answers, treeLines] : cases) {
        SCOPED_TRACE(treeLines);
        for (platform::MessageAnswer answer : answers)
            boxes.Answer(answer);
        ScriptFileChoice(source);
        platform::ScriptDialog(
            kSelectBlocksTemplate,
            {[](DialogDriver& d) {
                 EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Add blocks from file:  source.kxd");
                 // Row 1 of 3: the file's model space is listed next to TREE and WELL. That leaves
                 // 2 marked after Select All.
                 EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), select_blocks_id::Counter), u"1/3");
                 d.Click(select_blocks_id::SelectAll);
             },
             [](DialogDriver& d) {
                 EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), select_blocks_id::Selected), u"2")
                     << "the model space is never marked by Select All";
                 d.Click(platform::kIdOk);
             }});
        Run({[](DialogDriver& d) { d.Click(bid::Add); },
             [](DialogDriver& d) {
                 // The same five names are expected in both passes, since a replaced block takes
                 // no second row.
                 EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"*LEGEND", u"EMPTY", u"post", u"TREE", u"WELL"}));
                 EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Blocks  (5)");
                 EXPECT_EQ(Text(d, bid::Objects), u"1") << "the last block copied is shown";
                 d.Click(bid::Close);
             }});
        // Compares the object, not just the name: replacing TREE changes its contents and leaves
        // the block itself in the table.
        EXPECT_EQ(Block(u"TREE"), tree);
        EXPECT_EQ(tree->CountEnts(), treeLines);
        ASSERT_NE(Block(u"WELL"), nullptr);
        EXPECT_EQ(Block(u"WELL")->CountEnts(), 1);
    }
    // One question from the first case and two from the second, collected over both. The last one,
    // at index 2, is about WELL.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_NE(boxes.Shown()[0].text.find(u"\"TREE\""), std::u16string::npos);
    EXPECT_NE(boxes.Shown()[2].text.find(u"\"WELL\""), std::u16string::npos);
}

TEST_F(BlocksDialogTest, AddFromOtherFileWithTheModelSpaceMarkedMakesOneBlockOfTheFile)
{
    ScriptFileChoice(WriteSourceDrawing());
    platform::ScriptDialog(kSelectBlocksTemplate, {[this](DialogDriver& d) {
                               const auto text = [&d](int item) {
                                   return platform::GetDialogItemText(d.Dialog(), item);
                               };
                               // Row 0 is the model space, and 5 pixels from the left falls on the
                               // box that marks a row.
                               ClickItem(d, 0, 5);
                               EXPECT_EQ(text(select_blocks_id::Selected), u"1");
                               ClickItem(d, 2, 5);
                               EXPECT_EQ(text(select_blocks_id::Selected), u"2");
                               // A click beside the box makes row 1 the current one, so the
                               // counter reads 2/3, but the number of marks stays at 2.
                               ClickItem(d, 1, 40);
                               EXPECT_EQ(text(select_blocks_id::Selected), u"2") << "right of the box: no mark";
                               EXPECT_EQ(text(select_blocks_id::Counter), u"2/3");
                               d.Click(platform::kIdOk);
                           }});
    // Taken before the run, so the check for one more block also rules out that TREE or WELL came
    // along.
    const int before = drawing.Blocks().Count();
    Run({[](DialogDriver& d) { d.Click(bid::Add); }, [](DialogDriver& d) { d.Click(bid::Close); }});
    KxDbBlock* whole = Block(u"source");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->CountEnts(), 3);
    EXPECT_EQ(Block(u"WELL"), nullptr) << "the other marks are skipped";
    EXPECT_EQ(drawing.Blocks().Count(), before + 1);
    // TREE was not marked and the file's version of it has 5 lines, so 2 shows that the clash did
    // not come into play. No question was asked about it either.
    EXPECT_EQ(tree->CountEnts(), 2);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(BlocksDialogTest, AddFromADamagedFileSaysSoAndChangesNothing)
{
    // A drawing file cut short: its header passes, its tables do not.
    const std::u16string damaged = WriteSourceDrawing();
    // Keeps the first two thirds of the bytes: a file of 3000 bytes is left with 2000.
    std::filesystem::resize_file(std::filesystem::path(damaged), std::filesystem::file_size(damaged) * 2 / 3);
    ScriptFileChoice(damaged);
    boxes.Answer(platform::MessageAnswer::Ok);
    const int before = drawing.Blocks().Count();
    // The second step shows that the manager is still open and working after the failed load.
    Run({[](DialogDriver& d) { d.Click(bid::Add); }, [](DialogDriver& d) { d.Click(bid::Close); }});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The message carries the full path on its second line, not just the file name.
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't open file\n" + damaged);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(drawing.Blocks().Count(), before);
    EXPECT_EQ(tree->CountEnts(), 2);
}

} // namespace blocks_dialog_test
