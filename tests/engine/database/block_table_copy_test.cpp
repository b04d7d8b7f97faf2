#include "database_test_support.h"

#include "database/block_reload.h"
#include "entities/entity_creation.h"
#include "entities/point.h"
#include "platform/core/scripted_message_boxes.h"

namespace db_test {
namespace {

std::vector<std::u16string>& AskedNames()
{
    static std::vector<std::u16string> names;
    return names;
}

class BlockTableCopyTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        platform::InstallService(&boxes);
        RegisterBlockStrings();
        AskedNames().clear();
        source.InitDefaults();
        source.SetFileName(u"C:\\plans/Arbre.kxd");
        AddPoint(*source.ModelSpace(), {1, 1});
        AddPoint(*source.ModelSpace(), {2, 2});
        KxDbBlock* pine = source.Blocks().Add(nullptr, u"Pine");
        AddPoint(*pine, {5, 5});
        KxDbBlock* oak = source.Blocks().Add(nullptr, u"Oak");
        AddPoint(*oak, {6, 6});
        AddPoint(*oak, {7, 7});
    }
    void TearDown() override
    {
        platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
        InstallBlockReloadQuestion(nullptr);
    }
    // A block of the target drawing that already holds one entity at x = 9.
    KxDbBlock* Existing(std::u16string_view name)
    {
        KxDbBlock* block = drawing.Blocks().Add(nullptr, name);
        AddPoint(*block, {9, 9});
        return block;
    }
    static std::vector<double> Xs(const KxDbBlock* block)
    {
        std::vector<double> xs;
        for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
            xs.push_back(static_cast<KxDbPoint*>(e)->Position().x);
        return xs;
    }

    KxDbDrawing source;
    platform::ScriptedMessageBoxes boxes;
    ScratchFolder folder;
};

TEST_F(BlockTableCopyTest, ADrawingsModelSpaceBecomesABlockNamedAfterItsFile)
{
    KxDbBlock* block = drawing.Blocks().AddFromDrawing(u"", nullptr, source, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Name(), u"Arbre");
    EXPECT_EQ(block->Type(), kBlockOrdinary);
    EXPECT_EQ(Xs(block), (std::vector<double>{1, 2}));
    EXPECT_EQ(block->Description(), u"C:\\plans/Arbre.kxd");
    EXPECT_EQ(block->Flags() & kBlockFlagSystem, 0u);
    EXPECT_EQ(block->Flags() & (kBlockFlagCopied | kBlockFlagChanged), kBlockFlagCopied | kBlockFlagChanged);
    EXPECT_EQ(drawing.Blocks().AddFromDrawing(u"Given", nullptr, source, 0)->Name(), u"Given");

    KxDbDrawing unnamed;
    unnamed.InitDefaults();
    EXPECT_EQ(drawing.Blocks().AddFromDrawing(u"", nullptr, unnamed, 0), nullptr);
}

TEST_F(BlockTableCopyTest, ModesDecideAboutABlockThatExists)
{
    InstallBlockReloadQuestion([](void*, std::u16string_view name) {
        AskedNames().emplace_back(name);
        return name == u"Asked yes";
    });
    struct Case {
        const char* name;
        const char16_t* blockName;
        int mode;
        std::vector<double> content;
        size_t asked;
    } cases[] = {
        {"keep", u"Keep", 0, {9}, 0},
        {"other values keep", u"Other", 7, {9}, 0},
        {"replace", u"Replace", 1, {1, 2}, 0},
        {"ask and replace", u"Asked yes", 2, {1, 2}, 1},
        {"ask and keep", u"Asked no", 2, {9}, 1},
    };
    for (const Case& c : cases) {
        AskedNames().clear();
        KxDbBlock* existing = Existing(c.blockName);
        EXPECT_EQ(drawing.Blocks().AddFromDrawing(c.blockName, nullptr, source, c.mode), existing) << c.name;
        EXPECT_EQ(Xs(existing), c.content) << c.name;
        EXPECT_EQ(AskedNames().size(), c.asked) << c.name;
    }
}

TEST_F(BlockTableCopyTest, ABlockCopiedInThisOperationIsNeitherCopiedNorAskedAboutAgain)
{
    InstallBlockReloadQuestion([](void*, std::u16string_view name) {
        AskedNames().emplace_back(name);
        return true;
    });
    KxDbBlock* existing = Existing(u"Pine");
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"pine", 2, nullptr), existing);
    EXPECT_EQ(Xs(existing), (std::vector<double>{5}));
    AddPoint(*existing, {8, 8});
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Pine", 2, nullptr), existing);
    EXPECT_EQ(Xs(existing), (std::vector<double>{5, 8}));
    EXPECT_EQ(AskedNames().size(), 1u);

    drawing.ClearBlockFlags(); // a new operation
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Pine", 1, nullptr), existing);
    EXPECT_EQ(Xs(existing), (std::vector<double>{5}));
}

TEST_F(BlockTableCopyTest, WithoutAQuestionTheAskingModeKeepsTheBlock)
{
    KxDbBlock* existing = Existing(u"Oak");
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Oak", 2, nullptr), existing);
    EXPECT_EQ(Xs(existing), (std::vector<double>{9}));
}

TEST_F(BlockTableCopyTest, BlocksOfAnotherDrawingByNameOrAll)
{
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"*Model_Space", 0, nullptr), nullptr); // not ordinary
    EXPECT_EQ(drawing.Blocks().AddFromDrw(source, u"Missing", 0, nullptr), nullptr);
    EXPECT_EQ(drawing.Blocks().CopyBlock(nullptr, 0, nullptr), nullptr);
    KxDbBlock* first = drawing.Blocks().AddFromDrw(source, u"", 0, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), u"Pine");
    auto* oak = static_cast<KxDbBlock*>(drawing.Blocks().FindByName(u"Oak"));
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(Xs(oak), (std::vector<double>{6, 7}));
}

TEST_F(BlockTableCopyTest, BlocksFromDrawingFiles)
{
    source.Blocks().Delete(static_cast<KxDbBlock*>(source.Blocks().FindByName(u"Pine")));
    ASSERT_TRUE(source.SaveFile(folder.WidePath("Foret.kxd"), nullptr, 0, nullptr));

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

    int window = 0; // any window handle
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(drawing.Blocks().AddFromFile(missing, u"", 0, &window), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.substr(0, 18), u"Can not open file\n");
    EXPECT_NE(boxes.Shown()[0].text.find(missing), std::u16string::npos);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(drawing.Blocks().Count(), before);
}

} // namespace
} // namespace db_test
