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
    bool Get(int id)
    {
        ClearValueCells();
        return drawing.GetProp(id - 401);
    }
    bool PutInt(int id, int32_t value)
    {
        ValueCells().intValue = value;
        return drawing.PutProp(PropCellKind::Int, id);
    }
    bool PutReal(int id, double value)
    {
        ValueCells().floatValue = value;
        return drawing.PutProp(PropCellKind::Float, id);
    }
    bool PutBool(int id, bool value)
    {
        ValueCells().boolValue = value;
        return drawing.PutProp(PropCellKind::Bool, id);
    }
    bool PutText(int id, std::u16string_view value)
    {
        SetTextCell(value);
        return drawing.PutProp(PropCellKind::Text, id);
    }
    bool PutHandle(int id, void* value)
    {
        ValueCells().handle = value;
        return drawing.PutProp(PropCellKind::Handle, id);
    }
    static std::u16string Text() { return std::u16string(TextCell()); }
};

TEST_F(DrawingPropsTest, UnservedIdentifiersAnswerFalse)
{
    for (int id : {400, 404, 413, 439, 500, 513, 519, 530, 540, 557, 592, 597, 600}) {
        EXPECT_FALSE(Get(id)) << id;
        EXPECT_FALSE(PutInt(id, 1)) << id;
    }
    // Read-only ones.
    for (int id : {531, 539, 558})
        EXPECT_FALSE(PutInt(id, 1)) << id;
}

TEST_F(DrawingPropsTest, UnitSettingsIgnoreValuesOutOfRange)
{
    struct Case {
        int id;
        int32_t KxDrawingUnits::*field;
        int32_t low, high;
    };
    const Case cases[] = {
        {422, &KxDrawingUnits::lunits, 1, 5},    {423, &KxDrawingUnits::luprec, 0, 8},
        {424, &KxDrawingUnits::insunits, 0, 20}, {425, &KxDrawingUnits::aunits, 0, 4},
        {426, &KxDrawingUnits::auprec, 0, 8},    {437, &KxDrawingUnits::cmljust, 0, 2},
    };
    for (const Case& c : cases) {
        for (int32_t value : {c.low, c.high}) {
            EXPECT_TRUE(PutInt(c.id, value));
            ASSERT_TRUE(Get(c.id));
            EXPECT_EQ(ValueCells().intValue, value) << c.id;
        }
        EXPECT_TRUE(PutInt(c.id, c.high + 1)) << c.id;
        EXPECT_TRUE(PutInt(c.id, c.low - 1)) << c.id;
        EXPECT_EQ(drawing.units.*c.field, c.high) << c.id;
    }
    EXPECT_FALSE(drawing.IsModified());

    EXPECT_TRUE(PutReal(438, 100000));
    EXPECT_TRUE(PutReal(438, 0));
    EXPECT_TRUE(PutReal(438, 2.5));
    EXPECT_EQ(drawing.units.cmlscale, 2.5);
    EXPECT_TRUE(PutInt(429, 35));
    EXPECT_TRUE(PutReal(430, -7));
    EXPECT_EQ(drawing.units.pointMode, 35);
    EXPECT_EQ(drawing.units.pointSize, -7);
}

TEST_F(DrawingPropsTest, AngleBaseAndDirection)
{
    EXPECT_TRUE(PutReal(427, -kPi / 2));
    ASSERT_TRUE(Get(427));
    EXPECT_DOUBLE_EQ(ValueCells().floatValue, 3 * kPi / 2);

    EXPECT_TRUE(PutInt(428, 5));
    ASSERT_TRUE(Get(428));
    EXPECT_EQ(ValueCells().intValue, 1);
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutBool(428, false));
    EXPECT_EQ(drawing.units.angdir, 0);
    EXPECT_FALSE(PutReal(428, 1));
    EXPECT_EQ(drawing.units.angdir, 0);
}

