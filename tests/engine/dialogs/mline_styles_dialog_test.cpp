// The multiline styles dialog driven as a user would: a style given three element lines with their
// offsets and colours, shown in the preview and kept through save and reopen; caps, joints and
// renames; what Cancel puts back and what it keeps; the scale and justification OK applies; the
// drawing window's MLSTYLE command.
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "dialogs/colour_dialog.h"
#include "dialogs/grid_control.h"
#include "dialogs/input_value_dialog.h"
#include "dialogs/mline_styles_dialog.h"
#include "dialogs/select_linetype_dialog.h"
#include "engine/api/builtin_strings.h"

#include "engine/commands/window_fixture.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/color_value.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "scratch_folder.h"

#include <chrono>
#include <map>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace mline_styles_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = mline_styles_id;

namespace {

// Dispatches queued messages until none is left, those posted while dispatching included. When it
// returns, injected mouse input has reached its window, and a modal dialog opened by that input
// has run to its end.
void Drain()
{
    platform::Message m;
    while (platform::PeekMessage(m))
        platform::DispatchMessage(m);
}

std::u16string Text(DialogDriver& d, int item)
{
    return platform::GetDialogItemText(d.Dialog(), item);
}

// The drawing belongs to the fixture, so a style pointer taken before the dialog opens can still
// be read once it has closed.
class MlineStylesDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterBuiltinStrings();
        // Gives the drawing its Standard style with two lines, on which the row numbers and line
        // counts in the tests rest.
        drawing.InitDefaults();
    }
    // The window system goes down before the engine context is reset; the reset keeps engine-wide
    // state of one test out of the next.
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }

    // Null when the drawing has no style of that name. The cast relies on the table holding
    // KxDbMlineStyle records.
    KxDbMlineStyle* Style(std::u16string_view name) const
    {
        return static_cast<KxDbMlineStyle*>(drawing.MlineStyles().FindByName(name));
    }
    // The script has to be queued before the call, because MlineStylesDialog returns once the
    // dialog has closed. The result is true after OK and false after Cancel.
    bool Run(std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kMlineStylesTemplate, std::move(steps));
        return MlineStylesDialog(&drawing, nullptr);
    }
    // A click on an element row at x pixels from the list's left edge, apart in time from the last.
    void ClickElement(DialogDriver& d, int row, int x)
    {
        // Two clicks on one row in quick succession could count as a double click; two seconds
        // keep them single.
        clock.Advance(std::chrono::seconds(2));
        platform::Window* list = d.Item(id::Lines);
        const int height = platform::ListGetItemHeight(list);
        // Aims at the middle of the row, counted from the first visible one. With rows 16 pixels
        // high and nothing scrolled off, row 2 gives 2 * 16 + 8 = 40; with one row scrolled off it
        // gives 24.
        const int y = (row - platform::ListGetTopIndex(list)) * height + height / 2;
        const platform::Point at = platform::ClientToScreen(list, {x, y});
        // The pointer is put on the list before the button goes down, and press and release share
        // one screen position, so that they make a click and not a drag.
        platform::InjectMouseMove(at);
        platform::InjectMouseButton(platform::MouseButton::Left, true, at);
        platform::InjectMouseButton(platform::MouseButton::Left, false, at);
        Drain();
    }
    // A click on the row; a second one when it was not the row clicked last, so that the click
    // edits the part under the pointer.
    void ClickToEdit(DialogDriver& d, int row, int x)
    {
        // lastRow starts at -1, so the first edit clicks twice. In the first test the offset of
        // row 0 takes two clicks, its colour one more, and rows 1 and 2 two each. A row chosen
        // through the driver's Choose is not recorded here.
        if (row != lastRow)
            ClickElement(d, row, x);
        ClickElement(d, row, x);
        lastRow = row;
    }
    // The value dialog takes the text as the row's offset.
    void EditOffset(DialogDriver& d, int row, std::u16string text)
    {
        // The value dialog opens while ClickToEdit drains the queue, so its script must be in
        // place before the click. The text is captured by value because the step is stored and run
        // later.
        platform::ScriptDialog(kInputValueTemplate, {[text](DialogDriver& v) {
                                   v.Type(input_value_id::Value, text);
                                   v.Click(platform::kIdOk);
                               }});
        // 20 pixels from the left lies in the offset part of the row; the other two helpers reach
        // the colour at 90 and the linetype at 150.
        ClickToEdit(d, row, 20);
    }
    void EditColour(DialogDriver& d, int row, std::u16string typed)
    {
        // The colour is typed as a palette index: the first test types "1" and finds IndexColor(1)
        // in the reopened file.
        platform::ScriptDialog(kColourDialogTemplate, {[typed](DialogDriver& c) {
                                   c.Type(colour_dialog_id::New, typed);
                                   c.Click(platform::kIdOk);
                               }});
        ClickToEdit(d, row, 90);
    }

    // The select-linetype dialog takes its row (ByLayer and ByBlock are not offered).
    void EditLinetype(DialogDriver& d, int row, int linetypeRow)
    {
        platform::ScriptDialog(
            kSelectLinetypeTemplate, {[this, linetypeRow](DialogDriver& s) {
                // The user data of the grid's window holds a pointer to the grid object, whose
                // list window takes the click.
                auto& grid = *reinterpret_cast<CVyCtrlGrid*>(platform::GetUserData(s.Item(select_linetype_id::Grid)));
                // Keeps this click apart in time from the one that opened the dialog.
                clock.Advance(std::chrono::seconds(2));
                const platform::Rect cell = platform::ListViewCellRect(grid.list, linetypeRow, 0);
                // The centre of the cell: one from 0 to 100 across and 20 to 36 down is clicked at
                // (50, 28).
                const platform::Point at =
                    platform::ClientToScreen(grid.list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
                platform::InjectMouseMove(at);
                platform::InjectMouseButton(platform::MouseButton::Left, true, at);
                platform::InjectMouseButton(platform::MouseButton::Left, false, at);
                Drain();
                // OK takes the row chosen by then, so it is clicked after the queue has been
                // drained.
                s.Click(select_linetype_id::Ok);
            }});
        ClickToEdit(d, row, 150);
    }

    KxDbDrawing drawing;
    // The row ClickToEdit clicked last, or -1 before the first click. It lives in the fixture, so
    // a second Run in one test would start with the value left by the first.
    int lastRow = -1;
};

