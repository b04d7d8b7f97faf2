#include "database/prop_desc.h"
#include "foundation/color_value.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"

#include "database_test_support.h"

namespace db_test {
namespace {

class EntityPropertiesTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        entity = AddTestEntity(*model);
        RecordEvents();
    }

    bool Get(int id)
    {
        ClearValueCells();
        return entity->GetProp(id);
    }
    bool PutInt(int id, int32_t value)
    {
        ValueCells().intValue = value;
        return entity->PutProp(id, PropCellKind::Int);
    }
    bool PutText(int id, std::u16string_view text)
    {
        SetTextCell(text);
        return entity->PutProp(id, PropCellKind::Text);
    }
    bool PutHandle(int id, void* handle)
    {
        ValueCells().handle = handle;
        return entity->PutProp(id, PropCellKind::Handle);
    }
    std::vector<RecordedEvent> Announced(int id) { return {{"PropChanged", &drawing, 599}, {"EntProp", entity, id}}; }

    TestEntity* entity = nullptr;
};

TEST_F(EntityPropertiesTest, TheIdentifierTravelsWhole)
{
    entity->id = 0x123456789abull;
    ASSERT_TRUE(Get(3001));
    EXPECT_EQ(ValueCells().identifier, 0x123456789abull);
    EXPECT_EQ(ValueCells().intValue, int32_t(0x456789ab));
    EXPECT_EQ(TextCell(), u"123456789ab");

    EXPECT_TRUE(PutInt(3001, -2));
    EXPECT_EQ(entity->id, ~uint64_t(0) - 1);
    EXPECT_TRUE(PutText(3030, u"4D2"));
    EXPECT_EQ(entity->externalHandle, 1234u);
    ValueCells().floatValue = 5;
    EXPECT_FALSE(entity->PutProp(3001, PropCellKind::Float));
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(EntityPropertiesTest, ColoursByTextIndexAndRgb)
{
    EXPECT_TRUE(PutText(3003, u"ByLayer"));
    EXPECT_EQ(entity->Color(), kColorByLayer);
    EXPECT_EQ(RecordedEvents(), Announced(3003));
    RecordedEvents().clear();
    EXPECT_FALSE(PutText(3003, u"purple"));
    EXPECT_EQ(entity->Color(), kColorByLayer);
    EXPECT_TRUE(RecordedEvents().empty());

    EXPECT_TRUE(PutText(3003, u"red"));
    for (int id : {3005, 3006}) {
        ASSERT_TRUE(Get(id));
        EXPECT_FALSE(ValueCells().boolValue) << id;
    }
    ASSERT_TRUE(Get(3003));
    EXPECT_EQ(TextCell(), u"1");

    struct Case {
        int value;
        uint32_t color;
    };
    const Case byIndex[] = {{256, kColorByLayer}, {0, kColorByBlock}, {7, IndexColor(7)}, {300, IndexColor(7)}};
    for (const Case& c : byIndex) {
        RecordedEvents().clear();
        EXPECT_TRUE(PutInt(3009, c.value));
        EXPECT_EQ(entity->Color(), c.color) << c.value;
        EXPECT_EQ(RecordedEvents(), Announced(3003)) << c.value;
    }
    ASSERT_TRUE(Get(3009));
    EXPECT_EQ(ValueCells().intValue, 7);
    EXPECT_TRUE(ValueCells().boolValue);

    EXPECT_TRUE(PutInt(3012, 0x12345678));
    EXPECT_EQ(entity->BorderColor(), 0x345678u);
    ASSERT_TRUE(Get(3012));
    EXPECT_EQ(ValueCells().intValue, 0x345678);
    EXPECT_TRUE(ValueCells().boolValue);
    SetTextCell(u"7");
    EXPECT_FALSE(entity->PutProp(3009, PropCellKind::Text)); // by index takes the int cell only

    EXPECT_TRUE(entity->PutProp(3008, PropCellKind::Float)); // any cell: border colour by block
    EXPECT_EQ(entity->BorderColor(), kColorByBlock);
}

TEST_F(EntityPropertiesTest, LayerAndLinetypeByHandleOrName)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    KxDbLinetype* dashed = AddLinetype(u"Dashed");
    EXPECT_TRUE(PutHandle(3013, walls));
    EXPECT_EQ(entity->Layer(), walls);
    EXPECT_FALSE(PutHandle(3013, dashed)); // not a layer
    EXPECT_FALSE(PutHandle(3014, walls));  // not a linetype
    EXPECT_TRUE(PutText(3013, u"0"));
    EXPECT_EQ(entity->Layer(), layer0);
    EXPECT_TRUE(PutText(3014, u"dAsHeD"));
    EXPECT_EQ(entity->Linetype(), dashed);
    EXPECT_FALSE(PutText(3013, u"Roofs"));
    EXPECT_EQ(entity->Layer(), layer0);
    ValueCells().intValue = walls->Serial();
    EXPECT_FALSE(entity->PutProp(3013, PropCellKind::Int));

    ASSERT_TRUE(Get(3014));
    EXPECT_EQ(ValueCells().handle, dashed);
    EXPECT_EQ(TextCell(), u"Dashed");
    ASSERT_TRUE(Get(3017));
    EXPECT_EQ(ValueCells().handle, model);
    EXPECT_EQ(TextCell(), model->Name());
}

