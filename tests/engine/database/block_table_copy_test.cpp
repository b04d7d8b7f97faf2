/*
 * Tests how the block table of one drawing takes in blocks from another. AddFromDrawing and
 * AddFile turn a whole model space into one block, while AddFromDrw and AddFromFile copy the
 * blocks defined there. Points tell by their x where content came from: 1 and 2 from model space,
 * 5 from Pine, 6 and 7 from Oak, and 9 from what the target already held. For a block that exists,
 * mode 1 replaces it, mode 2 asks through a message box that the test answers in advance, and the
 * other modes tried keep it.
 */
#include "database_test_support.h"

#include "entities/entity_creation.h"
#include "entities/point.h"
#include "platform/core/scripted_message_boxes.h"

namespace db_test {
namespace {

class BlockTableCopyTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The service installed before is kept so that TearDown can put it back.
        previousBoxes = platform::InstallService(&boxes);
        RegisterBlockStrings();
        source.InitDefaults();
        // The path mixes both kinds of separator, so the block name taken from it, Arbre, depends
        // on cutting at the last one of either kind and dropping the extension.
        source.SetFileName(u"C:\\plans/Arbre.kxd");
        AddPoint(*source.ModelSpace(), {1, 1});
        AddPoint(*source.ModelSpace(), {2, 2});
        KxDbBlock* pine = source.Blocks().Add(nullptr, u"Pine");
        AddPoint(*pine, {5, 5});
        KxDbBlock* oak = source.Blocks().Add(nullptr, u"Oak");
        AddPoint(*oak, {6, 6});
        AddPoint(*oak, {7, 7});
    }
    // The scripted boxes are a member of the fixture, so they must be withdrawn before it is
    // destroyed, or the process would keep a pointer to them.
    void TearDown() override { platform::InstallService(previousBoxes); }
    // A block of the target drawing that already holds one entity at x = 9.
    KxDbBlock* Existing(std::u16string_view name)
    {
        KxDbBlock* block = drawing.Blocks().Add(nullptr, name);
        AddPoint(*block, {9, 9});
        return block;
    }
    // The cast is unchecked, so the block may hold points only.
    static std::vector<double> Xs(const KxDbBlock* block)
    {
        std::vector<double> xs;
        for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
            xs.push_back(static_cast<KxDbPoint*>(e)->Position().x);
        return xs;
    }

    KxDbDrawing source;
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    ScratchFolder folder;
};

TEST_F(BlockTableCopyTest, ADrawingsModelSpaceBecomesABlockNamedAfterItsFile)
{
    KxDbBlock* block = drawing.Blocks().AddFromDrawing(u"", nullptr, source, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Name(), u"Arbre");
    EXPECT_EQ(block->Type(), kBlockOrdinary);
    EXPECT_EQ(Xs(block), (std::vector<double>{1, 2}));
    // The description keeps the full path, while the name is only the file's part of it.
    EXPECT_EQ(block->Description(), u"C:\\plans/Arbre.kxd");
    // Model space becomes an ordinary block, so the system flag must not come along.
    EXPECT_EQ(block->Flags() & kBlockFlagSystem, 0u);
    EXPECT_EQ(block->Flags() & (kBlockFlagCopied | kBlockFlagChanged), kBlockFlagCopied | kBlockFlagChanged);
    EXPECT_EQ(drawing.Blocks().AddFromDrawing(u"Given", nullptr, source, 0)->Name(), u"Given");

    KxDbDrawing unnamed;
    unnamed.InitDefaults();
    // With neither a name given nor a file name to take one from, no block is made.
    EXPECT_EQ(drawing.Blocks().AddFromDrawing(u"", nullptr, unnamed, 0), nullptr);
}

