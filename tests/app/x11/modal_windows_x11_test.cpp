// The program's dialogs under a window manager, clicked where a user clicks: a message box, a file
// dialog and a table's Export dialog stay above the window they belong to, which takes no click and
// no key while they are open, and close from their own buttons; after a table's shapefile export and
// its box, the drawing and the table's rows still select; each kind of window tells the window
// manager what it is and whose it is (read back with xprop); the main menu opens from the keyboard;
// a table's column widens by its title's border; keys typed as the Save As dialog closes reach the
// command line.
#include "app/shell_fixture.h"
#include "app/x11/drawing_session_x11_fixture.h"
#include "command_output.h"
#include "scratch_folder.h"

#include "app/desktop/user_folders.h"
#include "app/layer_panel/layer_tables.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/tables/table_window.h"

#include "platform/core/utf.h"
#include "platform/forms/menus.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"
#include "platform/ui/work_area.h"
#include "window_texts.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace modal_windows_x11_test {

using namespace drawing_session_x11;

// A client window as the server holds it: what the window manager reads.
struct ServerWindow {
    std::string id, name, type, transientFor, state;
};

Point CentreOf(const Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The frontmost dialog window of the program, none when no dialog is shown.
Window* FrontDialog()
{
    const std::vector<Window*> tops = GetTopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (IsVisible(*it) && GetClassName(*it) == u"Dialog")
            return *it;
    return nullptr;
}

class ModalWindowsX11Test : public DrawingSessionX11Test {
protected:
    std::string Xprop(const std::string& arguments) const
    {
        return CommandOutput("xprop -display " + name + " " + arguments + " 2>/dev/null");
    }
    // The window's title, kind, owner (its id), and state, as xprop prints them.
    ServerWindow Read(const std::string& id) const
    {
        ServerWindow w{id};
        const std::string text =
            Xprop("-id " + id + " _NET_WM_NAME _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _NET_WM_STATE");
        std::smatch m;
        if (std::regex_search(text, m, std::regex("_NET_WM_NAME\\(UTF8_STRING\\) = \"([^\"]*)\"")))
            w.name = m[1];
        if (std::regex_search(text, m, std::regex("_NET_WM_WINDOW_TYPE\\(ATOM\\) = (\\S+)")))
            w.type = m[1];
        if (std::regex_search(text, m, std::regex("WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-f]+)")))
            w.transientFor = m[1];
        if (std::regex_search(text, m, std::regex("_NET_WM_STATE\\(ATOM\\) = ([^\n]*)")))
            w.state = m[1];
        return w;
    }
    static std::vector<std::string> Ids(const std::string& text)
    {
        std::vector<std::string> ids;
        const std::regex id("0x[0-9a-f]+");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
            ids.push_back(it->str());
        return ids;
    }
    // The window manager's clients, bottom first.
    std::vector<ServerWindow> Stacking() const
    {
        std::vector<ServerWindow> clients;
        for (const std::string& id : Ids(Xprop("-root _NET_CLIENT_LIST_STACKING")))
            clients.push_back(Read(id));
        return clients;
    }
    // The windows the server shows that the window manager does not frame (pop-ups).
    std::vector<ServerWindow> ShownPopups() const
    {
        std::vector<ServerWindow> popups;
        const std::string listing = CommandOutput("xwininfo -display " + name + " -root -children 2>/dev/null");
        for (const std::string& id : Ids(listing.substr(std::min(listing.size(), listing.find("children:")))))
            if (CommandOutput("xwininfo -display " + name + " -id " + id + " 2>/dev/null").find("IsViewable") !=
                    std::string::npos &&
                !Xprop("-id " + id + " _NET_WM_WINDOW_TYPE").empty())
                if (ServerWindow w = Read(id); !w.type.empty())
                    popups.push_back(w);
        return popups;
    }
    // The client the window manager shows in front.
    ServerWindow FrontOnServer() const
    {
        const std::vector<ServerWindow> clients = Stacking();
        return clients.empty() ? ServerWindow{} : clients.back();
    }
    // The id of the client of that title.
    std::string IdOf(const std::u16string& title) const
    {
        for (const ServerWindow& w : Stacking())
            if (w.name == Utf16ToUtf8(title))
                return w.id;
        return {};
    }
    // Whether the window manager gave the keyboard to the window of that title: keys typed on the
    // server go to the window that had it before otherwise, or nowhere.
    bool ActiveOnServer(const std::u16string& title) const
    {
        const std::vector<std::string> active = Ids(Xprop("-root _NET_ACTIVE_WINDOW"));
        return !active.empty() && active.front() == IdOf(title);
    }
    bool XdotoolLater(const std::string& steps) const
    {
        return std::system(("DISPLAY=" + name + " xdotool" + steps + " &").c_str()) == 0;
    }

    // What showed while a dialog held its owner back.
    struct HeldBack {
        bool shown = false;             // the dialog came on the server, in front, modal, its owner's
        bool inFrontAfterClick = false; // still in front on the server after the click on the owner
        bool ownerTookInput = true;     // the owner's window took the click or the keys
        std::u16string title;
        Rect placed; // where the dialog stood
    };
    // Opens a dialog with the action; once the server shows it in front, clicks the owner at a screen
    // point and types LIGNE, then clicks the dialog's button. The pointer's move to a point beside the
    // click tells that the click and the keys went by.
    HeldBack ClickTheOwnerWhileHeldBack(Window* owner, Point click, int button, const std::function<void()>& open)
    {
        HeldBack seen;
        const std::vector<std::u16string> commandLine = window_texts::WindowTexts(Workspace()->PanCmd.Handle());
        const Point marker{click.x + 9, click.y + 9};
        const std::string ownerId = IdOf(GetWindowText(GetTopLevel(owner)));
        int stage = 0;
        ScopedIdleDriver driver([&] {
            Window* dialog = FrontDialog();
            if (!dialog || stage == 2)
                return false;
            if (stage == 0) {
                const ServerWindow front = FrontOnServer();
                if (front.name != Utf16ToUtf8(GetWindowText(dialog)) || front.type != "_NET_WM_WINDOW_TYPE_DIALOG")
                    return false;
                ++dialogsHeldBack;
                seen.title = GetWindowText(dialog);
                seen.placed = GetWindowRect(dialog);
                seen.shown =
                    front.transientFor == ownerId && front.state.find("_NET_WM_STATE_MODAL") != std::string::npos;
                stage = 1;
                return XdotoolLater(" mousemove --sync " + std::to_string(click.x) + " " + std::to_string(click.y) +
                                    " click 1 key L I G N E mousemove --sync " + std::to_string(marker.x) + " " +
                                    std::to_string(marker.y));
            }
            if (GetPointerPosition() != marker)
                return false;
            seen.inFrontAfterClick = FrontOnServer().name == Utf16ToUtf8(seen.title) && FrontDialog() == dialog;
            seen.ownerTookInput =
                IsEnabled(GetTopLevel(owner)) || window_texts::WindowTexts(Workspace()->PanCmd.Handle()) != commandLine;
            stage = 2;
            const Point at = CentreOf(GetWindowRect(GetDialogItem(dialog, button)));
            return XdotoolLater(" mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
        });
        open();
        EXPECT_EQ(stage, 2) << "the dialog closed from its button";
        EXPECT_EQ(window_texts::WindowTexts(Workspace()->PanCmd.Handle()), commandLine)
            << "the command line took nothing";
        return seen;
    }

    int dialogsHeldBack = 0;

    // A layer with a table of two columns and three rows, its window shown.
    TFSig* ShowTableWindow()
    {
        const KxHandle layer = EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), u"Regards", u"1", nullptr, 0);
        cSIG().CreateLayerTable(layer, u"Regards", u"",
                                FormatColumnDefinition({0, u"NOM", u"T", u"80.0", u"NOM"}) +
                                    FormatColumnDefinition({1, u"SURF", u"R", u"10.2", u"SURF"}));
        for (const char16_t* value : {u"Nord", u"Sud", u"Est"}) {
            const KxHandle point = EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), 1, 2);
            cEnt(point).SetLayer(layer);
            cSIG::SetValue(point, 0, value);
        }
        LayerTableWindows& tables = Workspace()->LayerPanel()->Tables;
        TFSig* table = tables.Adopt(TFSig::Open(tables.View(), tables.List(), tables.Services(), layer, kSourceOwnTable,
                                                std::make_unique<cSIG>()),
                                    CurrentView()->GetDrawing());
        const std::string title = Utf16ToUtf8(table->Form.Caption());
        return RunUntil([&] { return ShownOnServer(title) == true; }) ? table : nullptr;
    }
};