// The rows of the preview holding each colour, by colour.
std::map<uint32_t, std::vector<int>> PreviewRows(DialogDriver& d, std::initializer_list<uint32_t> colours)
{
    // Has pending painting done now; without it the surface could still show the style as it was
    // before the last edit.
    platform::UpdateWindow(d.Item(id::Preview));
    const auto surface = platform::GetWindowSurface(d.Item(id::Preview));
    std::map<uint32_t, std::vector<int>> rows;
    // A window without a surface gives an empty map, which the caller sees as a wrong number of
    // colours.
    for (int y = 0; surface && y < surface->Height(); ++y)
        for (uint32_t colour : colours) {
            int count = 0;
            // The mask drops the top byte of the pixel, so the colours passed in must have theirs
            // cleared as well.
            for (int x = 0; x < surface->Width(); ++x)
                count += (surface->PixelAt(x, y) & 0xFFFFFF) == colour;
            // A row counts when the colour fills more than half of it: at a width of 200 that
            // takes 101 pixels, so a stray patch of the colour is passed over. Rows are added from
            // the top down, which makes front() the topmost one. A colour without such a row gets
            // no entry at all.
            if (count > surface->Width() / 2)
                rows[colour].push_back(y);
        }
    return rows;
}

TEST_F(MlineStylesDialogTest, AStyleWithThreeLinesIsShownInThePreviewAndSurvivesSaveAndReopen)
{
    // The palette indices 1, 3 and 5 are the ones typed into the colour dialog below, masked the
    // way PreviewRows compares them.
    const uint32_t red = GetPaletteColor(1) & 0xFFFFFF, green = GetPaletteColor(3) & 0xFFFFFF,
                   blue = GetPaletteColor(5) & 0xFFFFFF;
    // Gives the select-linetype dialog a second row to choose; it is row 1 in the EditLinetype
    // step.
    drawing.Linetypes().Add(u"DASHED", u"A,.5,-.25", u"Dashes");
    EXPECT_TRUE(Run({[&](DialogDriver& d) {
                         EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Multiline styles");
                         EXPECT_EQ(Text(d, id::CurrentLine), u"Current Style:  Standard");
                         EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::Name)))
                             << "the standard style";
                         d.Click(id::New);
                     },
                     [&](DialogDriver& d) {
                         EXPECT_EQ(platform::ListGetCount(d.Item(id::Styles)), 2);
                         EXPECT_EQ(Text(d, id::Name), u"Standard") << "the current style is still shown";
                         // New adds the style to the list without choosing it, so the row is
                         // chosen here and its name checked in the next step.
                         d.Choose(id::Styles, 1);
                     },
                     [&](DialogDriver& d) {
                         EXPECT_EQ(Text(d, id::Name), u"Style1");
                         EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::Name)));
                         d.Type(id::Name, u"Route");
                         d.Click(id::AddLine);
                     },
                     [&](DialogDriver& d) {
                         // A new style starts with two lines and AddLine made the third. Deleting
                         // is offered because more than two are left.
                         ASSERT_EQ(platform::ListGetCount(d.Item(id::Lines)), 3);
                         EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::DeleteLine)));
                         // Lines 1, 0, -1 by offset; the first goes to 2.
                         EditOffset(d, 0, u"2");
                     },
                     [&](DialogDriver& d) { EditColour(d, 0, u"1"); }, [&](DialogDriver& d) { EditColour(d, 1, u"3"); },
                     [&](DialogDriver& d) { EditColour(d, 2, u"5"); },
                     [&](DialogDriver& d) {
                         KxDbMlineStyle* route = Style(u"Route");
                         ASSERT_TRUE(route);
                         EXPECT_EQ(route->GetLineOffset(0), 2.0);
                         const auto rows = PreviewRows(d, {red, green, blue});
                         // Must stop here on a missing colour, since at() below would throw for
                         // it.
                         ASSERT_EQ(rows.size(), 3u) << "each line drawn across the preview";
                         const double top = rows.at(red).front(), middle = rows.at(green).front(),
                                      bottom = rows.at(blue).front();
                         EXPECT_LT(top, middle);
                         EXPECT_LT(middle, bottom);
                         // The gap from 2 to 0 is twice that from 0 to -1. With red at row 10,
                         // green at 50 and blue at 70 the ratio is 40 / 20 = 2; the tolerance
                         // covers rounding to whole pixels.
                         EXPECT_NEAR((middle - top) / (bottom - middle), 2.0, 0.2) << "offsets 2, 0 and -1";
                         d.Click(id::SetCurrent);
                     },
                     [&](DialogDriver& d) { EditLinetype(d, 1, 1); },
                     [&](DialogDriver& d) {
                         EXPECT_EQ(Text(d, id::CurrentLine), u"Current Style:  Route");
                         d.Click(platform::kIdOk);
                     }}));
    // The file is read into a second drawing, so that what follows can come from the file and not
    // from the style still in memory.
    ScratchFolder files;
    char16_t error[256] = {};
    ASSERT_TRUE(drawing.SaveFile(files.WidePath("mline.kxd"), nullptr, 0, error));
    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadFile(files.WidePath("mline.kxd"), error));
    auto* route = static_cast<KxDbMlineStyle*>(reopened.MlineStyles().FindByName(u"Route"));
    ASSERT_TRUE(route);
    // Compares records, not names: the reopened table must point at its own Route as the current
    // style.
    EXPECT_EQ(reopened.MlineStyles().Active(), route);
    ASSERT_EQ(route->LineCount(), 3);
    const double offsets[] = {2, 0, -1};
    const int colours[] = {1, 3, 5};
    const std::u16string linetypes[] = {u"Continuous", u"DASHED", u"Continuous"};
    for (uint32_t line = 0; line < 3; ++line) {
        EXPECT_EQ(route->GetLineOffset(line), offsets[line]);
        EXPECT_EQ(route->GetLineColor(line), IndexColor(colours[line]));
        ASSERT_TRUE(route->GetLineLinetype(line));
        EXPECT_EQ(route->GetLineLinetype(line)->Name(), linetypes[line]);
    }
}

