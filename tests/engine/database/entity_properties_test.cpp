/*
 * Checks entity properties reached by number. Values travel through shared cells: a put fills one
 * cell and names its kind, and a get leaves its answer in the cells, often in several at once. An
 * accepted change is announced by a drawing-modified event followed by an entity event, while
 * refused puts must stay silent. The last three tests cover the general property rows, where
 * choices and values are passed as texts such as serial numbers or list positions.
 */
#include "database/prop_desc.h"
#include "engine/api/kadrix_ids.h"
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
        // Recording starts after the entity is added, so that its creation does not appear among
        // the events of the property calls.
        RecordEvents();
    }

    bool Get(int id)
    {
        // The cells are shared and keep old values, so they are cleared first; what a test reads
        // afterwards was written by this GetProp call.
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
    // Builds the event list expected for one change. The order matters: the drawing is reported as
    // modified before the entity's property is named.
    std::vector<RecordedEvent> Announced(int id)
    {
        return {{"PropChanged", &drawing, kx::kEventDrawingModified}, {"EntProp", entity, id}};
    }

    TestEntity* entity = nullptr;
};

// An identifier needs 64 bits. The identifier cell and the hexadecimal text carry it whole, while
// the int cell gets the low 32 bits: 0x123456789ab becomes 0x456789ab.
TEST_F(EntityPropertiesTest, TheIdentifierTravelsWhole)
{
    entity->id = 0x123456789abull;
    ASSERT_TRUE(Get(kxPropEntId));
    EXPECT_EQ(ValueCells().identifier, 0x123456789abull);
    EXPECT_EQ(ValueCells().intValue, int32_t(0x456789ab));
    EXPECT_EQ(TextCell(), u"123456789ab");

    // The int cell is sign-extended to 64 bits, so -2 becomes the largest value less one.
    EXPECT_TRUE(PutInt(kxPropEntId, -2));
    EXPECT_EQ(entity->id, ~uint64_t(0) - 1);
    // Text is read as hexadecimal: 4D2 is 1234.
    EXPECT_TRUE(PutText(kxPropEntSortKey, u"4D2"));
    EXPECT_EQ(entity->ExternalHandle(), 1234u);
    ValueCells().floatValue = 5;
    EXPECT_FALSE(entity->PutProp(kxPropEntId, PropCellKind::Float));
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(EntityPropertiesTest, ColoursByTextIndexAndRgb)
{
    EXPECT_TRUE(PutText(kxPropEntColor, u"ByLayer"));
    EXPECT_EQ(entity->Color(), kColorByLayer);
    EXPECT_EQ(RecordedEvents(), Announced(kxPropEntColor));
    RecordedEvents().clear();
    EXPECT_FALSE(PutText(kxPropEntColor, u"purple"));
    EXPECT_EQ(entity->Color(), kColorByLayer);
    EXPECT_TRUE(RecordedEvents().empty());

    EXPECT_TRUE(PutText(kxPropEntColor, u"red"));
    // Red is stored as palette index 1, and for such a colour both of these switches read false.
    for (int id : {3005, 3006}) {
        ASSERT_TRUE(Get(id));
        EXPECT_FALSE(ValueCells().boolValue) << id;
    }
    ASSERT_TRUE(Get(kxPropEntColor));
    EXPECT_EQ(TextCell(), u"1");

    struct Case {
        int value;
        uint32_t color;
    };
    // Index 256 means by layer and 0 by block. For 300 the colour is still the index 7 of the row
    // before, yet the put returns true and is announced like the others.
    const Case byIndex[] = {{256, kColorByLayer}, {0, kColorByBlock}, {7, IndexColor(7)}, {300, IndexColor(7)}};
    for (const Case& c : byIndex) {
        RecordedEvents().clear();
        EXPECT_TRUE(PutInt(kxPropEntColorIndex, c.value));
        EXPECT_EQ(entity->Color(), c.color) << c.value;
        // The event names the main colour property, not the by-index property through which the
        // value was put.
        EXPECT_EQ(RecordedEvents(), Announced(kxPropEntColor)) << c.value;
    }
    ASSERT_TRUE(Get(kxPropEntColorIndex));
    EXPECT_EQ(ValueCells().intValue, 7);
    EXPECT_TRUE(ValueCells().boolValue);

    // The top byte of the RGB value is dropped, so 0x12345678 is stored as 0x345678.
    EXPECT_TRUE(PutInt(kxPropEntBorderColorRgb, 0x12345678));
    EXPECT_EQ(entity->BorderColor(), 0x345678u);
    ASSERT_TRUE(Get(kxPropEntBorderColorRgb));
    EXPECT_EQ(ValueCells().intValue, 0x345678);
    EXPECT_TRUE(ValueCells().boolValue);
    SetTextCell(u"7");
    EXPECT_FALSE(entity->PutProp(kxPropEntColorIndex, PropCellKind::Text)); // by index takes the int cell only

    EXPECT_TRUE(entity->PutProp(kxPropEntBorderColorByBlock, PropCellKind::Float)); // any cell: border colour by block
    EXPECT_EQ(entity->BorderColor(), kColorByBlock);
}

// A handle is checked for its kind before it is accepted, so a linetype cannot become a layer.
// Names are matched without regard to case, and an unknown name returns false and leaves the old
// layer in place.
TEST_F(EntityPropertiesTest, LayerAndLinetypeByHandleOrName)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    KxDbLinetype* dashed = AddLinetype(u"Dashed");
    EXPECT_TRUE(PutHandle(kxPropEntLayer, walls));
    EXPECT_EQ(entity->Layer(), walls);
    EXPECT_FALSE(PutHandle(kxPropEntLayer, dashed));   // not a layer
    EXPECT_FALSE(PutHandle(kxPropEntLinetype, walls)); // not a linetype
    EXPECT_TRUE(PutText(kxPropEntLayer, u"0"));
    EXPECT_EQ(entity->Layer(), layer0);
    EXPECT_TRUE(PutText(kxPropEntLinetype, u"dAsHeD"));
    EXPECT_EQ(entity->Linetype(), dashed);
    EXPECT_FALSE(PutText(kxPropEntLayer, u"Roofs"));
    EXPECT_EQ(entity->Layer(), layer0);
    // A serial number in the int cell is refused here; the general rows accept serials, but as
    // text.
    ValueCells().intValue = walls->Serial();
    EXPECT_FALSE(entity->PutProp(kxPropEntLayer, PropCellKind::Int));

    ASSERT_TRUE(Get(kxPropEntLinetype));
    EXPECT_EQ(ValueCells().handle, dashed);
    EXPECT_EQ(TextCell(), u"Dashed");
    ASSERT_TRUE(Get(kxPropEntOwnerBlock));
    EXPECT_EQ(ValueCells().handle, model);
    EXPECT_EQ(TextCell(), model->Name());
}

