/*
 * Checks how a drawing lists itself as rows, gives their texts and takes edited texts back.
 * ListRowProps goes by row position, counted from 0 with headers included, while GetRowText and
 * SetRowText go by property identifier. The active view decides which rows there are and which
 * view an edit reaches, so a test that needs the layout rows makes a layout current first. Choice
 * rows exchange numbers rather than captions: a layer goes by its serial, a colour by its place in
 * the list.
 */
#include "database_test_support.h"

#include "database/block_table.h"
#include "database/layer_table.h"
#include "database/prop_desc.h"
#include "database/view.h"
#include "database/view_table.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/number_format.h"

#include <string>
#include <vector>

namespace db_test {
namespace {

// The property window's rows, texts and edits when nothing is selected.
class DrawingRowsTest : public DrawingTest {
protected:
    std::u16string RowText(int id)
    {
        // The starting text exposes a call that answers true without filling it in.
        std::u16string text = u"(unset)";
        EXPECT_TRUE(drawing.GetRowText(id, text)) << id;
        return text;
    }
    KxPropDesc Row(int row)
    {
        KxPropDesc descriptor;
        // A non-fatal check, because googletest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(drawing.ListRowProps(row, descriptor)) << row;
        return descriptor;
    }
    // Takes a row position, not a property identifier: 2 is the layer row, whose identifier is
    // 511.
    std::vector<int32_t> Choices(int row) { return Row(row).choices; }
    static CGeRect Rect(double x1, double y1, double x2, double y2)
    {
        CGeRect rect;
        rect.Set(x1, y1, x2, y2);
        return rect;
    }
    // The cast is unchecked and relies on the model's view being the first record of the table.
    KxDbView* ModelView() { return static_cast<KxDbView*>(drawing.Views().First()); }
    // A layout made the current view.
    KxDbView* ShowLayout()
    {
        KxDbView* view = nullptr;
        drawing.Blocks().AddPaperSpace(u"Sheet", &view);
        // The new view has to be made active, as the layout rows are listed for the current view
        // only.
        drawing.Views().SetActiveRecord(view);
        return view;
    }
};

TEST_F(DrawingRowsTest, RowsOfModelAndPaperViews)
{
    struct Expected {
        int32_t id;
        int32_t kind;
        std::u16string_view caption;
    };
    // Headers share identifier 0, so a row is known by its position. The first 19 entries are the
    // model view's rows; a layout adds its header and six more, 26 in all.
    const Expected rows[] = {
        {0, kPropKindHeader, u"PROP_GENERAL"},         {501, kPropKindChoice, u"PROP_DWG_COLOR"},
        {511, kPropKindChoice, u"PROP_DWG_LAYER"},     {512, kPropKindChoice, u"PROP_DWG_LINETYPE"},
        {431, kPropKindText, u"PROP_DWG_LTSCALE"},     {432, kPropKindChoice, u"PROP_DWG_LWEIGHT"},
        {514, kPropKindChoice, u"PROP_DWG_TEXTSTYLE"}, {515, kPropKindChoice, u"PROP_DWG_DIMSTYLE"},
        {516, kPropKindChoice, u"PROP_DWG_MLSTYLE"},   {424, kPropKindChoice, u"PROP_DWG_UNITS"},
        {404, kPropKindText, u"PROP_DWG_BLOCKX"},      {405, kPropKindText, u"PROP_DWG_BLOCKY"},
        {406, kPropKindText, u"PROP_DWG_BLOCKZ"},      {0, kPropKindHeader, u"PROP_VIEW"},
        {31, kPropKindText, u"PROP_VIEW_NAME"},        {32, kPropKindText, u"PROP_VIEW_BLOCK"},
        {33, kPropKindText, u"PROP_VIEW_XCEN"},        {34, kPropKindText, u"PROP_VIEW_YCEN"},
        {37, kPropKindText, u"PROP_VIEW_HEIGHT"},      {0, kPropKindHeader, u"PROP_LAYOUT"},
        {82, kPropKindChoice, u"PROP_LO_PAPERSIZE"},   {83, kPropKindSwitch, u"PROP_LO_PAPERDIR"},
        {84, kPropKindText, u"PROP_LO_PAPERW"},        {85, kPropKindText, u"PROP_LO_PAPERH"},
        {86, kPropKindText, u"PROP_LO_PAPERX0"},       {87, kPropKindText, u"PROP_LO_PAPERY0"},
    };
    ASSERT_EQ(drawing.RowCount(), 19);
    KxPropDesc past;
    EXPECT_FALSE(drawing.ListRowProps(19, past));
    EXPECT_FALSE(drawing.ListRowProps(-1, past));

    KxDbView* layout = ShowLayout();
    ASSERT_EQ(drawing.RowCount(), 26);
    for (int i = 0; i < 26; ++i) {
        const KxPropDesc row = Row(i);
        EXPECT_EQ(row.id, rows[i].id) << i;
        EXPECT_EQ(row.kind, rows[i].kind) << i;
        EXPECT_EQ(row.caption, rows[i].caption) << i;
        // Besides the headers, the block name is read-only, and so are the paper's width and
        // height as long as the paper has one of the listed sizes.
        EXPECT_EQ(row.readOnly,
                  rows[i].kind == kPropKindHeader || rows[i].id == 32 || rows[i].id == 84 || rows[i].id == 85)
            << i;
    }
    EXPECT_EQ(Row(21).choiceCaptions[0], u"PROP_BOOK");
    EXPECT_EQ(Row(21).choiceCaptions[1], u"PROP_ALBUM");
    // A paper of the user's own may be edited.
    layout->Layout().paper.code = kPaperUserDefined;
    // Row 22 is the paper width, which the loop above found read-only.
    EXPECT_EQ(Row(22).readOnly, 0);
    const std::vector<int32_t> papers = Choices(20);
    EXPECT_EQ(papers.front(), 1);
    EXPECT_EQ(papers.back(), kPaperUserDefined);
}

TEST_F(DrawingRowsTest, ChoicesOfTheSettingRows)
{
    const std::vector<int32_t> colors = Choices(1);
    // The list has one entry more than the drawing's colours, and it comes at the end.
    ASSERT_EQ(colors.size(), drawing.ColorList().size() + 1);
    EXPECT_EQ(colors[0], 0);
    EXPECT_EQ(colors.back(), -100761);

    const std::vector<int32_t> lineweights = Choices(5);
    ASSERT_EQ(lineweights.size(), 27u);
    // The negative codes come ahead of 0 and 5, so the list is not in numeric order.
    EXPECT_EQ((std::vector<int32_t>(lineweights.begin(), lineweights.begin() + 5)),
              (std::vector<int32_t>{-1, -2, -3, 0, 5}));
    EXPECT_EQ(lineweights.back(), 211);

    const std::vector<int32_t> units = Choices(9);
    // The choices run up to 20, the highest value the setting keeps.
    ASSERT_EQ(units.size(), 21u);
    EXPECT_EQ(units.back(), 20);

    // Added in reverse order of name, so that a list in table order would not match the sorted one
    // expected below.
    KxDbLinetype* zigzag = AddLinetype(u"zigzag");
    KxDbLinetype* dashed = AddLinetype(u"Dashed");
    EXPECT_EQ(Choices(3),
              (std::vector<int32_t>{drawing.Linetypes().FindByName(u"ByBlock")->Serial(), byLayer->Serial(),
                                    continuous->Serial(), dashed->Serial(), zigzag->Serial()}));
}

TEST_F(DrawingRowsTest, LayerChoicesFollowTheFilterWhenApplied)
{
    KxDbLayer* b = AddLayer(u"b");
    KxDbLayer* a = AddLayer(u"A");
    KxDbLayer* c = AddLayer(u"c");
    // The layers were added as b, A, c and are listed by name.
    EXPECT_EQ(Choices(2), (std::vector<int32_t>{layer0->Serial(), a->Serial(), b->Serial(), c->Serial()}));

    KxDbLayerTable& layers = drawing.Layers();
    KxLayFilter* group = layers.RootFilter().AddChild(KxLayFilterType::Group, u"Picked");
    group->AddLayer(c->id);
    group->AddLayer(a->id);
    layers.RootFilter().SetCurrent(group);
    // Not applied to the lists: every layer still.
    EXPECT_EQ(Choices(2).size(), 4u);
    layers.applyToLayersToolbar = true;
    // The active layer b is outside the group but stays in the list, next to the group's A and c.
    // Layer 0 is neither active nor in the group, so it drops out.
    layers.SetActiveRecord(b);
    EXPECT_EQ(Choices(2), (std::vector<int32_t>{a->Serial(), b->Serial(), c->Serial()}));
}

TEST_F(DrawingRowsTest, TextsOfTheDrawingAndItsView)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    drawing.Layers().SetActiveRecord(walls);
    // One decimal for the drawing's own lengths and scale: 12.345 shows as 12.3, -1 as -1.0 and
    // 2.26 as 2.3.
    drawing.units.luprec = 1;
    model->SetBasePoint(12.345, -1, 0.25);
    drawing.SetLinetypeScale(2.26);
    drawing.SetLineweight(35);
    drawing.SetColor(IndexColor(3));
    ModelView()->State().SetWindowRect(Rect(0, 0, 10, 5));
    // The texts are checked against the window the view ended up with, which need not be the
    // rectangle passed in.
    const CGeRect& window = ModelView()->State().visibleWindow;

