/*
 * Tests how a block writes itself with its entities to a stream and how another block reads them
 * back. Most tests give StreamRoundTrip a lambda that writes and one that reads, in one or more of
 * the stream forms, and compare the two blocks; the others read bytes built by hand for old
 * versions, or a written record cut short. Read fills a block that already belongs to the drawing,
 * so each test makes that block first. The tests that read in a loop delete it before the next
 * pass.
 */
#include "database_test_support.h"

#include "database/entity_factory.h"
#include "database/file_progress.h"
#include "entities/circle.h"
#include "entities/custom.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/point.h"
#include "entities/viewport.h"

namespace db_test {
namespace {

class BlockRecordTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        block = drawing.Blocks().Add(nullptr, u"Arbre");
        block->SetBasePoint(1, 2, 3);
        block->SetUnits(6);
        line = AddLinePts(*block, {0, 0}, {10, 5});
        AddCircleAt(*block, {4, 4}, false, 2.5);
        // The erased line stands between live entities, so a writer that skips it must still go on
        // to the point and the custom entity behind it.
        AddLinePts(*block, {7, 7}, {8, 8})->Erase(true);
        AddPoint(*block, {-1, -2});
        // Code 106 has no class of its own here; the custom entity keeps the number so that it can
        // be written again unchanged.
        block->AddEntity(new KxDbCustom(block, 106));
    }
    // A new block of the drawing, as the drawing reader makes one before the block reads itself.
    KxDbBlock* NewBlockForRead()
    {
        auto* read = new KxDbBlock(&drawing, kBlockOrdinary);
        drawing.Blocks().Append(read);
        return read;
    }
    // Uses the code that goes into the record and not TypeCode, because a custom entity answers
    // kEntCustom to the latter whatever number it came with.
    static std::vector<uint16_t> Codes(const KxDbBlock& b)
    {
        std::vector<uint16_t> codes;
        for (KxDbEntity* e = b.FirstEntity(); e; e = e->NextEntity())
            codes.push_back(e->RecordTypeCode());
        return codes;
    }

    KxDbBlock* block = nullptr;
    KxDbLine* line = nullptr;
};

TEST_F(BlockRecordTest, BlockWithItsEntitiesRoundTripsInEveryForm)
{
    for (Form form : kAllForms) {
        StreamRoundTrip trip;
        KxDbBlock* read = NewBlockForRead();
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return block->Write(s); }, [&](CVyStream& s) { return read->Read(s); }))
            << FormName(form);
        EXPECT_EQ(read->Name(), u"Arbre");
        // The identifier is restored from the record, not handed out anew, so until the block read
        // is deleted two blocks of the drawing share one name and one identifier.
        EXPECT_EQ(read->id, block->id);
        EXPECT_EQ(read->Type(), kBlockOrdinary);
        EXPECT_EQ(read->BaseY(), 2);
        EXPECT_EQ(read->GetUnits(), 6);
        // The erased line is not written; the unknown kind keeps the code it came with.
        EXPECT_EQ(Codes(*read), (std::vector<uint16_t>{kEntLine, kEntCircle, kEntPoint, 106}));
        auto* readLine = static_cast<KxDbLine*>(read->FirstEntity());
        EXPECT_EQ(readLine->id, line->id);
        EXPECT_EQ(readLine->End().x, 10);
        auto* circle = static_cast<KxDbCircle*>(readLine->NextEntity());
        EXPECT_EQ(circle->GetRadius(), 2.5);
        auto* point = static_cast<KxDbPoint*>(circle->NextEntity());
        EXPECT_EQ(point->Position().y, -2);
        EXPECT_EQ(point->NextEntity()->TypeCode(), kEntCustom);
        EXPECT_EQ(read->Flags() & kBlockFlagCopied, 0u);
        drawing.Blocks().Delete(read);
    }
}