TEST_F(ModalWindowsX11Test, TheBoxOfARefusedSaveAsHoldsTheDrawingBackUntilItsOkClosesIt)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    InstallService(previous); // the boxes the server shows
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 1, 1);
    ASSERT_TRUE(CurrentView()->IsModified());
    const std::u16string folder = std::filesystem::temp_directory_path().u16string();
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 0); // a type no plug-in writes here
                      d.Type(file_dialog_id::FileName, folder + u"/refus");
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    const HeldBack seen = ClickTheOwnerWhileHeldBack(drawing, ClientToScreen(drawing, FractionOf(drawing, 0.5, 0.5)),
                                                     kIdOk, [] { Workspace()->FindAction(u"fSaveAs").Execute(); });
    EXPECT_TRUE(seen.shown) << "in front on the server, modal, the main window's";
    EXPECT_TRUE(seen.inFrontAfterClick) << "a click on the drawing left the box in front";
    EXPECT_FALSE(seen.ownerTookInput);
    EXPECT_EQ(FrontDialog(), nullptr);
    EXPECT_TRUE(IsEnabled(form.Handle()));
    EXPECT_TRUE(CurrentView()->IsModified()) << "the drawing still waits to be saved";
}

// The box lowered under the main window by a re-stack (a click on the drawing, the main window
// raised or activated through the window manager) comes back in front and still answers its button,
// Return and Escape; meanwhile the drawing takes no click and no key.
TEST_F(ModalWindowsX11Test, ABoxLoweredByARestackComesBackAndAnswersItsButtonReturnAndEscape)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    InstallService(previous); // the boxes the server shows
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 1, 1);
    const std::string mainId = IdOf(form.Caption());
    ASSERT_FALSE(mainId.empty());
    const Point onDrawing = ClientToScreen(drawing, FractionOf(drawing, 0.5, 0.5));
    const std::string click =
        " mousemove --sync " + std::to_string(onDrawing.x) + " " + std::to_string(onDrawing.y) + " click 1";
    const auto clickOk = [](Window* box) {
        const Point at = CentreOf(GetWindowRect(GetDialogItem(box, kIdOk)));
        return " mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1";
    };
    struct Case {
        const char* restack;
        std::string steps;
        std::function<std::string(Window* box)> answer;
    };
    const Case cases[] = {
        {"a click on the drawing", click, [](Window*) { return std::string(" key Return"); }},
        {"the main window raised through the window manager", " windowraise " + mainId, clickOk},
        {"the main window activated through the window manager", " windowactivate " + mainId,
         [](Window*) { return std::string(" key Escape"); }},
    };
    const std::u16string folder = std::filesystem::temp_directory_path().u16string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restack);
        const std::vector<std::u16string> commandLine = window_texts::WindowTexts(Workspace()->PanCmd.Handle());
        ScriptDialog(kSaveFileTemplate,
                     {[&](DialogDriver& d) {
                          d.Choose(file_dialog_id::Filter, 0); // a type no plug-in writes here
                          d.Type(file_dialog_id::FileName, folder + u"/refus");
                      },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        const Point marker{onDrawing.x + 9, onDrawing.y + 9};
        enum class Stage { Shown, Restacked, Answered } stage = Stage::Shown;
        bool cameBack = false, tookNothing = false;
        std::u16string title;
        const ScopedIdleDriver driver([&] {
            Window* box = FrontDialog();
            if (!box || stage == Stage::Answered || FrontOnServer().name != Utf16ToUtf8(GetWindowText(box)))
                return false;
            if (stage == Stage::Shown) {
                title = GetWindowText(box);
                stage = Stage::Restacked;
                // The re-stack, then a command typed and a pointer's move that tells they went by.
                return XdotoolLater(c.steps + " key L I G N E mousemove --sync " + std::to_string(marker.x) + " " +
                                    std::to_string(marker.y));
            }
            if (GetPointerPosition() != marker)
                return false;
            // Back in front on the server, and ours.
            cameBack = FrontDialog() == box && IsEnabled(box);
            tookNothing =
                !IsEnabled(form.Handle()) && window_texts::WindowTexts(Workspace()->PanCmd.Handle()) == commandLine;
            stage = Stage::Answered;
            return XdotoolLater(c.answer(box));
        });
        {
            const auto wait = Awaiting(std::string("the refused Save As's box to come back after ") + c.restack +
                                       ", then to be answered");
            Workspace()->FindAction(u"fSaveAs").Execute();
        }
        EXPECT_EQ(stage, Stage::Answered) << "the box closed after the answer";
        EXPECT_FALSE(title.empty());
        EXPECT_TRUE(cameBack) << "the box came back in front";
        EXPECT_TRUE(tookNothing) << "the drawing took nothing";
        EXPECT_EQ(FrontDialog(), nullptr);
        EXPECT_TRUE(IsEnabled(form.Handle()));
        EXPECT_EQ(window_texts::WindowTexts(Workspace()->PanCmd.Handle()), commandLine)
            << "the command line took nothing";
        EXPECT_EQ(shell_test::EntityCount(CurrentView()->GetFirstBlock()), 1) << "no command ran on the drawing";
        EXPECT_TRUE(CurrentView()->IsModified()) << "the drawing still waits to be saved";
    }
}

