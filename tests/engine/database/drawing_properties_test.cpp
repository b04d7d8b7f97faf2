/*
 * Drives a drawing's numbered properties through the value cells that a caller and the drawing
 * share. A put helper fills one cell and names its kind to PutProp; Get empties the cells, calls
 * GetProp and leaves the answer there for the test to read. The next Get or put may overwrite the
 * cells, so each answer is checked before another call is made. The tests compare the cells with
 * the drawing's own state. They keep apart two outcomes that look alike: a put that is refused
 * with false, and one that answers true but leaves the value as it was.
 */
#include "database_test_support.h"

#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/ge_angle.h"
#include "foundation/property_cells.h"
#include "platform/core/ascii_case.h"

#include <cstring>
#include <string>

namespace db_test {
namespace {

// Gets and puts of the drawing's properties, the way the interface's typed functions make them.
class DrawingPropsTest : public DrawingTest {
protected:
    // Emptying the cells first keeps a value left by an earlier put from passing for the answer of
    // this get.
    bool Get(int id)
    {
        ClearValueCells();
        return drawing.GetProp(id);
    }
    // The put helpers leave the other cells as they were, so the kind passed along is what tells
    // PutProp which cell holds the value.
    bool PutInt(int id, int32_t value)
    {
        ValueCells().intValue = value;
        return drawing.PutProp(id, PropCellKind::Int);
    }
    bool PutReal(int id, double value)
    {
        ValueCells().floatValue = value;
        return drawing.PutProp(id, PropCellKind::Float);
    }
    bool PutBool(int id, bool value)
    {
        ValueCells().boolValue = value;
        return drawing.PutProp(id, PropCellKind::Bool);
    }
    bool PutText(int id, std::u16string_view value)
    {
        SetTextCell(value);
        return drawing.PutProp(id, PropCellKind::Text);
    }
    // The pointer loses its type here, so PutProp has to work out for itself whether it is a
    // record the property can take.
    bool PutHandle(int id, void* value)
    {
        ValueCells().handle = value;
        return drawing.PutProp(id, PropCellKind::Handle);
    }
    // Returns a copy, so a text can be kept while later calls reuse the cell.
    static std::u16string Text() { return std::u16string(TextCell()); }
};

// Being refused here does not bar an identifier from the property rows: 404 fails both calls
// below, yet GetRowText and SetRowText take it.
TEST_F(DrawingPropsTest, UnservedIdentifiersAnswerFalse)
{
    // Several of these lie right beside served ones, such as 413 before the view colours at 414
    // and 540 after the standard records ending at 539, so a range that is one too wide shows up.
    for (int id : {400, 404, 413, 439, 500, 513, 519, 530, 540, 557, 592, 597, 600}) {
        EXPECT_FALSE(Get(id)) << id;
        EXPECT_FALSE(PutInt(id, 1)) << id;
    }
    // Read-only ones.
    for (int id : {531, 539, 558})
        EXPECT_FALSE(PutInt(id, 1)) << id;
}

// A value out of range still gets true from PutProp; only the unchanged field shows that it was
// dropped.
TEST_F(DrawingPropsTest, UnitSettingsIgnoreValuesOutOfRange)
{
    struct Case {
        int id;
        // Pointing at the member lets one loop check the stored field directly as well as the
        // answer in the cells.
        int32_t KxDrawingUnits::*field;
        int32_t low, high;
    };
    const Case cases[] = {
        {422, &KxDrawingUnits::lunits, 1, 5},    {423, &KxDrawingUnits::luprec, 0, 8},
        {424, &KxDrawingUnits::insunits, 0, 20}, {425, &KxDrawingUnits::aunits, 0, 4},
        {426, &KxDrawingUnits::auprec, 0, 8},    {437, &KxDrawingUnits::cmljust, 0, 2},
    };
    for (const Case& c : cases) {
        // The high bound goes last because the check after the loop expects it to be still in the
        // field.
        for (int32_t value : {c.low, c.high}) {
            EXPECT_TRUE(PutInt(c.id, value));
            ASSERT_TRUE(Get(c.id));
            EXPECT_EQ(ValueCells().intValue, value) << c.id;
        }
        // For lunits the field holds 5 by now; 6 and 0 are both answered with true and the field
        // stays 5.
        EXPECT_TRUE(PutInt(c.id, c.high + 1)) << c.id;
        EXPECT_TRUE(PutInt(c.id, c.low - 1)) << c.id;
        EXPECT_EQ(drawing.units.*c.field, c.high) << c.id;
    }
    // None of these puts marks the drawing as modified, unlike the linetype scale, which goes
    // through a setter.
    EXPECT_FALSE(drawing.IsModified());

    // Only the last of the three scales is read back, so the first two check the answer alone.
    EXPECT_TRUE(PutReal(kxPropDrawingCmlscale, 100000));
    EXPECT_TRUE(PutReal(kxPropDrawingCmlscale, 0));
    EXPECT_TRUE(PutReal(kxPropDrawingCmlscale, 2.5));
    EXPECT_EQ(drawing.units.cmlscale, 2.5);
    EXPECT_TRUE(PutInt(kxPropDrawingPointMode, 35));
    // A negative point size is kept with its sign.
    EXPECT_TRUE(PutReal(kxPropDrawingPointSize, -7));
    EXPECT_EQ(drawing.units.pointMode, 35);
    EXPECT_EQ(drawing.units.pointSize, -7);
}

TEST_F(DrawingPropsTest, AngleBaseAndDirection)
{
    // Angles are brought into the range of one turn: -π/2 plus 2π reads back as 3π/2.
    EXPECT_TRUE(PutReal(kxPropDrawingAngbase, -kPi / 2));
    ASSERT_TRUE(Get(kxPropDrawingAngbase));
    EXPECT_DOUBLE_EQ(ValueCells().floatValue, 3 * kPi / 2);

    // The direction is stored as 0 or 1, so 5 becomes 1, and a get fills both the int and the bool
    // cell.
    EXPECT_TRUE(PutInt(kxPropDrawingAngdir, 5));
    ASSERT_TRUE(Get(kxPropDrawingAngdir));
    EXPECT_EQ(ValueCells().intValue, 1);
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutBool(kxPropDrawingAngdir, false));
    EXPECT_EQ(drawing.units.angdir, 0);
    // A real is refused here. The field holds 0 and the put carries 1, so a wrongly accepted value
    // would show in the next check.
    EXPECT_FALSE(PutReal(kxPropDrawingAngdir, 1));
    EXPECT_EQ(drawing.units.angdir, 0);
}

TEST_F(DrawingPropsTest, ViewColoursAsRgbOrText)
{
    // Entry i is the viewColors slot that belongs to identifier 414 + i. The pairing is spelled
    // out so that the test does not rely on the enum having the same order as the identifiers.
    const KxViewColor order[] = {kColorBackModel,   kColorBackPaper,   kColorForeModel, kColorForePaper,
                                 kColorCursorModel, kColorCursorPaper, kColorPaper,     kColorPaperShadow};
    for (int i = 0; i < 8; ++i) {
        const int id = 414 + i;
        // Text is accepted without spaces after the commas, while the text read back below has
        // them.
        EXPECT_TRUE(PutText(id, u"255,0,0")) << id;
        EXPECT_EQ(drawing.viewColors[order[i]], MakeRgb(255, 0, 0)) << id;
        EXPECT_TRUE(PutInt(id, int32_t(MakeRgb(1, 2, 3)))) << id;
        // One get answers in two forms: the packed RGB value in the int cell and the components as
        // text.
        ASSERT_TRUE(Get(id));
        EXPECT_EQ(ValueCells().intValue, int32_t(MakeRgb(1, 2, 3)));
        EXPECT_EQ(Text(), u"1, 2, 3");
    }
    // Only RGB texts: by layer, by block, palette indices and names are refused and change nothing.
    for (std::u16string_view refused : {u"ByLayer", u"ByBlock", u"1", u"red", u"300,0,0", u""})
        EXPECT_FALSE(PutText(kxPropDrawingBackModelColor, refused));
    EXPECT_FALSE(PutReal(kxPropDrawingBackModelColor, 5));
    // This is still the colour that the loop above put last, after six refused texts and a real.
    EXPECT_EQ(drawing.viewColors[kColorBackModel], MakeRgb(1, 2, 3));
}

TEST_F(DrawingPropsTest, ActiveSettingsGoThroughTheSetters)
{
    EXPECT_TRUE(PutReal(kxPropDrawingLinetypeScale, 2.5));
    EXPECT_TRUE(drawing.IsModified());
    // A true answer does not mean the value was kept: 5000 is dropped and the next get still gives
    // 2.5.
    EXPECT_TRUE(PutReal(kxPropDrawingLinetypeScale, 5000));
    ASSERT_TRUE(Get(kxPropDrawingLinetypeScale));
    EXPECT_EQ(ValueCells().floatValue, 2.5);
    EXPECT_TRUE(PutInt(kxPropDrawingLineweight, 35));
    EXPECT_TRUE(PutInt(kxPropDrawingDefaultLineweight, 50));
    EXPECT_TRUE(PutInt(kxPropDrawingLineweightScale, 9));
    EXPECT_TRUE(PutBool(kxPropDrawingLineweightDisplay, true));
    EXPECT_TRUE(PutBool(kxPropDrawingSyncLayoutsZoom, true));
    // The values were put by constant and are read by number, which ties the two together. Only
    // the first entry names std::pair; the braces after it take their type from that one.
    for (auto [id, value] : {std::pair{432, 35}, {433, 50}, {434, 9}}) {
        ASSERT_TRUE(Get(id));
        EXPECT_EQ(ValueCells().intValue, value) << id;
    }
    for (int id : {435, 436}) {
        ASSERT_TRUE(Get(id));
        EXPECT_TRUE(ValueCells().boolValue) << id;
    }
}

TEST_F(DrawingPropsTest, ActiveColoursByTextIndexAndRgb)
{
    // A colour name is turned into its index, so "red" reads back as the text 1.
    EXPECT_TRUE(PutText(kxPropDrawingColor, u"red"));
    ASSERT_TRUE(Get(kxPropDrawingColor));
    EXPECT_EQ(Text(), u"1");
    ASSERT_TRUE(Get(kxPropDrawingColorIndex));
    EXPECT_EQ(ValueCells().intValue, 1);
    // In the index and RGB answers the bool cell tells whether the colour is held in that form.
    // With index 1 it is true here and false for RGB, although the RGB value of red is still
    // given.
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(Get(kxPropDrawingColorRgb));
    EXPECT_EQ(uint32_t(ValueCells().intValue), MakeRgb(255, 0, 0));
    EXPECT_FALSE(ValueCells().boolValue);
    // An unknown name is refused and the colour stays index 1.
    EXPECT_FALSE(PutText(kxPropDrawingColor, u"crimson"));
    EXPECT_EQ(drawing.Color(), IndexColor(1));

    EXPECT_TRUE(PutInt(kxPropDrawingColorRgb, int32_t(MakeRgb(10, 20, 30))));
    EXPECT_EQ(drawing.Color(), MakeRgb(10, 20, 30));
    ASSERT_TRUE(Get(kxPropDrawingColorRgb));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutBool(kxPropDrawingColorByLayer, true));
    EXPECT_EQ(drawing.Color(), kColorByLayer);
    ASSERT_TRUE(Get(kxPropDrawingColorByLayer));
    EXPECT_TRUE(ValueCells().boolValue);
    // Index 0 means by block, which the by-block property then confirms.
    EXPECT_TRUE(PutInt(kxPropDrawingColorIndex, 0));
    ASSERT_TRUE(Get(kxPropDrawingColorByBlock));
    EXPECT_TRUE(ValueCells().boolValue);

