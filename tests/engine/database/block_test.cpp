/*
 * Exercises a block as the owner of an ordered entity list. Entities join at the end and take
 * identifiers and attributes from the drawing; later tests sort, scale, purge and delete them,
 * then compare the surviving identifiers or the addresses noted by the TestEntity destructor.
 * Other tests cover the block's own values: units, base point and flags. Since adding entities
 * marks the drawing as modified, tests that check that mark clear it right before the step they
 * measure.
 */
#include "database_test_support.h"

#include <algorithm>
#include <memory>

namespace db_test {
namespace {

class BlockTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        layer = layer0;
        walls = AddLayer(u"Walls");
        unused = AddLayer(u"Unused");
        linetype = byLayer;
        // Adding the layers is setup, so the modified mark is cleared for tests that check it
        // later.
        drawing.ClearModified();
    }
    // Walks the links from the first entity and does not skip erased ones, so an erased entity
    // shows up here until it is freed.
    std::vector<uint64_t> Ids(const KxDbBlock& block) const
    {
        std::vector<uint64_t> ids;
        for (KxDbEntity* e = block.FirstEntity(); e; e = e->NextEntity())
            ids.push_back(e->id);
        return ids;
    }

    KxDbLayer* layer = nullptr;
    KxDbLayer* walls = nullptr;
    KxDbLayer* unused = nullptr;
    KxDbLinetype* linetype = nullptr;
};

TEST_F(BlockTest, JoiningEntitiesTakeTheNextIdentifierAndTheActiveAttributesWithoutEvents)
{
    drawing.Layers().SetActiveRecord(walls);
    drawing.SetColor(IndexColor(4));
    drawing.SetBorderColor(0x010203);
    drawing.SetLinetypeScale(2.0);
    drawing.SetLineweight(30);
    const uint64_t before = drawing.IdCounter();
    RecordEvents();
    TestEntity* entity = AddTestEntity(*model);
    // Joining stays silent even though it marks the drawing as modified; events are on again
    // afterwards. Announcing an entity is the separate job of NotifyEntAdded.
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_EQ(entity->id, before + 1);
    EXPECT_EQ(entity->Block(), model);
    EXPECT_EQ(entity->Layer(), walls);
    EXPECT_EQ(entity->Linetype(), linetype);
    EXPECT_EQ(entity->LinetypeScale(), 2.0f);
    EXPECT_EQ(entity->Color(), IndexColor(4));
    EXPECT_EQ(entity->BorderColor(), 0x010203u);
    EXPECT_EQ(entity->Lineweight(), 30);
    EXPECT_TRUE(entity->HasFlag(kEntFlagRefresh));
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_TRUE(EventsEnabled());
    EXPECT_EQ(model->AddEntity(nullptr), nullptr);
}

TEST_F(BlockTest, IdentifiersGrowAcrossBlocksAndRecordsIntoTheHigh32Bits)
{
    // The counter sits at the last 32-bit value, so the next identifier is 0x100000000. The block
    // and the second entity take the following two, because blocks and entities share one counter.
    drawing.SetIdCounter(0xFFFFFFFFull);
    TestEntity* first = AddTestEntity(*model);
    KxDbBlock* other = drawing.Blocks().Add(nullptr, u"B");
    TestEntity* second = AddTestEntity(*other);
    EXPECT_EQ(first->id, 0x100000000ull);
    EXPECT_EQ(other->id, 0x100000001ull);
    EXPECT_EQ(second->id, 0x100000002ull);
    EXPECT_EQ(other->GetEntByID(0x100000002ull), second);
    // The lookup covers the block's own entities, so an identifier living in another block gives
    // null.
    EXPECT_EQ(model->GetEntByID(0x100000002ull), nullptr);
}

TEST_F(BlockTest, FlagsForReferencesAndAttributeDefinitions)
{
    // The code passed to the constructor is what sets the block's flag, and the flags add up: the
    // reference alone must not raise the attribute definition flag.
    model->AddEntity(new TestEntity(model, kEntBlockRef));
    EXPECT_TRUE(model->Flags() & kBlockFlagHasRefs);
    EXPECT_FALSE(model->Flags() & kBlockFlagHasAttDefs);
    model->AddEntity(new TestEntity(model, kEntAttrib));
    EXPECT_TRUE(model->Flags() & kBlockFlagHasAttDefs);
}

