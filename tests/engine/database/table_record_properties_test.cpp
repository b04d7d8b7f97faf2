/*
 * Drives the numbered properties of table records through GetProp and PutProp and compares the
 * answers with the records' own state. Values travel through shared cells: a put fills the cell
 * for its type and names that cell by its kind, while a get clears the cells and then reads what
 * the record left there. Because the cells are shared, an answer has to be read before the next
 * get or put. The tests go from properties common to the kinds, through renaming and identifier
 * ranges, to those of linetypes, dimension styles, blocks and multiline styles.
 */
#include "database_test_support.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/image_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/ge_angle.h"
#include "foundation/property_cells.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace db_test {
namespace {

// Gets and puts through the table-record router, the way the interface's typed functions do.
class RecordPropsTest : public DrawingTest {
protected:
    static bool Get(KxDbTableRecord* record, int id)
    {
        // Clearing first keeps a value left by an earlier call from passing for the answer of this
        // one.
        ClearValueCells();
        return record->GetProp(id);
    }
    static bool PutInt(KxDbTableRecord* record, int id, int32_t value)
    {
        // The put helpers fill one cell and leave the others alone; the kind passed along tells
        // the record which cell holds the value.
        ValueCells().intValue = value;
        return record->PutProp(id, PropCellKind::Int);
    }
    static bool PutReal(KxDbTableRecord* record, int id, double value)
    {
        ValueCells().floatValue = value;
        return record->PutProp(id, PropCellKind::Float);
    }
    static bool PutBool(KxDbTableRecord* record, int id, bool value)
    {
        ValueCells().boolValue = value;
        return record->PutProp(id, PropCellKind::Bool);
    }
    static bool PutText(KxDbTableRecord* record, int id, std::u16string_view value)
    {
        SetTextCell(value);
        return record->PutProp(id, PropCellKind::Text);
    }
    static bool PutHandle(KxDbTableRecord* record, int id, void* value)
    {
        ValueCells().handle = value;
        return record->PutProp(id, PropCellKind::Handle);
    }
    static std::u16string Text() { return std::u16string(TextCell()); }