    EXPECT_TRUE(PutText(kxPropDrawingBorderColor, u"ByBlock"));
    ASSERT_TRUE(Get(kxPropDrawingBorderColorByBlock));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutInt(kxPropDrawingBorderColorIndex, 3));
    EXPECT_EQ(drawing.BorderColor(), IndexColor(3));
    EXPECT_TRUE(PutInt(kxPropDrawingBorderColorRgb, int32_t(MakeRgb(0, 0, 9))));
    ASSERT_TRUE(Get(kxPropDrawingBorderColor));
    EXPECT_EQ(Text(), u"0, 0, 9");
    // The colour becomes by layer even though the value put is 0, so for this property the put
    // itself counts and not its value.
    EXPECT_TRUE(PutInt(kxPropDrawingBorderColorByLayer, 0));
    EXPECT_EQ(drawing.BorderColor(), kColorByLayer);
}

// Each of the six properties is backed by the active record of one symbol table. The loop tries
// the refusals first, then sets the record by handle, then by name.
TEST_F(DrawingPropsTest, ActiveRecordsByHandleOrName)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    KxDbLinetype* dashed = AddLinetype(u"Dashed");
    KxDbTableRecord* notes = drawing.TextStyles().Add(u"Notes", u"simplex");
    KxDbTableRecord* metric = drawing.DimStyles().Add(u"Metric");
    KxDbTableRecord* road = drawing.MlineStyles().Add(u"Road");
    KxDbTableRecord* detail = drawing.Views().Add(u"Detail", nullptr);
    struct Case {
        int id;
        KxDbTableRecord* record;
        KxDbSymbolTable& table;
    };
    const Case cases[] = {
        {511, walls, drawing.Layers()},     {512, dashed, drawing.Linetypes()}, {514, notes, drawing.TextStyles()},
        {515, metric, drawing.DimStyles()}, {516, road, drawing.MlineStyles()}, {517, detail, drawing.Views()},
    };
    // Its first layer is of the right kind for 511 but belongs elsewhere, so for that case only a
    // check of the owning drawing can refuse it.
    KxDbDrawing other;
    other.InitDefaults();
    for (const Case& c : cases) {
        KxDbTableRecord* before = c.table.Active();
        // A record of another kind, of another drawing, or none is refused.
        EXPECT_FALSE(PutHandle(c.id, c.id == 511 ? static_cast<KxDbTableRecord*>(dashed) : walls)) << c.id;
        EXPECT_FALSE(PutHandle(c.id, other.Layers().First())) << c.id;
        EXPECT_FALSE(PutHandle(c.id, nullptr)) << c.id;
        EXPECT_FALSE(PutText(c.id, u"Missing")) << c.id;
        EXPECT_EQ(c.table.Active(), before) << c.id;

        // Cleared so that the check below sees the effect of this put alone: choosing an active
        // record does not count as a modification.
        drawing.ClearModified();
        EXPECT_TRUE(PutHandle(c.id, c.record)) << c.id;
        EXPECT_EQ(c.table.Active(), c.record) << c.id;
        EXPECT_FALSE(drawing.IsModified()) << c.id;
        ASSERT_TRUE(Get(c.id));
        EXPECT_EQ(ValueCells().handle, c.record);
        EXPECT_EQ(Text(), c.record->Name());

        // Going back to the former record gives the put by name something to change; otherwise the
        // last check would pass without it.
        c.table.SetActiveRecord(before);
        std::u16string upper = c.record->Name();
        // Names are matched without regard to ASCII case: "Walls" becomes "WALLS" and must still
        // find the layer.
        for (char16_t& ch : upper)
            ch = ch >= u'a' && ch <= u'z' ? char16_t(ch - 32) : ch;
        EXPECT_TRUE(PutText(c.id, upper)) << c.id;
        EXPECT_EQ(c.table.Active(), c.record) << c.id;
    }
}