TEST_F(EntityPropertiesTest, ExtraDataSizeTextAndGuid)
{
    EXPECT_TRUE(PutInt(kxPropEntXDataSize, 8));
    ASSERT_TRUE(Get(kxPropEntXDataSize));
    EXPECT_EQ(ValueCells().intValue, 8);
    // As with the drawing's extra data, size 0 frees the block and returns false, because none
    // exists afterwards.
    EXPECT_FALSE(PutInt(kxPropEntXDataSize, 0));
    EXPECT_FALSE(entity->HasFlag(kEntFlagHasXData));
    ASSERT_TRUE(Get(kxPropEntXDataText));
    EXPECT_EQ(TextCell(), u"");
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(PutHandle(kxPropEntXDataBytes, const_cast<uint8_t*>(bytes))); // no block to copy into

    ASSERT_TRUE(Get(kxPropEntGuid)); // no GUID: an empty text, still served
    EXPECT_EQ(TextCell(), u"");
    EXPECT_TRUE(PutText(kxPropEntGuid, u"<create>"));
    ASSERT_TRUE(Get(kxPropEntGuid));
    EXPECT_EQ(TextCell().size(), 36u);
    // The text and the GUID share one extra data block. Storing the text replaces the GUID, which
    // then reads as empty.
    EXPECT_TRUE(PutText(kxPropEntXDataText, u"key=value"));
    ASSERT_TRUE(Get(kxPropEntXDataText));
    EXPECT_EQ(TextCell(), u"key=value");
    ASSERT_TRUE(Get(kxPropEntGuid));
    EXPECT_EQ(TextCell(), u"");
    // A malformed GUID is refused, but the block that held the text is gone as well, as the
    // cleared flag shows.
    EXPECT_FALSE(PutText(kxPropEntGuid, u"not a guid"));
    EXPECT_FALSE(entity->HasFlag(kEntFlagHasXData));
}