    // One record of every kind.
    std::vector<KxDbTableRecord*> OneOfEachKind()
    {
        // The order counts: RenameThroughTheKindsTable matches its list of taken names to these
        // positions, and takes the block at index 4 and the image at index 5.
        return {AddLayer(u"Walls"),
                AddLinetype(u"Dashed"),
                drawing.TextStyles().Add(u"Notes", u"simplex"),
                drawing.DimStyles().Add(u"Metric"),
                drawing.Blocks().Add(nullptr, u"Door"),
                drawing.Images().Add2(u"Photo", 2, 2, 24),
                drawing.Views().Add(u"Detail", nullptr),
                drawing.MlineStyles().Add(u"Road")};
    }
};

TEST_F(RecordPropsTest, CommonPropertiesOfEveryKind)
{
    for (KxDbTableRecord* record : OneOfEachKind()) {
        ASSERT_NE(record, nullptr);
        // The names are ASCII, so narrowing each UTF-16 unit to a char loses nothing in the trace.
        SCOPED_TRACE(std::string(record->Name().begin(), record->Name().end()));
        ASSERT_TRUE(Get(record, kxPropRecordKind));
        EXPECT_EQ(ValueCells().intValue, int(record->Kind()));
        ASSERT_TRUE(Get(record, kxPropRecordDrawing));
        EXPECT_EQ(ValueCells().handle, &drawing);
        ASSERT_TRUE(Get(record, kxPropRecordName));
        EXPECT_EQ(Text(), record->Name());

        EXPECT_TRUE(PutText(record, kxPropRecordDescription, u"kept for the survey"));
        ASSERT_TRUE(Get(record, kxPropRecordDescription));
        EXPECT_EQ(Text(), u"kept for the survey");
        EXPECT_TRUE(PutInt(record, kxPropRecordSortOrder, -4));
        // User values have consecutive identifiers, so the first one plus 2 reaches userInts[2],
        // and for the reals the first one plus 4 reaches userReals[4].
        EXPECT_TRUE(PutInt(record, kxPropRecordUserInt1 + 2, 77));
        EXPECT_TRUE(PutReal(record, kxPropRecordUserReal1 + 4, 2.5));
        // The external handle does not keep the case of its text: BEEF goes in and beef comes
        // back.
        EXPECT_TRUE(PutText(record, kxPropRecordExternalHandle, u"BEEF"));
        EXPECT_EQ(record->sortOrder, -4);
        EXPECT_EQ(record->userInts[2], 77);
        EXPECT_EQ(record->userReals[4], 2.5);
        ASSERT_TRUE(Get(record, kxPropRecordExternalHandle));
        EXPECT_EQ(Text(), u"beef");

        record->SetTemporary(true);
        ASSERT_TRUE(Get(record, kxPropRecordTemporary));
        EXPECT_TRUE(ValueCells().boolValue);
        // Read-only, and identifiers nobody serves.
        EXPECT_FALSE(PutBool(record, kxPropRecordTemporary, false));
        EXPECT_FALSE(PutInt(record, kxPropRecordKind, 3));
        EXPECT_FALSE(Get(record, 1006));
        EXPECT_FALSE(Get(record, 1000));
        EXPECT_FALSE(Get(record, 1461));
    }
}

TEST_F(RecordPropsTest, IdentifierInEveryCell)
{
    KxDbLayer* layer = AddLayer(u"Walls");
    // Wider than 32 bits, so that each cell shows its own form of the identifier: the whole number
    // in the identifier cell, the low half 0x56789ABC in the integer cell, and lower-case
    // hexadecimal digits in the text cell.
    layer->id = 0x123456789ABCull;
    ASSERT_TRUE(Get(layer, kxPropRecordId));
    EXPECT_EQ(ValueCells().identifier, 0x123456789ABCull);
    EXPECT_EQ(ValueCells().intValue, int32_t(0x56789ABC));
    EXPECT_EQ(Text(), u"123456789abc");

    // A 32-bit put is widened with its sign, so -2 becomes 0xFFFFFFFFFFFFFFFE and not 0xFFFFFFFE.
    EXPECT_TRUE(PutInt(layer, kxPropRecordId, -2));
    EXPECT_EQ(layer->id, 0xFFFFFFFFFFFFFFFEull);
    ValueCells().identifier = 0x1000000001ull;
    EXPECT_TRUE(layer->PutProp(kxPropRecordId, PropCellKind::Identifier));
    EXPECT_EQ(layer->id, 0x1000000001ull);
    // Text is read as hexadecimal, with or without capitals in what a get returns: 1A is 1 * 16 +
    // 10 = 26.
    EXPECT_TRUE(PutText(layer, kxPropRecordId, u"1A"));
    EXPECT_EQ(layer->id, 26u);
    // A real is not an accepted form of an identifier; the put is refused and the 26 stays.
    EXPECT_FALSE(PutReal(layer, kxPropRecordId, 5));
    EXPECT_EQ(layer->id, 26u);
}

TEST_F(RecordPropsTest, ExtraDataAsBytesOrText)
{
    KxDbLayer* layer = AddLayer(u"Walls");
    // The size has to be put first, because the handle put below carries only an address and the
    // record must already know how many bytes to copy.
    EXPECT_TRUE(PutInt(layer, kxPropRecordXDataSize, 4));
    const uint8_t bytes[] = {1, 2, 3, 4};
    EXPECT_TRUE(PutHandle(layer, kxPropRecordXData, const_cast<uint8_t*>(bytes)));
    ASSERT_TRUE(Get(layer, kxPropRecordXData));
    EXPECT_EQ(std::memcmp(ValueCells().handle, bytes, 4), 0);
    // Bytes are not text.
    ASSERT_TRUE(Get(layer, kxPropRecordXDataText));
    EXPECT_EQ(Text(), u"");
    // No address to copy from: refused, the bytes stay.
    EXPECT_FALSE(PutHandle(layer, kxPropRecordXData, nullptr));
    EXPECT_EQ(layer->XData()[3], 4);
    // Size 0 answers false but still acts: the four bytes are dropped and the size reads 0
    // afterwards.
    EXPECT_FALSE(PutInt(layer, kxPropRecordXDataSize, 0));
    EXPECT_EQ(layer->XDataSize(), 0);

    EXPECT_TRUE(PutText(layer, kxPropRecordXDataText, u"parcel 12"));
    ASSERT_TRUE(Get(layer, kxPropRecordXDataText));
    EXPECT_EQ(Text(), u"parcel 12");
    // The size is in bytes, not characters: (9 + 1) UTF-16 units of 2 bytes each make 20.
    ASSERT_TRUE(Get(layer, kxPropRecordXDataSize));
    EXPECT_EQ(ValueCells().intValue, 20); // nine characters and the terminator
}

TEST_F(RecordPropsTest, UseCountMarksAgain)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    AddTestEntity(*model)->SetLayer(walls);
    AddTestEntity(*model)->SetLayer(walls);
    // A wrong count is planted in the field, so the 2 read below can only come from counting the
    // two entities again during the get.
    walls->useCount = 99;
    ASSERT_TRUE(Get(walls, kxPropRecordUseCount));
    EXPECT_EQ(ValueCells().intValue, 2);
    EXPECT_FALSE(PutInt(walls, kxPropRecordUseCount, 0));
}

