#include "database_test_support.h"

namespace db_test {
namespace {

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
    TestEntity* Reader() { return static_cast<TestEntity*>(block->AddEntity(new TestEntity(block))); }

    KxDbBlock* block = nullptr;
    KxDbLayer* firstLayer = nullptr;
    KxDbLayer* layer = nullptr;
    KxDbLinetype* dashed = nullptr;
};

TEST_F(EntityRecordTest, CommonRecordRoundTripsInEveryForm)
{
    TestEntity* source = AddTestEntity(*block, 1.5, -2.25);
    source->id = 0x100000005ull;
    source->SetLayer(layer);
    source->SetLinetype(dashed);
    source->SetColor(0x804020);
    source->SetLinetypeScale(2.5);
    source->SetLineweight(35);
    source->SetBorder(true);
    source->SetBorderColor(IndexColor(3));
    source->SetZ(-7.75);
    source->SetAlpha(99);
    source->SetUserData(-12);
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
        EXPECT_EQ(copy->LinetypeScale(), 2.5f);
        EXPECT_EQ(copy->Lineweight(), 35);
        EXPECT_EQ(copy->BorderColor(), IndexColor(3));
        EXPECT_EQ(copy->Z(), -7.75); // the base keeps the Z it read
        EXPECT_EQ(copy->Alpha(), 99);
        EXPECT_EQ(copy->UserData(), -12);
        EXPECT_EQ(copy->Flags(), source->Flags());
        EXPECT_EQ(copy->XDataKind(), kXDataText);
        ASSERT_EQ(copy->XDataSize(), source->XDataSize());
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(copy->XDataPayload())), u"données");
        EXPECT_EQ(copy->point.x, 1.5);
        EXPECT_EQ(copy->point.y, -2.25);
        EXPECT_EQ(drawing.LargestIdRead(), source->id);
    }
}

TEST_F(EntityRecordTest, TextFormLabelsAndWhatIsNotWritten)
{
    TestEntity* source = AddTestEntity(*block);
    source->SetFlags(kEntFlagSelected | kEntFlagFilled);
    StreamRoundTrip trip;
    TestEntity* copy = Reader();
    ASSERT_TRUE(trip.Run(
        Form::Text, [&](CVyStream& s) { return source->WriteCommon(s); },
        [&](CVyStream& s) { return copy->ReadCommon(s); }));
    const std::string text = trip.FileText(Form::Text);
    EXPECT_NE(text.find("// Int 8 Layer ID\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Int 4 Flags\r\n16\r\n"), std::string::npos) << text; // selected is never written
    EXPECT_EQ(text.find("Border Color"), std::string::npos);
    EXPECT_EQ(text.find("XData size"), std::string::npos);
    EXPECT_NE(text.find("// Int 1 Alpha\r\n255\r\n// Int 4 UserData\r\n0\r\n// Float 8 X"), std::string::npos);
}

TEST_F(EntityRecordTest, FreeStandingEntityWritesZeroIdentifiersLabelledId)
{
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
    EXPECT_EQ(entity->point.y, 4.0);
}

