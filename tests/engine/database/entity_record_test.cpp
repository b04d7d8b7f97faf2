/*
 * Checks how the common part of an entity record is written to a stream and read back. The fixture
 * opens a drawing with one extra layer and one linetype. The tests then either send a filled
 * entity through StreamRoundTrip into a blank one from Reader(), or lay out the bytes by hand with
 * RecordBytes and pass them to ReadBytes with a file version. The kind's two coordinates come last
 * in the record, so they also show whether the fields before them were read at the right width.
 * The last tests cut the record short and write it to a buffer that is too small.
 */
#include "database_test_support.h"

namespace db_test {
namespace {

// The layer, linetype and block are made again for every test, so the identifiers the records
// refer to resolve in this test's own drawing.
class EntityRecordTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        block = model;
        firstLayer = layer0;
        layer = AddLayer(u"Walls");
        dashed = AddLinetype(u"Dashed");
    }
    // Gives a new entity inside the block with none of its properties set. What a test finds in it
    // after ReadCommon therefore comes from the record or from the defaults. Being in the block
    // matters, because an entity without one reads its layer as null.
    TestEntity* Reader() { return static_cast<TestEntity*>(block->AddEntity(new TestEntity(block))); }

    KxDbBlock* block = nullptr;
    // Kept apart from the added layer because an unknown layer identifier falls back to this one.
    // A test that reads back the added layer cannot pass through that fallback.
    KxDbLayer* firstLayer = nullptr;
    KxDbLayer* layer = nullptr;
    KxDbLinetype* dashed = nullptr;
};

TEST_F(EntityRecordTest, CommonRecordRoundTripsInEveryForm)
{
    TestEntity* source = AddTestEntity(*block, 1.5, -2.25);
    // Needs more than 32 bits: a writer or reader that kept the low half would give 5.
    source->id = 0x100000005ull;
    source->SetLayer(layer);
    source->SetLinetype(dashed);
    source->SetColor(0x804020);
    source->SetLinetypeScale(2.5);
    source->SetLineweight(35);
    // The border has to be on for its colour to be written; without it the record has no border
    // colour field.
    source->SetBorder(true);
    source->SetBorderColor(IndexColor(3));
    source->SetZ(-7.75);
    source->SetAlpha(99);
    source->SetUserData(-12);
    // A character outside ASCII shows whether the payload keeps its 16-bit units in each form.
    source->SetXDataText(u"données");
    for (Form form : kAllForms) {
        StreamRoundTrip trip;
        TestEntity* copy = Reader();
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return source->WriteCommon(s); },
            [&](CVyStream& s) { return copy->ReadCommon(s); }))
            << FormName(form);
        EXPECT_EQ(copy->id, source->id);
        EXPECT_EQ(copy->Layer(), layer);
        EXPECT_EQ(copy->Linetype(), dashed);
        EXPECT_EQ(copy->Color(), 0x804020u);
        // 2.5 has an exact float value, so the scale can be compared without a tolerance.
        EXPECT_EQ(copy->LinetypeScale(), 2.5f);
        EXPECT_EQ(copy->Lineweight(), 35);
        EXPECT_EQ(copy->BorderColor(), IndexColor(3));
        EXPECT_EQ(copy->Z(), -7.75); // the base keeps the Z it read
        EXPECT_EQ(copy->Alpha(), 99);
        EXPECT_EQ(copy->UserData(), -12);
        EXPECT_EQ(copy->Flags(), source->Flags());
        EXPECT_EQ(copy->XDataKind(), kXDataText);
        // Asserted before the payload is used, since the next check reads it as text up to its
        // terminating zero unit.
        ASSERT_EQ(copy->XDataSize(), source->XDataSize());
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(copy->XDataPayload())), u"données");
        EXPECT_EQ(copy->point.x, 1.5);
        EXPECT_EQ(copy->point.y, -2.25);
        // Reading also tells the drawing the highest identifier met; here that is the entity's
        // own, far above those of the layer and linetype.
        EXPECT_EQ(drawing.LargestIdRead(), source->id);
    }
}

TEST_F(EntityRecordTest, TextFormLabelsAndWhatIsNotWritten)
{
    TestEntity* source = AddTestEntity(*block);
    // Filled is part of the drawing and selected belongs to the session. The record should show
    // 16, the filled flag alone.
    source->SetFlags(kEntFlagSelected | kEntFlagFilled);
    StreamRoundTrip trip;
    TestEntity* copy = Reader();
    ASSERT_TRUE(trip.Run(
        Form::Text, [&](CVyStream& s) { return source->WriteCommon(s); },
        [&](CVyStream& s) { return copy->ReadCommon(s); }));
    const std::string text = trip.FileText(Form::Text);
    EXPECT_NE(text.find("// Int 8 Layer ID\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Int 4 Flags\r\n16\r\n"), std::string::npos) << text; // selected is never written
    // Border colour and extra data are optional fields that depend on the flags, so neither label
    // appears for this entity.
    EXPECT_EQ(text.find("Border Color"), std::string::npos);
    EXPECT_EQ(text.find("XData size"), std::string::npos);
    // The three labels are searched as one string to prove that nothing stands between the user
    // data and the coordinates when no flag adds a field.
    EXPECT_NE(text.find("// Int 1 Alpha\r\n255\r\n// Int 4 UserData\r\n0\r\n// Float 8 X"), std::string::npos);
}