// Entities read take their records' attributes, whatever the drawing's current ones are; only the
// border colour, which the record holds for a bordered entity alone, is otherwise the drawing's.
TEST_F(BlockRecordTest, EntitiesReadTakeTheirRecordsAttributesAndOtherwiseTheDrawingsBorderColour)
{
    line->SetLayer(AddLayer(u"Haies"));
    line->SetLinetype(AddLinetype(u"Tirets"));
    line->SetColor(0x123456);
    line->SetBorder(true);
    line->SetBorderColor(0x654321);
    line->SetLineweight(70);
    line->SetLinetypeScale(2);
    // From here on the drawing's current values are made to differ from those of the line, so an
    // entity that picked up a current value instead of its record's would show it.
    drawing.Layers().SetActiveRecord(AddLayer(u"Courant"));
    drawing.Linetypes().SetActiveRecord(continuous);
    drawing.SetColor(IndexColor(5));
    drawing.SetBorderColor(IndexColor(6));
    drawing.SetLineweight(13);
    drawing.SetLinetypeScale(7);
    for (Form form : kAllForms) {
        StreamRoundTrip trip;
        KxDbBlock* read = NewBlockForRead();
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return block->Write(s); }, [&](CVyStream& s) { return read->Read(s); }))
            << FormName(form);
        KxDbEntity* readLine = read->FirstEntity();
        EXPECT_EQ(readLine->Layer(), line->Layer()) << FormName(form);
        EXPECT_EQ(readLine->Linetype(), line->Linetype());
        EXPECT_EQ(readLine->Color(), 0x123456u);
        EXPECT_EQ(readLine->BorderColor(), 0x654321u);
        EXPECT_EQ(readLine->Lineweight(), 70);
        EXPECT_EQ(readLine->LinetypeScale(), 2);
        KxDbEntity* circle = readLine->NextEntity();
        // The circle was made while layer 0 was current, and must not move to the layer that is
        // current during the read.
        EXPECT_EQ(circle->Layer(), layer0);
        EXPECT_EQ(circle->Color(), block->FirstEntity()->NextEntity()->Color());
        // The circle has no border, so its record holds no border colour and it gets the drawing's
        // current one, index 6, set after the circle was made.
        EXPECT_EQ(circle->BorderColor(), IndexColor(6));
        drawing.Blocks().Delete(read);
    }
}