// After a box has come and gone, a click on a table row's number selects the row's object in the
// drawing, and a click on its cells shows it.
TEST_F(ModalWindowsX11Test, AfterABoxAClickOnATableRowsNumberSelectsItsObject)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    TFSig* table = ShowTableWindow();
    ASSERT_NE(table, nullptr) << "the table window is not shown";
    InstallService(previous); // the boxes the server shows
    const std::u16string folder = std::filesystem::temp_directory_path().u16string();
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 0); // a type no plug-in writes here
                      d.Type(file_dialog_id::FileName, folder + u"/refus");
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    const HeldBack seen = ClickTheOwnerWhileHeldBack(drawing, ClientToScreen(drawing, FractionOf(drawing, 0.5, 0.5)),
                                                     kIdOk, [] { Workspace()->FindAction(u"fSaveAs").Execute(); });
    ASSERT_TRUE(seen.shown);
    ASSERT_EQ(FrontDialog(), nullptr);

    forms::StringGridView& view = table->TableView;
    const int row = table->Table.FixedRows() + 1;
    const KxHandle entity = table->EntityOfRow(row);
    ASSERT_NE(entity, nullptr);
    ASSERT_FALSE(cEnt(entity).IsSelected());
    const int y = row * forms::StringGridView::kRowHeight + forms::StringGridView::kRowHeight / 2;
    const Point rowNumber = ClientToScreen(view.Handle(), {view.ColumnLeft(0) + 5, y});
    ASSERT_TRUE(XdotoolLater(" mousemove --sync " + std::to_string(rowNumber.x) + " " + std::to_string(rowNumber.y) +
                             " click 1"));
    EXPECT_TRUE(RunUntil([&] { return cEnt(entity).IsSelected(); }, "the row's object to be selected"))
        << "the click on the row's number selected its object";
    for (int other = table->Table.FixedRows(); other < table->Table.RowCount(); ++other) {
        if (other == row)
            continue;
        EXPECT_FALSE(cEnt(table->EntityOfRow(other)).IsSelected()) << "row " << other;
    }
}