TEST_F(BlockTableCopyTest, ModesDecideAboutABlockThatExists)
{
    // Each case uses a block name of its own, so none meets a block that an earlier case has
    // already replaced. The number of answers is also the number of questions expected: a case
    // without answers must not ask.
    struct Case {
        const char* name;
        const char16_t* blockName;
        int mode;
        std::vector<platform::MessageAnswer> answers;
        std::vector<double> content;
    } cases[] = {
        {"keep", u"Keep", 0, {}, {9}},
        {"other values keep", u"Other", 7, {}, {9}},
        {"replace", u"Replace", 1, {}, {1, 2}},
        {"ask and replace", u"Asked yes", 2, {platform::MessageAnswer::Yes}, {1, 2}},
        {"ask and keep", u"Asked no", 2, {platform::MessageAnswer::No}, {9}},
    };
    for (const Case& c : cases) {
        // The list of shown boxes grows over the whole test, so each case looks only at what it
        // added.
        const size_t shown = boxes.Shown().size();
        for (platform::MessageAnswer answer : c.answers)
            boxes.Answer(answer);
        KxDbBlock* existing = Existing(c.blockName);
        // The existing block is returned whether it was replaced or kept. Replacing changes its
        // content and not the object, so pointers to it stay valid.
        EXPECT_EQ(drawing.Blocks().AddFromDrawing(c.blockName, nullptr, source, c.mode), existing) << c.name;
        EXPECT_EQ(Xs(existing), c.content) << c.name;
        EXPECT_EQ(boxes.Shown().size() - shown, c.answers.size()) << c.name;
    }
    const platform::MessageBoxRequest& question = boxes.Shown().back();
    EXPECT_EQ(question.text, u"Block \"Asked no\" already exist.\nDo you want to redefine it?");
    EXPECT_EQ(question.caption, u"Redefine Block");
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNoToAll);
}

TEST_F(BlockTableCopyTest, ABlockCopiedInThisOperationIsNeitherCopiedNorAskedAboutAgain)
{
    boxes.Answer(platform::MessageAnswer::Yes);
    KxDbBlock* existing = Existing(u"Pine");
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"pine", 2, nullptr), existing);
    EXPECT_EQ(Xs(existing), (std::vector<double>{5}));
    // Marks the content after the first copy: had the second call replaced the block again, the 8
    // would be gone. It asks nothing either, although its mode is 2, because the block is flagged
    // as copied.
    AddPoint(*existing, {8, 8});
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Pine", 2, nullptr), existing);
    EXPECT_EQ(Xs(existing), (std::vector<double>{5, 8}));
    EXPECT_EQ(boxes.Shown().size(), 1u);

    // Takes the copied flag off, so that the same block can be replaced again and the 8 goes.
    drawing.ClearBlockFlags(); // a new operation
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Pine", 1, nullptr), existing);
    EXPECT_EQ(Xs(existing), (std::vector<double>{5}));
}

// The source holds Pine (5) and Oak (6, 7); the target has both already (9), and each copy of all
// the source's blocks is one operation.
TEST_F(BlockTableCopyTest, AnAnswerToAllHoldsForTheRestOfTheCopy)
{
    using Answer = platform::MessageAnswer;
    ASSERT_TRUE(source.SaveFile(folder.WidePath("Foret.kxd"), nullptr, 0, nullptr));
    struct Case {
        const char* what;
        bool fromFile;
        std::vector<Answer> answers;
        std::vector<double> pine, oak;
    } cases[] = {
        {"yes to all", false, {Answer::YesToAll}, {5}, {6, 7}},
        {"no to all", false, {Answer::NoToAll}, {9}, {9}},
        {"one at a time", false, {Answer::No, Answer::Yes}, {9}, {6, 7}},
        {"yes to all, from a file", true, {Answer::YesToAll}, {5}, {6, 7}},
        {"no to all, from a file", true, {Answer::NoToAll}, {9}, {9}},
    };
    for (const Case& c : cases) {
        // A new target for each case, so neither copied flags nor replaced content pass from one
        // case to the next.
        KxDbDrawing target;
        target.InitDefaults();
        KxDbBlock* pine = target.Blocks().Add(nullptr, u"Pine");
        AddPoint(*pine, {9, 9});
        KxDbBlock* oak = target.Blocks().Add(nullptr, u"Oak");
        AddPoint(*oak, {9, 9});
        const size_t shown = boxes.Shown().size();
        for (Answer answer : c.answers)
            boxes.Answer(answer);
        if (c.fromFile)
            target.Blocks().AddFromFile(folder.WidePath("Foret.kxd"), u"", 2, nullptr);
        else
            target.Blocks().AddFromDrw(source, u"", 2, nullptr);
        EXPECT_EQ(boxes.Shown().size() - shown, c.answers.size()) << c.what;
        EXPECT_EQ(Xs(pine), c.pine) << c.what;
        EXPECT_EQ(Xs(oak), c.oak) << c.what;
    }

    // The next operation asks again.
    KxDbBlock* oak = Existing(u"Oak");
    // Leaves the block alone with its 9, and so without the copied flag; the second call therefore
    // has to ask, and its Yes replaces the content with 6 and 7.
    boxes.Answer(Answer::NoToAll);
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Oak", 2, nullptr), oak);
    boxes.Answer(Answer::Yes);
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Oak", 2, nullptr), oak);
    EXPECT_EQ(Xs(oak), (std::vector<double>{6, 7}));
}

