#include "database/entity_records.h"

#include "database_test_support.h"

namespace db_test {
namespace {

using EntityRecordsTest = DrawingTest;

// Records read back give each entity the values it had, also once records before, between and after
// the kept ones are dropped (the block is compacted in place).
TEST_F(EntityRecordsTest, KeptRecordsReadBackIntoTheirEntities)
{
    std::vector<TestEntity*> entities;
    std::vector<int32_t> xdataSizes;
    KxEntityRecords records;
    for (int i = 0; i < 5; ++i) {
        entities.push_back(AddTestEntity(*model, i + 0.5, -i * 10.0));
        // Records of several sizes, so that a record read from a wrong offset cannot pass.
        entities.back()->SetXDataText(std::u16string(size_t(i * 3), u'é'));
        xdataSizes.push_back(entities.back()->XDataSize());
        records.Append(*entities.back());
    }
    for (TestEntity* entity : entities) {
        entity->Move(CGePoint(1000, 1000));
        entity->SetXDataText(u"changé");
    }
    records.KeepIf([](size_t i) { return i == 1 || i == 3; });
    ASSERT_EQ(records.Count(), 2u);
    records.ReadInto(0, *entities[1]);
    records.ReadInto(1, *entities[3]);
    EXPECT_TRUE(PointsEqual(entities[1]->point, CGePoint(1.5, -10)));
    EXPECT_EQ(entities[1]->XDataSize(), xdataSizes[1]);
    EXPECT_EQ(entities[3]->XDataSize(), xdataSizes[3]);
    EXPECT_TRUE(PointsEqual(entities[3]->point, CGePoint(3.5, -30)));
    EXPECT_TRUE(PointsEqual(entities[0]->point, CGePoint(1000.5, 1000)));
    records.KeepIf([](size_t) { return false; });
    EXPECT_EQ(records.Count(), 0u);
}

// Equal records say the entities did not change: the session's flags are no part of a record, and
// reading one back leaves the entity's own as they are.
TEST_F(EntityRecordsTest, SessionFlagsAreNoPartOfARecord)
{
    TestEntity* entity = AddTestEntity(*model, 2, 3);
    KxEntityRecords before, after;
    before.Append(*entity);
    // A cleared block's bytes are written again, up to the free byte after a record.
    TestEntity* longer = AddTestEntity(*model);
    longer->SetXDataText(std::u16string(50, u'é'));
    after.Append(*longer);
    after.Clear();
    entity->SetFlagBits(kEntFlagSelected, true);
    after.Append(*entity);
    EXPECT_EQ(before, after);

    entity->Move(CGePoint(1, 0));
    after.Clear();
    after.Append(*entity);
    EXPECT_NE(before, after);
    before.ReadInto(0, *entity);
    EXPECT_TRUE(PointsEqual(entity->point, CGePoint(2, 3)));
    EXPECT_TRUE(entity->HasFlag(kEntFlagSelected));
}

} // namespace
} // namespace db_test