// A shapefile opened from the menu, its table exported as a shapefile through the table's Export
// button and the "Fichier … enregistré" box answered by a click on its OK: a selection window drawn
// on the drawing then finds both lines, the clicks on the rows' numbers select each row's object in
// turn, a click on a row's cell shows it, and the drawing's selection window finds both lines again.
TEST_F(ModalWindowsX11Test, AfterAShapefileExportsBoxTheTablesRowsSelectTheirObjects)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    const std::filesystem::path data = std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "shapefiles";
    ScriptDialog(kOpenFileTemplate,
                 {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, (data / "lines.shp").u16string()); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptMenuChoice(forms::MenuEntryId(2)); // "Ouvrir base externe", under "Nouveau" and "Ouvrir"
    form.MainMenu1.Open(0);
    ASSERT_EQ(form.TableWindowsOpened().size(), 1u);
    TFSig& table = *form.TableWindowsOpened()[0];
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer(Utf16ToUtf8(table.Form.Caption())) == true; }))
        << "the server shows the table window";

    InstallService(previous); // the boxes the server shows
    const ScratchFolder scratch;
    // The save dialog and the box answered on the server, each step once the server shows what it
    // is for: the type list opened and "Shapefile" clicked in it, the name typed, Return, then the
    // box's OK clicked.
    const auto click = [this](Point at) {
        return XdotoolLater(" mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
    };
    enum class Step { Export, TypeList, Shapefile, Name, Saved, Box } step = Step::Export;
    std::u16string told;
    const ScopedIdleDriver answer([&] {
        Window* dialog = FrontDialog();
        if (!dialog || FrontOnServer().name != Utf16ToUtf8(GetWindowText(dialog)))
            return false;
        Window* types = GetDialogItem(dialog, file_dialog_id::Filter);
        switch (step) {
        case Step::Export:
            if (!types)
                return false;
            step = Step::TypeList;
            return click(CentreOf(GetWindowRect(types)));
        case Step::TypeList: {
            if (!ComboIsDropped(types))
                return false;
            const Rect list = GetWindowRect(ComboDropWindow(types));
            const int rowHeight = GetWindowCanvas(types)->GetTextMetrics().height + 2;
            step = Step::Shapefile;
            return click({(list.left + list.right) / 2, list.top + 1 + rowHeight * 6 + rowHeight / 2});
        }
        case Step::Shapefile:
            if (ComboIsDropped(types) || ComboGetCurSel(types) != 6)
                return false;
            step = Step::Name;
            {
                const Point field = CentreOf(GetWindowRect(GetDialogItem(dialog, file_dialog_id::FileName)));
                return XdotoolLater(" mousemove --sync " + std::to_string(field.x) + " " + std::to_string(field.y) +
                                    " click 1 key ctrl+a type --delay 5 '" + scratch.Path("routes").string() + "'");
            }
        case Step::Name:
            if (GetDialogItemText(dialog, file_dialog_id::FileName) != scratch.WidePath("routes"))
                return false;
            step = Step::Saved;
            return XdotoolLater(" key Return");
        case Step::Saved:
            if (types || !std::filesystem::exists(scratch.Path("routes.shp")))
                return false;
            for (const std::u16string& text : window_texts::WindowTexts(dialog))
                if (text.find(u"enregistr") != std::u16string::npos)
                    told = text;
            step = Step::Box;
            return click(CentreOf(GetWindowRect(GetDialogItem(dialog, kIdOk))));
        default:
            return false;
        }
    });
    const Point exportButton = CentreOf(GetWindowRect(table.Controls->bExport.Handle()));
    ASSERT_TRUE(click(exportButton));
    ASSERT_TRUE(RunUntil([&] { return step == Step::Box && !FrontDialog(); },
                         "the export's dialog to be answered, then its box to show and close from its OK"));
    EXPECT_EQ(told, u"Fichier " + scratch.WidePath("routes.shp") + u" enregistré");
    EXPECT_EQ(PendingDialogScripts(), 0);

    // A selection window drawn on the drawing, left to right around both lines (which lie from 0 to
    // 10), the view showing them at its right, beside the table window: the first click of the
    // window counts although the focus was in another window.
    EngineApi::kxWndZoomRect(CurrentView()->GetWindow(), -85, -5, 15, 15);
    const auto screenPixel = [&](double x, double y) {
        Point pixel;
        EngineApi::kxCoordDrwToWnd(CurrentView()->GetWindow(), x, y, &pixel.x, &pixel.y);
        return ClientToScreen(drawing, pixel);
    };
    const Point from = screenPixel(-1, 11), to = screenPixel(11, -1);
    for (const Point& corner : {from, to})
        ASSERT_EQ(WindowFromPoint(corner), drawing) << corner.x << "," << corner.y << " is the drawing's";
    const auto bothSelectedByAWindow = [&] {
        EngineApi::kxBlockSelectEnt(CurrentView()->GetFirstBlock(), nullptr, 0);
        return XdotoolLater(" mousemove --sync " + std::to_string(from.x) + " " + std::to_string(from.y) +
                            " click 1 mousemove --sync " + std::to_string(to.x) + " " + std::to_string(to.y) +
                            " click 1") &&
            RunUntil([&] { return cEnt(table.EntityOfRow(2)).IsSelected() && cEnt(table.EntityOfRow(3)).IsSelected(); },
                     "the selection window to select both lines");
    };
    EXPECT_TRUE(bothSelectedByAWindow()) << "after the box";

    forms::StringGridView& view = table.TableView;
    const auto clickRow = [&](int column, int row) {
        const int y = row * forms::StringGridView::kRowHeight + forms::StringGridView::kRowHeight / 2;
        const Point at = ClientToScreen(view.Handle(), {view.ColumnLeft(column) + 5, y});
        return XdotoolLater(" mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
    };
    for (int row = table.Table.FixedRows(); row < table.Table.RowCount(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const KxHandle entity = table.EntityOfRow(row);
        ASSERT_NE(entity, nullptr);
        ASSERT_TRUE(clickRow(0, row));
        const auto onlyItsObjectSelected = [&] {
            for (int other = table.Table.FixedRows(); other < table.Table.RowCount(); ++other)
                if (cEnt(table.EntityOfRow(other)).IsSelected() != (other == row))
                    return false;
            return true;
        };
        EXPECT_TRUE(RunUntil(onlyItsObjectSelected, "the row's object alone to be selected"));
        ASSERT_TRUE(clickRow(1, row));
        EXPECT_TRUE(RunUntil([&] { return table.Highlight.Count() == 1 && table.Highlight.Get(0)->entity == entity; },
                             "the row's cell to show its object"));
    }
    EXPECT_TRUE(bothSelectedByAWindow()) << "after the clicks on the table";
}

TEST_F(ModalWindowsX11Test, TheSaveDialogHoldsTheDrawingBackUntilAnnulerClosesIt)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    const HeldBack seen = ClickTheOwnerWhileHeldBack(drawing, ClientToScreen(drawing, FractionOf(drawing, 0.3, 0.6)),
                                                     kIdCancel, [] { Workspace()->FindAction(u"fSaveAs").Execute(); });
    EXPECT_TRUE(seen.shown) << "in front on the server, modal, the main window's";
    EXPECT_TRUE(seen.inFrontAfterClick) << "a click on the drawing left the dialog in front";
    EXPECT_FALSE(seen.ownerTookInput);
    EXPECT_EQ(FrontDialog(), nullptr);
}

// A panel along the screen's bottom edge, as desktops keep their task bar: the window manager leaves
// the rest of the screen to the windows. The table moved to the screen's bottom right corner, over
// the panel: its Export dialog opens whole on what the panel leaves, holds the table back, and
// Annuler closes it.
TEST_F(ModalWindowsX11Test, TheExportDialogOfATableInTheCornerOpensWholeOnTheWorkAreaAndHoldsTheTableBack)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const Size screen = GetScreenSize();
    constexpr int kPanelHeight = 120;
    forms::Form panel(u"Panneau", u"Panneau", 300, 40);
    panel.Show(true);
    ASSERT_TRUE(RunUntil([&] { return !IdOf(panel.Caption()).empty(); }, "the panel on the server"));
    const std::string strut =
        "0,0,0," + std::to_string(kPanelHeight) + ",0,0,0,0,0,0,0," + std::to_string(screen.width - 1);
    Xprop("-id " + IdOf(panel.Caption()) + " -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL " + strut);
    ASSERT_TRUE(RunUntil(
        [&] {
            return GetWorkArea() == Rect{0, 0, screen.width, screen.height - kPanelHeight};
        },
        "the window manager's work area above the panel"))
        << "work area " << GetWorkArea().left << "," << GetWorkArea().top << " " << GetWorkArea().right << ","
        << GetWorkArea().bottom;
    TFSig* table = ShowTableWindow();
    ASSERT_NE(table, nullptr) << "the table window is not shown";
    Window* tableWindow = table->Form.Handle();
    const Rect before = GetWindowRect(tableWindow);
    // Moved by the window manager, as a drag of its title bar moves it.
    const std::string corner =
        std::to_string(screen.width - before.Width()) + " " + std::to_string(screen.height - before.Height());
    ASSERT_EQ(std::system(("DISPLAY=" + name + " xdotool search --name '^" + Utf16ToUtf8(table->Form.Caption()) +
                           "$' windowmove --sync " + corner + " >/dev/null &")
                              .c_str()),
              0);
    ASSERT_TRUE(RunUntil([&] { return GetWindowRect(tableWindow).left > screen.width / 2; }))
        << "the table stands at " << GetWindowRect(tableWindow).left << "," << GetWindowRect(tableWindow).top;
    const Rect exportButton = GetWindowRect(table->Controls->bExport.Handle());
    const Point grid = ClientToScreen(table->TableView.Handle(), {20, 60});
    ASSERT_LT(grid.y, screen.height) << "a piece of the grid stays on screen to be clicked";
    const HeldBack seen = ClickTheOwnerWhileHeldBack(table->TableView.Handle(), grid, kIdCancel, [&] {
        ASSERT_TRUE(XdotoolLater(" mousemove --sync " + std::to_string(CentreOf(exportButton).x) + " " +
                                 std::to_string(CentreOf(exportButton).y) + " click 1"));
        ASSERT_TRUE(RunUntil([&] { return dialogsHeldBack == 1 && FrontDialog() == nullptr; }));
    });
    EXPECT_TRUE(seen.shown) << "in front on the server, modal, the table's";
    EXPECT_TRUE(seen.inFrontAfterClick) << "a click on the table left the dialog in front";
    EXPECT_FALSE(seen.ownerTookInput);
    EXPECT_GE(seen.placed.left, 0);
    EXPECT_GE(seen.placed.top, 0);
    EXPECT_LE(seen.placed.right, screen.width);
    EXPECT_LE(seen.placed.bottom, screen.height - kPanelHeight) << "above the panel";
}