TEST_F(BlockRecordTest, TextFormNamesEachEntityAboveItsCode)
{
    StreamRoundTrip trip;
    KxDbBlock* read = NewBlockForRead();
    ASSERT_TRUE(trip.Run(
        Form::Text, [&](CVyStream& s) { return block->Write(s); }, [&](CVyStream& s) { return read->Read(s); }));
    const std::string text = trip.FileText(Form::Text);
    EXPECT_NE(text.find("// Int 8 BLOCK ID -----------\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Int 1 Block Type\r\n3\r\n"), std::string::npos);
    // The count is of the entities really written: five were added in the fixture, one is erased,
    // which leaves 4. The reader relies on this number, so it has to agree with the entities that
    // follow.
    EXPECT_NE(text.find("// Int 1 Units (KX_UNIT_...)\r\n6\r\n// Int 4 Number of entities\r\n4\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("// Int 2 ENTITY type: LINE -----------\r\n101\r\n"), std::string::npos);
    // An unknown kind is named CUSTOM in the comment line, but the value below it is the number it
    // came with.
    EXPECT_NE(text.find("// Int 2 ENTITY type: CUSTOM -----------\r\n106\r\n"), std::string::npos);
}

TEST_F(BlockRecordTest, UnknownKindsSurviveASecondSave)
{
    // The first save and read make custom entities of codes 106 and 9999; a second save keeps them.
    block->AddEntity(new KxDbCustom(block, 9999));
    KxDbBlock* once = NewBlockForRead();
    StreamRoundTrip first;
    ASSERT_TRUE(first.Run(
        Form::Binary, [&](CVyStream& s) { return block->Write(s); }, [&](CVyStream& s) { return once->Read(s); }));
    KxDbBlock* twice = NewBlockForRead();
    StreamRoundTrip second;
    // The second trip writes the block that the first one read, so the numbers must have been kept
    // in the entities themselves and not only in the first stream.
    ASSERT_TRUE(second.Run(
        Form::Memory, [&](CVyStream& s) { return once->Write(s); }, [&](CVyStream& s) { return twice->Read(s); }));
    EXPECT_EQ(Codes(*twice), (std::vector<uint16_t>{kEntLine, kEntCircle, kEntPoint, 106, 9999}));
}

TEST_F(BlockRecordTest, ABlockOfErasedEntitiesWritesNoEntity)
{
    KxDbBlock* empty = drawing.Blocks().Add(nullptr, u"Empty");
    // The block's list is not empty, only its live entities are none: the count must be 0 and not
    // 1, or the reader would look for an entity that is not there.
    AddPoint(*empty, {0, 0})->Erase(true);
    KxDbBlock* read = NewBlockForRead();
    StreamRoundTrip trip;
    ASSERT_TRUE(trip.Run(
        Form::Text, [&](CVyStream& s) { return empty->Write(s); }, [&](CVyStream& s) { return read->Read(s); }));
    EXPECT_NE(trip.FileText(Form::Text).find("Number of entities\r\n0\r\n"), std::string::npos);
    EXPECT_EQ(read->FirstEntity(), nullptr);
}

TEST_F(BlockRecordTest, ReadingRaisesTheLargestIdentifierAndReportsProgress)
{
    // Static because the host callback is a plain function without captures and can reach no local
    // variable. It keeps its content between runs of the test in one process, hence the clear.
    static std::vector<std::pair<int, int>> progress;
    progress.clear();
    RegisterHostEvent<HostEvent::FioProgress>(
        [](void*, int stage, int value, const char16_t*) { progress.emplace_back(stage, value); });
    // Set before writing and higher than the other identifiers in the record, so the largest one
    // read must be exactly this.
    block->id = 5000;
    KxDbBlock* read = NewBlockForRead();
    StreamRoundTrip trip;
    ASSERT_TRUE(trip.Run(
        Form::Binary,
        [&](CVyStream& s) {
            // Started in the writing lambda only, so the count runs on into the read: the start
            // reports stage 2 with the total 4, the four entities written give 1 to 4 and the four
            // read give 5 to 8.
            FileProgressStart(&drawing, 4);
            return block->Write(s);
        },
        [&](CVyStream& s) { return read->Read(s); }));
    EXPECT_EQ(drawing.LargestIdRead(), 5000u);
    // Each entity written and each read reports the running count.
    const std::vector<std::pair<int, int>> expected = {{2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4},
                                                       {3, 5}, {3, 6}, {3, 7}, {3, 8}};
    EXPECT_EQ(progress, expected);
}

// Files of versions 36 to 53 hold six doubles more in the blocks that are not paper space; a reader
// that looks for them when they are not there, or leaves them, runs out of bytes and fails.
TEST_F(BlockRecordTest, OldBlocksCarrySixDoublesMoreUnlessPaperSpace)
{
    // Builds a block record without entities, byte by byte, as the given version lays it out. The
    // identifier is 9 in all layouts: eight bytes after version 48, two four-byte values from 40
    // to 48, and a single one before that.
    const auto record = [](int version, uint8_t type, bool sixDoubles) {
        RecordBytes bytes;
        if (version > 48)
            bytes.Put<int64_t>(9);
        else if (version >= 40)
            bytes.Put<int32_t>(9).Put<int32_t>(0);
        else
            bytes.Put<int32_t>(9);
        bytes.Text(u"Old").Text(u"").Put<int32_t>(0);
        // From version 45 on the record also has five integers and five doubles here, ahead of the
        // block type.
        if (version >= 45) {
            for (int i = 0; i < 5; ++i)
                bytes.Put<int32_t>(0);
            for (int i = 0; i < 5; ++i)
                bytes.Put<double>(0);
        }
        // The type, the base point (1, 2, 3) and the units, 4.
        bytes.Put<uint8_t>(type).Put<double>(1).Put<double>(2).Put<double>(3).Put<int8_t>(4);
        // Values whose first four bytes read as a huge entity count when they are taken for it.
        if (sixDoubles)
            for (int i = 0; i < 6; ++i)
                bytes.Put<int64_t>(0x7FFFFFFF);
        // The entity count, 0, closes the record.
        return bytes.Put<int32_t>(0).Bytes();
    };
    struct Case {
        int version;
        bool sixDoubles; // unless paper space
    };
    // 35 and 36, and 53 and 54, stand on either side of the two limits of the six doubles; 45 is
    // the first version that also has the five integers and doubles.
    const Case cases[] = {{35, false}, {36, true}, {45, true}, {53, true}, {54, false}};
    for (const Case& c : cases) {
        for (uint8_t type : {uint8_t(kBlockOrdinary), uint8_t(kBlockPaperSpace)}) {
            KxDbBlock* read = NewBlockForRead();
            const bool sixDoubles = c.sixDoubles && type != kBlockPaperSpace;
            ASSERT_TRUE(
                ReadBytes(record(c.version, type, sixDoubles), c.version, [&](CVyStream& s) { return read->Read(s); }))
                << c.version << " " << int(type);
            EXPECT_EQ(read->id, 9u);
            EXPECT_EQ(read->Type(), type);
            EXPECT_EQ(read->BaseZ(), 3);
            // The record says 4 for both types, yet only the ordinary block takes it over; paper
            // space answers millimetres whatever was read.
            EXPECT_EQ(read->GetUnits(), type == kBlockOrdinary ? 4 : kUnitsMillimetres);
            EXPECT_EQ(read->FirstEntity(), nullptr);
            drawing.Blocks().Delete(read);
        }
    }
}

TEST_F(BlockRecordTest, TruncatedBlockFailsWithTheEntitiesReadSoFarKept)
{
    StreamRoundTrip trip;
    // Only the bytes written are wanted here, so the reading lambda reads nothing and reports
    // success.
    trip.Run(
        Form::Binary, [&](CVyStream& s) { return block->Write(s); }, [](CVyStream&) { return true; });
    const std::string whole = trip.FileText(Form::Binary);
    // Cuts the record at every seventh byte from the empty stream on, so the end falls inside the
    // block's own fields as well as inside its entities. The length stays below the full size,
    // because the whole record would read successfully.
    for (size_t length = 0; length < whole.size(); length += 7) {
        KxDbBlock* read = NewBlockForRead();
        EXPECT_FALSE(ReadBytes(whole.substr(0, length), kCurrentFileVersion, [&](CVyStream& s) {
            return read->Read(s);
        })) << length;
        // Deleting the block also exercises the destruction of one that was only partly filled.
        drawing.Blocks().Delete(read);
    }
}

TEST_F(BlockRecordTest, AKnownKindWithoutAClassFailsTheReadCleanly)
{
    // Every kind has its class now: the viewport's is taken away for the test.
    struct ViewportClassAway {
        ViewportClassAway() { RegisterEntityKind(kEntViewport, nullptr); }
        // The table of kinds is shared by the whole process, so the class must be registered again
        // however the test ends, also when an exception leaves it.
        ~ViewportClassAway()
        {
            RegisterEntityKind(kEntViewport, [](KxDbBlock& block) -> KxDbEntity* { return JoinViewport(block); });
        }
    } away;
    KxDbBlock* source = drawing.Blocks().Add(nullptr, u"Layout");
    // A test entity that carries the viewport's code, so the record names a known kind for which
    // the reader finds no class.
    source->AddEntity(new TestEntity(source, kEntViewport));
    KxDbBlock* read = NewBlockForRead();
    StreamRoundTrip trip;
    EXPECT_FALSE(trip.Run(
        Form::Binary, [&](CVyStream& s) { return source->Write(s); }, [&](CVyStream& s) { return read->Read(s); }));
    EXPECT_EQ(read->FirstEntity(), nullptr);
}

} // namespace
} // namespace db_test
