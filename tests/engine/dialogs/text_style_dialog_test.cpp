// The text styles manager and the font dialog, driven as a user would: the font list and its
// grouping, styles made with a TrueType face and a vector font, renamed, edited in place, made
// current, deleted and undeleted, what OK and Cancel leave in the drawing and its file, a read-only
// drawing, and the drawing window's STYLE command.
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "dialogs/grid_control.h"
#include "dialogs/select_font_dialog.h"
#include "dialogs/text_style_dialog.h"
#include "engine/api/builtin_strings.h"
#include "entities/entity_creation.h"
#include "entities/text.h"

#include "engine/commands/window_fixture.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/builtin_fonts.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_settings.h"
#include "foundation/font_manager.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "scratch_folder.h"

#include <chrono>
#include <cmath>
#include <numbers>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace text_style_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = text_style_id;
namespace col = text_style_column;
namespace vk = platform::key;

namespace {

// Gets the grid object behind a list control from the user data of its window. The cast is
// unchecked, so the control must be one whose user data holds a CVyCtrlGrid, as both dialogs' Grid
// ids do here.
CVyCtrlGrid& Grid(DialogDriver& d, int control)
{
    return *reinterpret_cast<CVyCtrlGrid*>(platform::GetUserData(d.Item(control)));
}

// Empties the message queue on the spot. It asks again after each dispatch, so messages posted by
// the handlers themselves are handled too before it returns.
void Drain()
{
    platform::Message m;
    while (platform::PeekMessage(m))
        platform::DispatchMessage(m);
}

// The texts of a column, line by line.
std::vector<std::u16string> Column(DialogDriver& d, int control, int column)
{
    CVyCtrlGrid& grid = Grid(d, control);
    std::vector<std::u16string> texts;
    // Rows are read through GetRowAt, by line, so the result has the order of the lines that Click
    // and LineOf count in, and index n of it is line n.
    for (int line = 0; line < grid.rowCount; ++line)
        texts.push_back(grid.GetRowAt(line)->GetCellText(grid, column));
    return texts;
}

// Finds a row by its name, so that tests need not know where sorting or grouping has put it. The
// manager keeps names in col::Name, the font list in its column 0. The comparison is exact, case
// included.
int LineOf(DialogDriver& d, int control, std::u16string_view name)
{
    const std::vector<std::u16string> names = Column(d, control, control == id::Grid ? col::Name : 0);
    for (size_t line = 0; line < names.size(); ++line)
        if (names[line] == name)
            return int(line);
    ADD_FAILURE() << "no row named " << std::string(name.begin(), name.end());
    return 0;
}

// Holds a drawing with default styles, a fonts folder of its own and scripted message boxes. Tests
// queue their steps first and then open the dialog, so the steps run inside the call that opens
// it.
class StyleDialogTest : public WindowSystemTest {
protected:
    // The order matters: the fonts folder is set and the font lists are made and filled before the
    // drawing gets its default styles, because BindTextStyleFonts then looks up the fonts those
    // styles name.
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterBuiltinStrings();
        // Wide enough to show every column.
        *FindDialogValue("DGTS_W") = 1100;
        // The fonts folder is the test's own scratch folder, so a test can add a font by writing a
        // file there and calling ScanFonts again.
        ASSERT_TRUE(SetEngineFolder(fonts.WidePath(""), kFontsFolder));
        InitFontLists();
        AddBuiltInFonts();
        ScanFonts();
        drawing.InitDefaults();
        drawing.BindTextStyleFonts();
    }
    // The windows go first, then the font lists, then the engine context. The drawing is a member
    // of the fixture, so its destructor runs only after all of this.
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        FreeFontLists();
        ResetEngineContext();
    }

    // A click apart in time from the one before, so that two never make a double click.
    void Click(DialogDriver& d, int control, int line, int column, bool control_held = false)
    {
        clock.Advance(std::chrono::seconds(2));
        platform::Window* list = Grid(d, control).list;
        // Aims at the middle of the cell. The cell rectangle is in the list's own coordinates
        // while injected mouse input takes screen positions, hence the conversion.
        const platform::Rect cell = platform::ListViewCellRect(list, line, column);
        const platform::Point at =
            platform::ClientToScreen(list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        // Control goes down before the mouse events and comes up only after the first Drain, so
        // the click is handled while the key still counts as held. Released earlier, it could be
        // seen as a plain click.
        if (control_held)
            platform::InjectKey(vk::Control, true);
        platform::InjectMouseMove(at);
        platform::InjectMouseButton(platform::MouseButton::Left, true, at);
        platform::InjectMouseButton(platform::MouseButton::Left, false, at);
        Drain();
        if (control_held)
            platform::InjectKey(vk::Control, false);
        Drain();
    }
    // Sends both clicks at one point without moving the clock between them, which makes the second
    // a double click. The clock is advanced only beforehand, to keep the pair apart from an
    // earlier Click.
    void DoubleClick(DialogDriver& d, int control, int line, int column)
    {
        clock.Advance(std::chrono::seconds(2));
        platform::Window* list = Grid(d, control).list;
        const platform::Rect cell = platform::ListViewCellRect(list, line, column);
        const platform::Point at =
            platform::ClientToScreen(list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        platform::InjectMouseMove(at);
        for (int n = 0; n < 2; ++n) {
            platform::InjectMouseButton(platform::MouseButton::Left, true, at);
            platform::InjectMouseButton(platform::MouseButton::Left, false, at);
        }
        Drain();
    }
    // Clicks the cell twice (the second click opens its editor), types the text and presses Enter.
    void EditCell(DialogDriver& d, int line, int column, std::u16string_view text)
    {
        Click(d, id::Grid, line, column);
        Click(d, id::Grid, line, column);
        // A failed assertion leaves only this helper; the step that called it continues. It also
        // means that a cell whose editor does not open counts as a failure, even where the typed
        // value is meant to be refused.
        ASSERT_TRUE(platform::IsWindow(Grid(d, id::Grid).edit));
        // The typed text replaces what the cell held: 3.5 typed into a height cell gives 3.5, with
        // nothing of the old value before or after it.
        platform::InjectText(text);
        platform::InjectKey(vk::Return, true);
        platform::InjectKey(vk::Return, false);
        Drain();
    }
    // The font dialog, opened by the click of the step before, chooses the named font.
    void ChooseFont(std::u16string name)
    {
        // This only queues the script, so it must be called before the Click that opens the font
        // dialog. That dialog runs while the click is being handled, inside its Drain, and takes
        // the script from there. The name is captured by value because the script outlives this
        // call.
        platform::ScriptDialog(kSelectFontTemplate, {[this, name](DialogDriver& f) {
                                   Click(f, select_font_id::Grid, LineOf(f, select_font_id::Grid, name), 1);
                                   f.Click(select_font_id::Ok);
                               }});
    }
    // Queues the steps and then opens the manager, which returns once it is closed, so the last
    // step has to press OK or Cancel. Work is split into several steps where one needs the result
    // of the messages set off by the one before.
    void Run(std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kTextStyleTemplate, std::move(steps));
        TextStyleDialog(nullptr, &drawing);
    }
    // Gives null for a name that is not in the table, which the tests use to check that a style
    // has been removed.
    KxDbTextStyle* Style(std::u16string_view name) const
    {
        return static_cast<KxDbTextStyle*>(drawing.TextStyles().FindByName(name));
    }
    // A text in model space using the style, so that it counts as referenced.
    void UseStyle(KxDbTextStyle* style)
    {
        // Giving the text its style is what makes the style referenced: one such text shows as 1
        // in the Refs column and keeps the style from being deleted.
        KxDbText* text = NewText(*drawing.ModelSpace());
        text->SetText(u"used");
        text->SetTextStyle(style);
    }

    ScratchFolder fonts;
    KxDbDrawing drawing;
    // Declared before useBoxes, which refers to it: members are destroyed in reverse order, so the
    // service is taken back while the boxes still exist.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

// Checks order, row colours and memory texts in the font list, then both ways out: a double click
// on a row answers its font, Cancel answers false.
TEST_F(StyleDialogTest, TheFontDialogListsLoadedThenInstalledFontsAndAnswersTheChosenOne)
{
    // Loads the font and one of its glyphs, so that its memory cell has a real size and glyph
    // count to compare with below.
    FindOrLoadFont(u"complex")->GetGlyph(u'A');
    platform::ScriptDialog(kSelectFontTemplate, {[&](DialogDriver& d) {
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Select Font");
                               CVyCtrlGrid& grid = Grid(d, select_font_id::Grid);
                               const std::vector<std::u16string> names = Column(d, select_font_id::Grid, 0);
                               ASSERT_GE(names.size(), 4u);
                               EXPECT_EQ(std::vector<std::u16string>(names.begin(), names.begin() + 3),
                                         (std::vector<std::u16string>{u"complex", u"monotxt", u"simplex"}))
                                   << "the loaded fonts first, by name";
                               // Loaded fonts have a pale green row; -1, checked below for an
                               // installed face, stands for no colour of its own.
                               EXPECT_EQ(grid.GetRowAt(0)->background, int32_t(platform::Rgb(230, 255, 230)));
                               const int dejaVu = LineOf(d, select_font_id::Grid, u"DejaVu Sans");
                               EXPECT_EQ(grid.GetRowAt(dejaVu)->background, -1) << "an installed face not loaded yet";
                               EXPECT_TRUE(Column(d, select_font_id::Grid, 1)[size_t(dejaVu)].ends_with(u".ttf"));
                               EXPECT_EQ(Column(d, select_font_id::Grid, 3)[size_t(dejaVu)], u"0K");
                               const KxFont& complex = *FindFont(u"complex");
                               // Builds the expected text with the size rounded to the nearest K:
                               // 1535 bytes give (1535 + 512) / 1024 = 1K, 1536 bytes give 2K. The
                               // number of loaded glyphs follows in brackets, which a face not yet
                               // loaded lacks, showing a bare 0K.
                               const std::string cached = std::to_string((complex.MemoryTotal() + 512) / 1024) + "K (" +
                                   std::to_string(complex.GlyphsLoaded()) + ")";
                               EXPECT_EQ(Column(d, select_font_id::Grid, 3)[0],
                                         std::u16string(cached.begin(), cached.end()));
                               EXPECT_EQ(grid.currentRow, grid.GetRowAt(LineOf(d, select_font_id::Grid, u"monotxt")))
                                   << "the given name is selected whatever its case";
                               // No OK is pressed after this: the double click both chooses the
                               // row and closes the dialog.
                               DoubleClick(d, select_font_id::Grid, dejaVu, 1);
                           }});
    // The name goes both ways: it selects the starting row and receives the chosen font. It comes
    // back in the font's own spelling, not as it was passed in.
    std::u16string name = u"MONOTXT";
    EXPECT_TRUE(SelectFontDialog(nullptr, name));
    EXPECT_EQ(name, u"DejaVu Sans");

    platform::ScriptDialog(kSelectFontTemplate, {[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    EXPECT_FALSE(SelectFontDialog(nullptr, name));
    EXPECT_EQ(name, u"DejaVu Sans") << "Cancel leaves the name";
}

// Uses one font of each kind whose names sort the opposite way to their kinds, so that a list
// sorted by name and one grouped by kind cannot look alike.
TEST_F(StyleDialogTest, SeparatingFontKindsGroupsEachListByKind)
{
    // A vector font file named to sort among the installed faces.
    AddRegistryFont(u"Aardvark (TrueType)", u"aardvark.ttf", 2048);
    // The signature is all this file holds, and that is enough for the scan to list it as a vector
    // font. The name dejb falls after Aardvark in the alphabet.
    fonts.Write("dejb.kxf", "KXFONT01");
    ScanFonts();
    AddRegistryFont(u"Aardvark (TrueType)", u"aardvark.ttf", 2048);
    *FindDialogValue("DGSF_SEP") = 0;
    // The setting starts at 0, so the first step sees the list by name. The click on the check box
    // sets it to 1, and the second step looks at the list after it has been rebuilt.
    platform::ScriptDialog(
        kSelectFontTemplate,
        {[&](DialogDriver& d) {
             const auto names = Column(d, select_font_id::Grid, 0);
             const auto at = [&](std::u16string_view n) { return LineOf(d, select_font_id::Grid, n); };
             EXPECT_LT(at(u"simplex"), at(u"Aardvark")) << "loaded fonts stay first";
             EXPECT_LT(at(u"Aardvark"), at(u"dejb")) << "by name alone";
             d.Click(select_font_id::Separate);
         },
         [&](DialogDriver& d) {
             const auto at = [&](std::u16string_view n) { return LineOf(d, select_font_id::Grid, n); };
             EXPECT_EQ(*FindDialogValue("DGSF_SEP"), 1);
             EXPECT_LT(at(u"dejb"), at(u"Aardvark")) << "vector fonts before TrueType faces";
             EXPECT_LT(at(u"simplex"), at(u"dejb"));
             d.Click(platform::kIdCancel);
         }});
    std::u16string name;
    EXPECT_FALSE(SelectFontDialog(nullptr, name));
}

// Takes two new styles through the manager's edits, then saves, loads into a second drawing and
// checks the values there, so both the dialog and the file must carry them.
TEST_F(StyleDialogTest, StylesMadeWithATrueTypeFaceAndAVectorFontSurviveSaveAndReopen)
{
    Run({[&](DialogDriver& d) {
             EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Text Styles Manager");
             EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::CurrentLine), u"Current Style : Standard");
             EXPECT_EQ(Column(d, id::Grid, col::Name), std::vector<std::u16string>{u"Standard"});
             // Two presses in one step must give two styles with different names: each takes the
             // next free number, Style1 and then Style2.
             d.Click(id::New);
             d.Click(id::New);
         },
         [&](DialogDriver& d) {
             EXPECT_EQ(Column(d, id::Grid, col::Name),
                       (std::vector<std::u16string>{u"Standard", u"Style1", u"Style2"}));
             EXPECT_EQ(Grid(d, id::Grid).currentRowIndex, 2) << "the new style is selected";
             ChooseFont(u"DejaVu Sans");
             Click(d, id::Grid, 1, col::Font);
         },
         [&](DialogDriver& d) {
             ChooseFont(u"complex");
             Click(d, id::Grid, 2, col::Font);
         },
         [&](DialogDriver& d) {
             EXPECT_EQ(Column(d, id::Grid, col::Font)[1], u"DejaVu Sans");
             // From here on rows are found by name just before each edit, so the step does not
             // depend on where a renamed row stands.
             EditCell(d, 1, col::Name, u"Titres");
             // Standard is already taken, so this rename is refused and the row is still found as
             // Style2 by the edits that follow.
             EditCell(d, LineOf(d, id::Grid, u"Style2"), col::Name, u"Standard");
             EditCell(d, LineOf(d, id::Grid, u"Style2"), col::Height, u"3.5");
             EditCell(d, LineOf(d, id::Grid, u"Style2"), col::Width, u"0.8");
             EditCell(d, LineOf(d, id::Grid, u"Style2"), col::Oblique, u"15");
             EditCell(d, LineOf(d, id::Grid, u"Style2"), col::Description, u"Cotes");
             // A single click switches a yes or no cell; there is no editor and no Enter. It turns
             // No into Yes here, as the next step checks.
             Click(d, id::Grid, LineOf(d, id::Grid, u"Style2"), col::UpsideDown);
             // The Current button acts on the selected row, so Titres is selected first. One click
             // on a name only selects; a second one would open its editor.
             Click(d, id::Grid, LineOf(d, id::Grid, u"Titres"), col::Name);
             d.Click(id::Current);
         },
         [&](DialogDriver& d) {
             EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::CurrentLine), u"Current Style : Titres");
             EXPECT_EQ(Column(d, id::Grid, col::Height)[size_t(LineOf(d, id::Grid, u"Style2"))], u"3.5");
             EXPECT_EQ(Column(d, id::Grid, col::UpsideDown)[size_t(LineOf(d, id::Grid, u"Style2"))], u"Yes");
             d.Click(id::Ok);
         }});
    ScratchFolder files;
    char16_t error[256] = {};
    ASSERT_TRUE(drawing.SaveFile(files.WidePath("styles.kxd"), nullptr, 0, error));

    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadFile(files.WidePath("styles.kxd"), error));
    // The fonts are bound after loading, as the fixture does for its own drawing, because the
    // checks below ask the styles for their font objects and not just for the font names.
    reopened.BindTextStyleFonts();
    auto* titles = static_cast<KxDbTextStyle*>(reopened.TextStyles().FindByName(u"Titres"));
    auto* second = static_cast<KxDbTextStyle*>(reopened.TextStyles().FindByName(u"Style2"));
    ASSERT_TRUE(titles && second);
    EXPECT_EQ(reopened.TextStyles().Active(), titles);
    EXPECT_EQ(titles->FontFile(), u"DejaVu Sans");
    ASSERT_TRUE(titles->Font());
    EXPECT_TRUE(titles->Font()->IsTrueType());
    EXPECT_EQ(second->FontFile(), u"complex");
    EXPECT_FALSE(second->Font()->IsTrueType());
    EXPECT_DOUBLE_EQ(second->Height(), 3.5) << "a name in use was refused, the rest taken";
    EXPECT_DOUBLE_EQ(second->WidthFactor(), 0.8);
    // The angle is typed in degrees and stored in radians, 15 becoming about 0.2618, so it is
    // compared within a tolerance.
    EXPECT_NEAR(second->Oblique(), 15 * std::numbers::pi / 180, 1e-12);
    EXPECT_EQ(second->Description(), u"Cotes");
    EXPECT_TRUE(second->Flags() & kTextStyleUpsideDown);
    EXPECT_FALSE(second->Flags() & kTextStyleBackward);
}