// A column's title border dragged to the right widens the column by the drag, and leaves the rows'
// order and the sort as they were.
TEST_F(ModalWindowsX11Test, AColumnDraggedWiderByItsTitleBorderKeepsTheRowsOrderAndTakesTheWidth)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    TFSig* table = ShowTableWindow();
    ASSERT_NE(table, nullptr) << "the table window is not shown";
    forms::StringGridView& view = table->TableView;
    const int column = 1, width = view.ColumnWidth(column), drag = 60;
    std::vector<std::u16string> before;
    for (int row = 0; row < table->Table.RowCount(); ++row)
        before.emplace_back(table->Table.Cell(column, row));
    const int sortBefore = table->Table.SortColumn();
    const Point border =
        ClientToScreen(view.Handle(), {view.ColumnLeft(column + 1), forms::StringGridView::kRowHeight / 2});
    const std::string at = std::to_string(border.x) + " " + std::to_string(border.y);
    ASSERT_TRUE(XdotoolLater(" mousemove --sync " + at +
                             " mousedown 1 mousemove_relative --sync 20 0"
                             " mousemove_relative --sync 40 0 mouseup 1"));
    EXPECT_TRUE(RunUntil([&] {
        return view.ColumnWidth(column) == width + drag && !(CurrentModifierKeys() & mouse_keys::Left);
    })) << "width "
        << view.ColumnWidth(column) << " after a drag of " << drag << " from " << width;
    std::vector<std::u16string> after;
    for (int row = 0; row < table->Table.RowCount(); ++row)
        after.emplace_back(table->Table.Cell(column, row));
    EXPECT_EQ(after, before) << "the rows kept their order";
    EXPECT_EQ(table->Table.SortColumn(), sortBefore);
}