TEST_F(DrawingPropsTest, CurrentBlockIsAnOrdinaryBlock)
{
    KxDbBlock* door = drawing.Blocks().Add(nullptr, u"Door");
    // The model space is a block too, but it is refused as the current one, by handle here and by
    // name further down.
    EXPECT_FALSE(PutHandle(kxPropDrawingCurrentBlock, model));
    EXPECT_FALSE(PutHandle(kxPropDrawingCurrentBlock, layer0));
    EXPECT_TRUE(PutHandle(kxPropDrawingCurrentBlock, door));
    ASSERT_TRUE(Get(kxPropDrawingCurrentBlock));
    EXPECT_EQ(ValueCells().handle, door);
    EXPECT_EQ(Text(), u"Door");
    // A name no block has leaves the current block.
    EXPECT_FALSE(PutText(kxPropDrawingCurrentBlock, u"Window"));
    EXPECT_EQ(drawing.Blocks().Current(), door);
    EXPECT_FALSE(PutText(kxPropDrawingCurrentBlock, u"*Model_Space"));
    EXPECT_EQ(drawing.Blocks().Current(), door);
    // The name refused above is accepted once such a block exists, and in another case than it was
    // added with.
    KxDbBlock* window = drawing.Blocks().Add(nullptr, u"Window");
    EXPECT_TRUE(PutText(kxPropDrawingCurrentBlock, u"window"));
    EXPECT_EQ(drawing.Blocks().Current(), window);
}