TEST_F(BlockTest, NotifyEntAddedFiresAddEntityThenModified)
{
    TestEntity* entity = AddTestEntity(*model);
    // Joining has already marked the drawing, so without this the last check would pass even if
    // NotifyEntAdded marked nothing.
    drawing.ClearModified();
    RecordEvents();
    model->NotifyEntAdded(entity);
    const std::vector<RecordedEvent> expected = {{"AddEntity", entity, 0},
                                                 {"PropChanged", &drawing, kx::kEventDrawingModified}};
    EXPECT_EQ(RecordedEvents(), expected);
    EXPECT_TRUE(drawing.IsModified());
}

TEST_F(BlockTest, EntitiesStayInDrawingOrderAndErasedOnesAreNotCounted)
{
    TestEntity* a = AddTestEntity(*model);
    TestEntity* b = AddTestEntity(*model);
    TestEntity* c = AddTestEntity(*model);
    EXPECT_EQ(Ids(*model), (std::vector<uint64_t>{a->id, b->id, c->id}));
    EXPECT_EQ(model->FirstEntity(), a);
    EXPECT_EQ(model->LastEntity(), c);
    b->Erase(true);
    EXPECT_EQ(model->CountEnts(), 2);
}

TEST_F(BlockTest, GetTinCountsOnlyTerrainModels)
{
    AddTestEntity(*model);
    KxDbEntity* tin0 = model->AddEntity(new TestEntity(model, kEntTin));
    AddTestEntity(*model);
    KxDbEntity* tin1 = model->AddEntity(new TestEntity(model, kEntTin));
    // The index counts terrain models, not list positions: the entities at positions 1 and 3
    // answer to 0 and 1, and an index past the last one gives null.
    EXPECT_EQ(model->GetTIN(0), tin0);
    EXPECT_EQ(model->GetTIN(1), tin1);
    EXPECT_EQ(model->GetTIN(2), nullptr);
}

TEST_F(BlockTest, SortByKeyIsStableAndByLayerFollowsTheLayerTable)
{
    const uint64_t keys[] = {5, 2, 2, 9};
    std::vector<TestEntity*> entities;
    for (uint64_t key : keys) {
        entities.push_back(AddTestEntity(*model));
        entities.back()->SetExternalHandle(key);
    }
    model->SortEnts(false);
    // Keys 5, 2, 2, 9 give the order 1, 2, 0, 3; the two entities with key 2 keep their drawing
    // order.
    EXPECT_EQ(Ids(*model), (std::vector<uint64_t>{entities[1]->id, entities[2]->id, entities[0]->id, entities[3]->id}));

    entities[1]->SetLayer(walls); // the second layer of the table
    entities[3]->SetLayer(walls);
    model->SortEnts(true);
    // Entities 2 and 0 are still on layer "0", the first of the table, so they come before 1 and 3
    // on Walls. Inside each layer the order of the first sort remains.
    EXPECT_EQ(Ids(*model), (std::vector<uint64_t>{entities[2]->id, entities[0]->id, entities[1]->id, entities[3]->id}));
}