// Alt+F opens "Fichier" with its first item chosen, typing nothing on the command line, and Return
// runs it ("Nouveau"); a click on the title whose release comes once the list shows leaves the list
// open, and Escape closes it.
TEST_F(ModalWindowsX11Test, AltFThenReturnRunsNouveauAndAClickOnATitleLeavesItsListOpen)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 1, 1);
    boxes.Answer(MessageAnswer::No); // the line is not saved
    const std::vector<std::u16string> commandLine = window_texts::WindowTexts(Workspace()->PanCmd.Handle());
    bool pressed = false;
    const ScopedIdleDriver enter([&] {
        if (pressed || !TrackedMenuWindow())
            return false;
        EXPECT_EQ(window_texts::WindowTexts(Workspace()->PanCmd.Handle()), commandLine) << "the letter typed nothing";
        return pressed = XdotoolLater(" key Return");
    });
    ASSERT_TRUE(RunUntil([&] { return ActiveOnServer(form.Caption()); },
                         "the window manager to give the keyboard to the main window"))
        << "waited 15 s for the window manager to give the keyboard to the main window, in vain";
    ASSERT_TRUE(SendLater(drawing, " key alt+f"));
    EXPECT_TRUE(RunUntil(
        [&] {
            return pressed && !TrackedMenuWindow() && !EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock());
        },
        "Alt+F to open \"Fichier\", then Return to run Nouveau"))
        << "Nouveau made a new drawing";

    forms::MainMenu& menu = form.MainMenu1;
    const Rect title = menu.TitleRect(0);
    const Point at = ClientToScreen(menu.Handle(), CentreOf(title));
    bool released = false, openAfterRelease = false;
    const ScopedIdleDriver release([&] {
        if (!TrackedMenuWindow())
            return false;
        if (!released)
            return released = XdotoolLater(" mouseup 1 mousemove --sync " + std::to_string(at.x + 3) + " " +
                                           std::to_string(at.y));
        if (GetPointerPosition() != Point{at.x + 3, at.y} || openAfterRelease)
            return false;
        openAfterRelease = true;
        return XdotoolLater(" key Escape");
    });
    ASSERT_TRUE(
        SendLater(drawing, " mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " mousedown 1"));
    EXPECT_TRUE(RunUntil([&] { return openAfterRelease && !TrackedMenuWindow(); },
                         "the list to stay open once the title's press is released, then Escape to close it"));
}

// Each kind of window tells the window manager what it is and whose it is.
TEST_F(ModalWindowsX11Test, EachKindOfWindowTellsTheWindowManagerItsKindAndItsOwner)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    TFSig* table = ShowTableWindow();
    ASSERT_NE(table, nullptr) << "the table window is not shown";
    Workspace()->ShowTakeoffWindow();
    // The object types' catalogue goes with the user's templates: a scratch folder here.
    const ScratchFolder templates;
    const std::u16string userTemplates = std::exchange(form.Context().modelesFolder, templates.Root().u16string());
    form.ObjectTypesClick();
    form.Context().modelesFolder = userTemplates;
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("Metre") == true && ShownOnServer("Types d.objets") == true; },
                         "the take-off and object types windows on the server"));
    InstallService(previous); // the boxes the server shows
    struct Seen {
        const char* what;
        ServerWindow window;
    };
    std::vector<Seen> seen;
    const std::vector<std::pair<const char*, std::u16string>> secondary = {
        {"main window", form.Caption()},
        {"table window", table->Form.Caption()},
        {"take-off window", u"Metre"},
        {"object types window", u"Types d'objets"},
    };
    const std::vector<ServerWindow> clients = Stacking();
    for (const auto& [what, title] : secondary)
        for (const ServerWindow& w : clients)
            if (w.name == Utf16ToUtf8(title))
                seen.push_back({what, w});
    // Each of the others read while it is on the server, then closed.
    const auto readFrontDialog = [&](const char* what) {
        return [this, what, &seen] {
            Window* dialog = FrontDialog();
            if (!dialog || FrontOnServer().name != Utf16ToUtf8(GetWindowText(dialog)))
                return false;
            seen.push_back({what, FrontOnServer()});
            EndDialog(dialog, kIdCancel);
            return true;
        };
    };
    {
        const ScopedIdleDriver read(readFrontDialog("message box"));
        ShowMessageBox({nullptr, u"Essai", u"Boîte d'essai", MessageIcon::Information, MessageButtons::OkCancel});
    }
    {
        // The export dialog, then its type list dropped.
        Window* types = nullptr;
        const ScopedIdleDriver read([&] {
            if (!types) {
                Window* dialog = FrontDialog();
                if (!dialog || FrontOnServer().name != Utf16ToUtf8(GetWindowText(dialog)))
                    return false;
                seen.push_back({"export dialog", FrontOnServer()});
                types = GetDialogItem(dialog, file_dialog_id::Filter);
                ComboShowDropDown(types, true);
                return true;
            }
            const std::vector<ServerWindow> popups = ShownPopups();
            const auto list = std::find_if(popups.begin(), popups.end(), [](const ServerWindow& w) {
                return w.type == "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
            });
            if (list == popups.end())
                return false;
            seen.push_back({"drop-down list", *list});
            ComboShowDropDown(types, false);
            EndDialog(GetTopLevel(types), kIdCancel);
            return true;
        });
        SetTimer(form.Handle(), 1, 100); // the loop wakes to look at the server while the list shows
        table->bExportClick();
        KillTimer(form.Handle(), 1);
    }
    {
        const ScopedIdleDriver read([&] {
            if (!TrackedMenuWindow())
                return false;
            const std::vector<ServerWindow> popups = ShownPopups();
            for (const ServerWindow& w : popups)
                if (w.type == "_NET_WM_WINDOW_TYPE_POPUP_MENU")
                    seen.push_back({"menu", w});
            if (popups.empty())
                return false;
            ScriptMenuChoice(0);
            return true;
        });
        form.MainMenu1.Open(0);
    }
    const std::string mainId = IdOf(form.Caption()), tableId = IdOf(table->Form.Caption());
    const std::string exportId = seen.size() > 5 ? seen[5].window.id : "";
    struct Expected {
        const char* what;
        const char* type;
        std::string owner;
        bool modal;
    };
    const std::vector<Expected> expected = {
        {"main window", "_NET_WM_WINDOW_TYPE_NORMAL", "", false},
        {"table window", "_NET_WM_WINDOW_TYPE_NORMAL", mainId, false},
        {"take-off window", "_NET_WM_WINDOW_TYPE_NORMAL", mainId, false},
        {"object types window", "_NET_WM_WINDOW_TYPE_NORMAL", mainId, false},
        {"message box", "_NET_WM_WINDOW_TYPE_DIALOG", mainId, true},
        {"export dialog", "_NET_WM_WINDOW_TYPE_DIALOG", tableId, true},
        {"drop-down list", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", exportId, false},
        {"menu", "_NET_WM_WINDOW_TYPE_POPUP_MENU", mainId, false},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_STREQ(seen[i].what, expected[i].what);
        EXPECT_EQ(seen[i].window.type, expected[i].type);
        EXPECT_EQ(seen[i].window.transientFor, expected[i].owner);
        EXPECT_EQ(seen[i].window.state.find("_NET_WM_STATE_MODAL") != std::string::npos, expected[i].modal);
    }
}