TEST_F(DrawingPropsTest, ViewColoursAsRgbOrText)
{
    const KxViewColor order[] = {kColorBackModel,   kColorBackPaper,   kColorForeModel, kColorForePaper,
                                 kColorCursorModel, kColorCursorPaper, kColorPaper,     kColorPaperShadow};
    for (int i = 0; i < 8; ++i) {
        const int id = 414 + i;
        EXPECT_TRUE(PutText(id, u"255,0,0")) << id;
        EXPECT_EQ(drawing.viewColors[order[i]], MakeRgb(255, 0, 0)) << id;
        EXPECT_TRUE(PutInt(id, int32_t(MakeRgb(1, 2, 3)))) << id;
        ASSERT_TRUE(Get(id));
        EXPECT_EQ(ValueCells().intValue, int32_t(MakeRgb(1, 2, 3)));
        EXPECT_EQ(Text(), u"1, 2, 3");
    }
    // Only RGB texts: by layer, by block, palette indices and names are refused and change nothing.
    for (std::u16string_view refused : {u"ByLayer", u"ByBlock", u"1", u"red", u"300,0,0", u""})
        EXPECT_FALSE(PutText(414, refused));
    EXPECT_FALSE(PutReal(414, 5));
    EXPECT_EQ(drawing.viewColors[kColorBackModel], MakeRgb(1, 2, 3));
}

TEST_F(DrawingPropsTest, ActiveSettingsGoThroughTheSetters)
{
    EXPECT_TRUE(PutReal(431, 2.5));
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_TRUE(PutReal(431, 5000));
    ASSERT_TRUE(Get(431));
    EXPECT_EQ(ValueCells().floatValue, 2.5);
    EXPECT_TRUE(PutInt(432, 35));
    EXPECT_TRUE(PutInt(433, 50));
    EXPECT_TRUE(PutInt(434, 9));
    EXPECT_TRUE(PutBool(435, true));
    EXPECT_TRUE(PutBool(436, true));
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
    EXPECT_TRUE(PutText(501, u"red"));
    ASSERT_TRUE(Get(501));
    EXPECT_EQ(Text(), u"1");
    ASSERT_TRUE(Get(507));
    EXPECT_EQ(ValueCells().intValue, 1);
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(Get(508));
    EXPECT_EQ(uint32_t(ValueCells().intValue), MakeRgb(255, 0, 0));
    EXPECT_FALSE(ValueCells().boolValue);
    EXPECT_FALSE(PutText(501, u"crimson"));
    EXPECT_EQ(drawing.Color(), IndexColor(1));

    EXPECT_TRUE(PutInt(508, int32_t(MakeRgb(10, 20, 30))));
    EXPECT_EQ(drawing.Color(), MakeRgb(10, 20, 30));
    ASSERT_TRUE(Get(508));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutBool(503, true));
    EXPECT_EQ(drawing.Color(), kColorByLayer);
    ASSERT_TRUE(Get(503));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutInt(507, 0));
    ASSERT_TRUE(Get(504));
    EXPECT_TRUE(ValueCells().boolValue);

    EXPECT_TRUE(PutText(502, u"ByBlock"));
    ASSERT_TRUE(Get(506));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutInt(509, 3));
    EXPECT_EQ(drawing.BorderColor(), IndexColor(3));
    EXPECT_TRUE(PutInt(510, int32_t(MakeRgb(0, 0, 9))));
    ASSERT_TRUE(Get(502));
    EXPECT_EQ(Text(), u"0, 0, 9");
    EXPECT_TRUE(PutInt(505, 0));
    EXPECT_EQ(drawing.BorderColor(), kColorByLayer);
}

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

        drawing.ClearModified();
        EXPECT_TRUE(PutHandle(c.id, c.record)) << c.id;
        EXPECT_EQ(c.table.Active(), c.record) << c.id;
        EXPECT_FALSE(drawing.IsModified()) << c.id;
        ASSERT_TRUE(Get(c.id));
        EXPECT_EQ(ValueCells().handle, c.record);
        EXPECT_EQ(Text(), c.record->Name());

        c.table.SetActiveRecord(before);
        std::u16string upper = c.record->Name();
        for (char16_t& ch : upper)
            ch = ch >= u'a' && ch <= u'z' ? char16_t(ch - 32) : ch;
        EXPECT_TRUE(PutText(c.id, upper)) << c.id;
        EXPECT_EQ(c.table.Active(), c.record) << c.id;
    }
}

TEST_F(DrawingPropsTest, CurrentBlockIsAnOrdinaryBlock)
{
    KxDbBlock* door = drawing.Blocks().Add(nullptr, u"Door");
    EXPECT_FALSE(PutHandle(518, model));
    EXPECT_FALSE(PutHandle(518, layer0));
    EXPECT_TRUE(PutHandle(518, door));
    ASSERT_TRUE(Get(518));
    EXPECT_EQ(ValueCells().handle, door);
    EXPECT_EQ(Text(), u"Door");
    // A name no block has leaves the current block.
    EXPECT_FALSE(PutText(518, u"Window"));
    EXPECT_EQ(drawing.Blocks().Current(), door);
    EXPECT_FALSE(PutText(518, u"*Model_Space"));
    EXPECT_EQ(drawing.Blocks().Current(), door);
    KxDbBlock* window = drawing.Blocks().Add(nullptr, u"Window");
    EXPECT_TRUE(PutText(518, u"window"));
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
        ASSERT_NE(record, nullptr) << id;
        ASSERT_TRUE(Get(id));
        EXPECT_EQ(ValueCells().handle, record) << id;
    }
}