    EXPECT_EQ(RowText(kxPropDrawingCurrentLayer), walls->FormatSerial());
    EXPECT_EQ(RowText(404), u"12.3");
    EXPECT_EQ(RowText(405), u"-1.0");
    EXPECT_EQ(RowText(kxPropDrawingLinetypeScale), u"2.3");
    EXPECT_EQ(RowText(kxPropDrawingLineweight), u"35");
    // Places count from 0, so index 3 comes at place 4.
    EXPECT_EQ(RowText(kxPropDrawingColor), u"4"); // by layer, by block, then indices 1, 2, 3...
    drawing.SetColor(MakeRgb(1, 2, 3));
    // This RGB colour has no place in the list, which shows as -1.
    EXPECT_EQ(RowText(kxPropDrawingColor), u"-1");
    EXPECT_EQ(RowText(kxPropDrawingInsunits), u"4");
    EXPECT_EQ(RowText(32), u"*Model_Space");
    EXPECT_EQ(RowText(31), ModelView()->GetDisplayName());
    EXPECT_EQ(RowText(33), FormatReal((window.x1 + window.x2) / 2, 5));
    EXPECT_EQ(RowText(37), FormatReal(window.Height(), 5));
    std::u16string text;
    // A property that GetProp serves need not have a row; without one there is no text.
    EXPECT_FALSE(drawing.GetRowText(kxPropDrawingColorByLayer, text));
}

TEST_F(DrawingRowsTest, EditedTextsAreAppliedOrRefused)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    EXPECT_TRUE(drawing.SetRowText(kxPropDrawingCurrentLayer, walls->FormatSerial()));
    EXPECT_EQ(drawing.Layers().Active(), walls);
    EXPECT_FALSE(drawing.SetRowText(kxPropDrawingCurrentLayer, u"999999"));
    // The serial is a real one but belongs to a linetype, so finding a record is not enough: it
    // must be a layer.
    EXPECT_FALSE(drawing.SetRowText(kxPropDrawingCurrentLayer, continuous->FormatSerial()));
    EXPECT_EQ(drawing.Layers().Active(), walls);

