/*
 * Covers a single table record on its own: its starting state, capped names and descriptions,
 * flags, extra data, user values, snapshots, display names and stored forms. Setters are watched
 * through the drawing's modified mark and the recorded events, so tests clear the mark or restart
 * the recording before the step they judge. The stream tests write one record and read it into
 * another, or feed in hand-built bytes to cover older versions, cut-off data and an oversized
 * length.
 */
#include "database_test_support.h"

#include "foundation/lang_tables.h"

#include <cstring>
#include <functional>

namespace db_test {
namespace {

class TableRecordTest : public DatabaseTest {};

TEST_F(TableRecordTest, NewRecordCarriesKindMarkerAndGrowingSerials)
{
    KxDbDrawing drawing;
    // These records join no table, so the identifier stays 0, while the serial is taken from the
    // drawing at construction, starting at 1.
    TestRecord first(&drawing, KxObjectType::Linetype);
    TestRecord second(&drawing, KxObjectType::Layer);
    EXPECT_EQ(first.kind, 2);
    EXPECT_EQ(first.marker, kTableRecordMarker);
    EXPECT_EQ(first.id, 0u);
    EXPECT_EQ(second.Serial(), first.Serial() + 1);
    EXPECT_EQ(first.FormatSerial(), std::u16string(u"1"));
    EXPECT_EQ(first.Flags(), 0u);
}

TEST_F(TableRecordTest, NameKeeps159CharactersAndMarksStandard)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    // One character over the limit is cut and not refused. A stored name of the same length is a
    // read error instead, as LongestNameSurvivesAndLongerStoredNameIsAReadError shows.
    record.SetName(std::u16string(160, u'a'));
    EXPECT_EQ(record.Name(), std::u16string(159, u'a'));
    EXPECT_TRUE(drawing.IsModified());

    record.SetName(u"0");
    EXPECT_TRUE(record.Flags() & kRecordStandard);
    record.SetName(u"other"); // MarkStandard never clears
    EXPECT_TRUE(record.Flags() & kRecordStandard);
}

TEST_F(TableRecordTest, EmptyDescriptionMarksNothing)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    // A new record's description is already empty, so this call changes nothing and leaves the
    // drawing unmarked.
    record.SetDescription(u"");
    EXPECT_FALSE(drawing.IsModified());
    // Descriptions are cut as names are: of 1030 characters, 1023 stay.
    record.SetDescription(std::u16string(1030, u'd'));
    EXPECT_EQ(record.Description().size(), 1023u);
    EXPECT_TRUE(drawing.IsModified());
}

TEST_F(TableRecordTest, RecordWithoutDrawingMarksNothingAndFiresNothing)
{
    RecordEvents();
    // A null drawing is allowed; the setters still change the record, but there is no drawing to
    // mark.
    TestRecord record(nullptr, KxObjectType::Layer);
    record.SetName(u"floating");
    record.SetTemporary(true);
    EXPECT_TRUE(record.IsTemporary());
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(TableRecordTest, SettersCompareFirstThenMarkAndFire)
{
    // Kept as functions so that the loop can run each setter twice with the same value: the first
    // run must mark the drawing and fire one event, the second must do neither.
    const std::pair<const char*, std::function<void(TestRecord&)>> setters[] = {
        {"name", [](TestRecord& r) { r.SetName(u"Réseau"); }},
        {"long name", [](TestRecord& r) { r.SetName(std::u16string(170, u'n')); }},
        {"description", [](TestRecord& r) { r.SetDescription(u"conduites"); }},
        {"temporary", [](TestRecord& r) { r.SetTemporary(true); }},
        {"flag bit 1", [](TestRecord& r) { r.SetFlagBit1(true); }},
    };
    // The long name row needs the comparison to use the cut text. Its 170 characters never equal
    // the 159 stored, so comparing the uncut name would report a change every time.
    for (const auto& [what, set] : setters) {
        KxDbDrawing drawing;
        TestRecord record(&drawing, KxObjectType::Layer);
        // Restarts the recording, so that whatever building the drawing and the record fired is
        // not counted.
        RecordEvents();
        set(record);
        EXPECT_TRUE(drawing.IsModified()) << what;
        ASSERT_EQ(RecordedEvents().size(), 1u) << what;
        EXPECT_EQ(RecordedEvents()[0], (RecordedEvent{"PropChanged", &drawing, kx::kEventDrawingModified})) << what;

        // The same value again (a cut name included) changes nothing and says nothing.
        drawing.ClearModified();
        RecordEvents();
        set(record);
        EXPECT_FALSE(drawing.IsModified()) << what;
        EXPECT_TRUE(RecordedEvents().empty()) << what;
    }
}

TEST_F(TableRecordTest, XDataSizeRules)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    // Setting a size makes room and raises the flag but does not mark the drawing; copying the
    // bytes in does.
    EXPECT_TRUE(record.SetXDataSize(3));
    EXPECT_TRUE(record.Flags() & kRecordHasXData);
    EXPECT_FALSE(drawing.IsModified());
    const uint8_t bytes[3] = {1, 2, 3};
    EXPECT_TRUE(record.SetXData(bytes));
    EXPECT_EQ(std::memcmp(record.XData(), bytes, 3), 0);
    EXPECT_TRUE(drawing.IsModified());

    for (int32_t refused : {0, -1, KxDbTableRecord::kMaxXDataSize + 1}) {
        // Gives the refused size something to drop on each turn. The refusal removes the data and
        // both flags, and without a size SetXData has nowhere to copy to.
        record.SetXDataText(u"t");
        EXPECT_FALSE(record.SetXDataSize(refused)) << refused;
        EXPECT_EQ(record.XData(), nullptr);
        EXPECT_EQ(record.Flags() & (kRecordHasXData | kRecordXDataIsText), 0u);
        EXPECT_FALSE(record.SetXData(bytes));
    }
}

