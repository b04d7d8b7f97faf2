// The options dialog through OPTIONS: the groups and their rows, values typed, switched and chosen
// into the live options, Cancel and Default, and option profiles saved, loaded and refused.
#include "dialogs/options_dialog.h"

#include "api/config_file.h"
#include "entities/entity_strings.h"
#include "foundation/engine_options.h"
#include "foundation/engine_settings.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/tree_view.h"
#include "scratch_folder.h"
#include "window_dialog_fixture.h"

#include <fstream>
#include <vector>

namespace options_dialog_test {

using namespace kx;
using namespace kx::test;
using platform::DialogDriver;
using platform::MessageAnswer;
namespace id = options_id;
namespace vk = platform::key;

// Tests drive the dialog through the OPTIONS command and read the results from CurrentOptions(),
// the live options that the grid's rows write to.
class OptionsDialogTest : public WindowDialogTest {
protected:
    void SetUp() override
    {
        WindowDialogTest::SetUp();
        RegisterEntityStrings();
    }
    void Run(std::function<void(DialogDriver&, CVyCtrlGrid&)> step)
    {
        // The step receives the open dialog together with its grid object, so it can use the rows
        // directly as well as click on them.
        RunWithGrid(u"OPTIONS", kOptionsTemplate, id::Grid, std::move(step));
    }
    // Shows the group of that position in the tree.
    static void ShowGroup(DialogDriver& d, int position)
    {
        // Positions count from 0 along the top level of the tree: 0 is the root item itself, and 2
        // is reached in two steps to the next sibling.
        platform::Window* tree = platform::GetDialogItem(d.Dialog(), id::Tree);
        platform::TreeItem* item = platform::TreeGetRoot(tree);
        for (int n = 0; n < position; ++n)
            item = platform::TreeGetNextSibling(tree, item);
        platform::TreeSelectItem(tree, item);
        // Lets the grid take on the rows of the new group before the caller looks for one.
        Pump();
    }
    static std::vector<std::u16string> Labels(CVyCtrlGrid& grid)
    {
        std::vector<std::u16string> labels;
        for (int line = 0; line < grid.rowCount; ++line)
            labels.push_back(grid.GetRowAt(line)->GetCellText(grid, 0));
        return labels;
    }
    // Searches the rows of the group now shown, so ShowGroup comes first. A label that is not
    // found is recorded as a failure, and row 0 is returned because a reference must refer to
    // something; the grid must therefore not be empty.
    static COptRow& Row(CVyCtrlGrid& grid, std::u16string_view label)
    {
        for (int line = 0; line < grid.rowCount; ++line)
            if (grid.GetRowAt(line)->GetCellText(grid, 0) == label)
                return *static_cast<COptRow*>(grid.GetRowAt(line));
        ADD_FAILURE() << "no such row";
        return *static_cast<COptRow*>(grid.GetRowAt(0));
    }
    int LineOf(CVyCtrlGrid& grid, std::u16string_view label) { return grid.FindRowIndex(&Row(grid, label)); }
    static void ChooseFile(std::u16string_view fileTemplate, std::u16string path)
    {
        // Return is pressed in a step of its own, after the one that types the path. Scripts for
        // one template are used in the order they were queued, so a test can line up several files
        // in advance.
        platform::ScriptDialog(fileTemplate,
                               {[path](DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, path); },
                                [](DialogDriver& d) { d.Press(vk::Return); }});
    }

    ScratchFolder scratch;
};