TEST_F(DrawingPropsTest, StandardRecords)
{
    // Added after the standard ones, so that a search that ignored the flags would be caught.
    drawing.TextStyles().SetActiveRecord(drawing.TextStyles().Add(u"Notes", u"simplex"));
    const std::pair<int, KxDbTableRecord*> cases[] = {
        {531, layer0},
        {532, continuous},
        {533, byLayer},
        {534, drawing.Linetypes().FindByName(u"ByBlock")},
        {535, drawing.TextStyles().FindByName(u"Standard")},
        {536, drawing.DimStyles().FindByName(u"Standard")},
        {537, drawing.MlineStyles().FindByName(u"Standard")},
        {538, drawing.Views().First()},
        {539, model},
    };
    for (auto [id, record] : cases) {
        // A lookup that found nothing would give null, which could equal an empty handle cell, so
        // the test stops here first.
        ASSERT_NE(record, nullptr) << id;
        ASSERT_TRUE(Get(id));
        EXPECT_EQ(ValueCells().handle, record) << id;
    }
}

TEST_F(DrawingPropsTest, IdentifierCounterInEveryCell)
{
    // The counter is wider than 32 bits. The int cell gets only the low 32, here all ones and so
    // -1, while the text is the whole value in lower-case hexadecimal without a prefix.
    drawing.SetIdCounter(0x1FFFFFFFFull);
    ASSERT_TRUE(Get(kxPropDrawingIdCounter));
    EXPECT_EQ(ValueCells().identifier, 0x1FFFFFFFFull);
    EXPECT_EQ(ValueCells().intValue, -1);
    EXPECT_EQ(Text(), u"1ffffffff");
    // Adding an entity uses up one identifier: the counter goes to 0x200000000, whose low 32 bits
    // are 0.
    AddTestEntity(*model);
    ASSERT_TRUE(Get(kxPropDrawingIdCounter));
    EXPECT_EQ(ValueCells().identifier, 0x200000000ull);
    EXPECT_EQ(ValueCells().intValue, 0);
    EXPECT_EQ(Text(), u"200000000");
}

