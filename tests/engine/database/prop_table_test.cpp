/*
 * Reads and writes object properties through a table of rows, where a row ties an id to a member
 * or method of the object. Values pass through shared cells, one for a kind of value: ReadByTable
 * moves a value from the object into a cell, WriteByTable moves it from a cell into the object.
 * Since the cells outlive a call, a test clears or fills them before it uses the table. The same
 * rows are then asked for text and listing, which separates plain value rows from an integer row
 * that has both.
 */
#include "database/prop_table.h"
#include "foundation/property_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace db_test {
namespace prop_table_test {

using namespace kx;
using enum KxPropValue;

// Target of the rows. It mixes plain members, a setter without an answer, setters that can refuse
// and a nested struct, so that the ways of binding a row can be compared on one object.
struct Probe {
    struct Inner {
        double depth = 0;
        void SetDepth(double value) { depth = value; }
    };
    // Inner by value, as a computed step hands it out.
    Inner Copy() const { return inner; }
    uint32_t Flags() const { return flags; }

    // Refuses a negative length and an empty name.
    bool SetLength(double value)
    {
        // Zero is accepted. A refusal leaves the old length in place, which the write cases rely
        // on when they expect 0.
        if (value < 0)
            return false;
        length = value;
        return true;
    }
    void SetCount(int32_t value) { count = value; }
    bool Rename(std::u16string_view text)
    {
        if (text.empty())
            return false;
        name = text;
        return true;
    }

