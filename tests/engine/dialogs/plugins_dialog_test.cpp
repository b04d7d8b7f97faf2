// The plug-ins dialog: its rows and details, enabling and disabling interfaces by check box and by
// button (and what the file dialogs and the enable list then hold), the interface's options dialog,
// what it keeps between openings, and the drawing window's PLUGIN command.
#include "dialogs/dialog_strings.h"
#include "dialogs/plugins_dialog.h"
#include "foundation/engine_icons.h"
#include "platform/ui/icon.h"

#include "engine/commands/window_fixture.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/engine_settings.h"
#include "foundation/file_filters.h"
#include "foundation/plugin_enable_list.h"
#include "foundation/plugin_list.h"
#include "platform/core/utf.h"
#include "platform/ui/list_view.h"
#include "scratch_folder.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace plugins_dialog_test {
using namespace kx;
using platform::DialogDriver;
namespace id = plugins_id;
namespace lv = platform::list_view_state;

namespace {

std::u16string Text(DialogDriver& d, int item)
{
    return platform::GetDialogItemText(d.Dialog(), item);
}

// The texts of one row from left to right: interface name, version, file name and size.
std::vector<std::u16string> Row(DialogDriver& d, int row)
{
    std::vector<std::u16string> texts;
    for (int column = 0; column < 4; ++column)
        texts.push_back(platform::ListViewGetItemText(d.Item(id::List), row, column));
    return texts;
}

// Picks the check mark out of the item's state bits, so other state such as the selection does not
// matter.
bool Ticked(DialogDriver& d, int row)
{
    return platform::ListViewGetItemState(d.Item(id::List), row, lv::Checked) != 0;
}

int SelectedRow(DialogDriver& d)
{
    return platform::ListViewSelectedItem(d.Item(id::List));
}

// A mouse click on the row's check box.
void ClickCheckBox(DialogDriver& d, int row)
{
    // Aims 4 pixels in from the left edge of the first cell, halfway down, where the check box is.
    // The messages are sent and not queued, so the list has handled both when this returns.
    platform::Window* list = d.Item(id::List);
    const platform::Rect cell = platform::ListViewCellRect(list, row, 0);
    const std::intptr_t at = platform::PackPoint(cell.left + 4, (cell.top + cell.bottom) / 2);
    platform::SendMessage(list, platform::Message::LButtonDown, 0, at);
    platform::SendMessage(list, platform::Message::LButtonUp, 0, at);
}

// Walks n links from the head of the plug-in list, so n must be less than the number of
// interfaces. The dialog's rows follow the same order, which lets the tests use one number for
// both.
KxPlugin& Interface(int n)
{
    CVyObject* object = Plugins().Head();
    for (int i = 0; i < n; ++i)
        object = object->Next();
    return *static_cast<KxPlugin*>(object);
}

bool Offers(const std::vector<FileFilter>& table, std::u16string_view extension)
{
    for (const FileFilter& filter : table) {
        if (filter.extension == extension)
            return true;
    }
    return false;
}

// What the options plug-in's dialog last received: "index flag parent".
std::u16string LastOptionsOpening(const KxPlugin& plugin)
{
    // This text is what comes back when the library does not export the function asked for below.
    char16_t value[256] = u"never";
    if (auto get = plugin.library.Bind<void (*)(int, char16_t*)>("KxPlug_GetOption"))
        get(0, value);
    return value;
}

// The address as a decimal number, the form in which the options plug-in reports its parent
// window.
std::u16string AddressText(const void* address)
{
    return platform::Utf8ToUtf16(std::to_string(reinterpret_cast<std::uintptr_t>(address)));
}

// Takes a built plug-in from the folder named by the environment variable. A failed ASSERT leaves
// just this helper, which is why it returns nothing and copies nothing without the variable. The
// copy throws if the target already exists.
void CopyBuiltPlugin(const char* builtName, const std::filesystem::path& to)
{
    const char* built = std::getenv("VELDRA_TEST_PLUGINS");
    ASSERT_NE(built, nullptr);
    std::filesystem::copy_file(std::filesystem::path(built) / builtName, to);
}

class PluginsDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        // Fixes the time zone, so that the timestamp shown does not depend on the machine; tzset
        // makes the C library take the new value up.
        setenv("TZ", "UTC", 1);
        tzset();
        // Interfaces: 0 import and 1 export of "aformat" (no options), 2 image loading of "options".
        CopyBuiltPlugin("testformat.kxplug", scratch.Path("aformat.kxplug"));
        // The names given to the copies matter: they appear in the File column and, without the
        // extension, in the enable list.
        CopyBuiltPlugin("testoptions.kxplug", scratch.Path("options.kxplug"));
        ScanPlugins(scratch.WidePath(""));
        // One file supplies two interfaces and the other supplies one. The tests index them as 0
        // to 2 and cannot run with fewer.
        ASSERT_EQ(Plugins().MaxId(), 3u);
    }
    // The scratch folder is a member, so the plug-in files are still there while the engine
    // context is reset.
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }

    // Whole kilobytes by integer division, as the dialog shows them: 5,000 bytes give "4 K".
    static std::u16string SizeText(const char* file)
    {
        return platform::Utf8ToUtf16(std::to_string(std::filesystem::file_size(file) / 1024) + " K");
    }

    ScratchFolder scratch;
};