TEST_F(DrawingPropsTest, HostValuesAndExtraData)
{
    EXPECT_TRUE(PutText(kxPropDrawingComment, u"levé du 12 mai"));
    // The user values are numbered in a row, so adding 9 to the first identifier reaches the tenth
    // slot.
    EXPECT_TRUE(PutInt(kxPropDrawingUserInt1 + 9, -9));
    EXPECT_TRUE(PutReal(kxPropDrawingUserReal1, 0.5));
    EXPECT_TRUE(PutText(kxPropDrawingUserText1 + 9, u"tenth"));
    // Any pointer will do here, as it is only handed back; the test object itself is not a
    // database record.
    EXPECT_TRUE(PutHandle(kxPropDrawingHostValue, this));
    EXPECT_TRUE(PutBool(kxPropDrawingReadOnly, true));
    ASSERT_TRUE(Get(kxPropDrawingComment));
    EXPECT_EQ(Text(), u"levé du 12 mai");
    ASSERT_TRUE(Get(kxPropDrawingUserInt1 + 9));
    EXPECT_EQ(ValueCells().intValue, -9);
    ASSERT_TRUE(Get(kxPropDrawingUserReal1));
    EXPECT_EQ(ValueCells().floatValue, 0.5);
    ASSERT_TRUE(Get(kxPropDrawingUserText1 + 9));
    EXPECT_EQ(Text(), u"tenth");
    // A slot that was never set still answers true, with an empty text.
    ASSERT_TRUE(Get(kxPropDrawingUserText1));
    EXPECT_EQ(Text(), u"");
    ASSERT_TRUE(Get(kxPropDrawingHostValue));
    EXPECT_EQ(ValueCells().handle, this);
    ASSERT_TRUE(Get(kxPropDrawingReadOnly));
    EXPECT_TRUE(ValueCells().boolValue);

    // Nothing to copy while there is no extra data.
    EXPECT_TRUE(PutHandle(kxPropDrawingExtraData, nullptr));
    // The size has to come before the bytes, because a handle put carries no length of its own.
    EXPECT_TRUE(PutInt(kxPropDrawingExtraDataSize, 3));
    const uint8_t bytes[] = {7, 8, 9};
    EXPECT_TRUE(PutHandle(kxPropDrawingExtraData, const_cast<uint8_t*>(bytes)));
    ASSERT_TRUE(Get(kxPropDrawingExtraData));
    // The contents are compared rather than the address, since the drawing holds a copy.
    EXPECT_EQ(std::memcmp(ValueCells().handle, bytes, 3), 0);
    // No address to copy from: refused, the bytes stay.
    EXPECT_FALSE(PutHandle(kxPropDrawingExtraData, nullptr));
    EXPECT_EQ(drawing.ExtraData()[2], 9);
    ASSERT_TRUE(Get(kxPropDrawingExtraDataSize));
    EXPECT_EQ(ValueCells().intValue, 3);
    // A size of 0 answers false and yet takes effect: the extra data is gone afterwards.
    EXPECT_FALSE(PutInt(kxPropDrawingExtraDataSize, 0));
    EXPECT_EQ(drawing.ExtraData(), nullptr);
}