TEST_F(EntityRecordTest, FreeStandingEntityWritesZeroIdentifiersLabelledId)
{
    // With no block there is no drawing to look identifiers up in. The references are written as 0
    // under the plain label, and reading 0 leaves the layer null instead of falling back to a
    // first layer.
    TestEntity free(nullptr);
    StreamRoundTrip trip;
    TestEntity copy(nullptr);
    ASSERT_TRUE(trip.Run(
        Form::Text, [&](CVyStream& s) { return free.WriteCommon(s); },
        [&](CVyStream& s) { return copy.ReadCommon(s); }));
    EXPECT_NE(trip.FileText(Form::Text).find("// Int 8 id\r\n0\r\n// Int 8 id\r\n0\r\n"), std::string::npos);
    EXPECT_EQ(copy.Layer(), nullptr);
}

TEST_F(EntityRecordTest, UnknownLayerLandsOnTheFirstLayerAndUnknownLinetypeOnContinuous)
{
    // Identifier 40, layer 999, linetype 998, colour 1, linetype scale 1, no flags, lineweight -1,
    // Z 0, alpha 255, user data 0, then the point (3, 4). Neither 999 nor 998 exists in the
    // drawing. The flags are 0, so no optional field follows.
    const std::string bytes = RecordBytes()
                                  .Put<int64_t>(40)
                                  .Put<int64_t>(999)
                                  .Put<int64_t>(998)
                                  .Put<int32_t>(1)
                                  .Put<float>(1)
                                  .Put<int32_t>(0)
                                  .Put<int16_t>(-1)
                                  .Put<double>(0)
                                  .Put<uint8_t>(255)
                                  .Put<int32_t>(0)
                                  .Put<double>(3)
                                  .Put<double>(4)
                                  .Bytes();
    TestEntity* entity = Reader();
    ASSERT_TRUE(ReadBytes(bytes, kCurrentFileVersion, [&](CVyStream& s) { return entity->ReadCommon(s); }));
    EXPECT_EQ(entity->Layer(), firstLayer);
    EXPECT_EQ(entity->Linetype(), continuous);
    EXPECT_EQ(entity->id, 40u);
    // The fallback consumes the same bytes as a successful lookup, so the coordinates after it
    // still line up.
    EXPECT_EQ(entity->point.y, 4.0);
}