// Each edit opens the editor and presses Enter, so what is tested is the refusal of the value:
// text that is no number, a negative height, and a width factor, an oblique angle and a name that
// the style does not take.
TEST_F(StyleDialogTest, ValuesTheStyleRefusesAndUnreadableTextLeaveTheCell)
{
    KxDbTextStyle* standard = Style(u"Standard");
    // The default height is read beforehand, so the test does not depend on what it is.
    const double height = standard->Height();
    Run({[&](DialogDriver& d) {
        EditCell(d, 0, col::Height, u"abc");
        EditCell(d, 0, col::Height, u"-2");
        EditCell(d, 0, col::Width, u"40");
        EditCell(d, 0, col::Oblique, u"85");
        EditCell(d, 0, col::Name, u"Renamed");
        d.Click(platform::kIdCancel);
    }});
    EXPECT_EQ(standard->Height(), height);
    EXPECT_EQ(standard->WidthFactor(), 1.0);
    EXPECT_EQ(standard->Oblique(), 0.0);
    EXPECT_EQ(standard->Name(), u"Standard") << "the standard style keeps its name";
}

// Deleting in the dialog only marks a style as temporary; the record stays in the table until OK.
// The steps follow one selection through marking, unmarking, refusal and marking again, with a
// count of message boxes after each.
TEST_F(StyleDialogTest, DeleteMarksUnusedStylesTogglesTheMarkAndOkRemovesThem)
{
    KxDbTextStyle* used = drawing.TextStyles().Add(u"Used", u"");
    KxDbTextStyle* spare = drawing.TextStyles().Add(u"Spare", u"");
    drawing.TextStyles().Add(u"Kept", u"");
    UseStyle(used);
    // The tail shared by both warnings, the one that counts refused styles and the one for a
    // single selected style.
    const std::u16string cannot = u"\n\nThe following text styles cannot be deleted:\n\tTest style Standard\n\tThe "
                                  u"current text style\n\tText styles referenced by objects";
    // One answer for each box expected: three deletes that meet a style they must refuse, and one
    // attempt to make a deleted style current. The delete of Spare alone shows none.
    for (int n = 0; n < 4; ++n)
        boxes.Answer(platform::MessageAnswer::Ok);
    Run({[&](DialogDriver& d) {
             EXPECT_EQ(Column(d, id::Grid, col::Refs)[size_t(LineOf(d, id::Grid, u"Used"))], u"1");
             // The standard style (also current), the used one and the spare one marked together.
             Click(d, id::Grid, LineOf(d, id::Grid, u"Standard"), col::Refs);
             // With Control held the row joins the selection; a plain click would replace it, as
             // the later steps rely on.
             Click(d, id::Grid, LineOf(d, id::Grid, u"Used"), col::Refs, true);
             Click(d, id::Grid, LineOf(d, id::Grid, u"Spare"), col::Refs, true);
             d.Click(id::Delete);
         },
         [&](DialogDriver& d) {
             ASSERT_EQ(boxes.Shown().size(), 1u);
             // Standard and Used are refused, which makes 2 of 3, yet Spare is marked all the
             // same: a refused style does not hold back the others.
             EXPECT_EQ(boxes.Shown()[0].text, u"2 of the 3 selected text styles was not deleted." + cannot);
             EXPECT_TRUE(spare->IsTemporary());
             EXPECT_FALSE(used->IsTemporary());
             // The three rows are still selected, so this takes the mark off Spare and refuses the
             // other two once more, which brings the second box.
             d.Click(id::Delete);
         },
         [&](DialogDriver& d) {
             EXPECT_FALSE(spare->IsTemporary()) << "a second delete undeletes";
             EXPECT_EQ(boxes.Shown().size(), 2u);
             Click(d, id::Grid, LineOf(d, id::Grid, u"Used"), col::Refs);
             d.Click(id::Delete);
         },
         [&](DialogDriver& d) {
             ASSERT_EQ(boxes.Shown().size(), 3u);
             EXPECT_EQ(boxes.Shown()[2].text, u"The selected text styles was not deleted." + cannot);
             Click(d, id::Grid, LineOf(d, id::Grid, u"Spare"), col::Refs);
             d.Click(id::Delete);
         },
         [&](DialogDriver& d) {
             EXPECT_EQ(boxes.Shown().size(), 3u) << "no warning when all could be deleted";
             EXPECT_TRUE(spare->IsTemporary());
             // Spare is still the selected row and now carries the mark, which is why it is turned
             // down here.
             d.Click(id::Current);
         },
         [&](DialogDriver& d) {
             ASSERT_EQ(boxes.Shown().size(), 4u);
             EXPECT_EQ(boxes.Shown()[3].text, u"A deleted text styles cannot be made current.");
             EXPECT_EQ(drawing.TextStyles().Active(), Style(u"Standard"));
             d.Click(id::Ok);
         }});
    // Looked up by name and not through the spare pointer, since OK has removed the record it
    // pointed to.
    EXPECT_EQ(Style(u"Spare"), nullptr);
    EXPECT_NE(Style(u"Used"), nullptr);
    EXPECT_NE(Style(u"Kept"), nullptr);
}

