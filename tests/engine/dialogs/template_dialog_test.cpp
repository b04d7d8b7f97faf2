// The template dialog: which drawings it lists from the three template places, what each way out
// answers, the folder button, and the geometry it keeps while the engine is loaded.
#include "dialogs/dialog_strings.h"
#include "dialogs/grid_control.h"
#include "dialogs/template_dialog.h"
#include "foundation/engine_icons.h"
#include "platform/ui/icon.h"

#include "drawing_file_writer.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_options.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "scratch_folder.h"

#include <functional>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace template_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = template_id;

namespace {

// Grid gets the control object from the pointer kept in the grid window's user data. The cast is
// unchecked, so id::Grid must name a window that holds a CVyCtrlGrid there, and the reference may
// be used only while that dialog is open.
CVyCtrlGrid& Grid(DialogDriver& d)
{
    return *reinterpret_cast<CVyCtrlGrid*>(platform::GetUserData(d.Item(id::Grid)));
}

// The texts the grid shows in a column, line by line.
std::vector<std::u16string> Column(DialogDriver& d, int column)
{
    // The number of lines comes from the list view, but each text comes from the grid's row
    // object, looked up by column id. The argument is a position in grid.columns and not an id.
    CVyCtrlGrid& grid = Grid(d);
    std::vector<std::u16string> texts;
    for (int line = 0; line < platform::ListViewItemCount(grid.list); ++line)
        texts.push_back(grid.GetRowAt(line)->GetCellText(grid, grid.columns[size_t(column)].id));
    return texts;
}

// Clicks with injected mouse input, so the choice passes through the list's own mouse handling.
// The point is the middle of the cell in column 1, turned into screen coordinates because the list
// gives its cells in client coordinates.
void ClickLine(DialogDriver& d, int line, bool twice = false)
{
    platform::Window* list = Grid(d).list;
    const platform::Rect cell = platform::ListViewCellRect(list, line, 1);
    const platform::Point p =
        platform::ClientToScreen(list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    platform::InjectMouseMove(p);
    // A double click is two press and release pairs at the same point, with no mouse move between
    // them.
    for (int n = 0; n < (twice ? 2 : 1); ++n) {
        platform::InjectMouseButton(platform::MouseButton::Left, true, p);
        platform::InjectMouseButton(platform::MouseButton::Left, false, p);
    }
}

std::u16string Chosen(DialogDriver& d)
{
    return platform::GetDialogItemText(d.Dialog(), id::ChosenName);
}

// The control's rectangle in the dialog's client area.
platform::Rect InClient(DialogDriver& d, int item)
{
    // Window rectangles are in screen coordinates. Taking off the screen position of the client
    // origin makes them comparable with GetClientRect, whatever frame and caption the dialog has.
    const platform::Rect screen = platform::GetWindowRect(d.Item(item));
    const platform::Point origin = platform::ClientToScreen(d.Dialog(), {0, 0});
    return {screen.left - origin.x, screen.top - origin.y, screen.right - origin.x, screen.bottom - origin.y};
}

class TemplateDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the strings, then the folders. The user's folder is
        // filled here but not announced to the engine: a test does that with SetTemplateDir or
        // through the folder button.
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        std::filesystem::create_directories(templates.Path("Template"));
        ASSERT_TRUE(SetEngineFolder(templates.WidePath(""), kTemplatesFolder));
        WriteDrawing(templates.WidePath("alpha.kxd"), std::nullopt, u"Plan de masse");
        // This file has the drawing extension but no readable drawing in it, and notes.txt has the
        // wrong extension. Both lie beside alpha.kxd to show that the list leaves them out.
        templates.Write("broken.kxd", "KXD0063 and nothing more");
        templates.Write("notes.txt", "no drawing");
        // No third argument here, so the second column is expected to be empty for beta.kxd.
        WriteDrawing(templates.WidePath("Template/beta.kxd"), std::nullopt);
        WriteDrawing(user.WidePath("gamma.kxd"), std::nullopt, u"Utilisateur");
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    // No separator is added before the name, so this counts on WidePath("") ending in one.
    std::u16string UserTemplate() const { return user.WidePath("") + u"gamma.kxd"; }

    // Serves as the engine's templates folder, and its Template subfolder is the second place
    // searched.
    ScratchFolder templates;
    // The third place, chosen by the user. Its drawings are answered with their full path, those
    // of the other two with a path that starts with a backslash below the templates folder.
    ScratchFolder user;
};

TEST_F(TemplateDialogTest, ListsReadableDrawingsOfTheThreePlacesAndAnswersTheClickedOne)
{
    SetTemplateDir(user.WidePath(""));
    // The script has to be registered before TemplateDialog is called, since that call returns
    // only when the dialog has closed. A click made in one step is checked in the next one.
    platform::ScriptDialog(
        kTemplateDialogTemplate,
        {[&](DialogDriver& d) {
             EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Select Template Drawing");
             EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::NoTemplate), u"No Template");
             EXPECT_EQ(platform::GetWindowIcon(d.Dialog(), platform::IconSize::Small),
                       EngineIcon(platform::IconSize::Small));
             EXPECT_EQ(Column(d, 0), (std::vector<std::u16string>{u"alpha.kxd", u"beta.kxd", u"gamma.kxd"}));
             EXPECT_EQ(Column(d, 1), (std::vector<std::u16string>{u"Plan de masse", u"", u"Utilisateur"}));
             EXPECT_EQ(Chosen(d), u"\\alpha.kxd") << "the first row is chosen at once";
             EXPECT_EQ(Grid(d).currentRowIndex, 0);
             ClickLine(d, 1);
         },
         [](DialogDriver& d) {
             EXPECT_EQ(Chosen(d), u"\\Template\\beta.kxd");
             ClickLine(d, 2);
         },
         [&](DialogDriver& d) {
             EXPECT_EQ(Chosen(d), UserTemplate());
             d.Click(platform::kIdOk);
         }});
    std::u16string result;
    EXPECT_TRUE(TemplateDialog(nullptr, result));
    EXPECT_EQ(result, UserTemplate());

    // The single step has no click on OK, so the dialog can close only through the double click.
    // The result still holds gamma's path from the first run, which shows that it is replaced.
    platform::ScriptDialog(kTemplateDialogTemplate, {[](DialogDriver& d) { ClickLine(d, 1, true); }});
    EXPECT_TRUE(TemplateDialog(nullptr, result)) << "a double click chooses and confirms";
    EXPECT_EQ(result, u"\\Template\\beta.kxd");
}