TEST_F(EntityPropertiesTest, ExtraDataSizeTextAndGuid)
{
    EXPECT_TRUE(PutInt(3031, 8));
    ASSERT_TRUE(Get(3031));
    EXPECT_EQ(ValueCells().intValue, 8);
    EXPECT_FALSE(PutInt(3031, 0));
    EXPECT_FALSE(entity->HasFlag(kEntFlagHasXData));
    ASSERT_TRUE(Get(3033));
    EXPECT_EQ(TextCell(), u"");
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(PutHandle(3032, const_cast<uint8_t*>(bytes))); // no block to copy into

    ASSERT_TRUE(Get(3034)); // no GUID: an empty text, still served
    EXPECT_EQ(TextCell(), u"");
    EXPECT_TRUE(PutText(3034, u"<create>"));
    ASSERT_TRUE(Get(3034));
    EXPECT_EQ(TextCell().size(), 36u);
    EXPECT_TRUE(PutText(3033, u"key=value"));
    ASSERT_TRUE(Get(3033));
    EXPECT_EQ(TextCell(), u"key=value");
    ASSERT_TRUE(Get(3034));
    EXPECT_EQ(TextCell(), u"");
    EXPECT_FALSE(PutText(3034, u"not a guid"));
    EXPECT_FALSE(entity->HasFlag(kEntFlagHasXData));
}

TEST_F(EntityPropertiesTest, SwitchesScalesAndTheirCells)
{
    ValueCells().boolValue = true;
    for (int id : {3019, 3021, 3024, 3028}) {
        EXPECT_TRUE(entity->PutProp(id, PropCellKind::Bool)) << id;
        ASSERT_TRUE(Get(id));
        EXPECT_TRUE(ValueCells().boolValue) << id;
    }
    ValueCells().boolValue = true;
    EXPECT_TRUE(entity->PutProp(3027, PropCellKind::Bool));
    EXPECT_FALSE(entity->IsErased()); // protected
    EXPECT_FALSE(entity->PutProp(3019, PropCellKind::Int));

    ValueCells().floatValue = 2.5;
    EXPECT_TRUE(entity->PutProp(3015, PropCellKind::Float));
    ValueCells().floatValue = 5000;
    EXPECT_FALSE(entity->PutProp(3015, PropCellKind::Float));
    EXPECT_EQ(entity->LinetypeScale(), 2.5f);

    EXPECT_TRUE(PutInt(3022, 0));
    EXPECT_EQ(entity->Alpha(), 255);
    EXPECT_TRUE(PutInt(3016, 35));
    ASSERT_TRUE(Get(3016));
    EXPECT_EQ(ValueCells().intValue, 35);
    ASSERT_TRUE(Get(3026));
    EXPECT_EQ(ValueCells().intValue, TestEntity::kCode);
    ASSERT_TRUE(Get(3018));
    EXPECT_EQ(ValueCells().handle, &drawing);
}