TEST_F(PluginsDialogTest, ListsEveryInterfaceAndShowsTheDetailsOfTheChosenOne)
{
    using namespace std::chrono;
    // Replaces the time of the copied file with a known one. It is shown as day, month and year
    // without leading zeros, then hours and minutes with them: "2.3.2021  04:05".
    Interface(0).fileTime = sys_days{year{2021} / 3 / 2} + hours{4} + minutes{5};
    Interface(2).fileSize = 1023;
    // Read from the file, because the size of a built library differs from one build to the next.
    const std::u16string formatSize = SizeText(scratch.Path("aformat.kxplug").c_str());
    platform::ScriptDialog(
        kPluginsDialogTemplate,
        {[&](DialogDriver& d) {
             EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Plugins");
             EXPECT_EQ(platform::GetWindowIcon(d.Dialog(), platform::IconSize::Small),
                       EngineIcon(platform::IconSize::Small));
             EXPECT_EQ(Text(d, id::TimeLabel), u"Timestamp :");
             platform::Window* list = d.Item(id::List);
             ASSERT_EQ(platform::ListViewItemCount(list), 3);
             EXPECT_EQ(Row(d, 0),
                       (std::vector<std::u16string>{u"Test format 0", u"1.4.0.23", u"aformat.kxplug", formatSize}));
             EXPECT_EQ(Row(d, 1),
                       (std::vector<std::u16string>{u"Test format 1", u"1.4.0.23", u"aformat.kxplug", formatSize}));
             EXPECT_EQ(Row(d, 2), (std::vector<std::u16string>{u"Test options", u"0.0.0.0", u"options.kxplug", u"0 K"}))
                 << "1,023 bytes are 0 K";
             EXPECT_TRUE(Ticked(d, 0) && Ticked(d, 1) && Ticked(d, 2));
             // A row carries the id of its interface, not its own position.
             EXPECT_EQ(platform::ListViewGetItemData(list, 2), Interface(2).id);
             EXPECT_EQ(platform::ListViewGetColumnWidth(list, 0), 250);
             EXPECT_EQ(platform::ListViewGetColumnWidth(list, 3), 100);

             // The first row is chosen at once.
             EXPECT_EQ(SelectedRow(d), 0);
             EXPECT_EQ(Text(d, id::FileName), u"aformat.kxplug");
             EXPECT_EQ(Text(d, id::Version), u"1.4.0.23");
             EXPECT_EQ(Text(d, id::Time), u"2.3.2021  04:05");
             EXPECT_EQ(Text(d, id::Description), u"Reads and writes test files \u00E9t\u00E9");
             EXPECT_EQ(Text(d, id::Author), u"Veldra tests");
             EXPECT_EQ(Text(d, id::Copyright), u"\u00A9 2026 Veldra");
             EXPECT_EQ(Text(d, id::Toggle), u"Disable Plugin");
             EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::Options)))
                 << "this interface has no options dialog";
             // The choice ends this step, and the details it brings up are checked in the next
             // one.
             d.Choose(id::List, 2);
         },
         [](DialogDriver& d) {
             EXPECT_EQ(Text(d, id::FileName), u"options.kxplug");
             EXPECT_EQ(Text(d, id::Description), u"Loads test images");
             EXPECT_EQ(Text(d, id::Version), u"0.0.0.0") << "a library without a version block";
             EXPECT_EQ(Text(d, id::Copyright), u"");
             EXPECT_TRUE(platform::IsEnabled(d.Item(id::Options)));
             d.Close();
         }});
    // Closing by the close box returns 1, as Escape does in the test further down.
    EXPECT_EQ(PluginsDialog(nullptr), 1);
}