TEST_F(TemplateDialogTest, EachWayOutAnswers)
{
    struct Case {
        const char* way;
        std::function<void(DialogDriver&)> leave;
        bool answer;
        std::u16string result;
    };
    // Leaving without a template counts as a confirmed choice and answers true with a marker text.
    // Cancel and the close box both answer false.
    const Case cases[] = {
        {"no template", [](DialogDriver& d) { d.Click(id::NoTemplate); }, true, u"<NoTemplate>"},
        {"cancel", [](DialogDriver& d) { d.Click(platform::kIdCancel); }, false, u""},
        {"close box", [](DialogDriver& d) { d.Close(); }, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        platform::ScriptDialog(kTemplateDialogTemplate, {c.leave});
        // The starting text shows that a cancelled dialog empties the result and does not leave
        // the caller's value in place.
        std::u16string result = u"before";
        EXPECT_EQ(TemplateDialog(nullptr, result), c.answer);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(TemplateDialogTest, AnEmptyFolderGivesAnEmptyNameAndDirPicksTheUsersFolder)
{
    std::filesystem::create_directory(user.Path("empty"));
    // Replaces the folder given in SetUp. The new one has neither drawings nor a Template
    // subfolder, and this test has not set a user's folder yet, so no place offers a row.
    ASSERT_TRUE(SetEngineFolder(user.WidePath("empty"), kTemplatesFolder));
    platform::ScriptDialog(kTemplateDialogTemplate, {[](DialogDriver& d) {
                               EXPECT_TRUE(Column(d, 0).empty());
                               EXPECT_EQ(Chosen(d), u"");
                               d.Click(platform::kIdOk);
                           }});
    std::u16string result = u"before";
    // OK is accepted with nothing chosen, so a true answer does not promise a name: callers must
    // also expect an empty result.
    EXPECT_TRUE(TemplateDialog(nullptr, result));
    EXPECT_EQ(result, u"");

    // The folder browser opens from inside the template dialog. Its script is registered under its
    // own template beforehand, ready for the click on the folder button.
    platform::ScriptDialog(platform::kBrowseFolderTemplate, {[&](DialogDriver& d) {
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Select templates directory");
                               d.Type(platform::file_dialog_id::FileName, user.WidePath(""));
                               d.Click(platform::kIdOk);
                           }});
    platform::ScriptDialog(kTemplateDialogTemplate,
                           {[](DialogDriver& d) { d.Click(id::Folder); },
                            [&](DialogDriver& d) {
                                // The list is filled again while the dialog stays open. Only
                                // gamma.kxd appears because the templates folder is still the
                                // empty one, and the new first row is chosen at once.
                                EXPECT_EQ(Column(d, 0), std::vector<std::u16string>{u"gamma.kxd"});
                                EXPECT_EQ(Chosen(d), UserTemplate());
                                d.Click(platform::kIdOk);
                            }});
    EXPECT_TRUE(TemplateDialog(nullptr, result));
    EXPECT_EQ(result, UserTemplate());
    // Paths are compared by their text, so the option must hold the resolved form that canonical
    // gives, without links or a trailing separator.
    EXPECT_EQ(std::filesystem::path(CurrentOptions().templateFolder), std::filesystem::canonical(user.Path("")));
}

TEST_F(TemplateDialogTest, LaysOutOnResizeAndKeepsItsGeometry)
{
    platform::ScriptDialog(
        kTemplateDialogTemplate, {[](DialogDriver& d) {
            const platform::Rect first = platform::GetWindowRect(d.Dialog());
            EXPECT_EQ(std::make_pair(first.Width(), first.Height()), std::make_pair(500, 400));
            // The new size is laid out at once, so the positions below are read in the same step.
            // They are measured from the right and bottom edges, which the controls follow.
            platform::MoveWindow(d.Dialog(), 30, 40, 600, 450);
            const platform::Rect client = platform::GetClientRect(d.Dialog());
            const platform::Rect none = InClient(d, id::NoTemplate);
            EXPECT_EQ(std::make_pair(none.right, none.bottom), std::make_pair(client.right - 6, client.bottom - 6));
            EXPECT_EQ(InClient(d, id::Folder).right, none.left - 5);
            const platform::Rect name = InClient(d, id::ChosenName);
            EXPECT_EQ(name.bottom, none.top - 10);
            const platform::Rect list = InClient(d, id::Grid);
            EXPECT_EQ(list, (platform::Rect{6, 6, client.right - 6, name.top - 24}));
            // The proposed rectangle is only 100 x 50. The dialog corrects it in place through the
            // pointer, and since the bottom right corner is dragged, left and top stay: 30 + 399 =
            // 429 and 40 + 199 = 239.
            platform::Rect small{30, 40, 130, 90};
            platform::SendMessage(d.Dialog(), platform::Message::Sizing,
                                  std::uintptr_t(platform::SizingEdge::BottomRight),
                                  reinterpret_cast<std::intptr_t>(&small));
            EXPECT_EQ(small, (platform::Rect{30, 40, 429, 239})) << "399 x 199 at least";
            EXPECT_EQ(platform::GetWindowRect(Grid(d).list), platform::GetWindowRect(d.Item(id::Grid)))
                << "the list fills the grid";
            // The dialog is then cancelled, so the second opening shows that geometry is kept
            // whichever way the dialog is left.
            platform::ListViewSetColumnWidth(Grid(d).list, 0, 222);
            d.Click(platform::kIdCancel);
        }});
    std::u16string result;
    TemplateDialog(nullptr, result);
    platform::ScriptDialog(kTemplateDialogTemplate, {[](DialogDriver& d) {
                               // The moved window comes back: 30 + 600 = 630 and 40 + 450 = 490.
                               // The Sizing message changed only the local rectangle, not the
                               // window.
                               EXPECT_EQ(platform::GetWindowRect(d.Dialog()), (platform::Rect{30, 40, 630, 490}));
                               EXPECT_EQ(platform::ListViewGetColumnWidth(Grid(d).list, 0), 222);
                               EXPECT_EQ(platform::ListViewGetColumnWidth(Grid(d).list, 1), 300);
                               d.Click(platform::kIdCancel);
                           }});
    TemplateDialog(nullptr, result);
}

} // namespace

}  // namespace template_dialog_test
