/*
 * Exercises a symbol table of records: how joining hands out identifiers and picks the current
 * record, how records are found, renamed, ordered and removed, and what removal does to the
 * current record and the sorted index. A test starts from a new drawing and an empty table tied to
 * it, fills the table through a helper that joins a record and then names it, and compares answers
 * with the raw pointers it kept.
 */
#include "database_test_support.h"

namespace db_test {
namespace {

class SymbolTableTest : public DatabaseTest {
protected:
    TestRecord* Add(std::u16string_view name, bool mayBecomeActive = true)
    {
        // Join takes the record over from the unique_ptr and hands back a plain pointer, so the
        // caller must not delete it.
        auto* record = table_.Join(std::make_unique<TestRecord>(&drawing, KxObjectType::Layer), mayBecomeActive);
        record->SetName(name);
        return record;
    }
    KxDbSymbolTable& table() { return table_; }

    // Declared before the table, which holds its address: members are destroyed in reverse order,
    // so the drawing outlives the table.
    KxDbDrawing drawing;
    KxDbSymbolTable table_{&drawing, KxObjectType::Layer};
};

TEST_F(SymbolTableTest, JoiningRecordsTakeIdentifiersFromTheDrawingCounter)
{
    TestRecord* first = Add(u"A");
    TestRecord* second = Add(u"B");
    EXPECT_EQ(first->id, 1u);
    EXPECT_EQ(second->id, 2u);
    EXPECT_EQ(drawing.IdCounter(), 2u);
    EXPECT_EQ(table().Active(), first); // the first record of a table without one becomes current
    EXPECT_EQ(table().Count(), 2);

    KxDbSymbolTable other(&drawing, KxObjectType::Layer);
    // With false as the second argument even the first record of an empty table does not become
    // current.
    other.Join(std::make_unique<TestRecord>(&drawing, KxObjectType::Layer), false);
    EXPECT_EQ(other.Active(), nullptr);
}

TEST_F(SymbolTableTest, FindsByNameWithoutCaseBySerialAndById)
{
    TestRecord* layer = Add(u"Réseau");
    Add(u"Other");
    EXPECT_EQ(table().FindByName(u"RéSEAU"), layer);
    EXPECT_EQ(table().FindByName(u"RÉSEAU"), nullptr); // only ASCII letters fold
    EXPECT_EQ(table().FindBySerial(layer->Serial()), layer);
    EXPECT_EQ(table().FindById(layer->id), layer);
    EXPECT_EQ(table().FindByName(u"missing"), nullptr);
}

TEST_F(SymbolTableTest, RenameRules)
{
    TestRecord* layer1 = Add(u"Layer1");
    TestRecord* standard = Add(u"0");
    Add(u"Taken");
    EXPECT_FALSE(table().RenameRecord(layer1, u"LAYER1")); // the record's own name in another case
    EXPECT_FALSE(table().RenameRecord(layer1, u""));
    EXPECT_FALSE(table().RenameRecord(layer1, u"taken"));
    EXPECT_TRUE(table().RenameRecord(layer1, u"Fresh"));
    EXPECT_EQ(layer1->Name(), u"Fresh");

    EXPECT_TRUE(table().RenameUnlessStandard(layer1, u"")); // answers true, changes nothing
    EXPECT_EQ(layer1->Name(), u"Fresh");
    EXPECT_FALSE(table().RenameUnlessStandard(standard, u"Zero"));
    EXPECT_EQ(standard->Name(), u"0");
    EXPECT_FALSE(table().RenameUnlessStandard(layer1, u"TAKEN"));
    EXPECT_TRUE(table().RenameUnlessStandard(layer1, u"Again"));
}

TEST_F(SymbolTableTest, ActiveRecordByIdAndName)
{
    TestRecord* a = Add(u"A");
    TestRecord* b = Add(u"B");
    EXPECT_EQ(table().SetActiveByID(b->id), b);
    EXPECT_EQ(table().SetActiveByID(999), nullptr);
    EXPECT_EQ(table().Active(), b);
    EXPECT_TRUE(table().SetActiveByName(u"a"));
    EXPECT_EQ(table().Active(), a);
    EXPECT_FALSE(table().SetActiveByName(u"none"));
    EXPECT_EQ(table().Active(), a);
}

TEST_F(SymbolTableTest, RemovingTheActiveRecordMakesTheHeadActiveAndKeepsTheIndexValid)
{
    TestRecord* a = Add(u"A");
    TestRecord* b = Add(u"B");
    // Sorting first puts both records in the index, so the count of 1 below shows that Remove also
    // took b out of it.
    table().Sort();
    table().SetActiveRecord(b);
    EXPECT_TRUE(table().Remove(b));
    EXPECT_EQ(table().Active(), a);
    ASSERT_EQ(table().IndexCount(), 1);
    EXPECT_EQ(table().IndexAt(0), a);
    TestRecord stranger(&drawing, KxObjectType::Layer);
    EXPECT_FALSE(table().Remove(&stranger));
    EXPECT_TRUE(table().Remove(a));
    EXPECT_EQ(table().Active(), nullptr);
}

TEST_F(SymbolTableTest, SortedIndexPutsGreaterSortOrderFirstThenNames)
{
    TestRecord* low = Add(u"zeta");
    TestRecord* high = Add(u"beta");
    TestRecord* alpha = Add(u"Alpha");
    TestRecord* negative = Add(u"neg");
    low->sortOrder = 2;
    high->sortOrder = 5;
    alpha->sortOrder = 2;
    negative->sortOrder = -1; // the greatest as unsigned
    // As unsigned, -1 is 4294967295 and goes ahead of 5; alpha and low tie at 2 and go by name.
    table().Sort();
    ASSERT_EQ(table().IndexCount(), 4);
    EXPECT_EQ(table().IndexAt(0), negative);
    EXPECT_EQ(table().IndexAt(1), high);
    EXPECT_EQ(table().IndexAt(2), alpha);
    EXPECT_EQ(table().IndexAt(3), low);
    EXPECT_EQ(table().First(), low); // the list order stays
}

TEST_F(SymbolTableTest, ExplicitSortIsStableAndNeverMovesPastAStandardRecord)
{
    TestRecord* five = Add(u"five");
    TestRecord* two = Add(u"two");
    five->sortOrder = 5;
    two->sortOrder = 2;
    // The qualified call reaches the base list's sort, which reorders the list itself; the table's
    // own Sort leaves First() as it was.
    table().CVyList::Sort(KxDbSymbolTable::CompareSortKey);
    EXPECT_EQ(table().First(), two);
    EXPECT_EQ(KxDbSymbolTable::CompareSortKey(five, two), 1);

    TestRecord* standard = Add(u"0");
    standard->sortOrder = 100;
    // The answer is 0 in both directions although the keys are 100 and 2, so a standard record
    // ties with its neighbour.
    EXPECT_EQ(KxDbSymbolTable::CompareSortKey(standard, two), 0);
    EXPECT_EQ(KxDbSymbolTable::CompareSortKey(two, standard), 0);
}

TEST_F(SymbolTableTest, DeleteTemporaryPurgesMarkedRecords)
{
    TestRecord* keep = Add(u"keep");
    TestRecord* gone = Add(u"gone");
    Add(u"also gone")->SetTemporary(true);
    gone->SetTemporary(true);
    table().SetActiveRecord(gone);
    // The current record is among the marked ones, so the purge must also hand that role to the
    // remaining head.
    table().DeleteTemporary();
    EXPECT_EQ(table().Count(), 1);
    EXPECT_EQ(table().First(), keep);
    EXPECT_EQ(table().Active(), keep);
    EXPECT_EQ(table().IndexCount(), 1);
}

} // namespace
} // namespace db_test