TEST_F(DrawingPropsTest, IdentifierCounterInEveryCell)
{
    drawing.SetIdCounter(0x1FFFFFFFFull);
    ASSERT_TRUE(Get(558));
    EXPECT_EQ(ValueCells().identifier, 0x1FFFFFFFFull);
    EXPECT_EQ(ValueCells().intValue, -1);
    EXPECT_EQ(Text(), u"1ffffffff");
    AddTestEntity(*model);
    ASSERT_TRUE(Get(558));
    EXPECT_EQ(ValueCells().identifier, 0x200000000ull);
    EXPECT_EQ(ValueCells().intValue, 0);
    EXPECT_EQ(Text(), u"200000000");
}

TEST_F(DrawingPropsTest, HostValuesAndExtraData)
{
    EXPECT_TRUE(PutText(559, u"levé du 12 mai"));
    EXPECT_TRUE(PutInt(569, -9));
    EXPECT_TRUE(PutReal(570, 0.5));
    EXPECT_TRUE(PutText(589, u"tenth"));
    EXPECT_TRUE(PutHandle(598, this));
    EXPECT_TRUE(PutBool(403, true));
    ASSERT_TRUE(Get(559));
    EXPECT_EQ(Text(), u"levé du 12 mai");
    ASSERT_TRUE(Get(569));
    EXPECT_EQ(ValueCells().intValue, -9);
    ASSERT_TRUE(Get(570));
    EXPECT_EQ(ValueCells().floatValue, 0.5);
    ASSERT_TRUE(Get(589));
    EXPECT_EQ(Text(), u"tenth");
    ASSERT_TRUE(Get(580));
    EXPECT_EQ(Text(), u"");
    ASSERT_TRUE(Get(598));
    EXPECT_EQ(ValueCells().handle, this);
    ASSERT_TRUE(Get(403));
    EXPECT_TRUE(ValueCells().boolValue);

    // Nothing to copy while there is no extra data.
    EXPECT_TRUE(PutHandle(591, nullptr));
    EXPECT_TRUE(PutInt(590, 3));
    const uint8_t bytes[] = {7, 8, 9};
    EXPECT_TRUE(PutHandle(591, const_cast<uint8_t*>(bytes)));
    ASSERT_TRUE(Get(591));
    EXPECT_EQ(std::memcmp(ValueCells().handle, bytes, 3), 0);
    // No address to copy from: refused, the bytes stay.
    EXPECT_FALSE(PutHandle(591, nullptr));
    EXPECT_EQ(drawing.ExtraData()[2], 9);
    ASSERT_TRUE(Get(590));
    EXPECT_EQ(ValueCells().intValue, 3);
    EXPECT_FALSE(PutInt(590, 0));
    EXPECT_EQ(drawing.ExtraData(), nullptr);
}

TEST_F(DrawingPropsTest, GuidFileNameAndModifiedFlag)
{
    ASSERT_TRUE(Get(401));
    const std::u16string guid = Text();
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_TRUE(PutText(401, u"00112233-4455-6677-8899-AABBCCDDEEFF"));
    ASSERT_TRUE(Get(401));
    EXPECT_EQ(platform::AsciiLowered(Text()), u"00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_FALSE(PutText(401, u"not a guid"));

    RecordEvents();
    EXPECT_TRUE(PutText(402, u"/surveys/plan.kxd"));
    ASSERT_TRUE(Get(402));
    EXPECT_EQ(Text(), u"/surveys/plan.kxd");
    EXPECT_TRUE(PutBool(599, true));
    ASSERT_TRUE(Get(599));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_TRUE(PutBool(599, false));
    EXPECT_FALSE(drawing.IsModified());
    const std::vector<RecordedEvent> expected = {
        {"PropChanged", &drawing, 402}, {"PropChanged", &drawing, 599}, {"PropChanged", &drawing, 599}};
    EXPECT_EQ(RecordedEvents(), expected);
}

} // namespace
} // namespace db_test
