/*
 * Checks how a drawing's block table adds, names, activates, counts and deletes blocks. The first
 * fixture starts from a bare drawing, where ordinary blocks are refused until the model space
 * exists. The second starts from a drawing with its default records and follows paper spaces
 * together with the layout views made and deleted with them. Names clash and are found without
 * regard to case, and results are read back through the current block, the counts and the view
 * table.
 */
#include "database_test_support.h"

#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"

namespace db_test {
namespace {

class BlockTableTest : public DatabaseTest {
protected:
    // Has no default records: DatabaseTest resets the engine but does not call InitDefaults, so
    // there is no model space yet and the first identifier handed out is 1.
    KxDbDrawing drawing;
    KxDbBlockTable& blocks() { return drawing.Blocks(); }
};

TEST_F(BlockTableTest, AddNeedsModelSpaceAndAnswersTheExistingBlockForATakenName)
{
    EXPECT_EQ(blocks().Add(nullptr, u"early"), nullptr);
    KxDbBlock* model = blocks().AddModelSpace();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(blocks().AddModelSpace(), nullptr); // only one
    EXPECT_EQ(blocks().Current(), model);

    KxDbBlock* tree = blocks().Add(nullptr, u"Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Type(), kBlockOrdinary);
    EXPECT_EQ(tree->id, 3u);              // model space took 1 and its model view 2
    EXPECT_EQ(blocks().Current(), model); // adding never changes the current block
    AddTestEntity(*tree);

    bool existed = false;
    // A taken name answers the existing block when the caller passes a flag to learn of the clash;
    // with a null flag pointer the same clash gives null.
    EXPECT_EQ(blocks().Add(&existed, u"TREE"), tree);
    EXPECT_TRUE(existed);
    // The entity added before the clash is still there, so the second Add neither emptied nor
    // replaced the block.
    EXPECT_EQ(tree->CountEnts(), 1);
    EXPECT_EQ(blocks().Add(nullptr, u"tree"), nullptr);
    // existed is still true from the TREE call and && runs left to right, so the last operand sees
    // what the Add of a fresh name wrote to the flag: false.
    EXPECT_FALSE(existed && blocks().Add(&existed, u"new") && existed);
}

TEST_F(BlockTableTest, UnnamedBlocksAreNumberedUpTo99)
{
    blocks().AddModelSpace();
    EXPECT_EQ(blocks().Add(nullptr, u"")->Name(), u"block 1");
    EXPECT_EQ(blocks().Add(nullptr, u"")->Name(), u"block 2");
    EXPECT_EQ(blocks().Add(nullptr, u"")->Name(), u"block 3");
    // Uses up "block 4" to "block 99", so the next unnamed block finds no free number and joins
    // with an empty name instead of failing.
    for (int i = 4; i <= 99; ++i)
        blocks().Add(nullptr, u"");
    KxDbBlock* nameless = blocks().Add(nullptr, u"");
    ASSERT_NE(nameless, nullptr);
    EXPECT_TRUE(nameless->Name().empty());
    EXPECT_FALSE(blocks().MakeUniqueName(nameless, u"BLOCK 5"));
    EXPECT_TRUE(blocks().MakeUniqueName(nameless, u"named"));
}

TEST_F(BlockTableTest, OnlyOrdinaryBlocksWithoutSpecialOrTemporaryBitsBecomeCurrent)
{
    KxDbBlock* model = blocks().AddModelSpace();
    KxDbBlock* plain = blocks().Add(nullptr, u"plain");
    KxDbBlock* star = blocks().Add(nullptr, u"*U1");
    KxDbBlock* temporary = blocks().Add(nullptr, u"temp");
    temporary->SetTemporary(true);

    EXPECT_TRUE(blocks().SetActive(plain));
    EXPECT_FALSE(blocks().SetActive(model));
    EXPECT_FALSE(blocks().SetActive(star));
    EXPECT_FALSE(blocks().SetActive(temporary));
    EXPECT_EQ(blocks().Current(), plain);
    // This name finds a block that may not become current, so plain stays current; a name that
    // finds nothing clears the current block, as a null pointer does.
    EXPECT_FALSE(blocks().SetActiveByName(u"*u1"));
    EXPECT_EQ(blocks().Current(), plain);
    EXPECT_FALSE(blocks().SetActiveByName(u"missing"));
    EXPECT_EQ(blocks().Current(), nullptr);
    EXPECT_TRUE(blocks().SetActiveByName(u"PLAIN"));
    EXPECT_FALSE(blocks().SetActive(nullptr));
    EXPECT_EQ(blocks().Current(), nullptr);
}

TEST_F(BlockTableTest, DeletingTheCurrentBlockLeavesNoCurrentBlock)
{
    blocks().AddModelSpace();
    KxDbBlock* plain = blocks().Add(nullptr, u"plain");
    AddTestEntity(*plain);
    blocks().SetActive(plain);
    EXPECT_TRUE(blocks().Delete(plain));
    // The model space is the one block left, yet it does not step in as the current block.
    EXPECT_EQ(blocks().Current(), nullptr);
    EXPECT_EQ(blocks().Count(), 1);
}

TEST_F(BlockTableTest, CountsAndLargestEntityIdentifier)
{
    KxDbBlock* model = blocks().AddModelSpace();
    KxDbBlock* kept = blocks().Add(nullptr, u"kept");
    KxDbBlock* temporary = blocks().Add(nullptr, u"temp");
    AddTestEntity(*model);
    AddTestEntity(*kept)->Erase(true);
    AddTestEntity(*kept);
    TestEntity* last = AddTestEntity(*temporary);
    temporary->SetTemporary(true);
    // Temporary blocks are left out here, so model and kept count as 2. Of the four entities, the
    // erased one and the one in the temporary block drop out, which leaves 2 as well.
    EXPECT_EQ(blocks().CountSaved(), 2);
    EXPECT_EQ(blocks().CountEntities(), 2);
    // Unlike the counts, the largest identifier takes in temporary blocks.
    EXPECT_EQ(blocks().MaxEntityId(), last->id);
}

} // namespace
} // namespace db_test

namespace db_test {
namespace {

class PaperSpaceTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base SetUp resets the engine context, so the view strings are registered after it.
        DrawingTest::SetUp();
        RegisterViewStrings();
    }
    KxDbBlockTable& blocks() { return drawing.Blocks(); }
};

TEST_F(PaperSpaceTest, LayoutsComeWithNumberedPaperSpaces)
{
    KxDbView* view = nullptr;
    KxDbBlock* first = blocks().AddPaperSpace(u"", &view);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), u"*Paper_Space");
    EXPECT_EQ(first->Type(), kBlockPaperSpace);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Name(), u"Layout1");
    EXPECT_EQ(view->Block(), first);
    EXPECT_EQ(blocks().Current(), model); // adding a paper space leaves the current block

    KxDbBlock* second = blocks().AddPaperSpace(u"", &view);
    EXPECT_EQ(second->Name(), u"*Paper_Space2");
    EXPECT_EQ(view->Name(), u"Layout2");
    // The refused call also sets view to null, though it still held the second layout, and uses up
    // no number: the next paper space is 3.
    EXPECT_EQ(blocks().AddPaperSpace(u"layout2", &view), nullptr); // a taken layout name
    EXPECT_EQ(view, nullptr);
    KxDbBlock* named = blocks().AddPaperSpace(u"Plan", nullptr);
    EXPECT_EQ(named->Name(), u"*Paper_Space3");
    EXPECT_EQ(drawing.Views().GetByBlock(named)->Name(), u"Plan");
}