TEST_F(PluginsDialogTest, CheckBoxesAndTheButtonEnableAndDisableForTheFileDialogsAndTheEnableList)
{
    BuildFileFilters(true); // as when the host left the engine's own formats out at start-up
    platform::ScriptDialog(kPluginsDialogTemplate,
                           {[](DialogDriver& d) {
                                // A row that is not the chosen one: its interface goes, the details stay.
                                ClickCheckBox(d, 1);
                                EXPECT_FALSE(Ticked(d, 1));
                                EXPECT_FALSE(Interface(1).enabled);
                                // Ticking a box does not move the selection, so the button still
                                // speaks of row 0, whose interface is enabled.
                                EXPECT_EQ(SelectedRow(d), 0);
                                EXPECT_EQ(Text(d, id::Toggle), u"Disable Plugin");

                                // The button acts on the chosen row 0, unlike the click above,
                                // which acted on row 1.
                                d.Click(id::Toggle);
                            },
                            [](DialogDriver& d) {
                                EXPECT_FALSE(Ticked(d, 0));
                                EXPECT_FALSE(Interface(0).enabled);
                                EXPECT_EQ(Text(d, id::Toggle), u"Enable Plugin");
                                d.Close();
                            }});
    PluginsDialog(nullptr);
    // Interface 0 offered the import extension and interface 1 the export one. The engine's own
    // formats were left out before the dialog opened, so finding them shows that the tables were
    // built anew.
    const FileFilterTables& tables = DrawingFileFilters();
    EXPECT_FALSE(Offers(tables.open, u"tpl"));
    EXPECT_FALSE(Offers(tables.save, u"tpx"));
    EXPECT_TRUE(Offers(tables.open, u"kxd") && Offers(tables.save, u"kxt")) << "the engine's own formats come back";

    const std::u16string enableList = scratch.WidePath("veldra.plc");
    ASSERT_TRUE(WritePluginEnableList(enableList));
    std::stringstream written;
    written << std::ifstream(scratch.Path("veldra.plc")).rdbuf();
    // Each line holds the file name without its extension, the number of the interface within that
    // file, and 1 for enabled or 0 for disabled. The numbering starts again for each file, so the
    // third interface is written as "options 0".
    EXPECT_EQ(written.str(), "aformat 0 0\naformat 1 0\noptions 0 1\n");

    // The next opening shows the boxes as left; ticking them back brings the formats back.
    platform::ScriptDialog(kPluginsDialogTemplate,
                           {[](DialogDriver& d) {
                                // The boxes are filled from the enabled state of the interfaces,
                                // which outlives the dialog.
                                EXPECT_FALSE(Ticked(d, 0) || Ticked(d, 1));
                                EXPECT_TRUE(Ticked(d, 2));
                                d.Click(id::Toggle);
                            },
                            [](DialogDriver& d) {
                                EXPECT_TRUE(Ticked(d, 0));
                                EXPECT_EQ(Text(d, id::Toggle), u"Disable Plugin");
                                // Row 0 came back through the button; row 1 comes back through its
                                // check box, without being chosen.
                                ClickCheckBox(d, 1);
                                d.Close();
                            }});
    PluginsDialog(nullptr);
    EXPECT_TRUE(Interface(0).enabled && Interface(1).enabled);
    EXPECT_TRUE(Offers(DrawingFileFilters().open, u"tpl"));
    EXPECT_TRUE(Offers(DrawingFileFilters().save, u"TPX"));
}

// The dialog has no button to close it: Escape closes it as its close box does.
TEST_F(PluginsDialogTest, EscapeClosesTheDialog)
{
    platform::ScriptDialog(kPluginsDialogTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    EXPECT_EQ(PluginsDialog(nullptr), 1);
    // The script was used up, so the dialog really opened and was not passed over.
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
}

TEST_F(PluginsDialogTest, OptionsOpenTheInterfacesOwnDialogOverThisOne)
{
    // Set before the dialog opens; the flag in the report expected below is 1.
    CurrentSettings().writeRecentAfterLoad = true;
    const void* dialogWindow = nullptr;
    platform::ScriptDialog(kPluginsDialogTemplate,
                           {[&](DialogDriver& d) {
                                d.Choose(id::List, 2);
                                // Noted while the window exists. Later it serves as a number to
                                // compare, and nothing is read through it.
                                dialogWindow = d.Dialog();
                            },
                            [](DialogDriver& d) { d.Click(id::Options); }, [](DialogDriver& d) { d.Close(); }});
    PluginsDialog(nullptr);
    // The index is 0 because it counts within the plug-in's own file, although the interface is
    // the third in the list. The parent is the plug-ins dialog, not the null window passed to
    // PluginsDialog.
    EXPECT_EQ(LastOptionsOpening(Interface(2)), u"0 1 " + AddressText(dialogWindow));

    // A command reaching the button of an interface without options opens nothing.
    Interface(2).hasOptions = false;
    platform::ScriptDialog(kPluginsDialogTemplate, {[&](DialogDriver& d) {
                               EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::Options)));
                               // The button is disabled, so the command is sent to the dialog
                               // directly to reach its handler all the same.
                               platform::SendMessage(d.Dialog(), platform::Message::Command, id::Options, 0);
                               d.Close();
                           }});
    PluginsDialog(nullptr);
    // The report still names the window of the first opening, so no second call was made.
    EXPECT_EQ(LastOptionsOpening(Interface(2)), u"0 1 " + AddressText(dialogWindow));
}