TEST_F(MlineStylesDialogTest, CancelPutsBackEveryStyleButKeepsNewStylesAndTheCurrentChoice)
{
    // The pointer is used again after the dialog has closed, so Cancel has to restore this very
    // record and not replace it.
    KxDbMlineStyle* kept = drawing.MlineStyles().Add(u"Kept");
    const double scale = drawing.units.cmlscale;
    EXPECT_FALSE(Run({[&](DialogDriver& d) {
                          // The row is looked up by name, so the test does not depend on the order
                          // of the list.
                          d.Choose(id::Styles, platform::ListFindString(d.Item(id::Styles), -1, u"Kept", true));
                      },
                      [&](DialogDriver& d) {
                          d.Check(id::Joints, true);
                          d.Check(id::StartArc, true);
                          d.Type(id::Name, u"Renamed");
                          d.Click(id::AddLine);
                          d.Click(id::SetCurrent);
                          d.Click(id::New);
                          // The scale waits for OK, unlike the edits above, which reach the style
                          // at once.
                          d.Type(id::Scale, u"4");
                      },
                      [&](DialogDriver& d) {
                          // Shows that the edits had reached the style before Cancel. Without
                          // this, the checks after the dialog would also pass if the controls had
                          // done nothing.
                          EXPECT_EQ(kept->Name(), u"Renamed");
                          EXPECT_TRUE(kept->Flags() & kMlineJoints);
                          d.Click(platform::kIdCancel);
                      }}));
    EXPECT_EQ(kept->Name(), u"Kept");
    EXPECT_FALSE(kept->Flags() & (kMlineJoints | kMlineStartArc));
    // The line added in the dialog is gone again: three back to two.
    EXPECT_EQ(kept->LineCount(), 2);
    EXPECT_EQ(drawing.MlineStyles().Active(), kept) << "the current choice stays";
    EXPECT_NE(Style(u"Style1"), nullptr) << "a style made in the dialog stays";
    EXPECT_EQ(drawing.units.cmlscale, scale);
}