TEST_F(OptionsDialogTest, ValuesAreCheckedAgainstTheirRangesAndClicksSwitchTheRest)
{
    // Starts from a style other than solid, so that the later click has something to change.
    CurrentOptions().selectPenStyle = 1;
    // Queued now but used much later, when the click on the pen colour opens the colour dialog.
    platform::ScriptDialog(platform::kColourTemplate, {[](DialogDriver& d) {
                               d.Type(platform::colour_dialog_id::Red, u"1");
                               d.Type(platform::colour_dialog_id::Green, u"2");
                               d.Type(platform::colour_dialog_id::Blue, u"3");
                               d.Click(platform::kIdOk);
                           }});
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Global Parameters");
        // The first group is shown on opening, with exactly these rows in this order.
        EXPECT_EQ(Labels(grid),
                  (std::vector<std::u16string>{u"Display system cursor", u"Display crosshair", u"Crosshair size",
                                               u"Display command prompt"}));
        // kept is the result expected from EditCell; shown is the value text afterwards, which for
        // a refused entry is the earlier value.
        struct Edit {
            int group;
            const char16_t* row;
            const char16_t* typed;
            bool kept;
            const char16_t* shown;
        };
        // The entries run in order and build on each other. Pickbox size starts at 4: 31 is
        // refused and leaves 4, 30 is the upper limit and is taken, and "abc" leaves 30. Zoom step
        // refuses 1.0 and 3.01 but takes 1.01 and 3. A yes/no row refuses typed text.
        const std::vector<Edit> edits = {
            {0, u"Crosshair size", u"-200", true, u"-200"},
            {0, u"Crosshair size", u"-201", false, u"-200"},
            {1, u"Pickbox size", u"31", false, u"4"},
            {1, u"Pickbox size", u"30", true, u"30"},
            {1, u"Pickbox size", u"abc", false, u"30"},
            {5, u"Zoom step", u"1.0", false, u"1.3"},
            {5, u"Zoom step", u"3.01", false, u"1.3"},
            {5, u"Zoom step", u"1.01", true, u"1.01"},
            {5, u"Zoom step", u"3", true, u"3"},
            {5, u"Display pixel-size entities", u"1", false, u"Yes"},
        };
        for (const Edit& e : edits) {
            ShowGroup(d, e.group);
            // The row is looked up afresh for each entry, because the group may have changed since
            // the last one.
            COptRow& row = Row(grid, e.row);
            // Column 1 holds the value and column 0 the label. EditCell is called directly here,
            // without the editor window.
            EXPECT_EQ(row.EditCell(grid, 1, e.typed), e.kept) << Narrow(e.typed);
            EXPECT_EQ(row.ValueText(), e.shown) << Narrow(e.typed);
        }

        // Typed through the grid's editor.
        ShowGroup(d, 3);
        ClickCell(grid, LineOf(grid, u"Grip size"), 1);
        // Stops the step if the click opened no editor, since the text would have no window to go
        // to.
        ASSERT_TRUE(platform::IsWindow(grid.edit));
        platform::SetWindowText(grid.edit, u"9");
        PressKey(vk::Return);
        EXPECT_EQ(CurrentOptions().gripSize, 9);

        ShowGroup(d, 1);
        ClickCell(grid, LineOf(grid, u"Pen style"), 1);
        EXPECT_EQ(CurrentOptions().selectPenStyle, 0) << "any style but solid becomes solid";
        EXPECT_EQ(Row(grid, u"Pen style").ValueText(), u"Solid line");
        ClickCell(grid, LineOf(grid, u"Pen color"), 1);
        // The red, green and blue typed in the script queued at the start arrive as one colour.
        EXPECT_EQ(CurrentOptions().selectPenColor, platform::Rgb(1, 2, 3));

        ShowGroup(d, 2);
        // The row shows the opposite of pickFirst: "No" stands for true, and the click that turns
        // it to "Yes" makes it false.
        EXPECT_EQ(Row(grid, u"Unselect entities before a command").ValueText(), u"No") << "shown inverted";
        ClickCell(grid, LineOf(grid, u"Unselect entities before a command"), 1);
        EXPECT_FALSE(CurrentOptions().pickFirst);
        EXPECT_FALSE(platform::IsWindow(grid.edit)) << "a yes/no opens no editor";
        d.Click(id::Ok);
    });
    // The last accepted entry of each row remains: 30, 3 and -200.
    EXPECT_EQ(CurrentOptions().pickBox, 30);
    EXPECT_EQ(CurrentOptions().zoomStep, 3.0);
    EXPECT_EQ(CurrentOptions().crossSize, -200);

    // The group shown last opens again; Default then Cancel puts everything back.
    boxes.Answer(MessageAnswer::Yes);
    Run([](DialogDriver& d, CVyCtrlGrid& grid) {
        // Group 2 was shown last before OK, and this is its first row.
        EXPECT_EQ(grid.GetRowAt(0)->GetCellText(grid, 0), u"Unselect entities before a command");
        d.Click(id::Default);
        Pump();
        // The defaults reach the live options at once, before OK, so Cancel has to put the earlier
        // values back.
        EXPECT_EQ(CurrentOptions().pickBox, 4);
        EXPECT_TRUE(CurrentOptions().pickFirst);
        d.Click(platform::kIdCancel);
    });
    // The count covers the whole test, so it also shows that the refused entries of the first run
    // brought up no message box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Are you sure to reset the settings?");
    EXPECT_EQ(CurrentOptions().pickBox, 30);
    EXPECT_EQ(CurrentOptions().gripSize, 9);
    EXPECT_FALSE(CurrentOptions().pickFirst);

    // A restart: the configuration the engine writes as it unloads is read as it loads again.
    ASSERT_TRUE(WriteConfigFile(scratch.WidePath("veldra.cfg")));
    // Brings the options back to their defaults. The check that follows makes sure that the 30
    // found later was read from the file and was not simply left over.
    ResetEngineContext();
    ASSERT_EQ(CurrentOptions().pickBox, 4);
    std::vector<std::u16string> ignored;
    ASSERT_TRUE(ReadConfigFile(scratch.WidePath("veldra.cfg"), ignored));
    EXPECT_TRUE(ignored.empty());
    EXPECT_EQ(CurrentOptions().pickBox, 30);
    EXPECT_EQ(CurrentOptions().zoomStep, 3.0);
    EXPECT_EQ(CurrentOptions().selectPenColor, platform::Rgb(1, 2, 3));
    EXPECT_FALSE(CurrentOptions().pickFirst);
}