TEST_F(RecordPropsTest, RenameThroughTheKindsTable)
{
    const auto records = OneOfEachKind();
    // One name for each position in records. The view is offered its own name, which is refused
    // too, and the image's entry goes unused because the loop leaves images out of that check.
    const std::u16string taken[] = {u"0",     u"continuous", u"STANDARD", u"standard", u"*model_space",
                                    u"Photo", u"Detail",     u"standard"};
    for (size_t i = 0; i < records.size(); ++i) {
        KxDbTableRecord* record = records[i];
        SCOPED_TRACE(std::string(record->Name().begin(), record->Name().end()));
        const std::u16string before = record->Name();
        // Another record's name in any case, and (blocks apart) an empty name, are refused.
        if (record->Kind() != KxObjectType::Image) {
            EXPECT_FALSE(PutText(record, kxPropRecordName, taken[i]));
        }
        if (record->Kind() != KxObjectType::Block) {
            EXPECT_FALSE(PutText(record, kxPropRecordName, u""));
        }
        EXPECT_EQ(record->Name(), before);
        // The same new name suits every record in turn, since each lives in the table of its own
        // kind and names clash only within one table.
        EXPECT_TRUE(PutText(record, kxPropRecordName, u"Renamed"));
        EXPECT_EQ(record->Name(), u"Renamed");
    }
    // An image may not take another image's name.
    drawing.Images().Add2(u"Aerial", 2, 2, 24);
    EXPECT_FALSE(PutText(records[5], kxPropRecordName, u"AERIAL"));

    // A block without a name takes the first free generated one.
    EXPECT_TRUE(PutText(records[4], kxPropRecordName, u""));
    EXPECT_EQ(records[4]->Name(), u"block 1");

    // Standard records keep their names.
    EXPECT_FALSE(PutText(layer0, kxPropRecordName, u"Ground"));
    EXPECT_FALSE(PutText(continuous, kxPropRecordName, u"Solid"));
    EXPECT_FALSE(PutText(drawing.MlineStyles().First(), kxPropRecordName, u"Plain"));
    EXPECT_EQ(layer0->Name(), u"0");
}