TEST_F(DrawingPropsTest, GuidFileNameAndModifiedFlag)
{
    ASSERT_TRUE(Get(kxPropDrawingGuid));
    const std::u16string guid = Text();
    // 32 hexadecimal digits and 4 hyphens, without braces.
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_TRUE(PutText(kxPropDrawingGuid, u"00112233-4455-6677-8899-AABBCCDDEEFF"));
    ASSERT_TRUE(Get(kxPropDrawingGuid));
    // Lowered before comparing, so the test does not depend on the case in which the drawing
    // writes the digits.
    EXPECT_EQ(platform::AsciiLowered(Text()), u"00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_FALSE(PutText(kxPropDrawingGuid, u"not a guid"));

    // Recording starts after the GUID puts, so they have no part in the expected list.
    RecordEvents();
    EXPECT_TRUE(PutText(kxPropDrawingFileName, u"/surveys/plan.kxd"));
    ASSERT_TRUE(Get(kxPropDrawingFileName));
    EXPECT_EQ(Text(), u"/surveys/plan.kxd");
    EXPECT_TRUE(PutBool(kxPropDrawingModified, true));
    ASSERT_TRUE(Get(kxPropDrawingModified));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutBool(kxPropDrawingModified, false));
    EXPECT_FALSE(drawing.IsModified());
    // One event for each of the three puts, in their order; clearing the modified flag is
    // announced just as setting it is.
    const std::vector<RecordedEvent> expected = {{"PropChanged", &drawing, 402},
                                                 {"PropChanged", &drawing, kx::kEventDrawingModified},
                                                 {"PropChanged", &drawing, kx::kEventDrawingModified}};
    EXPECT_EQ(RecordedEvents(), expected);
}

} // namespace
} // namespace db_test