    // The reverse of reading: by layer and by block take places 0 and 1, so place 3 is index 2.
    EXPECT_TRUE(drawing.SetRowText(kxPropDrawingColor, u"3"));
    EXPECT_EQ(drawing.Color(), IndexColor(2));
    EXPECT_FALSE(drawing.SetRowText(kxPropDrawingColor, u"150"));
    EXPECT_EQ(drawing.Color(), IndexColor(2));

    // Spaces around a number are ignored.
    EXPECT_TRUE(drawing.SetRowText(kxPropDrawingLinetypeScale, u" 2.5 "));
    EXPECT_EQ(drawing.LinetypeScale(), 2.5);
    EXPECT_TRUE(drawing.SetRowText(kxPropDrawingLineweight, u"-2"));
    EXPECT_EQ(drawing.Lineweight(), -2);

    // Only plain decimal numbers: nothing else changes the setting.
    for (std::u16string_view refused : {u"nan", u"inf", u"-INF", u"0x10", u"1e999", u"12abc", u"", u".", u"1e"}) {
        // Copying 16-bit characters into a narrow string for the message works because all these
        // texts are ASCII.
        EXPECT_FALSE(drawing.SetRowText(kxPropDrawingLinetypeScale, refused))
            << std::string(refused.begin(), refused.end());
        EXPECT_FALSE(drawing.SetRowText(404, refused));
    }
    // A whole number is required here: 2.5 is refused and not cut down to 2.
    EXPECT_FALSE(drawing.SetRowText(kxPropDrawingLineweight, u"2.5"));
    EXPECT_EQ(drawing.LinetypeScale(), 2.5);
    EXPECT_EQ(drawing.Lineweight(), -2);
    EXPECT_EQ(model->BaseX(), 0);