TEST_F(TableRecordTest, XDataTextIsTerminatedAndFlagged)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    record.SetXDataText(u"");
    // Even empty text stores its terminator, one UTF-16 unit of 2 bytes.
    EXPECT_EQ(record.XDataSize(), 2);
    EXPECT_EQ(record.Flags() & (kRecordHasXData | kRecordXDataIsText), kRecordHasXData | kRecordXDataIsText);
    record.SetXDataText(u"clé=valeur");
    EXPECT_EQ(record.XDataText(), u"clé=valeur");
    record.SetXDataSize(4); // raw data is not shown as text
    EXPECT_EQ(record.XDataText(), u"");
}

TEST_F(TableRecordTest, ClearAndCopyUserData)
{
    KxDbDrawing drawing;
    TestRecord source(&drawing, KxObjectType::Layer);
    source.userInts = {1, 2, 3, 4, 5};
    source.userReals = {0.5, 1.5, 2.5, 3.5, 4.5};
    source.SetXDataText(u"abc");
    TestRecord copy(&drawing, KxObjectType::Layer);
    copy.CopyUserData(source);
    EXPECT_EQ(copy.userInts, source.userInts);
    EXPECT_EQ(copy.userReals, source.userReals);
    ASSERT_EQ(copy.XDataSize(), source.XDataSize());
    EXPECT_EQ(std::memcmp(copy.XData(), source.XData(), size_t(copy.XDataSize())), 0);

    // Resets the user integers and reals as well as the extra data.
    source.ClearXData();
    EXPECT_EQ(source.userInts[4], 0);
    EXPECT_EQ(source.userReals[0], 0.0);
    EXPECT_EQ(source.XData(), nullptr);
}

TEST_F(TableRecordTest, SnapshotPutsEditedFieldsBack)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::MlineStyle);
    record.SetName(u"before");
    record.SetDescription(u"desc");
    record.sortOrder = 4;
    record.RestoreSnapshot(); // nothing to restore
    EXPECT_EQ(record.Name(), u"before");
    // The argument chooses the action: true takes a snapshot, and false, at the end of the test,
    // drops it.
    record.SaveSnapshot(true);
    record.SetName(u"after");
    record.SetDescription(u"changed");
    record.SetFlags(0x55);
    record.sortOrder = 9;
    // Cleared after the edits, so the check below shows that restoring puts the fields back
    // without marking the drawing.
    drawing.ClearModified();
    record.RestoreSnapshot();
    EXPECT_EQ(record.Name(), u"before");
    EXPECT_EQ(record.Description(), u"desc");
    EXPECT_EQ(record.Flags(), 0u);
    EXPECT_EQ(record.sortOrder, 4);
    EXPECT_FALSE(drawing.IsModified());
    // Restoring does not use the snapshot up; it stays until SaveSnapshot(false).
    EXPECT_TRUE(record.HasSnapshot());
    record.SaveSnapshot(false);
    EXPECT_FALSE(record.HasSnapshot());
}