TEST_F(EntityPropertiesTest, SwitchesScalesAndTheirCells)
{
    ValueCells().boolValue = true;
    // Get clears the cells, yet the next round still puts true, because the value just read back
    // is left in the bool cell.
    for (int id : {3019, 3021, 3024, 3028}) {
        EXPECT_TRUE(entity->PutProp(id, PropCellKind::Bool)) << id;
        ASSERT_TRUE(Get(id));
        EXPECT_TRUE(ValueCells().boolValue) << id;
    }
    ValueCells().boolValue = true;
    // The put is accepted although it has no effect, so a true result does not prove that the
    // value changed.
    EXPECT_TRUE(entity->PutProp(kxPropEntErased, PropCellKind::Bool));
    EXPECT_FALSE(entity->IsErased()); // protected
    EXPECT_FALSE(entity->PutProp(kxPropEntBorder, PropCellKind::Int));

    ValueCells().floatValue = 2.5;
    EXPECT_TRUE(entity->PutProp(kxPropEntLinetypeScale, PropCellKind::Float));
    ValueCells().floatValue = 5000;
    // A scale of 5000 is out of range; the put is refused and 2.5 stays.
    EXPECT_FALSE(entity->PutProp(kxPropEntLinetypeScale, PropCellKind::Float));
    EXPECT_EQ(entity->LinetypeScale(), 2.5f);

    EXPECT_TRUE(PutInt(kxPropEntFillAlpha, 0));
    // Alpha 0 is accepted but does not make the fill invisible: it reads back as 255.
    EXPECT_EQ(entity->Alpha(), 255);
    EXPECT_TRUE(PutInt(kxPropEntLineweight, 35));
    ASSERT_TRUE(Get(kxPropEntLineweight));
    EXPECT_EQ(ValueCells().intValue, 35);
    ASSERT_TRUE(Get(kxPropEntKind));
    EXPECT_EQ(ValueCells().intValue, TestEntity::kCode);
    ASSERT_TRUE(Get(kxPropEntOwnerDrawing));
    EXPECT_EQ(ValueCells().handle, &drawing);
}

// Three cell kinds are tried for each identifier, so that a refusal cannot be put down to the
// wrong kind of cell. The second list holds identifiers that cannot be read either.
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
    // The layers are added in the order b, A, so the expected order 0, A, b can only come from
    // sorting.
    KxDbLayer* b = AddLayer(u"b");
    KxDbLayer* a = AddLayer(u"A");
    KxPropDesc row;
    std::vector<int32_t> ids;
    // The row index is a position, not an identifier; the first index past the end returns false
    // and stops the loop.
    for (int i = 0; entity->ListCommonProps(i, row); ++i)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 3001, 3002, 3003, 3013, 3014, 3015, 3016}));

    ASSERT_TRUE(entity->ListCommonProps(1, row));
    EXPECT_EQ(row.readOnly, 1);
    ASSERT_TRUE(entity->ListCommonProps(3, row));
    // The colour row offers the drawing's colour list plus one extra entry at the end, which
    // stands for picking another colour.
    EXPECT_EQ(row.choices.size(), drawing.ColorList().size() + 1);
    EXPECT_EQ(row.choices.back(), kChoicePickColor);
    ASSERT_TRUE(entity->ListCommonProps(4, row));
    EXPECT_EQ(row.choices, (std::vector<int32_t>{layer0->Serial(), a->Serial(), b->Serial()}));
    ASSERT_TRUE(entity->ListCommonProps(7, row));
    EXPECT_EQ(row.choices.size(), 27u);
}

