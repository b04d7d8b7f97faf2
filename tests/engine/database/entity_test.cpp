/*
 * Checks what an entity does when its properties are set, when it is erased or restored, when
 * extra data is attached and when it is copied. Most tests call RecordEvents(), change the entity,
 * and compare RecordedEvents() and the drawing's modified flag with what the change should cause.
 * The setters listed in the case table mark the drawing first and then fire their property event,
 * while refused values and entities without a block fire nothing. The copy tests show which
 * properties and flags stay behind.
 */
#include "database_test_support.h"

#include <cstring>

namespace db_test {
namespace {

// The entity lies in the model block and starts on the first layer; the second layer and the
// linetype give the setters something to change to.
class EntityTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        layer = layer0;
        other = AddLayer(u"Other");
        dashed = AddLinetype(u"Dashed");
        entity = AddTestEntity(*model);
        block = model;
        // Has to come last, so that a modified drawing in a test is the work of that test and not
        // of the objects added above.
        drawing.ClearModified();
    }

    KxDbBlock* block = nullptr;
    KxDbLayer* layer = nullptr;
    KxDbLayer* other = nullptr;
    KxDbLinetype* dashed = nullptr;
    TestEntity* entity = nullptr;
};

TEST_F(EntityTest, NewEntityDefaults)
{
    TestEntity fresh(nullptr);
    EXPECT_EQ(fresh.marker, kEntityMarker);
    EXPECT_EQ(fresh.TypeCode(), TestEntity::kCode);
    EXPECT_EQ(fresh.Color(), kColorByBlock);
    EXPECT_EQ(fresh.BorderColor(), kColorByBlock);
    // -1 stands for the lineweight of the layer.
    EXPECT_EQ(fresh.Lineweight(), -1);
    EXPECT_EQ(fresh.LinetypeScale(), 1.0f);
    EXPECT_EQ(fresh.Alpha(), 255);
    EXPECT_EQ(fresh.GetDrawing(), nullptr);
}

// Every setter: modified flag, then 599, then EntProp with its property id; no comparison first.
TEST_F(EntityTest, SettersAlwaysMarkAndFireInOrder)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        int property;
    };
    // Index 999 is outside the colour table, yet the setter still marks and fires. Hidden and
    // protected are set to the value they already have, with the same outcome. The names are given
    // in another case than the records have, which the lookup accepts. The restore after the erase
    // leaves the entity live for the cases that follow.
    const Case cases[] = {
        {"user data", [&] { entity->SetUserData(7); }, 3002},
        {"colour", [&] { entity->SetColor(0x0000FF); }, 3003},
        {"colour text", [&] { entity->SetColorFromText(u"ByLayer"); }, 3003},
        {"colour indexed bad index", [&] { entity->SetColorIndexed(999, true); }, 3003},
        {"border colour", [&] { entity->SetBorderColorIndexed(0x123456, false); }, 3004},
        {"layer", [&] { entity->SetLayer(other); }, 3013},
        {"layer by name", [&] { entity->SetLayerByName(u"OTHER"); }, 3013},
        {"layer by serial", [&] { entity->SetLayerBySerial(layer->Serial()); }, 3013},
        {"linetype", [&] { entity->SetLinetypeByName(u"dashed"); }, 3014},
        {"linetype scale", [&] { entity->SetLinetypeScale(2.0); }, 3015},
        {"lineweight", [&] { entity->SetLineweight(-1); }, 3016},
        {"border", [&] { entity->SetBorder(true); }, 3019},
        {"filled", [&] { entity->SetFilled(true); }, 3021},
        {"hidden", [&] { entity->SetHidden(false); }, 3024},
        {"erase", [&] { entity->Erase(true); }, 3027},
        {"restore", [&] { entity->Erase(false); }, 3027},
        {"protected", [&] { entity->SetProtected(false); }, 3028},
        {"z", [&] { entity->SetZ(12.5); }, 3035},
    };
    for (const Case& c : cases) {
        for (int twice = 0; twice < 2; ++twice) { // the same value again fires again
            drawing.ClearModified();
            // Starts an empty list for this round; otherwise the events of the round before would
            // be compared too.
            RecordEvents();
            c.set();
            EXPECT_TRUE(drawing.IsModified()) << c.name;
            std::vector<RecordedEvent> expected = {{"PropChanged", &drawing, kx::kEventDrawingModified},
                                                   {"EntProp", entity, c.property}};
            // Erasing asks again in the second round, although the entity is erased by then.
            // Restoring never asks, so its case keeps the two plain events.
            if (c.name == std::string("erase")) // the host is asked first
                expected.insert(expected.begin(), {"EntErase", entity, 0});
            EXPECT_EQ(RecordedEvents(), expected) << c.name;
        }
    }
}

