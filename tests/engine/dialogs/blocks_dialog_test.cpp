// The "Blocks" manager, driven headless: the blocks it lists with their counts and comments, what
// it enables, renaming, deleting one block or every unused one, and what it answers and leaves
// current.
#include "dialogs/blocks_dialog.h"
#include "dialogs/delete_block_dialog.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/input_value_dialog.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view_table.h"
#include "drawing_dialog_fixture.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "foundation/engine_options.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/button.h"
#include "platform/ui/list_box.h"

namespace blocks_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace bid = blocks_dialog_id;

class BlocksDialogTest : public DrawingDialogTest {
protected:
    void SetUp() override
    {
        DrawingDialogTest::SetUp();
        tree = AddBlock(u"TREE", 2);
        post = AddBlock(u"post", 1);
        empty = drawing.Blocks().Add(nullptr, u"EMPTY");
        legend = AddBlock(u"*LEGEND", 1);
        // TREE is used twice.
        AddBlockRefAt(*drawing.ModelSpace(), {0, 0}, 1, 1, 0, tree);
        AddBlockRefAt(*drawing.ModelSpace(), {5, 0}, 1, 1, 0, tree);
        tree->SetDescription(u"Oak");
        views = drawing.Views().Count();
    }
    KxDbBlock* AddBlock(std::u16string_view name, int lines)
    {
        KxDbBlock* block = drawing.Blocks().Add(nullptr, name);
        for (int i = 0; i < lines; ++i)
            AddLinePts(*block, {0, double(i)}, {4, double(i) + 1});
        return block;
    }
    int Run(std::vector<platform::DialogScriptStep> steps, bool browse = false)
    {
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
        std::vector<std::u16string> names;
        for (int i = 0; i < platform::ListGetCount(d.Item(bid::List)); ++i)
            names.push_back(platform::ListGetText(d.Item(bid::List), i));
        return names;
    }

    KxDbBlock* tree = nullptr;
    KxDbBlock* post = nullptr;
    KxDbBlock* empty = nullptr;
    KxDbBlock* legend = nullptr;
    int views = 0;
};

TEST_F(BlocksDialogTest, ListsTheBlocksWithTheirCountsAndEnablesByThem)
{
    drawing.Blocks().SetActive(tree);
    EXPECT_EQ(Run({[](DialogDriver& d) {
                       EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Blocks  (4)");
                       EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"*LEGEND", u"EMPTY", u"post", u"TREE"}));
                       EXPECT_EQ(Text(d, bid::Objects), u"2");
                       EXPECT_EQ(Text(d, bid::References), u"2");
                       EXPECT_EQ(Text(d, bid::Comment), u"Oak");
                       EXPECT_FALSE(Enabled(d, bid::Delete)) << "referenced";
                       EXPECT_TRUE(Enabled(d, bid::Insert));
                       d.ChooseText(bid::List, u"EMPTY");
                   },
                   [](DialogDriver& d) {
                       EXPECT_EQ(Text(d, bid::Objects), u"0");
                       EXPECT_TRUE(Enabled(d, bid::Delete));
                       EXPECT_FALSE(Enabled(d, bid::Insert)) << "nothing to insert";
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
    EXPECT_EQ(drawing.Blocks().Current(), post) << "the block chosen is the table's current one";
    EXPECT_FALSE(CurrentOptions().showHiddenBlocks);
    EXPECT_EQ(drawing.Views().Count(), views) << "the preview's view is gone";

    // Browsing, neither Insert nor Edit.
    EXPECT_EQ(Run({[](DialogDriver& d) {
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
    EXPECT_EQ(drawing.Blocks().Current(), tree);
}

TEST_F(BlocksDialogTest, CommentsAreKeptOnCloseAndEditButNotOnEscape)
{
    KxDbBlock* longName = AddBlock(u"A_BLOCK_NAME_OF_FORTY_CHARACTERS_OR_MORE", 1);
    drawing.Blocks().SetActive(longName);
    EXPECT_EQ(Run({[](DialogDriver& d) {
                       EXPECT_EQ(Text(d, bid::Comment), u"A_BLOCK_NAME_OF_FORTY_CHARACTERS_OR_MORE");
                       d.ChooseText(bid::List, u"post");
                   },
                   [](DialogDriver& d) {
                       d.Type(bid::Comment, u"Fence post");
                       d.Press(platform::key::Escape);
                   }}),
              kBlocksClosed);
    EXPECT_EQ(longName->Description(), u"A_BLOCK_NAME_OF_FORTY_CHARACTERS_OR_MORE")
        << "choosing another block stored the comment shown";
    EXPECT_EQ(post->Description(), u"");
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
    boxes.Answer(platform::MessageAnswer::Ok);
    std::vector<std::u16string> shown;
    platform::ScriptDialog(kInputValueTemplate, {[&](DialogDriver& d) {
                               shown.push_back(Text(d, input_value_id::Value));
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
             EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"*LEGEND", u"Bollard", u"EMPTY", u"TREE"}));
             d.Click(bid::Close);
         }});
    EXPECT_EQ(post->Name(), u"Bollard");
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"post", u"POST"})) << "asked again with the typed text";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"The specified block name already exist");
    EXPECT_EQ(boxes.Shown()[0].caption, u"Rename Block");
}

TEST_F(BlocksDialogTest, DeletesTheBlockOrEveryUnusedOne)
{
    drawing.Blocks().SetActive(empty);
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
    EXPECT_TRUE(empty->IsTemporary());
    EXPECT_TRUE(drawing.IsModified());

    // post and *LEGEND are unused; TREE stays.
    drawing.Blocks().SetActive(post);
    boxes.Answer(platform::MessageAnswer::Ok);
    platform::ScriptDialog(kDeleteBlockTemplate, {[](DialogDriver& d) {
                               d.Check(delete_block_id::AllUnused, true);
                               d.Click(platform::kIdOk);
                           }});
    Run({[](DialogDriver& d) { d.Click(bid::Delete); },
         [](DialogDriver& d) {
             EXPECT_EQ(Listed(d), std::vector<std::u16string>{u"TREE"});
             d.Click(bid::Close);
         }});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"2 blocks have been deleted");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(post->IsTemporary());
    EXPECT_TRUE(legend->IsTemporary());
    EXPECT_FALSE(tree->IsTemporary());
}

} // namespace blocks_dialog_test