TEST_F(PaperSpaceTest, NoFreePaperSpaceNameMakesNothing)
{
    // Takes the numbers 2 to 999; with the bare name added after the loop, no paper space name is
    // left to choose.
    for (int number = 2; number <= 999; ++number) {
        const std::string digits = std::to_string(number);
        blocks().Add(nullptr, u"*Paper_Space" + std::u16string(digits.begin(), digits.end()));
    }
    blocks().Add(nullptr, u"*Paper_Space");
    const int before = blocks().Count();
    KxDbView* view = nullptr;
    EXPECT_EQ(blocks().AddPaperSpace(u"", &view), nullptr);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(blocks().Count(), before);
    EXPECT_EQ(drawing.Views().FindByName(u"Layout1"), nullptr);
}

TEST_F(PaperSpaceTest, DeletingAPaperSpaceDeletesItsLayoutView)
{
    KxDbView* view = nullptr;
    KxDbBlock* paper = blocks().AddPaperSpace(u"", &view);
    AddTestEntity(*paper);
    // Makes the layout active before its block goes, so Delete must also move the active view
    // elsewhere.
    drawing.SetActiveView(view);
    EXPECT_TRUE(blocks().Delete(paper));
    EXPECT_EQ(drawing.Views().FindByName(u"Layout1"), nullptr);
    EXPECT_EQ(drawing.Views().Count(), 1);
    EXPECT_EQ(drawing.Views().Active(), drawing.Views().First()); // the model view again
    EXPECT_EQ(blocks().Count(), 1);
}

} // namespace
} // namespace db_test