// The mark is set in the drawing at once and Cancel does not take it back; Cancel only leaves out
// the removal that OK does. The mark is also written to the file, so it is there after loading.
TEST_F(StyleDialogTest, CancelKeepsMarkedStylesWithTheirMarkThroughSaveAndReopen)
{
    KxDbTextStyle* spare = drawing.TextStyles().Add(u"Spare", u"");
    Run({[&](DialogDriver& d) {
        Click(d, id::Grid, LineOf(d, id::Grid, u"Spare"), col::Refs);
        d.Click(id::Delete);
        d.Click(platform::kIdCancel);
    }});
    EXPECT_EQ(Style(u"Spare"), spare);
    EXPECT_TRUE(spare->IsTemporary());
    ScratchFolder files;
    char16_t error[256] = {};
    ASSERT_TRUE(drawing.SaveFile(files.WidePath("cancel.kxd"), nullptr, 0, error));
    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadFile(files.WidePath("cancel.kxd"), error));
    const KxDbTableRecord* kept = reopened.TextStyles().FindByName(u"Spare");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->IsTemporary()) << "shown as deleted the next time";
}

// Looks for the warning colour in the painted pixels of the font cell, as the cell's text alone
// does not tell it.
TEST_F(StyleDialogTest, AStyleWhoseFontIsMissingShowsItsSubstituteInRed)
{
    KxDbTextStyle* lost = drawing.TextStyles().Add(u"Lost", u"nowhere.kxf");
    lost->BindFont();
    // Binding a font file that cannot be found still gives the style a font, the substitute, so
    // Font() is not null.
    ASSERT_TRUE(lost->Font());
    Run({[&](DialogDriver& d) {
        platform::Window* list = Grid(d, id::Grid).list;
        const platform::Rect cell = platform::ListViewCellRect(list, LineOf(d, id::Grid, u"Lost"), col::Font);
        // Paints what is still pending before the surface is read; otherwise the pixels could be
        // from before the row was drawn.
        platform::UpdateWindow(list);
        // Counts pixels of exactly this red, the top byte masked off. Blended edge pixels do not
        // match, so the test asks for more than ten and not for an exact number.
        int red = 0;
        const auto surface = platform::GetWindowSurface(list);
        ASSERT_TRUE(surface);
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                red += (surface->PixelAt(x, y) & 0xFFFFFF) == platform::Rgb(192, 0, 0);
        EXPECT_GT(red, 10);
        d.Click(platform::kIdCancel);
    }});
}