TEST_F(RecordPropsTest, KindRangesAnswerOnlyForTheirKind)
{
    KxDbLayer* layer = AddLayer(u"Walls");
    KxDbLinetype* dashed = AddLinetype(u"Dashed");
    auto* style = drawing.TextStyles().Add(u"Notes", u"simplex");
    struct Case {
        KxDbTableRecord* record;
        int id;
        bool served;
    };
    // The same identifier is asked of different kinds on purpose: 1135 answers for the layer and
    // is refused for the linetype. A refusal here is the false returned by the get, not an empty
    // value.
    const Case cases[] = {
        {layer, 1135, true}, {layer, 1145, false}, {dashed, 1146, true}, {dashed, 1135, false},
        {style, 1177, true}, {style, 1174, false}, {style, 1193, false}, {style, 1305, false},
        {model, 1311, true}, {model, 1356, false}, {layer, 1436, false}, {dashed, 1152, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.record, c.id), c.served) << c.id;

    // The layer, text-style, view and image workers answer through the router.
    EXPECT_TRUE(PutBool(layer, kxPropLayerOn, false));
    EXPECT_FALSE(layer->IsOn());
    EXPECT_TRUE(PutReal(style, kxPropTextStyleHeight, 3.5));
    ASSERT_TRUE(Get(style, kxPropTextStyleHeight));
    EXPECT_EQ(ValueCells().floatValue, 3.5);
    // This test adds no view; the one read here came with the drawing.
    ASSERT_TRUE(Get(drawing.Views().First(), kxPropViewIsModel));
    EXPECT_TRUE(ValueCells().boolValue);
    auto* image = drawing.Images().Add2(u"Photo", 3, 2, 24);
    ASSERT_TRUE(Get(image, kxPropImageWidth));
    EXPECT_EQ(ValueCells().intValue, 3);
}

TEST_F(RecordPropsTest, LinetypeDefinitionScaleAndKinds)
{
    KxDbLinetype* dashed = AddLinetype(u"Dashed", u"A,.5,-.25");
    ASSERT_TRUE(Get(dashed, kxPropLinetypeDefinition));
    EXPECT_EQ(Text(), u"A,.5,-.25");
    // The length counts gaps by their size and includes the scale: (0.5 + 0.25) * 2 = 1.5.
    EXPECT_TRUE(PutReal(dashed, kxPropLinetypeScale, 2));
    ASSERT_TRUE(Get(dashed, kxPropLinetypeLength));
    EXPECT_DOUBLE_EQ(ValueCells().floatValue, 1.5);
    EXPECT_FALSE(PutReal(dashed, kxPropLinetypeScale, -1));
    // The new definition replaces the old elements. The numbers 1, -1, 0 and -1 make four; the
    // leading A is not counted, and the zero is.
    EXPECT_TRUE(PutText(dashed, kxPropLinetypeDefinition, u"A,1,-1,0,-1"));
    ASSERT_TRUE(Get(dashed, kxPropLinetypeElementCount));
    EXPECT_EQ(ValueCells().intValue, 4);
    EXPECT_FALSE(PutText(dashed, kxPropLinetypeDefinition, u""));
    EXPECT_FALSE(PutBool(dashed, kxPropLinetypeIsContinuous, true));

    struct Kind {
        KxDbTableRecord* linetype;
        bool continuous, byLayer, byBlock;
    };
    const Kind kinds[] = {
        {continuous, true, false, false},
        {byLayer, false, true, false},
        {drawing.Linetypes().FindByName(u"ByBlock"), false, false, true},
        {dashed, false, false, false},
    };
    for (const Kind& k : kinds) {
        // Identifier 1150 must be true exactly when one of the three before it is, which leaves it
        // false for the dashed linetype.
        const bool standard = k.continuous || k.byLayer || k.byBlock;
        for (auto [id, expected] :
             {std::pair{1147, k.continuous}, {1148, k.byLayer}, {1149, k.byBlock}, {1150, standard}}) {
            ASSERT_TRUE(Get(k.linetype, id));
            EXPECT_EQ(ValueCells().boolValue, expected) << id;
        }
    }
}

