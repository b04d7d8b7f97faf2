// The property window's editors and value painters: what a value cell shows by kind, the list
// editor committing a choice, switches that toggle on activation, the keys the editors hand back and
// the painters of list values.
#include "prop_window_fixture.h"

#include "database/layer.h"
#include "database/layer_table.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/select_hatch_pattern_dialog.h"
#include "dialogs/text_input_dialog.h"
#include "engine/api/kadrix_ids.h"
#include "entities/arc.h"
#include "entities/hatch.h"
#include "entities/mtext.h"
#include "foundation/color_value.h"
#include "foundation/engine_settings.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "scratch_folder.h"
#include "terrain/tin_entity.h"

namespace kx::test {
namespace {

using Row = KxPropWindow::KxPropRow;

// Sets just the four fields the text and switch rules are tested with; the rest of the row keeps
// its defaults.
Row MakeRow(int32_t kind, int32_t value, std::u16string text = {}, std::array<std::u16string, 3> captions = {})
{
    Row row;
    row.kind = kind;
    row.intValue = value;
    row.valueText = std::move(text);
    row.choiceCaptions = std::move(captions);
    return row;
}

// Needs no window, because both functions tested are static and work from the row alone. Without a
// fixture, the test resets the engine context and registers the strings itself.
TEST(PropWindowValueText, EachKindShowsItsValue)
{
    ResetEngineContext();
    RegisterDialogStrings();
    // The empty third caption makes this a two-way switch: after 1 comes 0. With three captions, 1
    // goes to 2 and 2 goes back to 0.
    const std::array<std::u16string, 3> two = {u"No", u"Yes", u""};
    const std::array<std::u16string, 3> three = {u"A", u"B", u"C"};
    // The field next counts for kinds 7 and 8; in the other cases it is a filler that is not
    // checked. Value 5 has no caption, so it shows nothing and its next value is 0. Colours have
    // red in the lowest byte: 0x00FF8040 gives 0x40, 0x80, 0xFF, which is 64, 128, 255.
    const struct {
        Row row;
        std::u16string shown;
        int32_t next;
    } cases[] = {
        {MakeRow(1, 0, u"12.5"), u"12.5", 1},       {MakeRow(6, 0, u""), u"SOLID", 1},
        {MakeRow(6, 0, u"ANSI31"), u"ANSI31", 1},   {MakeRow(8, 0, u"0", two), u"No", 1},
        {MakeRow(8, 1, u"1", two), u"Yes", 0},      {MakeRow(7, 1, u"1", three), u"B", 2},
        {MakeRow(8, 2, u"2", three), u"C", 0},      {MakeRow(8, 5, u"5", three), u"", 0},
        {MakeRow(9, 255, u"255"), u"255, 0, 0", 1}, {MakeRow(9, 0x00FF8040, u""), u"64, 128, 255", 1},
        {MakeRow(10, 0), u"Click here", 1},         {MakeRow(3, 0, u"x"), u"", 1},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(KxPropWindow::ValueCellText(test.row), test.shown) << test.row.kind << " " << test.row.intValue;
        if (test.row.kind == 7 || test.row.kind == 8) {
            EXPECT_EQ(KxPropWindow::NextChoiceValue(test.row), test.next) << test.row.intValue;
        }
    }
}

// Drives the editors through real clicks and keys on the property window. What a click does
// depends on the row's kind and on whether the row is already current, so the tests choose between
// OpenEditor and a plain Click on purpose.
class PropWindowEditorsTest : public PropWindowFixture {
protected:
    platform::Window* OpenEditor(int row)
    {
        // With no current row, the click below counts as a first click, even on a row used just
        // before.
        props->SetCurrentRow(-1);
        Click(ValueCell(row));
        // Null when the row opened no in-place editor, as with switches and rows that bring up a
        // dialog.
        return props->Editor();
    }
};

TEST_F(PropWindowEditorsTest, LayerListCommitsTheChoiceAtOnce)
{
    auto* walls = static_cast<KxDbLayer*>(drawing.Layers().Add(u"WALLS", IndexColor(5), nullptr, -3, false, true));
    ASSERT_NE(walls, nullptr);
    KxDbLine* line = Line(0, 0, 10, 0);
    Select({line});
    const int layer = RowOf(kxPropEntLayer);
    ASSERT_GE(layer, 0);
    platform::Window* list = OpenEditor(layer);
    ASSERT_NE(list, nullptr);
    // The list must offer the row's choices one for one, so that positions in both agree.
    ASSERT_EQ(platform::ComboGetCount(list), int(props->Row(layer).choices.size()));
    const int shown = platform::ComboGetCurSel(list);
    // The item data is the layer's serial, the same value the row holds.
    EXPECT_EQ(int32_t(platform::ComboGetItemData(list, shown)), props->Row(layer).intValue)
        << "the row's value is the one selected";

    // Looks for the new layer by serial, so the test does not depend on the order of the list.
    int wallsItem = -1;
    for (int i = 0; i < platform::ComboGetCount(list); ++i)
        if (int32_t(platform::ComboGetItemData(list, i)) == walls->Serial())
            wallsItem = i;
    ASSERT_GE(wallsItem, 0);
    // The line is checked right after this call, with no Enter and no EndEdit: choosing is already
    // the commit.
    platform::ComboChooseItem(list, wallsItem);
    EXPECT_EQ(line->Layer(), walls);
    EXPECT_EQ(props->Row(layer).intValue, walls->Serial());
    // The list closes through messages, so its end is checked only after they have run, while the
    // commit was checked before.
    Pump();
    EXPECT_FALSE(platform::IsWindow(list)) << "the list closes itself";
    // Ending an edit whose list has already closed must leave the window with no editor.
    props->EndEdit(false);
    EXPECT_EQ(props->Editor(), nullptr);
}

TEST_F(PropWindowEditorsTest, SwitchTogglesOnlyWhenActivated)
{
    KxDbArc* arc = AddArcCenter(*Model(), CGePoint(0, 0), 5, 0, 1.5);
    Select({arc});
    const int sector = RowOf(kxPropArcSector);
    ASSERT_GE(sector, 0);
    // Kind 8 toggles on activation, which takes a row that is already current.
    ASSERT_EQ(props->Row(sector).kind, 8);
    const int before = props->Row(sector).intValue;
    // Used here for its first click; the returned editor is of no interest.
    OpenEditor(sector);
    EXPECT_EQ(props->Row(sector).intValue, before) << "the first click only makes the row current";
    // The row is current now, so the same click activates it and flips 0 to 1 or 1 to 0.
    Click(ValueCell(sector));
    EXPECT_EQ(props->Row(sector).intValue, before == 0 ? 1 : 0);
    // A two-way switch is back at its starting value after the second toggle.
    Key(platform::key::Return);
    EXPECT_EQ(props->Row(sector).intValue, before) << "Enter on the current row toggles too";
}

TEST_F(PropWindowEditorsTest, AssociativeRowAsksBeforeItLetsGo)
{
    platform::ScriptedMessageBoxes boxes;
    // Declared after boxes, so it is destroyed first and does not refer to an object that is gone.
    platform::ScopedService useBoxes(boxes);
    KxDbCircle* circle = AddCircleAt(*Model(), CGePoint(0, 0), false, 5);
    // The hatch takes the selected circle as its boundary, which is what makes it associative;
    // without the selection the assertion below would stop the test.
    Model()->SelectEnt(*circle, true);
    KxDbHatch* hatch = AddHatch(*Model(), u"SOLID", 1, 0, u"");
    // Clears the circle's selection, so the property window is then given the hatch alone.
    Model()->Unselect();
    ASSERT_TRUE(hatch->IsAssociative());
    Select({hatch});
    const int row = RowOf(kxPropHatchAssociative);
    ASSERT_GE(row, 0);
    // Kind 7 acts on the first click, where a row of kind 8 would only become current.
    ASSERT_EQ(props->Row(row).kind, 7);

    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    boxes.Answer(platform::MessageAnswer::No);
    OpenEditor(row);
    ASSERT_EQ(boxes.Shown().size(), 1u) << "asked on the first click";
    EXPECT_EQ(boxes.Shown().back().text, u"Are you sure to reset associative mode?");
    EXPECT_TRUE(hatch->IsAssociative());
    boxes.Answer(platform::MessageAnswer::Yes);
    // Makes the row non-current and clicks again, so the question is put a second time and Yes
    // ends the association.
    OpenEditor(row);
    EXPECT_FALSE(hatch->IsAssociative());
    EXPECT_EQ(props->Editor(), nullptr) << "the question leaves no editor behind";
}

TEST_F(PropWindowEditorsTest, ColourRowTakesTheChosenColour)
{
    KxDbTIN* tin = NewTin(*Model());
    ASSERT_NE(tin, nullptr);
    Select({tin});
    const int row = RowOf(kxPropTinTriangleColor);
    ASSERT_GE(row, 0);
    ASSERT_EQ(props->Row(row).kind, 9);
    namespace id = platform::colour_dialog_id;
    // The three numbers are typed in one step and accepted in the next, so the chooser has handled
    // them before OK.
    platform::ScriptDialog(platform::kColourTemplate,
                           {[](platform::DialogDriver& d) {
                                d.Type(id::Red, u"255");
                                d.Type(id::Green, u"0");
                                d.Type(id::Blue, u"0");
                            },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
    // A row of kind 9 opens the chooser at its first click.
    OpenEditor(row);
    // 255 is pure red, as red sits in the lowest byte, and it shows as 255, 0, 0.
    EXPECT_EQ(props->Row(row).intValue, 255);
    EXPECT_EQ(KxPropWindow::ValueCellText(props->Row(row)), u"255, 0, 0");

    // Green is changed before Escape, so a commit would show up as a value other than 255.
    platform::ScriptDialog(platform::kColourTemplate, {[](platform::DialogDriver& d) {
                               d.Type(id::Green, u"9");
                               d.Press(platform::key::Escape);
                           }});
    OpenEditor(row);
    EXPECT_EQ(props->Row(row).intValue, 255) << "a cancelled chooser commits nothing";
}

// The text's contents are edited at the first click on their row, as every row that is not read-only:
// a click that opened nothing left what the user typed next to the command line, as commands.
TEST_F(PropWindowEditorsTest, TextRowOpensTheTextDialogAtTheFirstClick)
{
    KxDbMText* mtext = NewMText(*Model());
    ASSERT_NE(mtext, nullptr);
    mtext->SetText(u"first");
    Select({mtext});
    const int row = RowOf(kxPropMTextString);
    ASSERT_GE(row, 0);
    ASSERT_EQ(props->Row(row).kind, 5);
    // The second round finds the row already current, so both ways of reaching the dialog are
    // covered. That is why the loop clicks directly and does not use OpenEditor, which would drop
    // the current row.
    for (const char16_t* typed : {u"second", u"third"}) {
        platform::ScriptDialog(kTextInputTemplate,
                               {[typed](platform::DialogDriver& d) {
                                    EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Edit text contents");
                                    d.Type(text_input_id::Text, typed);
                                },
                                [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
        // The first time on a row that is not current yet, then on the current row.
        Click(ValueCell(row));
        // No script left means that the dialog really opened at this click and took both steps.
        EXPECT_EQ(platform::PendingDialogScripts(), 0);
        EXPECT_EQ(props->Row(row).valueText, typed);
        EXPECT_EQ(props->Editor(), nullptr) << "the dialog leaves no editor behind";
    }
}

TEST_F(PropWindowEditorsTest, PatternRowChoosesThePatternInTheDialog)
{
    ScratchFolder scratch;
    // Two patterns that are easy to tell apart: GRID has lines at 0 and 90 degrees, DIAG at 45.
    // The dialog lists them by name and description, next to its own entry for solid.
    scratch.Write("site.pat", "*GRID,Square grid\n0, 0,0, 0,1\n90, 0,0, 0,1\n\n*DIAG,Diagonal\n45, 0,0, 0,2\n");
    // The dialog takes its patterns from this setting, so it must be set before the dialog opens;
    // the hatch is built from the same file.
    CurrentSettings().hatchPatternFile = scratch.WidePath("site.pat");
    KxDbCircle* circle = AddCircleAt(*Model(), CGePoint(0, 0), false, 5);
    Model()->SelectEnt(*circle, true);
    KxDbHatch* hatch = AddHatch(*Model(), u"GRID", 1, 0, CurrentSettings().hatchPatternFile);
    ASSERT_NE(hatch, nullptr);
    Model()->Unselect();
    Select({hatch});
    const int row = RowOf(kxPropHatchName);
    ASSERT_GE(row, 0);
    ASSERT_EQ(props->Row(row).kind, 6);
    OpenEditor(row);
    // No script has been queued yet, so a dialog opened here would have had no one to answer it.
    EXPECT_EQ(platform::PendingDialogScripts(), 0) << "the first click only makes the row current";

    namespace sid = select_hatch_pattern_id;
    // Each run: the item the dialog opens on, the item chosen, then OK or Cancel.
    const struct {
        const char16_t* shown;
        const char16_t* chosen;
        bool ok;
        const char16_t* pattern;
    } runs[] = {
        {u"GRID,Square grid", u"DIAG,Diagonal", true, u"DIAG"},
        {u"DIAG,Diagonal", u"GRID,Square grid", false, u"DIAG"},
        {u"DIAG,Diagonal", u"  *SOLID*", true, u"SOLID"},
        {u"  *SOLID*", u"GRID,Square grid", true, u"GRID"},
    };
    for (const auto& run : runs) {
        platform::ScriptDialog(
            kSelectHatchPatternTemplate,
            {[&run](platform::DialogDriver& d) {
                 platform::Window* list = d.Item(sid::Patterns);
                 EXPECT_EQ(platform::ListGetText(list, platform::ListGetCurSel(list)), run.shown);
                 d.ChooseText(sid::Patterns, run.chosen);
             },
             [&run](platform::DialogDriver& d) { d.Click(run.ok ? platform::kIdOk : platform::kIdCancel); }});
        // The row has been current since the first click, so this click opens the dialog.
        Click(ValueCell(row));
        EXPECT_EQ(platform::PendingDialogScripts(), 0);
        EXPECT_EQ(KxPropWindow::ValueCellText(props->Row(row)), run.pattern);
        // Compared through a string view because two plain character pointers would compare
        // addresses, not text.
        EXPECT_EQ(hatch->IsSolid(), std::u16string_view(run.pattern) == u"SOLID");
    }
    // The last run went from SOLID to GRID, so dashes here mean that the fill was generated again
    // and not just renamed.
    EXPECT_GT(hatch->DashCount(), 0) << "the pattern's fill is rebuilt";
    EXPECT_EQ(props->Editor(), nullptr) << "the dialog leaves no editor behind";
}

TEST_F(PropWindowEditorsTest, EditorHandsNavigationKeysBackToTheWindow)
{
    KxDbLine* line = Line(0, 0, 10, 0);
    Select({line});
    const int startX = RowOf(kxPropLineStartX);
    platform::Window* edit = OpenEditor(startX);
    ASSERT_NE(edit, nullptr);
    // The keys sent below go to the focused window, so they pass through the editor before the
    // property window gets them.
    EXPECT_EQ(platform::GetFocus(), edit);
    platform::SetWindowText(edit, u"6");
    // Down ends the edit by committing: the typed 6 must be in the line before the row moves on.
    PressKey(platform::key::Down);
    EXPECT_DOUBLE_EQ(line->Start().x, 6);
    EXPECT_EQ(props->Editor(), nullptr);
    EXPECT_GT(props->CurrentRow(), startX) << "moved down without opening the next editor";

    // Typed keys other than the navigation keys still reach the editor.
    edit = OpenEditor(startX);
    ASSERT_NE(edit, nullptr);
    // Emptied first, so that the text afterwards is exactly what was typed.
    platform::SetWindowText(edit, u"");
    InjectTyping(u"3");
    EXPECT_EQ(platform::GetWindowText(edit), u"3");
    // The editor holds 3 at this point; Escape drops it and the line keeps the 6 from the first
    // edit.
    PressKey(platform::key::Escape);
    EXPECT_EQ(props->Editor(), nullptr);
    EXPECT_DOUBLE_EQ(line->Start().x, 6) << "escape commits nothing";
}

TEST_F(PropWindowEditorsTest, PaintersDrawSwatchesNamesAndKnownCodesOnly)
{
    KxDbLine* line = Line(0, 0, 10, 0);
    Select({line});
    // One bitmap of exactly the cell's size serves all the cases, so a case without text also
    // shows that the text painted before it was cleared.
    auto bitmap = platform::Bitmap::CreateDib(120, 18, 32);
    platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
    const platform::Rect cell{0, 0, 120, 18};
    // Looks for text as any pixel that is not white. The first 18 columns are left out because the
    // swatch is drawn there, and the mask drops the byte above the colour.
    auto inked = [&] {
        for (int y = 0; y < 18; ++y)
            for (int x = 18; x < 120; ++x)
                if ((dc.GetPixel({x, y}) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    };
    // Known codes are set against unknown ones of the same property, such as alignment 4 against 9
    // and 10. Unknown codes, a layer serial that is not in the table and an unknown property must
    // paint no text.
    const struct {
        int32_t id;
        int32_t value;
        bool text;
    } cases[] = {
        {kxPropTextAlignment, 4, true},
        {kxPropTextAlignment, 9, false},
        {kxPropTextAlignment, 10, false},
        {kxPropPlineFit, 0, true},
        {kxPropPlineFit, 1, false},
        {kxPropPointMode, 2, true},
        {kxPropPointMode, 5, false},
        {kxPropDrawingInsunits, 6, true},
        {kxPropDrawingInsunits, 21, false},
        {kxPropEntLayer, -12345, false},
        {82, 5, true},
        {kxPropEntLineweight, 25, true},
        {9999, 1, false},
    };
    for (const auto& test : cases) {
        props->DrawValue(cell, test.id, test.value, dc, false);
        EXPECT_EQ(inked(), test.text) << test.id << " " << test.value;
    }

    // A colour swatch in the listed colour, or the layer's colour for by layer.
    int red = -1;
    // The painter is given a position in the colour list, not a colour, so the colour is listed
    // first and its position kept.
    drawing.AddColorToList(IndexColor(1), &red);
    ASSERT_GE(red, 0);
    props->DrawValue(cell, kxPropEntColor, red, dc, false);
    // The point 7, 9 lies inside the swatch, in the columns the text check skips.
    EXPECT_EQ(dc.GetPixel({7, 9}) & 0xFFFFFF, platform::Rgb(255, 0, 0));
    int byLayer = -1;
    drawing.AddColorToList(kColorByLayer, &byLayer);
    ASSERT_GE(byLayer, 0);
    // By layer has no colour of its own: once the layer has colour 5, the swatch must be blue.
    static_cast<KxDbLayer*>(line->Layer())->SetColor(IndexColor(5));
    props->DrawValue(cell, kxPropEntColor, byLayer, dc, false);
    EXPECT_EQ(dc.GetPixel({7, 9}) & 0xFFFFFF, platform::Rgb(0, 0, 255));

    // The selected look of the in-place list.
    props->DrawValue(cell, 9999, 0, dc, true);
    // An unknown property paints no text, so the pixel in the middle of the cell shows the
    // selection's background alone.
    EXPECT_EQ(dc.GetPixel({60, 9}) & 0xFFFFFF, platform::Rgb(10, 36, 106));
}

} // namespace
} // namespace kx::test