TEST_F(EntityPropertiesTest, ReadOnlyForeignAndUnknownIdentifiersAnswerFalse)
{
    ValueCells().intValue = 1;
    ValueCells().boolValue = true;
    for (int id : {3017, 3018, 3020, 3023, 3025, 3026, 3029, 3036, 3302, 4001, 4003, 4999, 5000, 2999}) {
        for (PropCellKind kind : {PropCellKind::Bool, PropCellKind::Int, PropCellKind::Handle})
            EXPECT_FALSE(entity->PutProp(id, kind)) << id;
    }
    for (int id : {3025, 3302, 4001, 5001, 3000})
        EXPECT_FALSE(Get(id)) << id;
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(EntityPropertiesTest, GeneralRowsOfferTheDrawingsRecordsSortedByName)
{
    KxDbLayer* b = AddLayer(u"b");
    KxDbLayer* a = AddLayer(u"A");
    KxPropDesc row;
    std::vector<int32_t> ids;
    for (int i = 0; entity->ListCommonProps(i, row); ++i)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 3001, 3002, 3003, 3013, 3014, 3015, 3016}));

    ASSERT_TRUE(entity->ListCommonProps(1, row));
    EXPECT_EQ(row.readOnly, 1);
    ASSERT_TRUE(entity->ListCommonProps(3, row));
    EXPECT_EQ(row.choices.size(), drawing.ColorList().size() + 1);
    EXPECT_EQ(row.choices.back(), kChoicePickColor);
    ASSERT_TRUE(entity->ListCommonProps(4, row));
    EXPECT_EQ(row.choices, (std::vector<int32_t>{layer0->Serial(), a->Serial(), b->Serial()}));
    ASSERT_TRUE(entity->ListCommonProps(7, row));
    EXPECT_EQ(row.choices.size(), 27u);
}

TEST_F(EntityPropertiesTest, LayerRowFollowsTheAppliedFilter)
{
    KxDbLayer* kept = AddLayer(u"kept");
    KxDbLayer* own = AddLayer(u"own");
    AddLayer(u"other");
    KxLayFilter* group = drawing.Layers().RootFilter().AddChild(KxLayFilterType::Group, u"Group");
    group->AddLayer(kept->id);
    drawing.Layers().RootFilter().SetCurrent(group);
    drawing.Layers().SetActiveRecord(layer0);
    entity->SetLayer(own);
    drawing.Layers().applyToLayersToolbar = true;

    KxPropDesc row;
    ASSERT_TRUE(entity->ListCommonProps(4, row));
    EXPECT_EQ(row.choices, (std::vector<int32_t>{layer0->Serial(), kept->Serial(), own->Serial()}));
}

TEST_F(EntityPropertiesTest, GeneralTexts)
{
    entity->id = 1234;
    entity->SetLineweight(25);
    entity->SetLinetypeScale(0.123456);
    std::u16string text;
    ASSERT_TRUE(entity->GetCommonPropText(3001, text));
    EXPECT_EQ(text, u"1234 (4d2)");
    ASSERT_TRUE(entity->GetCommonPropText(3015, text));
    EXPECT_EQ(text, u"0.12346");
    ASSERT_TRUE(entity->GetCommonPropText(3016, text));
    EXPECT_EQ(text, u"25");
    EXPECT_FALSE(entity->GetCommonPropText(3035, text));
    EXPECT_FALSE(entity->SetCommonPropText(3001, u"5"));

    entity->SetColor(0x123456); // not in the colour list
    ASSERT_TRUE(entity->GetCommonPropText(3003, text));
    EXPECT_EQ(text, u"-1");
    EXPECT_TRUE(entity->SetCommonPropText(3003, u"500"));
    EXPECT_EQ(entity->Color(), 0x123456u);
    EXPECT_TRUE(entity->SetCommonPropText(3003, u"0"));
    EXPECT_EQ(entity->Color(), drawing.ColorList()[0]);

    KxDbLayer* walls = AddLayer(u"Walls");
    EXPECT_TRUE(entity->SetCommonPropText(3013, walls->FormatSerial()));
    EXPECT_EQ(entity->Layer(), walls);
    ASSERT_TRUE(entity->GetCommonPropText(3013, text));
    EXPECT_EQ(text, walls->FormatSerial());

    EXPECT_TRUE(entity->SetCommonPropText(3015, u" 2.5 "));
    EXPECT_EQ(entity->LinetypeScale(), 2.5f);
    EXPECT_TRUE(entity->SetCommonPropText(3002, u"-17"));
    EXPECT_EQ(entity->UserData(), -17);
    // A text that is no plain number changes nothing.
    for (const char16_t* refused : {u"nan", u"inf", u"0x10", u"2.5 units", u""}) {
        EXPECT_FALSE(entity->SetCommonPropText(3015, refused));
        EXPECT_EQ(entity->LinetypeScale(), 2.5f) << int(refused[0]);
    }
    for (const char16_t* refused : {u"-1.5", u"12abc", u"99999999999"}) {
        EXPECT_FALSE(entity->SetCommonPropText(3002, refused));
        EXPECT_FALSE(entity->SetCommonPropText(3003, refused));
    }
    EXPECT_EQ(entity->UserData(), -17);
    EXPECT_EQ(entity->Color(), drawing.ColorList()[0]);
}

} // namespace
} // namespace db_test