TEST_F(RecordPropsTest, LinetypeElementCursor)
{
    // Added before the linetype whose definition refers to it by name; the element's text style is
    // later expected to be this very record.
    auto* notes = drawing.TextStyles().Add(u"Notes", u"simplex");
    // The bracketed part belongs to the gap in front of it and is no element of its own, so the
    // count is three: .5, then -.25 carrying the text, then -.25.
    KxDbLinetype* gas = AddLinetype(u"Gas", u"A,.5,-.25,[\"GAS\",Notes,S=.1,R=90,X=-0.1,Y=-.05],-.25");
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementCount));
    ASSERT_EQ(ValueCells().intValue, 3);

    // Element properties take no index. This put moves a cursor that the gets below read from,
    // here to the gap that carries GAS.
    ASSERT_TRUE(PutInt(gas, kxPropLinetypeSelectElement, 1));
    struct Field {
        int id;
        double value;
    };
    // Lengths, scale and offsets come back as written, but the rotation is converted: R=90 in the
    // definition reads as kPi / 2 radians.
    for (Field f : {Field{1155, -0.25}, {1161, 0.1}, {1162, kPi / 2}, {1164, -0.1}, {1165, -0.05}}) {
        ASSERT_TRUE(Get(gas, f.id));
        EXPECT_DOUBLE_EQ(ValueCells().floatValue, f.value) << f.id;
    }
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementHasContent));
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementIsText));
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementText));
    EXPECT_EQ(Text(), u"GAS");
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementSource));
    EXPECT_EQ(Text(), u"Notes");
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementTextStyle));
    EXPECT_EQ(ValueCells().handle, notes);

    // An index past the elements is refused and the cursor keeps its element, read from any linetype.
    EXPECT_FALSE(PutInt(gas, kxPropLinetypeSelectElement, 3));
    EXPECT_FALSE(PutInt(gas, kxPropLinetypeSelectElement, -1));
    // The cursor is not kept per linetype, so code that reads elements should select one first;
    // otherwise it may get an element of whichever linetype was selected last.
    ASSERT_TRUE(Get(continuous, kxPropLinetypeElementText));
    EXPECT_EQ(Text(), u"GAS");

    ASSERT_TRUE(PutInt(gas, kxPropLinetypeSelectElement, 0));
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementHasContent));
    EXPECT_FALSE(ValueCells().boolValue);
    // An element without content still answers this get with true; it is the null handle that says
    // there is no style.
    ASSERT_TRUE(Get(gas, kxPropLinetypeElementTextStyle));
    EXPECT_EQ(ValueCells().handle, nullptr);
}

TEST_F(RecordPropsTest, DimensionStyleValuesByIdentifier)
{
    KxDbDimStyle* style = drawing.DimStyles().Add(u"Metric");
    // Ties an identifier to the member it must reach, so a single loop can check the put, the
    // stored field and the get for each row.
    struct IntCase {
        int id;
        int32_t KxDimStyleValues::*field;
    };
    const IntCase ints[] = {
        {1211, &KxDimStyleValues::angularPrecision},       {1213, &KxDimStyleValues::angularUnitFormat},
        {1214, &KxDimStyleValues::angularZeroSuppression}, {1218, &KxDimStyleValues::dimLineColor},
        {1219, &KxDimStyleValues::extLineColor},           {1220, &KxDimStyleValues::textColor},
        {1221, &KxDimStyleValues::linearPrecision},        {1222, &KxDimStyleValues::decimalSeparator},
        {1228, &KxDimStyleValues::dimLineWeight},          {1229, &KxDimStyleValues::extLineWeight},
        {1233, &KxDimStyleValues::textVertical},           {1234, &KxDimStyleValues::textHorizontal},
        {1237, &KxDimStyleValues::linearUnitFormat},       {1238, &KxDimStyleValues::linearZeroSuppression},
    };
    // Each row gets a value of its own, from 101 to 114, so an identifier wired to the wrong
    // member shows up as a wrong number. The puts store these as they are, without a range check:
    // the decimal separator, eighth in the list, holds 108.
    int32_t value = 100;
    for (const IntCase& c : ints) {
        EXPECT_TRUE(PutInt(style, c.id, ++value)) << c.id;
        EXPECT_EQ(style->values.*c.field, value) << c.id;
        ASSERT_TRUE(Get(style, c.id));
        EXPECT_EQ(ValueCells().intValue, value) << c.id;
    }
    struct RealCase {
        int id;
        double KxDimStyleValues::*field;
    };
    const RealCase reals[] = {
        {1212, &KxDimStyleValues::arrowSize},       {1217, &KxDimStyleValues::centerMark},
        {1223, &KxDimStyleValues::extensionBeyond}, {1224, &KxDimStyleValues::extensionOffset},
        {1225, &KxDimStyleValues::textGap},         {1227, &KxDimStyleValues::measurementScale},
        {1231, &KxDimStyleValues::roundingStep},    {1232, &KxDimStyleValues::overallScale},
        {1235, &KxDimStyleValues::textHeight},
    };
    // Runs from 1.25 to 9.25 in steps of 1. These values are exact in binary, so plain equality is
    // enough in the loop.
    double real = 0.25;
    for (const RealCase& c : reals) {
        EXPECT_TRUE(PutReal(style, c.id, real += 1)) << c.id;
        EXPECT_EQ(style->values.*c.field, real) << c.id;
        ASSERT_TRUE(Get(style, c.id));
        EXPECT_EQ(ValueCells().floatValue, real) << c.id;
    }
    // The two identifiers just outside the span tested above, 1211 to 1238, are refused.
    EXPECT_FALSE(Get(style, 1239));
    EXPECT_FALSE(Get(style, 1210));
    ASSERT_TRUE(Get(drawing.DimStyles().First(), kxPropDimStyleStandard));
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(Get(style, kxPropDimStyleStandard));
    EXPECT_FALSE(ValueCells().boolValue);
}