TEST_F(EntityTest, SettersFireNothingWithEventsOffButStillMark)
{
    RecordEvents();
    SetEventsEnabled(false);
    entity->SetZ(3);
    SetEventsEnabled(true);
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(EntityTest, RefusedValuesChangeNothingAndFireNothing)
{
    // InitDefaults gives the second drawing a first layer, which is then a real layer of the wrong
    // drawing.
    KxDbDrawing elsewhere;
    elsewhere.InitDefaults();
    RecordEvents();
    // 0 and 1000.5 lie on either side of the accepted scales, so the scale stays at its default of
    // 1.
    EXPECT_FALSE(entity->SetLinetypeScale(0));
    EXPECT_FALSE(entity->SetLinetypeScale(1000.5));
    EXPECT_FALSE(entity->SetColorFromText(u"not a colour"));
    EXPECT_FALSE(entity->SetLayerByName(u"missing"));
    EXPECT_FALSE(entity->SetLayer(dashed));                     // a linetype is no layer
    EXPECT_FALSE(entity->SetLayer(elsewhere.Layers().First())); // another drawing's layer would dangle
    EXPECT_EQ(entity->LinetypeScale(), 1.0f);
    EXPECT_EQ(entity->Layer(), layer);
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(EntityTest, IndexedColours)
{
    // With true the number is an index: 0 means by block, 256 means by layer, and 300 is past the
    // end and leaves the colour at index 5.
    entity->SetColorIndexed(256, true);
    EXPECT_EQ(entity->Color(), kColorByLayer);
    entity->SetColorIndexed(0, true);
    EXPECT_EQ(entity->Color(), kColorByBlock);
    entity->SetColorIndexed(5, true);
    EXPECT_EQ(entity->Color(), IndexColor(5));
    entity->SetColorIndexed(300, true);
    EXPECT_EQ(entity->Color(), IndexColor(5));
    // With false the number is the colour itself, and the top byte is dropped: 0x7F123456 becomes
    // 0x123456.
    entity->SetColorIndexed(0x7F123456, false);
    EXPECT_EQ(entity->Color(), 0x123456u);
}

TEST_F(EntityTest, AlphaRules)
{
    // 0 is stored as 255, and 1 to 255 are stored as given. 300 and -5 are refused, so the check
    // below expects the earlier 128 for them and does not use their second number.
    const std::pair<int, int> cases[] = {{0, 255}, {1, 1}, {128, 128}, {255, 255}, {300, 255}, {-5, 255}};
    for (auto [given, kept] : cases) {
        // A known start value makes a refused one visible, because 128 is then still there.
        entity->SetAlpha(128);
        if (given != 128)
            entity->SetAlpha(given);
        EXPECT_EQ(entity->Alpha(), given == 300 || given == -5 ? 128 : kept) << given;
    }
    RecordEvents();
    // Alpha fires no event, unlike the setters in the case table.
    entity->SetAlpha(10);
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(EntityTest, EraseIsVetoedByTheHostAndSkipsProtectedEntities)
{
    // The host is asked and refuses, so EntErase stands alone: no flag is set, and the drawing is
    // not marked.
    RecordEvents(/*vetoErase=*/true);
    entity->Erase(true);
    EXPECT_FALSE(entity->IsErased());
    EXPECT_EQ(RecordedEvents(), (std::vector<RecordedEvent>{{"EntErase", entity, 0}}));
    EXPECT_FALSE(drawing.IsModified());

    RecordEvents();
    entity->SetProtected(true);
    // RecordedEvents() gives the list itself, so clearing it removes the event of SetProtected and
    // keeps the recording going.
    RecordedEvents().clear();
    // Protection is tested before the host is asked, so neither erasing nor restoring leaves even
    // an EntErase behind.
    entity->Erase(true);
    entity->Erase(false);
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_FALSE(entity->IsErased());

    // SetFlags puts the entity into the erased state directly, without the checks Erase makes.
    entity->SetFlags(kEntFlagErased);
    entity->SetProtected(true); // protecting restores
    EXPECT_FALSE(entity->IsErased());
    EXPECT_TRUE(entity->HasFlag(kEntFlagProtected));
}

TEST_F(EntityTest, RestoreDoesNotAskTheHost)
{
    entity->SetFlags(kEntFlagErased);
    RecordEvents(/*vetoErase=*/true);
    entity->Erase(false);
    EXPECT_FALSE(entity->IsErased());
    // With a host that would refuse, the first event is already the change itself, so EntErase was
    // not sent.
    EXPECT_EQ(RecordedEvents().front().name, "PropChanged");
}

TEST_F(EntityTest, EntityWithoutBlockFiresNothing)
{
    TestEntity free(nullptr);
    RecordEvents();
    free.SetColor(1);
    free.SetZ(2);
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(EntityTest, XDataSizeTextAndGuid)
{
    // The size comes first: it makes room for the payload and sets the flag. SetXDataBytes takes
    // no length and relies on this size.
    EXPECT_TRUE(entity->SetXDataSize(4));
    EXPECT_TRUE(entity->HasFlag(kEntFlagHasXData));
    const uint8_t raw[4] = {9, 8, 7, 6};
    EXPECT_TRUE(entity->SetXDataBytes(raw));
    EXPECT_EQ(std::memcmp(entity->XDataPayload(), raw, 4), 0);
    EXPECT_EQ(entity->XDataKind(), kXDataRaw);

    entity->SetXDataText(u"abc");
    EXPECT_EQ(entity->XDataKind(), kXDataText);
    // Three characters and the terminating zero make four 16-bit units, hence 8 bytes.
    EXPECT_EQ(entity->XDataSize(), 8);

    std::u16string text;
    // The data is of the text kind at this point, so there is no GUID to give.
    EXPECT_FALSE(entity->GetGuidText(text));
    EXPECT_TRUE(entity->SetGuidFromText(u"<create>"));
    EXPECT_EQ(entity->XDataKind(), kXDataGuid);
    EXPECT_EQ(entity->XDataSize(), 16);
    ASSERT_TRUE(entity->GetGuidText(text));
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(text.size(), 36u);
    EXPECT_TRUE(entity->SetGuidFromText(u"6b29fc40-ca47-1067-b31d-00dd010662da"));
    ASSERT_TRUE(entity->GetGuidText(text));
    EXPECT_EQ(text, u"6b29fc40-ca47-1067-b31d-00dd010662da");

    // A text that is no GUID does more than fail: it also drops the extra data already there,
    // together with its flag.
    for (std::u16string_view bad : {u"", u"not a guid"}) {
        EXPECT_FALSE(entity->SetGuidFromText(bad));
        EXPECT_EQ(entity->XDataSize(), 0);
        EXPECT_FALSE(entity->HasFlag(kEntFlagHasXData));
    }
    EXPECT_FALSE(entity->SetXDataSize(0));
    // The size is 0 after the failures above, so there is no room for the bytes.
    EXPECT_FALSE(entity->SetXDataBytes(raw));
    EXPECT_FALSE(entity->SetXDataSize(KxDbEntity::kMaxXDataSize + 1));
}

TEST_F(EntityTest, CloneIntoCopiesCommonPropertiesAndPlaces)
{
    entity->point.Set(2, 1);
    entity->SetLayer(other);
    entity->SetLinetype(dashed);
    entity->SetColor(0x112233);
    entity->SetBorderColor(0x445566);
    entity->SetLineweight(50);
    entity->SetLinetypeScale(3);
    entity->SetZ(9);
    entity->SetAlpha(40);
    entity->SetUserData(5);
    entity->SetXDataText(u"x");
    // Selected, pick mark and hatch boundary must not reach the copy; filled must.
    entity->SetFlags(entity->Flags() | kEntFlagSelected | kEntFlagPickMark | kEntFlagHatchBoundary | kEntFlagFilled);
    // The base point (1, 1) goes to (11, 21), with scales 2 and 3.
    const KxPlacement placement{1, 1, 11, 21, 2, 3, 0};
    // With a null target block the copy goes into the block of its source.
    auto* copy = static_cast<TestEntity*>(entity->CloneInto(nullptr, &placement));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Block(), block);
    EXPECT_NE(copy->id, entity->id);
    EXPECT_EQ(copy->Layer(), other);
    EXPECT_EQ(copy->Linetype(), dashed);
    EXPECT_EQ(copy->Color(), 0x112233u);
    EXPECT_EQ(copy->BorderColor(), 0x445566u);
    EXPECT_EQ(copy->Lineweight(), 50);
    EXPECT_EQ(copy->LinetypeScale(), 3.0f);
    EXPECT_EQ(copy->Z(), 9.0);
    EXPECT_EQ(copy->Alpha(), 40);
    // User data and extra data belong to the source and are not cloned, so the extra-data flag is
    // missing from the copy too.
    EXPECT_EQ(copy->UserData(), 0);
    EXPECT_EQ(copy->XDataSize(), 0);
    // Refresh is masked out because the clone sets it on its own account; the next line requires
    // it.
    EXPECT_EQ(copy->Flags() & ~kEntFlagRefresh, uint32_t(kEntFlagFilled));
    EXPECT_TRUE(copy->HasFlag(kEntFlagRefresh));
    // (2, 1) scaled about (1, 1) by 2 and 3 gives (3, 1), then moved by (10, 20).
    EXPECT_DOUBLE_EQ(copy->point.x, 13);
    EXPECT_DOUBLE_EQ(copy->point.y, 21);
}

TEST_F(EntityTest, CopyPropsWithAndWithoutFlags)
{
    entity->SetFlags(kEntFlagFilled | kEntFlagSelected | kEntFlagPickMark);
    entity->SetUserData(3);
    TestEntity target(block);
    target.SetFlags(kEntFlagHidden);
    // Without flags the target stays hidden and takes nothing from the source's flags.
    KxDbEntity::CopyProps(target, *entity, false);
    EXPECT_EQ(target.Flags(), uint32_t(kEntFlagHidden));
    EXPECT_EQ(target.UserData(), 0);
    // With flags they are replaced, not merged: hidden goes, filled arrives, and the source's
    // selected and pick mark are left out.
    KxDbEntity::CopyProps(target, *entity, true);
    EXPECT_EQ(target.Flags(), uint32_t(kEntFlagFilled));
}

} // namespace
} // namespace db_test