TEST_F(TableRecordTest, DisplayNamesOfStandardRecords)
{
    AddLangString(u"PROP_CONTINUOUS", u"Continuous");
    AddLangString(u"PROP_BYLAYER", u"ByLayer");
    AddLangString(u"PROP_BYBLOCK", u"ByBlock");
    AddLangString(u"PROP_STANDARD", u"Standard");
    // The kind decides which flags count. For linetypes the values 1, 2 and 3 choose among three
    // names, text and dimension styles go by kRecordStandard, and multiline styles need a bit of
    // their own. Layers and blocks show the stored name even with the flag set.
    struct Case {
        KxObjectType kind;
        uint32_t flags;
        const char16_t* shown;
    } cases[] = {
        {KxObjectType::Linetype, 1, u"Continuous"},
        {KxObjectType::Linetype, 2, u"ByBlock"},
        {KxObjectType::Linetype, 3, u"ByLayer"},
        {KxObjectType::Linetype, 0, u"stored"},
        {KxObjectType::TextStyle, kRecordStandard, u"Standard"},
        {KxObjectType::DimStyle, kRecordStandard, u"Standard"},
        {KxObjectType::MlineStyle, kRecordStandardMline, u"Standard"},
        {KxObjectType::MlineStyle, kRecordStandard, u"stored"},
        {KxObjectType::Layer, kRecordStandard, u"stored"},
        {KxObjectType::Block, 0x1, u"stored"},
    };
    for (const Case& c : cases) {
        TestRecord record(nullptr, c.kind);
        record.SetName(u"stored");
        record.SetFlags(c.flags);
        EXPECT_EQ(record.GetDisplayName(), c.shown) << int(c.kind) << " " << c.flags;
    }
}

// ---- The common record. ----

TEST_F(TableRecordTest, CommonRecordRoundTripsInEveryForm)
{
    KxDbDrawing drawing;
    TestRecord source(&drawing, KxObjectType::Layer);
    // Wider than 32 bits, so a form that kept only the low half would fail the comparison.
    source.id = 0x1234567890ull;
    source.SetName(u"Réseau d'eau");
    source.SetDescription(u"conduites");
    source.userInts = {1, -2, 3, -4, 5};
    source.userReals = {0.25, -1e10, 3.0, 4.5, -0.125};
    source.SetXDataText(u"clé");
    source.SetFlagBit1(true);
    for (Form form : kAllForms) {
        // A new trip and a new copy on each turn, so nothing read in one form can satisfy the
        // checks for the next.
        StreamRoundTrip trip;
        TestRecord copy(&drawing, KxObjectType::Layer);
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return source.Write(s); }, [&](CVyStream& s) { return copy.Read(s); }))
            << FormName(form);
        EXPECT_EQ(copy.id, source.id);
        EXPECT_EQ(copy.Name(), source.Name());
        EXPECT_EQ(copy.Description(), source.Description());
        EXPECT_EQ(copy.Flags(), source.Flags());
        EXPECT_EQ(copy.userInts, source.userInts);
        EXPECT_EQ(copy.userReals, source.userReals);
        EXPECT_EQ(copy.XDataText(), u"clé") << FormName(form);
    }
}