TEST_F(RecordPropsTest, DimensionStyleArrowsTemplateAndTextStyle)
{
    KxDbDimStyle* style = drawing.DimStyles().Add(u"Metric");
    // An arrow may be put as a name in either case or as a number; the name _dot is stored as 3.
    EXPECT_TRUE(PutText(style, kxPropDimStyleArrow1, u"_dot"));
    EXPECT_TRUE(PutInt(style, kxPropDimStyleArrow2, 19));
    EXPECT_TRUE(PutText(style, kxPropDimStyleLeaderArrow, u"_OPEN30"));
    // An unknown name is refused without touching the field, which still holds the 10 that _OPEN30
    // gave it.
    EXPECT_FALSE(PutText(style, kxPropDimStyleLeaderArrow, u"_SPIRAL"));
    EXPECT_EQ(style->values.arrow1, 3);
    EXPECT_EQ(style->values.arrow2, 19);
    EXPECT_EQ(style->values.leaderArrow, 10);
    // One get fills two cells, the number 19 and the matching name _NONE, whichever form was used
    // for the put.
    ASSERT_TRUE(Get(style, kxPropDimStyleArrow2));
    EXPECT_EQ(ValueCells().intValue, 19);
    EXPECT_EQ(Text(), u"_NONE");

    // The template keeps 15 characters, so the text put here is cut after "surve" and the put
    // still answers true.
    EXPECT_TRUE(PutText(style, kxPropDimStyleTemplate, u"L = <> m, surveyed"));
    ASSERT_TRUE(Get(style, kxPropDimStyleTemplate));
    EXPECT_EQ(Text(), u"L = <> m, surve");

    auto* notes = drawing.TextStyles().Add(u"Notes", u"simplex");
    EXPECT_TRUE(PutText(style, kxPropDimStyleTextStyle, u"NOTES"));
    EXPECT_EQ(style->TextStyle(), notes);
    EXPECT_FALSE(PutText(style, kxPropDimStyleTextStyle, u"Missing"));
    // A handle is taken only when it is a text style of the same drawing: this layer is refused,
    // and so is the other drawing's style below.
    EXPECT_FALSE(PutHandle(style, kxPropDimStyleTextStyle, layer0));
    KxDbDrawing other;
    // The defaults give the second drawing a text style to offer, so the refusal is about where it
    // belongs and not about a null handle.
    other.InitDefaults();
    EXPECT_FALSE(PutHandle(style, kxPropDimStyleTextStyle, other.TextStyles().First()));
    // Clears the mark left by earlier changes, so the one seen after the put can only come from
    // that put.
    drawing.ClearModified();
    EXPECT_TRUE(PutHandle(style, kxPropDimStyleTextStyle, drawing.TextStyles().First()));
    EXPECT_TRUE(drawing.IsModified());
    ASSERT_TRUE(Get(style, kxPropDimStyleTextStyle));
    EXPECT_EQ(ValueCells().handle, drawing.TextStyles().First());
    EXPECT_EQ(Text(), drawing.TextStyles().First()->Name());
}