TEST_F(OptionsDialogTest, AProfileSavedComesBackAfterAResetAndABadOneChangesNothing)
{
    // Both values differ from the defaults, so their return after the reset can be told apart from
    // the reset itself.
    CurrentOptions().gripSize = 12;
    CurrentOptions().snapMarkerColor = platform::Rgb(9, 8, 7);
    const std::u16string profile = scratch.WidePath("topo.kxp");
    // The first line is not the expected heading, so the whole file is refused, its valid
    // GRIPSIZE=20 included.
    std::ofstream(scratch.Path("bad.kxp")) << "not a profile\nGRIPSIZE=20\n";
    // The heading is right here, and the three values are judged one by one: two lie out of range,
    // while PICKBOX=7 is taken.
    std::ofstream(scratch.Path("wide.kxp")) << "Kadrix profile\nZOOMSTEP=0\nGRIPSIZE=2147483647\nPICKBOX=7\n";
    // One save and three loads, queued in the order in which the buttons are pushed below.
    ChooseFile(platform::kSaveFileTemplate, profile);
    ChooseFile(platform::kOpenFileTemplate, profile);
    ChooseFile(platform::kOpenFileTemplate, scratch.WidePath("bad.kxp"));
    ChooseFile(platform::kOpenFileTemplate, scratch.WidePath("wide.kxp"));
    // Yes answers the question asked by Default; the two Ok answers close the messages about the
    // bad and the wide file.
    boxes.Answer(MessageAnswer::Yes);
    boxes.Answer(MessageAnswer::Ok);
    boxes.Answer(MessageAnswer::Ok);
    Run([this](DialogDriver& d, CVyCtrlGrid&) {
        Push(d, id::Save);
        Push(d, id::Default);
        // The default grip size. It must differ from 12 here, or the load that follows would prove
        // nothing.
        EXPECT_EQ(CurrentOptions().gripSize, 4);
        Push(d, id::Load);
        EXPECT_EQ(CurrentOptions().gripSize, 12);
        EXPECT_EQ(CurrentOptions().snapMarkerColor, platform::Rgb(9, 8, 7));
        Push(d, id::Load);
        // Box 0 is the reset question. That the count is two here also means that the good profile
        // loaded without a message.
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[1].text, u"Error of loading file\n" + scratch.WidePath("bad.kxp"));
        EXPECT_EQ(CurrentOptions().gripSize, 12);
        // Values the grid would refuse keep the option as it was, and the lines are named.
        Push(d, id::Load);
        ASSERT_EQ(boxes.Shown().size(), 3u);
        // The refused lines are listed with GRIPSIZE first, although ZOOMSTEP comes first in the
        // file.
        EXPECT_EQ(boxes.Shown()[2].text, u"Values out of range were ignored in\n" + scratch.WidePath("wide.kxp") +
                                             u":\nGRIPSIZE=2147483647\nZOOMSTEP=0");
        EXPECT_EQ(boxes.Shown()[2].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(CurrentOptions().pickBox, 7);
        d.Click(id::Ok);
    });
    EXPECT_EQ(CurrentOptions().gripSize, 12);
    // Still the default: ZOOMSTEP=0 was refused, and the profile loaded before it held 1.3.
    EXPECT_EQ(CurrentOptions().zoomStep, 1.3);
}

TEST_F(OptionsDialogTest, TheGapBesideTheTreeMovesItsEdgeWithinBounds)
{
    // A reference to the stored width itself, so each check below reads the value as the dialog
    // left it. FindDialogValue must find the name, as its result is dereferenced at once.
    int32_t& treeWidth = *FindDialogValue("DGOPT_FW");
    ASSERT_EQ(treeWidth, 180);
    Run([&](DialogDriver& d, CVyCtrlGrid& grid) {
        // Presses at x = 187, just right of the tree's starting width of 180, and releases at the
        // given x. The messages go straight to the dialog in its client coordinates, so no queue
        // has to be drained.
        auto drag = [&](int to) {
            platform::SendMessage(d.Dialog(), platform::Message::LButtonDown, 0, platform::PackPoint(187, 50));
            platform::SendMessage(d.Dialog(), platform::Message::LButtonUp, 0, platform::PackPoint(to, 50));
        };
        drag(250);
        // The pointer moved by 250 - 187 = 63 pixels, and 180 + 63 = 243. The grid then starts at
        // 252, which leaves a gap of 9 pixels after the tree's width.
        EXPECT_EQ(treeWidth, 243);
        EXPECT_EQ(platform::GetWindowRect(platform::GetDialogItem(d.Dialog(), id::Tree)).Width(), 243);
        EXPECT_EQ(platform::ScreenToClient(d.Dialog(), {platform::GetWindowRect(grid.hwnd).left, 0}).x, 252);
        drag(30);
        EXPECT_EQ(treeWidth, 243) << "30 pixels or less are refused";
        drag(platform::GetWindowRect(d.Dialog()).Width() - 190);
        EXPECT_EQ(treeWidth, 243) << "the grid keeps 200 pixels";
        platform::SendMessage(d.Dialog(), platform::Message::LButtonUp, 0, platform::PackPoint(100, 50));
        EXPECT_EQ(treeWidth, 243) << "a release without a press in the gap";
        d.Click(platform::kIdCancel);
    });
}

} // namespace options_dialog_test
