/*
 * Tests CopyEntsFrom, which copies the entities of one block into another. The fixture fills a
 * source block with three entities: the first carries a layer, a linetype, user data, extended
 * text and several flags, the second is erased and the third is plain. The tests copy that block
 * within its drawing, into itself and into a second drawing, then compare the result by the x
 * coordinates of its entities, which is why each added entity gets an x of its own.
 */
#include "database_test_support.h"

namespace db_test {
namespace {

class BlockCopyTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        source = drawing.Blocks().Add(nullptr, u"Source");
        source->SetBasePoint(1, 2, 3);
        source->SetUnits(6);
        source->SetDescription(u"arbre");
        source->userInts[0] = 11;
        source->SetFlags(source->Flags() | kBlockFlag8 | kBlockFlagUser);
        walls = AddLayer(u"Walls", IndexColor(3));
        dashed = AddLinetype(u"Dashed");
        first = AddTestEntity(*source, 1, 1);
        first->SetLayer(walls);
        first->SetLinetype(dashed);
        first->SetUserData(42);
        first->SetExternalHandle(77);
        first->SetXDataText(u"attaché");
        first->SetFlags(first->Flags() | kEntFlagSelected | kEntFlagClipboard | kEntFlagHatchBoundary);
        // SetFlags replaces the whole flag word, so this entity is erased and nothing else. It
        // stays in the block's list, which is why a full copy of the three entities returns 2.
        AddTestEntity(*source, 2, 2)->SetFlags(kEntFlagErased);
        AddTestEntity(*source, 3, 3);
    }
    std::vector<double> Xs(const KxDbBlock& block) const
    {
        std::vector<double> xs;
        // The walk includes erased entities. The cast is unchecked, so the block may hold only
        // entities made by AddTestEntity.
        for (KxDbEntity* e = block.FirstEntity(); e; e = e->NextEntity())
            xs.push_back(static_cast<TestEntity*>(e)->point.x);
        return xs;
    }

    KxDbBlock* source = nullptr;
    KxDbLayer* walls = nullptr;
    KxDbLinetype* dashed = nullptr;
    TestEntity* first = nullptr;
};

TEST_F(BlockCopyTest, SameDrawingCopiesLiveEntitiesAndTakesTheBlockValues)
{
    KxDbBlock* target = drawing.Blocks().Add(nullptr, u"Target");
    AddTestEntity(*target, 9, 9);
    EXPECT_EQ(target->CopyEntsFrom(*source, false, false, 0, nullptr), 2);
    // The copies go behind the 9 that was there, in source order, without the erased 2.
    EXPECT_EQ(Xs(*target), (std::vector<double>{9, 1, 3}));
    auto* copy = static_cast<TestEntity*>(target->FirstEntity()->NextEntity());
    EXPECT_NE(copy->id, first->id);
    EXPECT_EQ(copy->Layer(), walls);
    EXPECT_EQ(copy->Linetype(), dashed);
    EXPECT_EQ(copy->UserData(), 0);
    EXPECT_EQ(copy->XDataSize(), 0);
    // Of the three flags added in the fixture only the clipboard one reaches the copy; the
    // selected and hatch boundary flags are dropped and the refresh flag is added.
    EXPECT_EQ(copy->Flags(), uint32_t(kEntFlagClipboard | kEntFlagRefresh));

    EXPECT_EQ(target->BaseX(), 1);
    EXPECT_EQ(target->BaseZ(), 3);
    EXPECT_EQ(target->GetUnits(), 6);
    EXPECT_EQ(target->Description(), u"arbre");
    EXPECT_EQ(target->userInts[0], 11);
    // The user flag comes over from the source but kBlockFlag8 does not.
    EXPECT_EQ(target->Flags(), uint32_t(kBlockFlagUser | kBlockFlagCopied | kBlockFlagChanged));
}

TEST_F(BlockCopyTest, ClearFirstAndOnlyMarked)
{
    KxDbBlock* target = drawing.Blocks().Add(nullptr, u"Target");
    AddTestEntity(*target, 9, 9);
    // The first true empties the target, so the 9 goes; the second takes only entities with the
    // clipboard flag, which is x = 1 alone.
    EXPECT_EQ(target->CopyEntsFrom(*source, true, true, 0, nullptr), 1);
    EXPECT_EQ(Xs(*target), (std::vector<double>{1}));
}

TEST_F(BlockCopyTest, ABlockCopiedIntoItselfCopiesEachEntityOnce)
{
    // The copies are appended to the very list being walked, so the walk has to end at the
    // original last entity or it would go on copying its own copies.
    EXPECT_EQ(source->CopyEntsFrom(*source, false, false, 0, nullptr), 2);
    EXPECT_EQ(Xs(*source), (std::vector<double>{1, 2, 3, 1, 3}));
}

TEST_F(BlockCopyTest, AnotherDrawingReceivesTheLayersAndLinetypesByName)
{
    KxDbDrawing other;
    other.InitDefaults();
    // Same name as the source's layer but for case, with another colour, to show that an existing
    // layer is reused and not added again.
    KxDbLayer* existing = other.Layers().Add(u"WALLS", IndexColor(5), nullptr, -3, false, true);
    KxDbBlock* target = other.Blocks().Add(nullptr, u"Target");
    first->SetLayer(walls);
    TestEntity* second = static_cast<TestEntity*>(source->LastEntity());
    KxDbLayer* roads = AddLayer(u"Roads", IndexColor(4));
    second->SetLayer(roads);

    EXPECT_EQ(target->CopyEntsFrom(*source, false, false, 1, nullptr), 2);
    auto* copy = static_cast<TestEntity*>(target->FirstEntity());
    EXPECT_EQ(copy->Layer(), existing); // found by name, without case
    ASSERT_NE(copy->Linetype(), nullptr);
    EXPECT_EQ(copy->Linetype()->Drawing(), &other);
    EXPECT_EQ(copy->Linetype()->Name(), u"Dashed");
    EXPECT_EQ(copy->UserData(), 42);
    EXPECT_EQ(copy->ExternalHandle(), 77u);
    EXPECT_EQ(copy->XDataKind(), kXDataText);
    EXPECT_EQ(copy->XDataSize(), first->XDataSize());

    auto* copiedRoads = static_cast<const KxDbLayer*>(copy->NextEntity()->Layer());
    ASSERT_NE(copiedRoads, nullptr);
    EXPECT_EQ(copiedRoads->Drawing(), &other); // created there as a copy
    EXPECT_EQ(copiedRoads->Name(), u"Roads");
    EXPECT_EQ(copiedRoads->Color(), IndexColor(4));
    EXPECT_EQ(other.Layers().FindByName(u"Roads"), copiedRoads);
}

} // namespace
} // namespace db_test