// Tries a button, a cell that switches on one click and a cell with an editor, since each of them
// changes the drawing in its own way.
TEST_F(StyleDialogTest, OnAReadOnlyDrawingNothingChanges)
{
    drawing.readOnly = true;
    Run({[&](DialogDriver& d) {
        d.Click(id::New);
        Click(d, id::Grid, 0, col::UpsideDown);
        Click(d, id::Grid, 0, col::Height);
        // On a writable drawing this second click would open the editor, as EditCell relies on;
        // here none may appear.
        Click(d, id::Grid, 0, col::Height);
        EXPECT_FALSE(platform::IsWindow(Grid(d, id::Grid).edit));
        d.Click(platform::kIdCancel);
    }});
    EXPECT_EQ(drawing.TextStyles().Count(), 1);
    EXPECT_FALSE(Style(u"Standard")->Flags() & kTextStyleUpsideDown);
}

} // namespace
} // namespace text_style_dialog_test

namespace kx::test {
namespace {

class StyleCommandTest : public DrawingWindowTest {};

// The script is queued first because the command opens the dialog and runs it before
// ExecCommandText returns. The flag stays false if no dialog opens, so that case fails too.
TEST_F(StyleCommandTest, TheStyleCommandOpensTheTextStylesManagerOnTheDrawing)
{
    RegisterBuiltinStrings();
    bool opened = false;
    platform::ScriptDialog(kTextStyleTemplate, {[&](platform::DialogDriver& d) {
                               opened = platform::GetWindowText(d.Dialog()) == u"Text Styles Manager";
                               d.Click(text_style_id::New);
                               d.Click(text_style_id::Ok);
                           }});
    window->ExecCommandText(u"style");
    EXPECT_TRUE(opened);
    EXPECT_NE(drawing.TextStyles().FindByName(u"Style1"), nullptr);
    EXPECT_TRUE(drawing.IsModified());
}

} // namespace
} // namespace kx::test