TEST_F(BlockTableCopyTest, BlocksOfAnotherDrawingByNameOrAll)
{
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"*Model_Space", 0, nullptr), nullptr); // not ordinary
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Missing", 0, nullptr), nullptr);
    EXPECT_EQ(drawing.Blocks().CopyBlock(nullptr, 0, nullptr), nullptr);
    // An empty name copies all ordinary blocks of the source. The first of them, Pine, is
    // returned, and Oak has to be looked up.
    KxDbBlock* first = drawing.Blocks().AddFromDrw(source, u"", 0, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), u"Pine");
    auto* oak = static_cast<KxDbBlock*>(drawing.Blocks().FindByName(u"Oak"));
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(Xs(oak), (std::vector<double>{6, 7}));
}

TEST_F(BlockTableCopyTest, BlocksFromDrawingFiles)
{
    // Leaves Oak as the only ordinary block, so the file holds just that one and the model space
    // with 1 and 2.
    source.Blocks().Delete(static_cast<KxDbBlock*>(source.Blocks().FindByName(u"Pine")));
    ASSERT_TRUE(source.SaveFile(folder.WidePath("Foret.kxd"), nullptr, 0, nullptr));

    // No name is given, so the block is named after the file just loaded, not after the file name
    // the source had at first.
    KxDbBlock* whole = drawing.Blocks().AddFile(u"", nullptr, folder.WidePath("Foret.kxd"), 0);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Name(), u"Foret");
    EXPECT_EQ(Xs(whole), (std::vector<double>{1, 2}));

    KxDbBlock* last = drawing.Blocks().AddFromFile(folder.WidePath("Foret.kxd"), u"", 0, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name(), u"Oak");
    EXPECT_EQ(Xs(last), (std::vector<double>{6, 7}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(BlockTableCopyTest, AFileThatDoesNotLoadGivesNoBlockAndSaysSoOnlyWithAWindow)
{
    const std::u16string missing = folder.WidePath("missing.kxd");
    const int before = drawing.Blocks().Count();
    EXPECT_EQ(drawing.Blocks().AddFile(u"", nullptr, missing, 0), nullptr);
    EXPECT_EQ(drawing.Blocks().AddFromFile(missing, u"", 0, nullptr), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());

    // Only its address matters: a window that is not null turns the error message on, while the
    // calls above fail silently.
    int window = 0; // any window handle
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(drawing.Blocks().AddFromFile(missing, u"", 0, &window), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The first 18 characters are the fixed sentence with its line break; the path is searched for
    // separately, so other text around it does not matter.
    EXPECT_EQ(boxes.Shown()[0].text.substr(0, 18), u"Can not open file\n");
    EXPECT_NE(boxes.Shown()[0].text.find(missing), std::u16string::npos);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    // None of the three failed calls may leave an empty block behind in the table.
    EXPECT_EQ(drawing.Blocks().Count(), before);
}

} // namespace
} // namespace db_test