TEST_F(MlineStylesDialogTest, OkAppliesTheScaleAndJustificationOnlyWithinTheirRanges)
{
    struct Case {
        std::u16string typed;
        double scale;
    };
    // The order matters, since all passes share one drawing: the first sets 2.5, and the three
    // refused texts must leave that value standing. OK still closes the dialog with true when the
    // scale is refused.
    for (const Case& c : {Case{u"2.5", 2.5}, Case{u"0", 2.5}, Case{u"100000", 2.5}, Case{u"abc", 2.5}}) {
        EXPECT_TRUE(Run({[&](DialogDriver& d) {
            d.Type(id::Scale, c.typed);
            d.Choose(id::Justification, 2);
            d.Click(platform::kIdOk);
        }}));
        // Cutting each char16_t down to a char is enough for the message, as the typed texts are
        // plain ASCII.
        EXPECT_EQ(drawing.units.cmlscale, c.scale) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(drawing.units.cmljust, 2);
    }
}

TEST_F(MlineStylesDialogTest, TakenNamesAndTheStandardStyleAreNotRenamedAndLinesStayWithinLimits)
{
    drawing.MlineStyles().Add(u"Other");
    KxDbMlineStyle* mine = drawing.MlineStyles().Add(u"Mine");
    // The dialog opens on the current style, so Mine can be edited without choosing it first.
    drawing.MlineStyles().SetActiveRecord(mine);
    EXPECT_TRUE(Run({[&](DialogDriver& d) {
                         // The whole name at once: each change of the box renames.
                         platform::SetDialogItemText(d.Dialog(), id::Name, u"other");
                         // "other" differs from the existing "Other" in case alone, which is
                         // enough for the name to count as taken.
                         EXPECT_EQ(mine->Name(), u"Mine");
                         EXPECT_EQ(Text(d, id::Name), u"other") << "the box keeps the typed text";
                         for (int n = 0; n < 20; ++n)
                             d.Click(id::AddLine);
                     },
                     [&](DialogDriver& d) {
                         // Two lines and twenty clicks would make 22; adding stops at 16.
                         EXPECT_EQ(mine->LineCount(), 16);
                         d.Choose(id::Lines, 0);
                         EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::DeleteLine)));
                         d.Click(id::DeleteLine);
                     },
                     [&](DialogDriver& d) {
                         EXPECT_EQ(mine->LineCount(), 15);
                         d.Choose(id::Styles, platform::ListFindString(d.Item(id::Styles), -1, u"Standard", true));
                         // Another row than the one chosen last, which a choice would edit.
                         d.Choose(id::Lines, 1);
                         EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::DeleteLine)))
                             << "two lines at the least";
                         EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::Name)));
                         d.Click(platform::kIdOk);
                     }}));
}

} // namespace
} // namespace mline_styles_dialog_test

namespace kx::test {
namespace {

class MlineStyleCommandTest : public DrawingWindowTest {};

TEST_F(MlineStyleCommandTest, TheMlstyleCommandOpensTheDialogOnTheDrawing)
{
    // This fixture does not register the strings itself, so it is done before the command needs
    // them.
    RegisterBuiltinStrings();
    platform::ScriptDialog(kMlineStylesTemplate, {[&](platform::DialogDriver& d) {
                               d.Click(mline_styles_id::New);
                               d.Click(platform::kIdOk);
                           }});
    // The command returns after the scripted dialog has closed, so the drawing can be checked
    // right away.
    window->ExecCommandText(u"mlstyle");
    EXPECT_NE(drawing.MlineStyles().FindByName(u"Style1"), nullptr);
    EXPECT_TRUE(drawing.IsModified());
}

} // namespace
} // namespace kx::test