// A line typed for the command line the moment the Save As dialog has gone from the screen, without
// waiting for the window manager to hand the keyboard back: the command line shows the whole line.
TEST_F(ModalWindowsX11Test, KeysTypedAsTheSaveAsDialogClosesAllReachTheCommandLine)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    RunUntilFocusedOnServer(Utf16ToUtf8(form.Caption()));
    const std::u16string saved = scratch.WidePath("Plan.kxd");
    // The name typed and OK clicked once the server gives the dialog the keyboard, as to a user.
    bool answered = false;
    const ScopedIdleDriver answer([&] {
        const std::vector<Window*> tops = GetTopLevelWindows();
        const auto dialog = std::find_if(tops.begin(), tops.end(), [](Window* top) {
            return IsVisible(top) && GetDialogTemplateName(top) == kSaveFileTemplate;
        });
        if (answered || dialog == tops.end())
            return false;
        if (!FocusedOnServer("Enregistrement du dessin"))
            return true; // busy until then
        DialogDriver(*dialog).Type(file_dialog_id::FileName, saved);
        DialogDriver(*dialog).Click(kIdOk);
        answered = true;
        return true;
    });
    Workspace()->FindAction(u"fSaveAs").Execute();
    // The server told to take the dialog away, and the keys typed at once.
    CurrentDisplayLink()->Flush();
    ASSERT_TRUE(SendStepsLater(" key a b c d e f g h i j Return"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(saved)));
    const std::function<bool()> typed = [] { return CommandLineShows(u"ABCDEFGHIJ"); };
    EXPECT_TRUE(RunUntil(typed, "the line typed after the dialog on the command line"))
        << "the command line shows " << Utf16ToUtf8(window_texts::WindowTexts(Workspace()->PanCmd.Handle()).back());
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace modal_windows_x11_test