    // A sign, an exponent and a trailing point are all plain decimal: -1.5e1 is -15 and +7. is 7.
    EXPECT_TRUE(drawing.SetRowText(404, u"-1.5e1"));
    EXPECT_TRUE(drawing.SetRowText(405, u"+7."));
    EXPECT_EQ(model->BaseX(), -15);
    EXPECT_EQ(model->BaseY(), 7);
    // The base point is held by the block and again in the view's state, so an edit has to reach
    // both.
    EXPECT_EQ(ModelView()->State().blockBasePoint.x, -15);
    EXPECT_EQ(ModelView()->State().blockBasePoint.y, 7);

    EXPECT_TRUE(drawing.SetRowText(kxPropDrawingInsunits, u"6"));
    EXPECT_EQ(drawing.units.insunits, 6);
    // Out of range is not the same as unreadable: 21 is answered with true and dropped, leaving 6.
    EXPECT_TRUE(drawing.SetRowText(kxPropDrawingInsunits, u"21"));
    EXPECT_EQ(drawing.units.insunits, 6);
}

TEST_F(DrawingRowsTest, ViewCentreAndHeightAreNotEdited)
{
    ModelView()->State().SetWindowRect(Rect(0, 0, 10, 5));
    // A copy and not a reference, so that it keeps the old window for the comparison.
    const CGeRect before = ModelView()->State().visibleWindow;
    for (int id : {33, 34, 37})
        EXPECT_FALSE(drawing.SetRowText(id, u"50")) << id;
    EXPECT_EQ(ModelView()->State().visibleWindow.x1, before.x1);
    EXPECT_EQ(ModelView()->State().visibleWindow.Height(), before.Height());
    // The model view keeps its name; a layout takes a new one.
    EXPECT_FALSE(drawing.SetRowText(31, u"Plan"));
    KxDbView* layout = ShowLayout();
    // The same identifier now reaches the layout, because the name row belongs to whichever view
    // is active.
    EXPECT_TRUE(drawing.SetRowText(31, u"Plan"));
    EXPECT_EQ(layout->Name(), u"Plan");
}

TEST_F(DrawingRowsTest, LayoutPaperEdits)
{
    KxDbView* view = ShowLayout();
    KxLayoutSettings& layout = view->Layout();
    layout.paper.orientation = kPaperLandscape;
    EXPECT_TRUE(drawing.SetRowText(82, u"4"));
    EXPECT_EQ(layout.paper.code, 4);
    // The width is the shorter side even though the paper lies landscape; picking a size leaves
    // the orientation alone.
    EXPECT_EQ(layout.paper.width, 297);
    EXPECT_EQ(layout.paper.orientation, kPaperLandscape);
    // Neither code is accepted, and the paper chosen before stays.
    EXPECT_FALSE(drawing.SetRowText(82, u"0"));
    EXPECT_FALSE(drawing.SetRowText(82, u"8"));
    EXPECT_EQ(layout.paper.code, 4);
    EXPECT_EQ(RowText(82), u"4");

    EXPECT_TRUE(drawing.SetRowText(83, u"0"));
    EXPECT_EQ(layout.paper.orientation, kPaperPortrait);
    EXPECT_EQ(RowText(83), u"0");

    // Until the units change below, a typed length is stored as it is.
    EXPECT_TRUE(drawing.SetRowText(86, u"12.5"));
    EXPECT_EQ(layout.originX, 12.5);
    EXPECT_EQ(RowText(86), u"12.5");

    // Lengths typed in the layout's inches are kept in millimetres.
    layout.units = kLayoutInches;
    // 10 inches times 25.4 gives 254 mm. Typing a width also turns the paper from code 4 into a
    // user-defined one, while its height stays 420.
    EXPECT_TRUE(drawing.SetRowText(84, u"10"));
    EXPECT_DOUBLE_EQ(layout.paper.width, 254);
    EXPECT_EQ(layout.paper.height, 420);
    EXPECT_EQ(layout.paper.code, kPaperUserDefined);
    EXPECT_EQ(RowText(84), u"10.0");
    // Reading converts the other way: the stored 420 mm are shown as about 16.5 inches.
    EXPECT_EQ(RowText(85), FormatReal(420 / 25.4, 2));

    // Paper-space blocks count in millimetres whatever is typed.
    EXPECT_TRUE(drawing.SetRowText(kxPropDrawingInsunits, u"6"));
    EXPECT_EQ(RowText(kxPropDrawingInsunits), u"4");
}

} // namespace
} // namespace db_test