// Each deletion path frees exactly what it picks; ASan checks nothing is touched afterwards.
TEST_F(BlockTest, DeletionPaths)
{
    struct Case {
        const char* name;
        std::function<void(KxDbBlock&)> run;
        // Clearing a layer or the marked entities leaves the erased entity 2 in the list, as it
        // matches neither choice; Purge is the path that takes it.
        std::vector<int> survivors; // positions of the five entities that stay
        bool marks;
    };
    const Case cases[] = {
        {"clear all", [](KxDbBlock& b) { b.Clear(nullptr); }, {}, true},
        {"clear layer", [this](KxDbBlock& b) { b.Clear(walls); }, {0, 2, 4}, true},
        {"clear unused layer", [this](KxDbBlock& b) { b.Clear(unused); }, {0, 1, 2, 3, 4}, false},
        {"purge", [](KxDbBlock& b) { b.Purge(); }, {0, 1, 3, 4}, true},
        {"delete marked", [](KxDbBlock& b) { b.DeleteMarked(); }, {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        KxDbBlock* block = drawing.Blocks().Add(nullptr, u"");
        std::vector<TestEntity*> entities;
        for (int i = 0; i < 5; ++i)
            entities.push_back(AddTestEntity(*block, i));
        // Each entity gets one trait: 1 and 3 are on Walls, 2 is erased, 0 and 4 carry the pick
        // mark. So every path picks a different set.
        entities[1]->SetLayer(walls);
        entities[3]->SetLayer(walls);
        entities[2]->SetFlags(kEntFlagErased);
        entities[0]->SetFlagBits(kEntFlagPickMark, true);
        entities[4]->SetFlagBits(kEntFlagPickMark, true);
        // Identifiers are collected before the path runs, because afterwards some of these
        // pointers lead to freed entities.
        std::vector<uint64_t> expected;
        for (int position : c.survivors)
            expected.push_back(entities[size_t(position)]->id);
        drawing.ClearModified();
        c.run(*block);
        EXPECT_EQ(Ids(*block), expected) << c.name;
        EXPECT_EQ(block->EntityCount(), int(expected.size())) << c.name;
        // Clearing a layer that holds no entity of the block removes nothing and must leave the
        // drawing unmodified.
        EXPECT_EQ(drawing.IsModified(), c.marks) << c.name;
        drawing.Blocks().Delete(block);
    }
}

// Whatever takes a block's entities away with the block, the tables or the drawing frees each of
// them once (ASan: and nothing touches them afterwards).
TEST_F(BlockTest, EntitiesGoWithTheirBlockTheTablesAndTheDrawing)
{
    using Owner = std::unique_ptr<KxDbDrawing>;
    struct Case {
        const char* name;
        // Takes the owning pointer itself, so that a case can destroy the whole drawing.
        std::function<void(Owner&, KxDbBlock&)> run;
        bool modelSpaceToo;
    };
    const Case cases[] = {
        {"block removed from the table", [](Owner& d, KxDbBlock& b) { EXPECT_TRUE(d->Blocks().Delete(&b)); }, false},
        {"tables cleared", [](Owner& d, KxDbBlock&) { d->ClearTables(); }, true},
        {"new drawing", [](Owner& d, KxDbBlock&) { d->InitDefaults(); }, true},
        {"drawing deleted", [](Owner& d, KxDbBlock&) { d.reset(); }, true},
    };
    for (const Case& c : cases) {
        Owner owner = std::make_unique<KxDbDrawing>();
        owner->InitDefaults();
        KxDbBlock* block = owner->Blocks().Add(nullptr, u"B");
        // Holds bare addresses, which are compared but never followed once the entities are gone.
        std::vector<const void*> expected;
        for (int i = 0; i < 3; ++i) {
            TestEntity* entity = AddTestEntity(*block, i);
            // Only the middle entity is erased; it is still owned by the block and has to be freed
            // with the others.
            entity->Erase(i == 1);
            expected.push_back(entity);
        }
        for (int i = 0; i < 2; ++i) {
            TestEntity* inModel = AddTestEntity(*owner->ModelSpace(), i);
            if (c.modelSpaceToo)
                expected.push_back(inModel);
        }
        // The list is static and also holds entities freed by earlier tests and by the previous
        // round's drawing, so it is emptied just before the step.
        FreedEntities().clear();
        c.run(owner, *block);
        std::vector<const void*> freed = FreedEntities();
        // Sorting makes the order of freeing irrelevant, while an entity missing from the list or
        // freed twice still makes the two lists differ.
        std::sort(freed.begin(), freed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(freed, expected) << c.name;
    }
}

TEST_F(BlockTest, PurgeKeepsALiveEntityThatCameWithoutIdentifier)
{
    TestEntity* broken = AddTestEntity(*model);
    TestEntity* erased = AddTestEntity(*model);
    broken->id = 0; // as a broken file can give it
    erased->SetFlags(kEntFlagErased);
    // EntityCount includes erased entities until they are purged, unlike CountEnts.
    EXPECT_EQ(model->EntityCount(), 2);
    model->Purge();
    // Stops the test if the entity was dropped, since the next checks read it. Purge must go by
    // the erased flag rather than by a zero identifier, and it gives the kept entity a new one.
    ASSERT_EQ(model->FirstEntity(), broken);
    EXPECT_EQ(model->LastEntity(), broken);
    EXPECT_NE(broken->id, 0u);
    EXPECT_EQ(model->EntityCount(), 1);
}

TEST_F(BlockTest, ScaleEntsScalesLiveEntitiesAboutTheOrigin)
{
    TestEntity* live = AddTestEntity(*model, 1, 2);
    TestEntity* erased = AddTestEntity(*model, 1, 2);
    erased->SetFlags(kEntFlagErased);
    // The factors apply per axis: x goes from 1 to 25.4 and y from 2 to 4, while the erased entity
    // keeps its point.
    model->ScaleEnts(25.4, 2);
    EXPECT_DOUBLE_EQ(live->point.x, 25.4);
    EXPECT_DOUBLE_EQ(live->point.y, 4);
    EXPECT_EQ(erased->point.x, 1);
}

TEST_F(BlockTest, UnitsByBlockType)
{
    KxDbBlock* ordinary = drawing.Blocks().Add(nullptr, u"feet");
    ordinary->SetUnits(2);
    drawing.units.insunits = 6;
    EXPECT_EQ(ordinary->GetUnits(), 2);
    // The scale leads from the block's units to the drawing's: 2 against 6 gives 0.3048.
    EXPECT_DOUBLE_EQ(ordinary->GetUnitScale(), 0.3048);
    ordinary->SetUnits(21); // refused
    EXPECT_EQ(ordinary->GetUnits(), 2);
    // A zero on either side, the block's here or the drawing's below, means there is nothing to
    // convert and gives 1.0.
    ordinary->SetUnits(0);
    EXPECT_EQ(ordinary->GetUnitScale(), 1.0);
    ordinary->SetUnits(10);
    drawing.units.insunits = 0;
    EXPECT_EQ(ordinary->GetUnitScale(), 1.0);

    model->SetUnits(7); // only ordinary blocks keep units
    // The model space reports the drawing's insunits, which is 0 at this point, and the 7 is
    // ignored.
    EXPECT_EQ(model->GetUnits(), 0);
    drawing.units.insunits = 5;
    EXPECT_EQ(model->GetUnits(), 5);
    // A paper space answers millimetres although the drawing's setting is 5 by now.
    KxDbBlock paper(&drawing, kBlockPaperSpace);
    EXPECT_EQ(paper.GetUnits(), kUnitsMillimetres);
}

// Block setters compare first: a change marks the drawing and fires 599 once, an equal value nothing.
TEST_F(BlockTest, BasePointSettersCompareThenMarkTheDrawing)
{
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    // The cases share one base point and build on each other: the last repeats x 4 and y 5 from
    // the earlier setters, so z alone differs and must still count as a change.
    const Case cases[] = {
        {"point", [&] { model->SetBasePoint(1, 2, 3); }},
        {"x", [&] { model->SetBaseX(4); }},
        {"y", [&] { model->SetBaseY(5); }},
        {"z", [&] { model->SetBaseZ(6); }},
        {"point, z only", [&] { model->SetBasePoint(4, 5, 7); }},
    };
    for (const Case& c : cases) {
        // The first pass changes the value and the second sets the same value again, which must
        // stay silent.
        for (int twice = 0; twice < 2; ++twice) {
            drawing.ClearModified();
            RecordEvents();
            c.set();
            EXPECT_EQ(drawing.IsModified(), twice == 0) << c.name;
            const std::vector<RecordedEvent> expected = twice == 0
                ? std::vector<RecordedEvent>{{"PropChanged", &drawing, kx::kEventDrawingModified}}
                : std::vector<RecordedEvent>{};
            EXPECT_EQ(RecordedEvents(), expected) << c.name;
        }
    }
    EXPECT_EQ(model->BaseX(), 4);
    EXPECT_EQ(model->BaseY(), 5);
    EXPECT_EQ(model->BaseZ(), 7);
}

TEST_F(BlockTest, SystemFlagsAndStandardNames)
{
    KxDbBlock paper(&drawing, kBlockPaperSpace);
    // Exact equality: a new paper space block carries the system flag and no other.
    EXPECT_EQ(paper.Flags(), uint32_t(kBlockFlagSystem));
    EXPECT_TRUE(model->IsStandard());
    EXPECT_FALSE(paper.IsStandard());
    // The leading asterisk in the name is what makes an ordinary block a system one; "U12" without
    // it stays plain.
    KxDbBlock* star = drawing.Blocks().Add(nullptr, u"*U12");
    EXPECT_TRUE(star->Flags() & kBlockFlagSystem);
    KxDbBlock* plain = drawing.Blocks().Add(nullptr, u"U12");
    EXPECT_FALSE(plain->Flags() & kBlockFlagSystem);
}

} // namespace
} // namespace db_test