TEST_F(RecordPropsTest, BlockKindsAndBasePoint)
{
    KxDbBlock* door = drawing.Blocks().Add(nullptr, u"Door");
    // The block's kind is read from its name, and case counts: *D12 is a dimension block while
    // *d13 is not. Dimension and hatch blocks are still ordinary ones, as neither is a space.
    KxDbBlock* dimension = drawing.Blocks().Add(nullptr, u"*D12");
    KxDbBlock* lowerD = drawing.Blocks().Add(nullptr, u"*d13");
    KxDbBlock* hatch = drawing.Blocks().Add(nullptr, u"*H3");
    KxDbView* layoutView = nullptr;
    KxDbBlock* paper = drawing.Blocks().AddPaperSpace(u"", &layoutView);
    ASSERT_TRUE(door && dimension && lowerD && hatch && paper);
    struct Case {
        KxDbBlock* block;
        bool model, paperSpace, space, ordinary, dim, hatchName;
    };
    const Case cases[] = {
        {model, true, false, true, false, false, false},   {paper, false, true, true, false, false, false},
        {door, false, false, false, true, false, false},   {dimension, false, false, false, true, true, false},
        {lowerD, false, false, false, true, false, false}, {hatch, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        // The four properties checked first have consecutive identifiers, 1311 to 1314, in the
        // same order as the braces below, so counting up keeps the two in step.
        int id = 1311;
        for (bool expected : {c.model, c.paperSpace, c.space, c.ordinary}) {
            ASSERT_TRUE(Get(c.block, id));
            EXPECT_EQ(ValueCells().boolValue, expected) << id;
            ++id;
        }
        ASSERT_TRUE(Get(c.block, kxPropBlockIsDimension));
        EXPECT_EQ(ValueCells().boolValue, c.dim);
        ASSERT_TRUE(Get(c.block, kxPropBlockIsHatch));
        EXPECT_EQ(ValueCells().boolValue, c.hatchName);
    }
    ASSERT_TRUE(Get(model, kxPropBlockIsSystem));
    EXPECT_TRUE(ValueCells().boolValue);

    EXPECT_TRUE(PutReal(door, kxPropBlockBaseX, 1.5));
    EXPECT_TRUE(PutReal(door, kxPropBlockBaseY, -2));
    EXPECT_TRUE(PutReal(door, kxPropBlockBaseZ, 3));
    EXPECT_EQ(door->BaseX(), 1.5);
    EXPECT_EQ(door->BaseY(), -2);
    EXPECT_EQ(door->BaseZ(), 3);
    EXPECT_TRUE(PutBool(door, kxPropBlockUserFlag, true));
    ASSERT_TRUE(Get(door, kxPropBlockUserFlag));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutInt(door, kxPropBlockUnits, 6));
    ASSERT_TRUE(Get(door, kxPropBlockUnits));
    EXPECT_EQ(ValueCells().intValue, 6);
    ASSERT_TRUE(Get(door, kxPropBlockUnitScale));
    EXPECT_DOUBLE_EQ(ValueCells().floatValue, 1000); // metres in a millimetre drawing
    // Paper space counts in millimetres whatever is put; the put still answers.
    EXPECT_TRUE(PutInt(paper, kxPropBlockUnits, 6));
    ASSERT_TRUE(Get(paper, kxPropBlockUnits));
    EXPECT_EQ(ValueCells().intValue, 4);
    // The scale is worked out from the units, so it can be read but not put.
    EXPECT_FALSE(PutInt(door, kxPropBlockUnitScale, 2));

    // The door receives two entities and one of them is then flagged as erased, so the count of 1
    // shows that erased entities are left out.
    AddTestEntity(*door);
    KxDbEntity* erased = AddTestEntity(*door);
    erased->SetFlags(erased->Flags() | kEntFlagErased);
    AddTestEntity(*model);
    model->SelectEnt(*model->FirstEntity(), true);
    ASSERT_TRUE(Get(door, kxPropBlockEntityCount));
    EXPECT_EQ(ValueCells().intValue, 1);
    ASSERT_TRUE(Get(model, kxPropBlockSelectedCount));
    EXPECT_EQ(ValueCells().intValue, 1);
    // The return value says that the property was served; the answer itself, false, is in the
    // cell.
    ASSERT_TRUE(Get(door, kxPropBlockHasAttDefs));
    EXPECT_FALSE(ValueCells().boolValue);
}