    bool on = false;
    int32_t count = 0;
    double length = 0;
    void* address = nullptr;
    std::u16string name;
    uint32_t flags = 0;
    Inner inner;
};

// Has no Flags(), unlike Probe, so FlagIsOn can only work here by asking HasFlag.
struct Flagged {
    bool HasFlag(uint32_t bits) const { return (bits & 0x8) != 0; }
};

// Some ids lead to the same member: kLength and kOwnLength, kName and kNameAnyway, kCount and
// kReadOnlyCount. Within such a pair only the way of writing differs, so a different outcome comes
// from the row and not from the value.
enum : int32_t {
    kOn = 1,
    kCount,
    kLength,
    kAddress,
    kName,
    kOwnLength,
    kReadOnlyCount,
    kDepth,
    kCopiedDepth,
    kNameAnyway,
    kFlag,
};

// The first accessor of a row reads and the second writes; a row without the second is read-only.
// Through chains two steps, so kDepth reaches a member of inner, while kCopiedDepth reads from the
// temporary that Copy returns and has no writer.
constexpr KxPropSpec<Probe> kRows[] = {
    ValueRow<Probe, &Probe::on, &Probe::on>(kOn),
    ValueRow<Probe, &Probe::count, &Probe::SetCount>(kCount),
    ValueRow<Probe, &Probe::length, &Probe::SetLength>(kLength),
    ValueRow<Probe, &Probe::address, &Probe::address>(kAddress),
    ValueRow<Probe, &Probe::name, &Probe::Rename>(kName),
    ValueRow<Probe, &Probe::length, &Probe::SetLength, KxPutTakes::OwnCell>(kOwnLength),
    ValueRow<Probe, &Probe::count>(kReadOnlyCount),
    ValueRow<Probe, Through<&Probe::inner, &Probe::Inner::depth>{}, Through<&Probe::inner, &Probe::Inner::SetDepth>{}>(
        kDepth),
    ValueRow<Probe, Through<&Probe::Copy, &Probe::Inner::depth>{}>(kCopiedDepth),
    ValueRow<Probe, &Probe::name, IgnoringAnswer<&Probe::Rename>>(kNameAnyway),
    ValueRow<Probe, FlagIsOn<0x4>{}>(kFlag),
};

// Clearing first keeps a value left by an earlier read from satisfying the next expectation.
bool Get(const Probe& probe, int id)
{
    ClearValueCells();
    return ReadByTable<Probe>(kRows, probe, id);
}

TEST(PropTableTest, AValueRowFillsTheCellOfItsKind)
{
    int marker = 0;
    Probe probe{.on = true, .count = -4, .length = 2.5, .address = &marker, .name = u"Nord", .flags = 0x6};
    probe.inner.depth = 7.25;
    ASSERT_TRUE(Get(probe, kOn));
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(Get(probe, kReadOnlyCount));
    EXPECT_EQ(ValueCells().intValue, -4);
    ASSERT_TRUE(Get(probe, kLength));
    EXPECT_EQ(ValueCells().floatValue, 2.5);
    ASSERT_TRUE(Get(probe, kAddress));
    EXPECT_EQ(ValueCells().handle, &marker);
    ASSERT_TRUE(Get(probe, kName));
    EXPECT_EQ(TextCell(), u"Nord");
    // One row reads the nested member in place and the other reads it from a copy; both must give
    // the same number.
    for (int id : {kDepth, kCopiedDepth}) {
        ASSERT_TRUE(Get(probe, id));
        EXPECT_EQ(ValueCells().floatValue, 7.25) << id;
    }
    ASSERT_TRUE(Get(probe, kFlag));
    EXPECT_TRUE(ValueCells().boolValue);
    // 0x3 is binary 011, so bit 0x4 is clear, while the earlier 0x6 (110) has it set. The read
    // still succeeds: its answer says that the row was read, and the value is in the cell.
    probe.flags = 0x3;
    ASSERT_TRUE(Get(probe, kFlag));
    EXPECT_FALSE(ValueCells().boolValue);

    // A value row has no text and no window row.
    std::u16string text;
    EXPECT_FALSE(TextByTable<Probe>(kRows, probe, kName, text));
    EXPECT_FALSE(ParseByTable<Probe>(kRows, probe, kName, u"Sud"));
    EXPECT_EQ(ListedRowCount<Probe>(kRows), 0);

    // Entities test their flags rather than hand them out.
    EXPECT_TRUE(FlagIsOn<0x8>{}(Flagged{}));
    EXPECT_FALSE(FlagIsOn<0x4>{}(Flagged{}));
}

TEST(PropTableTest, AValuePutPassesTheSettersAnswerAndTakesTheCellItsRowAsks)
{
    // One put: which row, which cell kind the caller names, what the cells hold, and the state
    // expected afterwards.
    struct Case {
        const char* what;
        int id;
        PropCellKind cell;
        double real;
        std::u16string_view text;
        bool taken;
        double length; // the probe's after the put
        std::u16string_view name;
    };
    // The third and fourth cases differ only in the row. Both name the Int cell; the kLength row
    // still takes 3 from the float cell, while the OwnCell row refuses. For kNameAnyway the empty
    // text makes Rename refuse, yet the put reports true and the name stays "Nord".
    const Case cases[] = {
        {"a setter that answers", kLength, PropCellKind::Float, 3, u"", true, 3, u"Nord"},
        {"the setter refuses", kLength, PropCellKind::Float, -1, u"", false, 0, u"Nord"},
        {"any cell reads the row's own", kLength, PropCellKind::Int, 3, u"", true, 3, u"Nord"},
        {"only its own cell", kOwnLength, PropCellKind::Int, 3, u"", false, 0, u"Nord"},
        {"its own cell", kOwnLength, PropCellKind::Float, 3, u"", true, 3, u"Nord"},
        {"a text", kName, PropCellKind::Text, 0, u"Sud", true, 0, u"Sud"},
        {"a text refused", kName, PropCellKind::Text, 0, u"", false, 0, u"Nord"},
        {"an answer ignored", kNameAnyway, PropCellKind::Text, 0, u"", true, 0, u"Nord"},
        {"read-only", kReadOnlyCount, PropCellKind::Int, 0, u"", false, 0, u"Nord"},
    };
    for (const Case& c : cases) {
        // A fresh probe for each case has length 0, so an expected length of 0 means that nothing
        // was stored.
        Probe probe{.name = u"Nord"};
        ValueCells().floatValue = c.real;
        // A decoy: a row that took its number from the Int cell would leave 9 in length or count.
        ValueCells().intValue = 9;
        SetTextCell(c.text);
        EXPECT_EQ(WriteByTable<Probe>(kRows, probe, c.id, c.cell), c.taken) << c.what;
        EXPECT_EQ(probe.length, c.length) << c.what;
        EXPECT_EQ(probe.name, c.name) << c.what;
        EXPECT_EQ(probe.count, 0) << c.what;
    }
}

TEST(PropTableTest, SettersMembersAndPathsStoreThePutValue)
{
    Probe probe;
    int marker = 0;
    ClearValueCells();
    ValueCells().boolValue = true;
    ValueCells().intValue = 12;
    ValueCells().floatValue = 4.5;
    ValueCells().handle = &marker;
    // All four puts name the Bool cell although three of the rows hold other kinds. Each row picks
    // its own cell, so one filling of the cells serves them all.
    for (int id : {kOn, kCount, kAddress, kDepth})
        EXPECT_TRUE(WriteByTable<Probe>(kRows, probe, id, PropCellKind::Bool)) << id;
    EXPECT_TRUE(probe.on);
    EXPECT_EQ(probe.count, 12);
    EXPECT_EQ(probe.address, &marker);
    EXPECT_EQ(probe.inner.depth, 4.5);
}

TEST(PropTableTest, AReadOnlyIntegerRowIsListedAndShowsItsNumber)
{
    // The nullptr in the setter's place makes the row read-only, and kPropReadOnly shows the same
    // in its switches.
    constexpr KxPropSpec<Probe> rows[] = {
        IntegerRow<Probe, &Probe::count, nullptr>(kCount, kPropKindText, u"PROP_COUNT", kPropReadOnly),
    };
    Probe probe{.count = -1234};
    ASSERT_EQ(ListedRowCount<Probe>(rows), 1);
    const KxPropRow* row = ListedRow<Probe>(rows, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->propertyId, kCount);
    EXPECT_EQ(row->kind, kPropKindText);
    EXPECT_EQ(row->switches, kPropReadOnly);
    std::u16string text;
    ASSERT_TRUE(TextByTable<Probe>(rows, probe, kCount, text));
    EXPECT_EQ(text, u"-1234");
    // "5" would be a valid number; the parse is refused because the row has no setter.
    EXPECT_FALSE(ParseByTable<Probe>(rows, probe, kCount, u"5"));
    ClearValueCells();
    ASSERT_TRUE(ReadByTable<Probe>(rows, probe, kCount));
    EXPECT_EQ(ValueCells().intValue, -1234);
}

} // namespace prop_table_test
} // namespace db_test