TEST_F(TableRecordTest, TextFormLabelsTheCommonRecord)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    record.id = 7;
    record.SetName(u"L");
    StreamRoundTrip trip;
    trip.Run(
        Form::Text, [&](CVyStream& s) { return record.WriteCommon(s, "LAYER"); },
        [&](CVyStream& s) { return record.ReadCommon(s); });
    const std::string text = trip.FileText(Form::Text);
    // In the text form a label line precedes each value, and a text is written as its length, here
    // 1, and then its characters. The LAYER in the first label is the string passed to
    // WriteCommon.
    EXPECT_NE(text.find("// Int 8 LAYER ID -----------\r\n7\r\n// Text 4 Name\r\n1\r\nL\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("// Int 4 Flags"), std::string::npos);
    EXPECT_EQ(text.find("XData size"), std::string::npos); // no extra data, no size field
}

TEST_F(TableRecordTest, LongestNameSurvivesAndLongerStoredNameIsAReadError)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    record.SetName(std::u16string(159, u'n'));
    TestRecord copy(&drawing, KxObjectType::Layer);
    StreamRoundTrip trip;
    EXPECT_TRUE(trip.Run(
        Form::Binary, [&](CVyStream& s) { return record.Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
    EXPECT_EQ(copy.Name().size(), 159u);

    // An 8-byte identifier, then a name one character over the limit; the read fails at the name,
    // so nothing after it is needed.
    const std::string bytes = RecordBytes().Put<int64_t>(1).Text(std::u16string(160, u'n')).Bytes();
    EXPECT_FALSE(ReadBytes(bytes, kCurrentFileVersion, [&](CVyStream& s) { return copy.ReadCommon(s); }));
}

TEST_F(TableRecordTest, HasXDataFlagWithSizeZeroReadsBackTheSame)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    // The flag is raised with no bytes behind it. The writer then stores a size of 0, and the
    // reader must accept that, keeping the flag and leaving the data null.
    record.SetFlags(kRecordHasXData);
    for (Form form : kAllForms) {
        StreamRoundTrip trip;
        TestRecord copy(&drawing, KxObjectType::Layer);
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return record.Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
        EXPECT_EQ(copy.Flags(), kRecordHasXData);
        EXPECT_EQ(copy.XData(), nullptr);
        if (form == Form::Text) {
            EXPECT_NE(trip.FileText(form).find("// Int 4 XData size\r\n0\r\n// Total"), std::string::npos);
        }
    }
}

// Hand-built records of the older layouts: the identifier as one Int4 (before 40) or two (40 to 48),
// and no user values or extra data before 45.
TEST_F(TableRecordTest, OlderRecordLayoutsRead)
{
    struct Case {
        int version;
        std::string bytes;
        uint64_t id;
        int32_t firstUserInt;
    };
    // In version 39 the single -2 is widened with its sign, giving ~1. In 44 and 48 the first of
    // the two integers, 12, becomes the identifier and the 99 is passed over. Only the 48 row goes
    // on with five integers, the first of them 5, and five reals.
    const Case cases[] = {
        {39, RecordBytes().Put<int32_t>(-2).Text(u"old").Text(u"").Put<int32_t>(0x80).Bytes(), ~uint64_t(1), 0},
        {44, RecordBytes().Put<int32_t>(12).Put<int32_t>(99).Text(u"old").Text(u"d").Put<int32_t>(0x80).Bytes(), 12, 0},
        {48,
         RecordBytes()
             .Put<int32_t>(12)
             .Put<int32_t>(99)
             .Text(u"old")
             .Text(u"d")
             .Put<int32_t>(0x80)
             .Put<int32_t>(5)
             .Put<int32_t>(0)
             .Put<int32_t>(0)
             .Put<int32_t>(0)
             .Put<int32_t>(0)
             .Put<double>(0)
             .Put<double>(0)
             .Put<double>(0)
             .Put<double>(0)
             .Put<double>(0)
             .Bytes(),
         12, 5},
    };
    for (const Case& c : cases) {
        KxDbDrawing drawing;
        TestRecord record(&drawing, KxObjectType::Layer);
        // Filled before the read on purpose: a layout without these fields must reset them to 0
        // and drop the extra data, not leave the record's former values in place.
        record.userInts[0] = 77;
        record.SetXDataText(u"gone");
        EXPECT_TRUE(ReadBytes(c.bytes, c.version, [&](CVyStream& s) { return record.Read(s); })) << c.version;
        EXPECT_EQ(record.id, c.id) << c.version;
        EXPECT_EQ(record.Name(), u"old");
        EXPECT_EQ(record.Flags(), 0x80u);
        EXPECT_EQ(record.userInts[0], c.firstUserInt) << c.version;
        EXPECT_EQ(record.XData(), nullptr);
    }
}

TEST_F(TableRecordTest, TruncatedRecordFailsInEveryPlace)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    record.SetName(u"truncated");
    // Adds 40 bytes of extra data at the end, so some of the cuts below fall inside that block.
    record.SetXDataSize(40);
    StreamRoundTrip trip;
    // Only the written bytes are wanted here, so the reading side does nothing and answers true.
    trip.Run(
        Form::Binary, [&](CVyStream& s) { return record.Write(s); }, [](CVyStream&) { return true; });
    const std::string whole = trip.FileText(Form::Binary);
    // Tries each prefix from no bytes at all up to one byte short of the whole, so a cut inside
    // the last field must fail too.
    for (size_t length = 0; length < whole.size(); ++length) {
        TestRecord copy(&drawing, KxObjectType::Layer);
        EXPECT_FALSE(ReadBytes(whole.substr(0, length), kCurrentFileVersion, [&](CVyStream& s) {
            return copy.Read(s);
        })) << length;
    }
}

TEST_F(TableRecordTest, HugeXDataSizeInABrokenRecordFailsWithoutTakingTheMemory)
{
    KxDbDrawing drawing;
    TestRecord record(&drawing, KxObjectType::Layer);
    std::string bytes =
        RecordBytes().Put<int64_t>(3).Text(u"x").Text(u"").Put<int32_t>(int32_t(kRecordHasXData)).Bytes();
    // Five zero integers and five zero reals fill the user values, which come before the size of
    // the extra data.
    for (int i = 0; i < 5; ++i)
        bytes += RecordBytes().Put<int32_t>(0).Bytes();
    for (int i = 0; i < 5; ++i)
        bytes += RecordBytes().Put<double>(0).Bytes();
    // The size stands at the limit and not past it, so the failure has to come from the data: only
    // 4 bytes follow where kMaxXDataSize are announced.
    bytes += RecordBytes().Put<int32_t>(KxDbTableRecord::kMaxXDataSize).Put<int32_t>(1).Bytes();
    EXPECT_FALSE(ReadBytes(bytes, kCurrentFileVersion, [&](CVyStream& s) { return record.Read(s); }));
    // A failed read must not leave a buffer behind that was only partly filled.
    EXPECT_EQ(record.XData(), nullptr);
}

} // namespace
} // namespace db_test