TEST_F(RecordPropsTest, MultilineStyleCapsAndCurrentElement)
{
    KxDbMlineStyle* road = drawing.MlineStyles().Add(u"Road");
    ASSERT_TRUE(road->AddLine(0, nullptr, IndexColor(1)));
    // One added line makes three, so a new style brings two of its own. After sorting, the added
    // line at offset 0 sits between them at index 1, and index 0 holds offset 1.
    road->SortLines();
    struct Flag {
        int id;
        uint32_t bit;
    };
    for (Flag f : {Flag{1438, kMlineJoints},
                   {1439, kMlineStartLine},
                   {1440, kMlineStartArc},
                   {1441, kMlineEndLine},
                   {1442, kMlineEndArc}}) {
        // Each flag is set and then cleared within its own turn, so a bit left from one row cannot
        // make the next row pass.
        EXPECT_TRUE(PutBool(road, f.id, true));
        EXPECT_EQ(road->Flags() & f.bit, f.bit) << f.id;
        ASSERT_TRUE(Get(road, f.id));
        EXPECT_TRUE(ValueCells().boolValue);
        EXPECT_TRUE(PutBool(road, f.id, false));
        EXPECT_EQ(road->Flags() & f.bit, 0u) << f.id;
    }
    EXPECT_FALSE(PutBool(road, kxPropMlineStyleStandard, true));
    ASSERT_TRUE(Get(drawing.MlineStyles().First(), kxPropMlineStyleStandard));
    EXPECT_TRUE(ValueCells().boolValue);

    ASSERT_TRUE(Get(road, kxPropMlineStyleLineCount));
    EXPECT_EQ(ValueCells().intValue, 3);
    // Offset, linetype and colour take no index; their gets and puts work on the element chosen
    // here.
    EXPECT_TRUE(PutInt(road, kxPropMlineStyleCurrentIndex, 1));
    ASSERT_TRUE(Get(road, kxPropMlineStyleColor));
    EXPECT_EQ(Text(), u"1");
    drawing.ClearModified();
    EXPECT_TRUE(PutReal(road, kxPropMlineStyleOffset, 0.25));
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_EQ(road->GetLineOffset(1), 0.25);
    KxDbLinetype* dashed = AddLinetype(u"Dashed");
    EXPECT_TRUE(PutHandle(road, kxPropMlineStyleLinetype, dashed));
    ASSERT_TRUE(Get(road, kxPropMlineStyleLinetype));
    EXPECT_EQ(ValueCells().handle, dashed);
    // The handle must be a linetype: a layer is refused, although it is a record of the same
    // drawing.
    EXPECT_FALSE(PutHandle(road, kxPropMlineStyleLinetype, layer0));
    // Colours travel as text both ways: index colour 1 was read as "1" above, and the word ByLayer
    // is stored as kColorByLayer.
    EXPECT_TRUE(PutText(road, kxPropMlineStyleColor, u"ByLayer"));
    EXPECT_EQ(road->GetLineColor(1), kColorByLayer);

    // An index past the elements is refused and goes back to 0; the element reads then address it.
    EXPECT_FALSE(PutInt(road, kxPropMlineStyleCurrentIndex, 5));
    ASSERT_TRUE(Get(road, kxPropMlineStyleCurrentIndex));
    EXPECT_EQ(ValueCells().intValue, 0);
    ASSERT_TRUE(Get(road, kxPropMlineStyleOffset));
    EXPECT_EQ(ValueCells().floatValue, 1);
}

} // namespace
} // namespace db_test