TEST_F(PluginsDialogTest, ReopensOnTheLastChosenRowWhereItWasLeftWithTheColumnWidthsKept)
{
    platform::Point movedTo;
    platform::ScriptDialog(
        kPluginsDialogTemplate,
        {[](DialogDriver& d) { d.Choose(id::List, 2); },
         [&](DialogDriver& d) {
             // One column is changed and the others are left alone; the stored values later show
             // 77 for this one and 250 for column 0.
             platform::ListViewSetColumnWidth(d.Item(id::List), 2, 77);
             const platform::Rect window = platform::GetWindowRect(d.Dialog());
             platform::MoveWindow(d.Dialog(), 12, 34, window.Width(), window.Height());
             // The position is read back after the move, so the later comparison holds even if the
             // window was not placed exactly where asked.
             movedTo = {platform::GetWindowRect(d.Dialog()).left, platform::GetWindowRect(d.Dialog()).top};
             d.Close();
         }});
    PluginsDialog(nullptr);
    // Each width is stored under a name of its own. The pointer is checked before it is
    // dereferenced in the next line.
    ASSERT_NE(FindDialogValue("DGPLUG_COLW2"), nullptr);
    EXPECT_EQ(*FindDialogValue("DGPLUG_COLW2"), 77);
    EXPECT_EQ(*FindDialogValue("DGPLUG_COLW0"), 250);

    platform::ScriptDialog(kPluginsDialogTemplate,
                           {[&](DialogDriver& d) {
                                // Nothing has been clicked in this opening: the row, its details
                                // and the column width all come from the previous one.
                                EXPECT_EQ(SelectedRow(d), 2);
                                EXPECT_EQ(Text(d, id::Description), u"Loads test images");
                                EXPECT_EQ(platform::ListViewGetColumnWidth(d.Item(id::List), 2), 77);
                                const platform::Rect window = platform::GetWindowRect(d.Dialog());
                                EXPECT_EQ(window.left, movedTo.x);
                                EXPECT_EQ(window.top, movedTo.y);
                                d.Click(id::Toggle);
                            },
                            [](DialogDriver& d) {
                                EXPECT_FALSE(Interface(2).enabled) << "the button acts on the row chosen last time";
                                d.Close();
                            }});
    PluginsDialog(nullptr);
}

TEST_F(PluginsDialogTest, WithoutPluginsTheListAndDetailsStayEmptyAndTheButtonsDoNothing)
{
    // Drops the plug-ins that SetUp scanned. The strings are registered again after it, since the
    // reset clears the context they were registered in.
    ResetEngineContext();
    RegisterDialogStrings();
    platform::ScriptDialog(
        kPluginsDialogTemplate, {[](DialogDriver& d) {
            EXPECT_EQ(platform::ListViewItemCount(d.Item(id::List)), 0);
            for (int value : {id::FileName, id::Version, id::Time, id::Description, id::Author, id::Copyright})
                EXPECT_EQ(Text(d, value), u"") << value;
            // The commands are sent directly, so the handlers run with no row chosen and must cope
            // with that.
            for (int button : {id::Toggle, id::Options})
                platform::SendMessage(d.Dialog(), platform::Message::Command, button, 0);
            EXPECT_EQ(Text(d, id::FileName), u"");
            d.Close();
        }});
    EXPECT_EQ(PluginsDialog(nullptr), 1);
    // Closing the dialog builds the filters even when there are no plug-ins to add to them.
    EXPECT_TRUE(Offers(DrawingFileFilters().open, u"kxd"));
}

} // namespace
} // namespace plugins_dialog_test

namespace kx::test {
namespace {
using namespace plugins_dialog_test;

class PluginCommandTest : public DrawingWindowTest {};

TEST_F(PluginCommandTest, ThePluginCommandOpensTheDialogAndRebuildsTheFilters)
{
    RegisterDialogStrings();
    // Leaves the engine's own formats out to begin with, so finding "kxd" at the end shows that
    // the command rebuilt the tables.
    BuildFileFilters(true);
    bool opened = false;
    platform::ScriptDialog(kPluginsDialogTemplate, {[&](DialogDriver& d) {
                               // The result is kept in a variable outside the script, so the test
                               // also fails if the dialog does not open and this step does not
                               // run.
                               opened = platform::GetWindowText(d.Dialog()) == u"Plugins";
                               d.Close();
                           }});
    window->ExecCommandText(u"plugin");
    EXPECT_TRUE(opened);
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    EXPECT_TRUE(Offers(DrawingFileFilters().save, u"kxd"));
}

} // namespace
} // namespace kx::test