// Hand-built records of the older layouts, each followed by the test kind's two coordinates.
TEST_F(EntityRecordTest, OlderRecordLayoutsRead)
{
    // The common record as a file of the version lays it out: identifier 7, the layer and the dashed
    // linetype (32 bits alone before version 40, 32-bit pairs up to 48, then 64 bits), colour 5,
    // linetype scale 1, the stored flags (16 bits up to version 40), lineweight by layer, Z 4.5 from
    // version 54, alpha 30 from 63, user data 0, what the flags add, then three obsolete doubles from
    // version 41 to 53.
    const auto record = [&](int version, uint32_t storedFlags, const std::string& added) {
        RecordBytes r;
        for (const uint64_t id : {uint64_t(7), layer->id, dashed->id}) {
            if (version > 48) {
                r.Put<int64_t>(int64_t(id));
                continue;
            }
            // From version 40 to 48 the second half of the pair is filled with -1. A reader that
            // joined both halves would turn 7 into 0xFFFFFFFF00000007, so the identifier checks
            // also prove that the second half is ignored.
            r.Put<int32_t>(int32_t(id));
            if (version >= 40)
                r.Put<int32_t>(-1);
        }
        r.Put<int32_t>(5).Put<float>(1);
        if (version <= 40)
            r.Put<int16_t>(int16_t(storedFlags));
        else
            r.Put<int32_t>(int32_t(storedFlags));
        r.Put<int16_t>(-1);
        if (version > 53)
            r.Put<double>(4.5);
        if (version > 62)
            r.Put<uint8_t>(30);
        r.Put<int32_t>(0);
        std::string bytes = r.Bytes() + added;
        // The values 1, 2 and 3 differ from the coordinates 8 and 9. If the reader did not skip
        // them, the point would come out as (1, 2).
        if (version > 40 && version < 54)
            bytes += RecordBytes().Put<double>(1).Put<double>(2).Put<double>(3).Bytes();
        return bytes;
    };
    // 16 reserved bytes, then 3 bytes of extra data.
    const std::string extraData = RecordBytes()
                                      .Put<int64_t>(0)
                                      .Put<int64_t>(0)
                                      .Put<int32_t>(3)
                                      .Put<uint8_t>(0)
                                      .Put<uint8_t>(0)
                                      .Put<uint8_t>(1)
                                      .Put<uint8_t>(2)
                                      .Put<uint8_t>(3)
                                      .Bytes();
    // storedFlags is what goes into the file, and flags is what the entity must report after the
    // read. The z and alpha columns hold the defaults 0 and 255 for versions that do not store
    // them.
    struct Case {
        int version;
        uint32_t storedFlags;
        std::string added;
        uint32_t flags;
        double z;
        int alpha;
        int32_t xdataSize;
    };
    // The versions stand on both sides of the layout changes: 39 and 40 for the identifier pairs,
    // 40 and 48 for the width of the flags, 48 and 50 for 64-bit identifiers, 52 and 62 for the
    // obsolete doubles and Z, 62 and 63 for alpha.
    const Case cases[] = {
        {39, 0x10, "", 0x10, 0, 255, 0},
        {40, 0x10, "", 0x10, 0, 255, 0},
        // 0x20000 and the session bits are dropped.
        {48, 0x20000 | 0x4 | 0x8 | 0x200 | 0x4000 | 0x10, "", 0x10, 0, 255, 0},
        // The extra-data flag promises nothing before version 51 and is dropped.
        {50, 0x80000 | 0x10, "", 0x10, 0, 255, 0},
        // From version 51 flag 0x1000 brings the extra data.
        {51, 0x1000 | 0x80000, extraData, 0x1000 | 0x80000, 0, 255, 3},
        {52, 0x20000, "", 0, 0, 255, 0},
        // 0x20000 is kept from version 58 on.
        {62, 0x20000, "", 0x20000, 4.5, 255, 0},
        {63, 0, "", 0, 4.5, 30, 0},
    };
    for (const Case& c : cases) {
        TestEntity* entity = Reader();
        // The coordinates 8 and 9 close the record. One field read two or four bytes too wide or
        // too narrow would shift them.
        const std::string bytes =
            record(c.version, c.storedFlags, c.added) + RecordBytes().Put<double>(8).Put<double>(9).Bytes();
        ASSERT_TRUE(ReadBytes(bytes, c.version, [&](CVyStream& s) { return entity->ReadCommon(s); })) << c.version;
        EXPECT_EQ(entity->id, 7u) << c.version;
        EXPECT_EQ(entity->Layer(), layer) << c.version;
        EXPECT_EQ(entity->Linetype(), dashed) << c.version;
        EXPECT_EQ(entity->Color(), 5u);
        EXPECT_EQ(entity->Flags(), c.flags) << c.version;
        EXPECT_EQ(entity->Z(), c.z) << c.version;
        EXPECT_EQ(entity->Alpha(), c.alpha) << c.version;
        EXPECT_EQ(entity->XDataSize(), c.xdataSize) << c.version;
        EXPECT_EQ(entity->point.x, 8.0) << c.version;
        EXPECT_EQ(entity->point.y, 9.0) << c.version;
    }
}

TEST_F(EntityRecordTest, TruncatedRecordFailsInEveryPlace)
{
    TestEntity* source = AddTestEntity(*block, 1, 2);
    // Border and extra data bring in the optional fields, so the cuts below fall inside those as
    // well.
    source->SetBorder(true);
    source->SetXDataSize(12);
    StreamRoundTrip trip;
    // Only the written bytes are wanted here, so the reading side answers true without reading.
    trip.Run(
        Form::Binary, [&](CVyStream& s) { return source->WriteCommon(s); }, [](CVyStream&) { return true; });
    const std::string whole = trip.FileText(Form::Binary);
    // Runs from the empty record to one byte short of the whole. The full length is left out
    // because that read would succeed.
    for (size_t length = 0; length < whole.size(); ++length) {
        TestEntity* entity = Reader();
        EXPECT_FALSE(ReadBytes(whole.substr(0, length), kCurrentFileVersion, [&](CVyStream& s) {
            return entity->ReadCommon(s);
        })) << length;
    }
}

TEST_F(EntityRecordTest, WriteFailsWhenTheStreamDoes)
{
    TestEntity* source = AddTestEntity(*block);
    // The record starts with 64-bit identifiers, so ten bytes take the first and run out within
    // the second. The buffer is declared before the stream that writes into it and so outlives it.
    std::vector<uint8_t> small(10);
    CVyStream stream;
    stream.Init();
    stream.OpenMemory(uint32_t(small.size()), small.data());
    EXPECT_FALSE(source->WriteCommon(stream));
}

} // namespace
} // namespace db_test
