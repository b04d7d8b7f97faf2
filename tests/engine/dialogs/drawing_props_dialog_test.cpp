// The drawing properties dialog through DRWPRM: its rows, the description and user fields typed in
// place (marking the drawing modified and kept by a save), the colour rows and the dialog's place.
#include "dialogs/drawing_props_dialog.h"

#include "database/block_table.h"
#include "database/layer_table.h"
#include "platform/core/number_text.h"
#include "platform/ui/colour_dialog.h"
#include "window_dialog_fixture.h"

#include <vector>

namespace drawing_props_dialog_test {

using namespace kx;
using namespace kx::test;
using platform::DialogDriver;
namespace id = drawing_props_id;
namespace vk = platform::key;

// Opens the drawing properties dialog with DRWPRM and works on its grid as a user would, by
// clicks, typed text and keys. Run hands each test the dialog and its grid; rows are found by
// caption, edited through TypeInto and read back with Shown. Edits go straight into the drawing
// when they are committed, so the tests check the drawing after the dialog has closed, even after
// Cancel. Each step has to close the dialog itself.
class DrawingPropsDialogTest : public WindowDialogTest {
protected:
    void Run(std::function<void(DialogDriver&, CVyCtrlGrid&)> step)
    {
        RunWithGrid(u"DRWPRM", kDrawingPropsTemplate, id::Grid, std::move(step));
    }

    static int LineOf(CVyCtrlGrid& grid, std::u16string_view caption)
    {
        // Returns the first row whose caption matches. A missing caption is reported as a failure,
        // and row 0 is returned so that the caller still has a valid line to work with.
        for (int line = 0; line < grid.rowCount; ++line)
            if (grid.GetRowAt(line)->GetCellText(grid, 0) == caption)
                return line;
        ADD_FAILURE() << "no row captioned so";
        return 0;
    }
    static std::u16string Shown(CVyCtrlGrid& grid, std::u16string_view caption)
    {
        // The cast is unchecked and relies on the grid holding only CPropRow rows.
        return static_cast<CPropRow*>(grid.GetRowAt(LineOf(grid, caption)))->ValueText();
    }
    // Column 0 holds the captions and column 1 the values.
    void ClickValue(CVyCtrlGrid& grid, std::u16string_view caption) { ClickCell(grid, LineOf(grid, caption), 1); }
    // A click on the row's value and the text typed into the edit box it opens, then Enter.
    void TypeInto(CVyCtrlGrid& grid, std::u16string_view caption, std::u16string_view text)
    {
        ClickValue(grid, caption);
        // The assertion leaves only this helper, so the test itself goes on with the next row
        // after a failure.
        ASSERT_TRUE(platform::IsWindow(grid.edit)) << "no edit box on the row";
        // Replaces the whole text of the edit box, so an empty string clears the value.
        platform::SetWindowText(grid.edit, text);
        PressKey(vk::Return);
        EXPECT_FALSE(platform::IsWindow(grid.edit)) << "Enter commits and closes the edit box";
    }
};

// Follows values from the drawing into the rows, from the edit boxes back into the drawing, and
// through a save into a second drawing.
TEST_F(DrawingPropsDialogTest, TheRowsShowTheDrawingAndTypedValuesGoIntoItAndSurviveASave)
{
    drawing.SetFileName(u"/data/plans/site.kxd");
    drawing.SetComment(u"Old");
    drawing.SetUserString(3, u"lot 12");
    drawing.SetExtraDataSize(16);
    // Two paper spaces beside the default model view give the counts checked below: 1 model view,
    // 2 paper views and 3 blocks.
    drawing.Blocks().AddPaperSpace(u"", nullptr);
    drawing.Blocks().AddPaperSpace(u"", nullptr);
    // Comes after the whole setup, so the flag checked inside the dialog shows that merely opening
    // it changes nothing.
    drawing.ClearModified();
    Run([&](DialogDriver& d, CVyCtrlGrid& grid) {
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Drawing's Parameters");
        // Asserted before the fixed positions are read, as rows 21 and 51 exist only in a complete
        // grid.
        ASSERT_EQ(grid.rowCount, kDrawingPropsRowCount);
        EXPECT_EQ(grid.GetRowAt(0)->GetCellText(grid, 0), u"File Name");
        EXPECT_EQ(grid.GetRowAt(21)->GetCellText(grid, 0), u"User Int 0");
        EXPECT_EQ(grid.GetRowAt(51)->GetCellText(grid, 0), u"Size of extra data, bytes");
        EXPECT_EQ(Shown(grid, u"File Name"), u"site.kxd");
        EXPECT_EQ(Shown(grid, u"Path"), u"/data/plans/site.kxd");
        EXPECT_EQ(Shown(grid, u"GUID"), drawing.GuidToText());
        EXPECT_EQ(Shown(grid, u"Layers"), platform::FormatInteger(drawing.Layers().Count()));
        EXPECT_EQ(Shown(grid, u"Model views"), u"1");
        EXPECT_EQ(Shown(grid, u"Paper views"), u"2");
        EXPECT_EQ(Shown(grid, u"Blocks"), u"3");
        EXPECT_EQ(Shown(grid, u"Size of extra data, bytes"), u"16");
        EXPECT_FALSE(drawing.IsModified());

        struct Case {
            const char16_t* row;
            const char16_t* typed;
            const char16_t* shown;
        };
        // Integers take the leading digits, so "42abc" gives 42 and "abc" gives 0. Floats show at
        // least one decimal, so 2 becomes 2.0, and "nan" is turned into 0.0. The empty text clears
        // the "lot 12" set above. The file name row does open an edit box but keeps its old value.
        const std::vector<Case> cases = {
            {u"Description", u"Levé topographique", u"Levé topographique"},
            {u"User Int 0", u"42abc", u"42"},
            {u"User Int 9", u"abc", u"0"},
            {u"User Float 0", u"2.5", u"2.5"},
            {u"User Float 1", u"2", u"2.0"},
            {u"User Float 2", u"0.333333333", u"0.33333"},
            {u"User Float 3", u"nan", u"0.0"},
            {u"User String 9", u"Parcelle B", u"Parcelle B"},
            {u"User String 3", u"", u""},
            {u"File Name", u"other.kxd", u"site.kxd"},
        };
        for (const Case& c : cases) {
            TypeInto(grid, c.row, c.typed);
            EXPECT_EQ(Shown(grid, c.row), c.shown) << Narrow(c.row);
        }
        EXPECT_TRUE(drawing.IsModified()) << "the user fields are saved with the drawing";

        ClickValue(grid, u"Entities");
        EXPECT_FALSE(platform::IsWindow(grid.edit)) << "a count opens no editor";
        ClickValue(grid, u"Size of extra data, bytes");
        EXPECT_FALSE(platform::IsWindow(grid.edit));
        d.Click(platform::kIdCancel);
    });
    EXPECT_EQ(drawing.Comment(), u"Levé topographique") << "Cancel undoes nothing";
    EXPECT_EQ(drawing.FileName(), u"/data/plans/site.kxd");

    // The first call, without a buffer, returns the size that the second call then fills.
    std::vector<uint8_t> saved(drawing.SaveMem(nullptr, 0));
    ASSERT_GT(saved.size(), 8u);
    drawing.SaveMem(saved.data(), uint32_t(saved.size()));
    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadMem(saved.data(), uint32_t(saved.size())));
    EXPECT_EQ(reopened.Comment(), u"Levé topographique");
    // Shows that 42 itself was stored and not the typed "42abc" with a shortened display.
    EXPECT_EQ(reopened.userInts[0], 42);
    EXPECT_EQ(reopened.userReals[0], 2.5);
    EXPECT_EQ(reopened.UserString(9), u"Parcelle B");
    EXPECT_EQ(reopened.UserString(3), u"");
}