// Hand-built records of the older layouts, each followed by the test kind's two coordinates.
TEST_F(EntityRecordTest, OlderRecordLayoutsRead)
{
    struct Case {
        int version;
        std::string bytes;
        uint32_t flags;
        double z;
        int alpha;
        int32_t xdataSize;
    };
    const auto id4 = [](RecordBytes&& r, int32_t value, bool pair) -> RecordBytes&& {
        r.Put<int32_t>(value);
        if (pair)
            r.Put<int32_t>(-1);
        return std::move(r);
    };
    const Case cases[] = {
        // Version 39: 32-bit identifiers alone, 16-bit flags, no Z, alpha or extra data.
        {39,
         id4(id4(id4(RecordBytes(), 7, false), int32_t(layer->id), false), int32_t(dashed->id), false)
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int16_t>(0x10)
             .Put<int16_t>(-1)
             .Put<int32_t>(0)
             .Bytes(),
         0x10, 0, 255, 0},
        // Version 40: identifier pairs already, flags still 16 bits, no obsolete doubles yet.
        {40,
         id4(id4(id4(RecordBytes(), 7, true), int32_t(layer->id), true), int32_t(dashed->id), true)
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int16_t>(0x10)
             .Put<int16_t>(-1)
             .Put<int32_t>(0)
             .Bytes(),
         0x10, 0, 255, 0},
        // Version 50: the extra-data flag promises nothing before version 51 and is dropped.
        {50,
         RecordBytes()
             .Put<int64_t>(7)
             .Put<int64_t>(int64_t(layer->id))
             .Put<int64_t>(int64_t(dashed->id))
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int32_t>(0x80000 | 0x10)
             .Put<int16_t>(-1)
             .Put<int32_t>(0)
             .Put<double>(1)
             .Put<double>(2)
             .Put<double>(3)
             .Bytes(),
         0x10, 0, 255, 0},
        // Version 48: identifier pairs, 32-bit flags (0x20000 and session bits dropped), three
        // obsolete doubles after the user data.
        {48,
         id4(id4(id4(RecordBytes(), 7, true), int32_t(layer->id), true), int32_t(dashed->id), true)
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int32_t>(0x20000 | 0x4 | 0x8 | 0x200 | 0x4000 | 0x10)
             .Put<int16_t>(-1)
             .Put<int32_t>(0)
             .Put<double>(1)
             .Put<double>(2)
             .Put<double>(3)
             .Bytes(),
         0x10, 0, 255, 0},
        // Version 51 with flag 0x1000: 16 extra bytes, then the extra data, then three doubles.
        {51,
         RecordBytes()
             .Put<int64_t>(7)
             .Put<int64_t>(int64_t(layer->id))
             .Put<int64_t>(int64_t(dashed->id))
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int32_t>(0x1000 | 0x80000)
             .Put<int16_t>(-1)
             .Put<int32_t>(0)
             .Put<int64_t>(0)
             .Put<int64_t>(0)
             .Put<int32_t>(3)
             .Put<uint8_t>(0)
             .Put<uint8_t>(0)
             .Put<uint8_t>(1)
             .Put<uint8_t>(2)
             .Put<uint8_t>(3)
             .Put<double>(1)
             .Put<double>(2)
             .Put<double>(3)
             .Bytes(),
         0x1000 | 0x80000, 0, 255, 3},
        // Version 52: three doubles after the user data, no Z.
        {52,
         RecordBytes()
             .Put<int64_t>(7)
             .Put<int64_t>(int64_t(layer->id))
             .Put<int64_t>(int64_t(dashed->id))
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int32_t>(0x20000)
             .Put<int16_t>(-1)
             .Put<int32_t>(0)
             .Put<double>(1)
             .Put<double>(2)
             .Put<double>(3)
             .Bytes(),
         0, 0, 255, 0},
        // Version 62: Z but no alpha; 0x20000 kept from version 58 on.
        {62,
         RecordBytes()
             .Put<int64_t>(7)
             .Put<int64_t>(int64_t(layer->id))
             .Put<int64_t>(int64_t(dashed->id))
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int32_t>(0x20000)
             .Put<int16_t>(-1)
             .Put<double>(4.5)
             .Put<int32_t>(0)
             .Bytes(),
         0x20000, 4.5, 255, 0},
        // Version 63: the alpha.
        {63,
         RecordBytes()
             .Put<int64_t>(7)
             .Put<int64_t>(int64_t(layer->id))
             .Put<int64_t>(int64_t(dashed->id))
             .Put<int32_t>(5)
             .Put<float>(1)
             .Put<int32_t>(0)
             .Put<int16_t>(-1)
             .Put<double>(4.5)
             .Put<uint8_t>(30)
             .Put<int32_t>(0)
             .Bytes(),
         0, 4.5, 30, 0},
    };
    for (const Case& c : cases) {
        TestEntity* entity = Reader();
        const std::string bytes = c.bytes + RecordBytes().Put<double>(8).Put<double>(9).Bytes();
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
    source->SetBorder(true);
    source->SetXDataSize(12);
    StreamRoundTrip trip;
    trip.Run(
        Form::Binary, [&](CVyStream& s) { return source->WriteCommon(s); }, [](CVyStream&) { return true; });
    const std::string whole = trip.FileText(Form::Binary);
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
    std::vector<uint8_t> small(10);
    CVyStream stream;
    stream.Init();
    stream.OpenMemory(uint32_t(small.size()), small.data());
    EXPECT_FALSE(source->WriteCommon(stream));
}

} // namespace
} // namespace db_test