// With the filter applied, the row lists the group's layers plus two that must remain available:
// the active layer and the entity's own. "other" belongs to none of these and is left out; the
// result stays sorted by name.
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
    // The identifier is shown in decimal with the hexadecimal form in brackets, so 1234 gives
    // "1234 (4d2)".
    entity->id = 1234;
    entity->SetLineweight(25);
    entity->SetLinetypeScale(0.123456);
    std::u16string text;
    ASSERT_TRUE(entity->GetCommonPropText(kxPropEntId, text));
    EXPECT_EQ(text, u"1234 (4d2)");
    ASSERT_TRUE(entity->GetCommonPropText(kxPropEntLinetypeScale, text));
    EXPECT_EQ(text, u"0.12346");
    ASSERT_TRUE(entity->GetCommonPropText(kxPropEntLineweight, text));
    EXPECT_EQ(text, u"25");
    EXPECT_FALSE(entity->GetCommonPropText(kxPropEntZ, text));
    EXPECT_FALSE(entity->SetCommonPropText(kxPropEntId, u"5"));

    // In these rows a colour is a position in the drawing's colour list, and -1 says that it is
    // not listed. Position 500 lies outside the list: the call returns true but the colour stays.
    // Position 0 picks the first entry.
    entity->SetColor(0x123456); // not in the colour list
    ASSERT_TRUE(entity->GetCommonPropText(kxPropEntColor, text));
    EXPECT_EQ(text, u"-1");
    EXPECT_TRUE(entity->SetCommonPropText(kxPropEntColor, u"500"));
    EXPECT_EQ(entity->Color(), 0x123456u);
    EXPECT_TRUE(entity->SetCommonPropText(kxPropEntColor, u"0"));
    EXPECT_EQ(entity->Color(), drawing.ColorList()[0]);

    KxDbLayer* walls = AddLayer(u"Walls");
    EXPECT_TRUE(entity->SetCommonPropText(kxPropEntLayer, walls->FormatSerial()));
    EXPECT_EQ(entity->Layer(), walls);
    ASSERT_TRUE(entity->GetCommonPropText(kxPropEntLayer, text));
    EXPECT_EQ(text, walls->FormatSerial());

    // Blanks around a number are accepted, in contrast to the trailing word in "2.5 units" below.
    EXPECT_TRUE(entity->SetCommonPropText(kxPropEntLinetypeScale, u" 2.5 "));
    EXPECT_EQ(entity->LinetypeScale(), 2.5f);
    EXPECT_TRUE(entity->SetCommonPropText(kxPropEntUserData, u"-17"));
    EXPECT_EQ(entity->UserData(), -17);
    // A text that is no plain number changes nothing.
    for (const char16_t* refused : {u"nan", u"inf", u"0x10", u"2.5 units", u""}) {
        EXPECT_FALSE(entity->SetCommonPropText(kxPropEntLinetypeScale, refused));
        // The message prints the code of the first character, which is 0 for the empty text.
        EXPECT_EQ(entity->LinetypeScale(), 2.5f) << int(refused[0]);
    }
    // Whole-number properties refuse a fraction, trailing letters and a value too large for 32
    // bits.
    for (const char16_t* refused : {u"-1.5", u"12abc", u"99999999999"}) {
        EXPECT_FALSE(entity->SetCommonPropText(kxPropEntUserData, refused));
        EXPECT_FALSE(entity->SetCommonPropText(kxPropEntColor, refused));
    }
    EXPECT_EQ(entity->UserData(), -17);
    EXPECT_EQ(entity->Color(), drawing.ColorList()[0]);
}

} // namespace
} // namespace db_test