TEST_F(DrawingPropsDialogTest, AChosenColourStaysAfterCancelAndEnterEditsInsteadOfClosing)
{
    const uint32_t before = drawing.viewColors[kColorBackModel];
    // Queued before the properties dialog opens, because the click on the colour row brings up the
    // colour dialog at once.
    platform::ScriptDialog(platform::kColourTemplate, {[](DialogDriver& d) {
                               d.Type(platform::colour_dialog_id::Red, u"10");
                               d.Type(platform::colour_dialog_id::Green, u"20");
                               d.Type(platform::colour_dialog_id::Blue, u"30");
                               d.Click(platform::kIdOk);
                           }});
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        ClickValue(grid, u"Model background color");
        EXPECT_EQ(Shown(grid, u"Model background color"), u"10,20,30");

        // Enter on the dialog opens the edit box on the current cell; the dialog stays open.
        ClickValue(grid, u"User Int 4");
        // The click on the value has already opened an editor. It is closed here, so the one found
        // after Enter must come from the key.
        grid.CloseEditor(false);
        d.Press(vk::Return);
        // The key press is handled only when messages are pumped, so the checks have to wait for
        // this.
        Pump();
        EXPECT_TRUE(platform::IsWindow(grid.edit));
        grid.CloseEditor(false);
        EXPECT_TRUE(platform::IsWindow(d.Dialog()));
        d.Click(platform::kIdCancel);
    });
    // Makes sure the default background was not already the chosen colour, which would leave the
    // next check without meaning.
    EXPECT_NE(before, drawing.viewColors[kColorBackModel]);
    EXPECT_EQ(drawing.viewColors[kColorBackModel], platform::Rgb(10, 20, 30));
    EXPECT_TRUE(drawing.IsModified());
}

// The edit box still opens and closes on a read-only drawing, as TypeInto requires; only the
// commit has no effect, so the row goes on showing 0.
TEST_F(DrawingPropsDialogTest, AReadOnlyDrawingTakesNoEdits)
{
    drawing.readOnly = true;
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        TypeInto(grid, u"User Int 1", u"7");
        EXPECT_EQ(Shown(grid, u"User Int 1"), u"0");
        d.Click(id::Confirm);
    });
    EXPECT_FALSE(drawing.IsModified());
}

// Runs the dialog twice: the first run notes its opening place and moves it, the second must find
// it where it was left.
TEST_F(DrawingPropsDialogTest, OpensCentredAtItsSizeAndReopensWhereItWasLeft)
{
    const platform::Size screen = platform::GetScreenSize();
    platform::Rect first;
    Run([&](DialogDriver& d, CVyCtrlGrid&) {
        first = platform::GetWindowRect(d.Dialog());
        // Position and size both differ from the first opening, so the second run cannot pass by
        // being centred again.
        platform::MoveWindow(d.Dialog(), 20, 30, 600, 450);
        d.Close();
    });
    EXPECT_EQ(first.Width(), 500);
    EXPECT_EQ(first.Height(), 400);
    // The width left over is split evenly: on a screen 1000 wide, a 500 wide dialog starts at 250.
    EXPECT_EQ(first.left, (screen.width - 500) / 2);
    Run([](DialogDriver& d, CVyCtrlGrid&) {
        const platform::Rect again = platform::GetWindowRect(d.Dialog());
        EXPECT_EQ(again.left, 20);
        EXPECT_EQ(again.top, 30);
        EXPECT_EQ(again.Width(), 600);
        d.Click(id::Confirm);
    });
}

} // namespace drawing_props_dialog_test
