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

// A record says whether its entity changed: the session's flags are no part of it, and reading one
// back leaves the entity's own as they are.
TEST_F(EntityRecordsTest, SessionFlagsAreNoPartOfARecord)
{
    TestEntity* entity = AddTestEntity(*model, 2, 3);
    KxEntityRecords records;
    records.Append(*entity);
    entity->SetFlagBits(kEntFlagSelected, true);
    EXPECT_TRUE(records.Holds(0, *entity));

    entity->Move(CGePoint(1, 0));
    EXPECT_FALSE(records.Holds(0, *entity));
    records.ReadInto(0, *entity);
    EXPECT_TRUE(PointsEqual(entity->point, CGePoint(2, 3)));
    EXPECT_TRUE(entity->HasFlag(kEntFlagSelected));
    EXPECT_TRUE(records.Holds(0, *entity));
}

// Many records of several sizes fill several blocks; once some are dropped and others written over
// their bytes, each record still holds its own entity, neither read from a wrong place nor ending on
// bytes left by an older record.
TEST_F(EntityRecordsTest, RecordsOverSeveralBlocksEachHoldTheirEntity)
{
    const auto withText = [this](double x, size_t units) {
        TestEntity* entity = AddTestEntity(*model, x, -x);
        entity->SetXDataText(std::u16string(units, u'é'));
        return entity;
    };
    std::vector<TestEntity*> entities;
    KxEntityRecords records;
    for (int i = 0; i < 40; ++i) {
        entities.push_back(withText(i, size_t(i * 7 % 23 * 10)));
        records.Append(*entities.back());
    }
    records.KeepIf([](size_t i) { return i % 3 == 1; });
    std::vector<TestEntity*> kept;
    for (size_t i = 1; i < entities.size(); i += 3)
        kept.push_back(entities[i]);
    for (int i = 0; i < 12; ++i) {
        kept.push_back(withText(100 + i, size_t(i % 4 * 3)));
        records.Append(*kept.back());
    }

    ASSERT_EQ(records.Count(), kept.size());
    std::vector<CGePoint> points;
    for (TestEntity* entity : kept) {
        points.push_back(entity->point);
        entity->Move(CGePoint(1000, 1000));
        entity->SetXDataText(u"changé");
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_FALSE(records.Holds(i, *kept[i])) << i;
        records.ReadInto(i, *kept[i]);
        EXPECT_TRUE(records.Holds(i, *kept[i])) << i;
        EXPECT_TRUE(PointsEqual(kept[i]->point, points[i])) << i;
    }
}

} // namespace
} // namespace db_test
