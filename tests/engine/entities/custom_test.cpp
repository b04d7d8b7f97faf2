/*
 * Checks that an entity of a kind the engine does not know survives loading and saving with its
 * bytes and its original code. A record is written as the common fields, a size and the raw bytes,
 * then read through CreateEntityForCode and ReadCommon into a custom entity, which is written out
 * again. The round trips run in three stream forms, while damaged records and the refusal of
 * editing are checked once.
 */
#include "entities/custom.h"

#include "database/grip.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"

#include "entity_test_support.h"

#include <vector>

namespace {

using kx::KxDbCustom;

class CustomTest : public EntityTest, public testing::WithParamInterface<StreamForm> {};

// A record of an unknown kind: the common fields, then `size` and the given bytes.
void WriteUnknownRecord(kx::CVyStream& s, int32_t size, const std::vector<uint8_t>& bytes)
{
    WriteCommonRecord(s, 63);
    s.WriteInt4(size);
    if (!bytes.empty())
        s.WriteData(bytes.data(), bytes.size());
}

// Two codes are kept apart: TypeCode() gives the shared custom kind, while RecordTypeCode() holds
// the 106 from the record. Saving must use the latter, or the second read would lose the original
// kind.
TEST_P(CustomTest, AnUnknownKindKeepsItsBytesAndItsCodeThroughASave)
{
    const std::vector<uint8_t> bytes = {1, 2, 3, 10, 13, 0, 255, 44, 7, 8, 9, 10};
    kx::KxDbEntity* read = nullptr;
    ThroughStream(
        GetParam(), kCurrentVersion, [&](kx::CVyStream& s) { WriteUnknownRecord(s, 12, bytes); },
        [&](kx::CVyStream& s) {
            read = kx::CreateEntityForCode(*OtherBlock(), 106);
            EXPECT_TRUE(read->ReadCommon(s));
        });
    auto* custom = dynamic_cast<KxDbCustom*>(read);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->TypeCode(), kx::kEntCustom);
    EXPECT_EQ(custom->RecordTypeCode(), 106);
    EXPECT_EQ(custom->Data(), bytes);
    EXPECT_EQ(custom->TypeName(), u"Custom");

    auto* again = dynamic_cast<KxDbCustom*>(RoundTrip(*custom, GetParam()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->RecordTypeCode(), 106);
    EXPECT_EQ(again->Data(), bytes);
}

TEST_P(CustomTest, AnEmptyRecordWritesItsSizeOnly)
{
    kx::KxDbEntity* custom = kx::NewCustom(*block, 140);
    auto* again = dynamic_cast<KxDbCustom*>(RoundTrip(*custom, GetParam()));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Data().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, CustomTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// A size that is negative, huge or larger than the bytes that follow has to make ReadCommon answer
// false. The result starts as true, so a read that never ran cannot pass for a refusal.
TEST_F(EntityTest, DamagedCustomRecordsFailTheRead)
{
    struct Case {
        const char* what;
        int32_t size;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"negative size", -5, {}},
        {"size beyond any record", 0x7FFFFFFF, {1, 2}},
        {"fewer bytes than the size", 20, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        bool result = true;
        ThroughStream(
            StreamForm::memory, kCurrentVersion, [&](kx::CVyStream& s) { WriteUnknownRecord(s, c.size, c.bytes); },
            [&](kx::CVyStream& s) { result = kx::CreateEntityForCode(*OtherBlock(), 119)->ReadCommon(s); });
        EXPECT_FALSE(result) << c.what;
    }
}

// With no knowledge of its contents, the entity cannot be hit, gripped, exploded, offset or
// cloned. Moving, rotating and scaling announce nothing either, so callers must not count on an
// event or on a non-null clone.
TEST_F(EntityTest, ACustomEntityOffersNothingAndIsNotCopied)
{
    kx::KxDbEntity* custom = kx::NewCustom(*block, 117);
    kx::KxSnapQuery query;
    query.modes = 0xFFFF;
    kx::KxGrip grip;
    int count = 0;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(custom->HitTest(query));
    EXPECT_FALSE(custom->GetGrip(0, grip));
    EXPECT_FALSE(custom->Explode(&count, &made));
    EXPECT_FALSE(custom->Offset(1, &count, &made));
    EXPECT_EQ(custom->GetSubCount(), 0);
    EXPECT_EQ(custom->Clone(block), nullptr);
    FiredEvents().clear();
    custom->Move({1, 1});
    custom->Rotate(nullptr, 1);
    custom->Scale(nullptr, 2, 2);
    EXPECT_TRUE(FiredEvents().empty());
}

} // namespace
