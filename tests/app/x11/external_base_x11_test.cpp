// The program on an X server: "Ouvrir base externe MIF-MID, SHP" chosen in the main menu and a
// shapefile picked in the open dialog give a layer in the layer panel, under the shapefiles' group,
// and the layer's table window shown by the server with one row per feature, which its save button
// writes as a CSV file through the save dialog. The window's search field, "Select Tout", the filter
// drop-down and the checks menu are then used with the mouse and the keyboard. Two shapefiles chosen
// at once become two layers, and one table saved through its save button as a shapefile and as
// MIF/MID is read back by GDAL. Two shapefiles are also picked in the open dialog's list, the second
// with Control held.
#include "app/x11/drawing_session_x11_fixture.h"
#include "scratch_folder.h"

#include "app/model/entity.h"
#include "app/peer_reader.h"
#include "app/tables/table_window_exports.h"
#include "app/tables/table_window_top.h"

#include "platform/forms/input_dialog.h"

#include "platform/forms/menus.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace external_base_x11_test {

using namespace drawing_session_x11;
class ExternalBaseX11Test : public DrawingSessionX11Test {
protected:
    // "Ouvrir base externe MIF-MID, SHP" chosen in the main menu and the shapefile fixture named in
    // the open dialog.
    void OpenShapefileFromMenu(TMainForm& form, const char* fixture)
    {
        const std::u16string shapefile =
            (std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "shapefiles" / fixture).u16string();
        ScriptDialog(kOpenFileTemplate,
                     {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, shapefile); },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        ScriptMenuChoice(forms::MenuEntryId(2)); // under "Nouveau" and "Ouvrir"
        form.MainMenu1.Open(0);                  // Fichier
    }
};

TEST_F(ExternalBaseX11Test, AShapefileOpenedFromTheMenuShowsItsLayerAndItsTableWindow)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    OpenShapefileFromMenu(form, "lines.shp");
    EXPECT_EQ(PendingDialogScripts(), 0);
    const bool shown = true;
    RunUntil(shown);

    TreeItem* node = LayerNode(u"SHP_lines (2)");
    ASSERT_NE(node, nullptr) << "the layer and its two lines in the panel";
    EXPECT_EQ(
        TreeGetItemText(Workspace()->LayerPanel()->Tree(), TreeGetParent(Workspace()->LayerPanel()->Tree(), node)),
        u">> SHP");

    ASSERT_EQ(form.TableWindowsOpened().size(), 1u);
    const TFSig& table = *form.TableWindowsOpened()[0];
    EXPECT_EQ(table.Table.RowCount(), 2 + 2) << "two title rows and one row per line";
    std::vector<std::u16string> names;
    table.ListColumnValues(1, names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"route", u"chemin"}));
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : SHP_lines") == true; }))
        << "the server shows the table window";

    // The save button clicked on the server, the CSV entry and a name chosen in the save dialog.
    const ScratchFolder scratch;
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 0);
                      d.Type(file_dialog_id::FileName, scratch.WidePath("routes"));
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    boxes.Answer(MessageAnswer::Ok);
    platform::Window* save = table.Controls->bSave.Handle();
    ASSERT_TRUE(ClickLater(save, {FractionOf(save, 0.5, 0.5)}));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(scratch.Path("routes.csv")); }))
        << "a name typed without an extension gets its entry's in lower case";
    ASSERT_TRUE(RunUntil([&] { return !boxes.Shown().empty(); })) << "the export says where it wrote";
    EXPECT_EQ(boxes.Shown().back().text, u"Fichier " + scratch.WidePath("routes.csv") + u" enregistré");
    EXPECT_EQ(PendingDialogScripts(), 0);
    std::ifstream csv(scratch.Path("routes.csv"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(";route\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";chemin\r\n"), std::string::npos) << text;

    // The search field takes the typed identifier of the second line and brings its row forward.
    TFSig& window = *form.TableWindowsOpened()[0];
    const KxHandle second = window.EntityOfRow(3);
    platform::Window* searchField = window.Top->bGO.Handle();
    std::string keys = "End"; // after the field's "0"
    for (char digit : std::to_string(cEnt(second).GetId()))
        keys += std::string(" ") + digit;
    ASSERT_TRUE(ClickLater(searchField, {FractionOf(searchField, 0.9, 0.5)}, keys));
    EXPECT_TRUE(RunUntil([&] { return window.TableView.SelectedRow() == 3; })) << "the row of the typed id";

    platform::Window* selectAll = window.Top->Button2.Handle();
    ASSERT_TRUE(ClickLater(selectAll, {FractionOf(selectAll, 0.5, 0.5)}));
    EXPECT_TRUE(RunUntil([&] { return cEnt(window.EntityOfRow(2)).IsSelected() && cEnt(second).IsSelected(); }))
        << "Select Tout selects every row's line";

    // The filter cell of the first column opens the drop-down; "chemin" unticked hides its row.
    // Each click once the drop-down shows what it is for; one still open long after is closed, so
    // that the test fails instead of waiting.
    platform::Window* grid = window.TableView.Handle();
    int step = 0;
    const auto start = std::chrono::steady_clock::now();
    SetTimer(window.Form.Handle(), 1, 100); // the loop wakes to ask the driver
    PushIdleDriver([&] {
        forms::StringGridFilterMenu* filter = window.TableView.FilterMenu();
        if (!filter || !filter->menu.IsOpen())
            return false;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            filter->menu.ClickItem(7); // Annule
            return true;
        }
        const int before = step;
        if (step == 0 && filter->values.Count() == 3) {
            const Rect chemin = ListViewCellRect(filter->values.Handle(), 1, -1); // after "Tout"
            step += ClickScreenLater(ClientToScreen(filter->values.Handle(), {5, (chemin.top + chemin.bottom) / 2}));
        } else if (step == 1 && window.Table.RowCount() == 3) {
            step += std::system(("DISPLAY=" + name + " xdotool key Escape &").c_str()) == 0;
        }
        return step != before;
    });
    const Point filterCell{forms::StringGridView::kColumnWidth + 10, forms::StringGridView::kRowHeight + 9};
    ASSERT_TRUE(SendLater(grid,
                          " mousemove --sync " + std::to_string(ClientToScreen(grid, filterCell).x) + " " +
                              std::to_string(ClientToScreen(grid, filterCell).y) + " click 1"));
    const bool filtered = RunUntil(
        [&] { return step == 2 && window.TableView.FilterMenu() && !window.TableView.FilterMenu()->menu.IsOpen(); });
    PopIdleDriver();
    KillTimer(window.Form.Handle(), 1);
    ASSERT_TRUE(filtered) << "the drop-down stopped at step " << step;
    ASSERT_EQ(window.Table.RowCount(), 3);
    EXPECT_EQ(window.Table.Cell(1, 2), u"route");
    EXPECT_EQ(platform::forms::FilterSummary(window.Table, 1), u"route");

    // The checks menu opens under its button, which the server no longer shows pressed.
    window.OriginCode = kSourceTableWindow;
    window.Activate();
    platform::Window* checks = window.Controls->bControle.Handle();
    ASSERT_TRUE(RunUntil([&] { return IsShownOnScreen(checks); }));
    const auto screenshot = [&](xvfb_test::XwdImage& shot) { return ReadScreen(shot); };
    const Rect button = GetWindowRect(checks);
    xvfb_test::XwdImage before;
    ASSERT_TRUE(RunUntil([&] { return screenshot(before); }));
    Rect menuRect{};
    bool edgeKept = false;
    int wakes = 0;
    SetTimer(window.Form.Handle(), 1, 100);
    PushIdleDriver([&] {
        Window* menu = TrackedMenuWindow();
        if (!menu || ++wakes < 3)
            return false; // a few wakes for the server to show the menu and the released button
        if (menuRect.Width() > 0)
            return false;
        menuRect = GetWindowRect(menu);
        xvfb_test::XwdImage open;
        // A raised button's top edge is light, a pressed one's dark.
        const int middle = (button.left + button.right) / 2;
        edgeKept = screenshot(open) && open.Rgb(middle, button.top) == before.Rgb(middle, button.top);
        ScriptMenuChoice(0); // dismissed
        return true;
    });
    ASSERT_TRUE(ClickLater(checks, {FractionOf(checks, 0.5, 0.5)}));
    const bool closed = RunUntil([&] { return menuRect.Width() > 0 && !TrackedMenuWindow(); });
    PopIdleDriver();
    KillTimer(window.Form.Handle(), 1);
    ASSERT_TRUE(closed) << "the checks menu did not open";
    EXPECT_EQ(menuRect.left, button.left) << "under its button";
    EXPECT_EQ(menuRect.top, button.bottom);
    EXPECT_TRUE(edgeKept) << "the button is drawn pressed while its menu is open";
}

// Once the drawing is saved, "Ouvrir base externe MIF-MID, SHP" and the table's save button look for
// their files beside it.
TEST_F(ExternalBaseX11Test, TheBaseAndTableDialogsStartInTheDrawingsFolder)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const ScratchFolder scratch;
    std::filesystem::create_directories(scratch.Path("plans"));
    const std::u16string drawing = scratch.WidePath("plans/site.kxd");
    ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), drawing.c_str(), 1, nullptr), 0);
    CurrentView()->SetDrawingName(drawing);
    const std::u16string plans = std::filesystem::weakly_canonical(scratch.Path("plans")).u16string();

    const std::u16string shapefile =
        (std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "shapefiles" / "lines.shp").u16string();
    std::u16string openedIn, savedIn;
    ScriptDialog(kOpenFileTemplate,
                 {[&](DialogDriver& d) {
                      openedIn = GetDialogItemText(d.Dialog(), file_dialog_id::Folder);
                      d.Type(file_dialog_id::FileName, shapefile);
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptMenuChoice(forms::MenuEntryId(2));
    form.MainMenu1.Open(0);
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(openedIn, plans);

    ASSERT_EQ(form.TableWindowsOpened().size(), 1u);
    const TFSig& table = *form.TableWindowsOpened()[0];
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : SHP_lines") == true; }));
    ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) {
                     savedIn = GetDialogItemText(d.Dialog(), file_dialog_id::Folder);
                     d.Click(kIdCancel);
                 }});
    platform::Window* save = table.Controls->bSave.Handle();
    ASSERT_TRUE(ClickLater(save, {FractionOf(save, 0.5, 0.5)}));
    ASSERT_TRUE(RunUntil([&] { return PendingDialogScripts() == 0; }));
    EXPECT_EQ(savedIn, plans);
}

TEST_F(ExternalBaseX11Test, TwoShapefilesOpenedAtOnceAndOneTableSavedAsShapefileAndMifThroughItsSaveButton)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const std::filesystem::path data = std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "shapefiles";
    const std::u16string both =
        u"\"" + (data / "lines.shp").u16string() + u"\" \"" + (data / "polygons.shp").u16string() + u"\"";
    ScriptDialog(
        kOpenFileTemplate,
        {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, both); }, [](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptMenuChoice(forms::MenuEntryId(2));
    form.MainMenu1.Open(0);
    EXPECT_EQ(PendingDialogScripts(), 0);
    ASSERT_NE(LayerNode(u"SHP_lines (2)"), nullptr);
    ASSERT_NE(LayerNode(u"SHP_polygons (1)"), nullptr);
    ASSERT_EQ(form.TableWindowsOpened().size(), 2u);
    const TFSig& table = *form.TableWindowsOpened()[1];
    ASSERT_EQ(table.Form.Caption(), u"TABLE : SHP_polygons");
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : SHP_polygons") == true; }))
        << "the server shows the table window";

    // The save button clicked on the server, with the shapefile entry, then the MIF entry whose
    // coordinate system is chosen in the workspace's question.
    const ScratchFolder scratch;
    platform::Window* save = table.Controls->bSave.Handle();
    struct Case {
        int entry;
        const char* typed;
        const char* written;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {6, "parcs.dat", "parcs.shp", {"Feature Count: 1", "POLYGON ((", "NOM (String) = parcelle"}},
        {5,
         "parcs.dat",
         "parcs.mif",
         {"Feature Count: 1", "ID[\"EPSG\",2154]", "POLYGON ((", "NOM (String) = parcelle"}},
    };
    for (const Case& c : cases) {
        ScriptDialog(kSaveFileTemplate,
                     {[&](DialogDriver& d) {
                          d.Choose(file_dialog_id::Filter, c.entry);
                          d.Type(file_dialog_id::FileName, scratch.WidePath(c.typed));
                      },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        if (c.entry == 5)
            ScriptDialog(forms::kChoiceDialogTemplate,
                         {[](DialogDriver& d) { d.ChooseText(forms::kChoiceDialogListId, u"LAMB93  Lambert 93"); },
                          [](DialogDriver& d) { d.Click(kIdOk); }});
        boxes.Answer(MessageAnswer::Ok);
        const size_t told = boxes.Shown().size();
        // Each click at another pixel: a pointer already in place would not move.
        ASSERT_TRUE(ClickLater(save, {FractionOf(save, 0.3 + 0.2 * told, 0.5)}));
        ASSERT_TRUE(RunUntil([&] { return PendingDialogScripts() == 0 && boxes.Shown().size() > told; }))
            << c.written << " pending " << PendingDialogScripts() << " shown " << boxes.Shown().size();
        EXPECT_EQ(boxes.Shown().back().text, u"Fichier " + scratch.WidePath(c.written) + u" enregistré");
        const std::string report = PeerReport(scratch.Path(c.written));
        for (const char* expected : c.expected)
            EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    }
}

TEST_F(ExternalBaseX11Test, TwoShapefilesPickedInTheOpenDialogsListWithAControlClickAreOpenedTogether)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const std::filesystem::path data = std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "shapefiles";
    // The dialog as the server shows it: the data folder entered through the name box, then a click
    // on "lines.shp" and a Control click on "polygons.shp" in the list; "Ouvrir" once the list
    // selects both. A dialog still open long after is cancelled, so that the test fails instead of
    // waiting.
    const auto shownDialog = [] {
        for (Window* top : GetTopLevelWindows())
            if (GetDialogTemplateName(top) == kOpenFileTemplate && IsShownOnScreen(top))
                return top;
        return static_cast<Window*>(nullptr);
    };
    int step = 0;
    std::u16string typed;
    std::vector<std::u16string> selected;
    const auto start = std::chrono::steady_clock::now();
    SetTimer(form.Handle(), 1, 100); // the loop wakes to ask the driver
    PushIdleDriver([&] {
        Window* dialog = shownDialog();
        if (!dialog)
            return false;
        DialogDriver d(dialog);
        Window* list = d.Item(file_dialog_id::Entries);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            d.Click(kIdCancel);
            return true;
        }
        const auto rowCentre = [&](std::u16string_view text) {
            const int height = ListGetItemHeight(list);
            const int row = ListFindString(list, -1, text, true) - ListGetTopIndex(list);
            return Point{20, row * height + height / 2};
        };
        const int before = step;
        if (step == 0) {
            d.Type(file_dialog_id::FileName, data.u16string());
            d.Click(kIdOk);
            ++step;
        } else if (step == 1 && ListFindString(list, -1, u"polygons.shp", true) >= 0) {
            const std::string clicks = OnceShownStep("Ouverture base externe MIF-MID ,  SHP") +
                MoveStep(list, rowCentre(u"lines.shp")) + " click 1 keydown ctrl" +
                MoveStep(list, rowCentre(u"polygons.shp")) + " click 1 keyup ctrl";
            step += std::system(("DISPLAY=" + name + " xdotool" + clicks + " &").c_str()) == 0;
        } else if (step == 2 && ListGetSelItems(list).size() == 2) {
            typed = GetDialogItemText(dialog, file_dialog_id::FileName);
            for (int row : ListGetSelItems(list))
                selected.push_back(ListGetText(list, row));
            d.Click(kIdOk);
            ++step;
        }
        return step != before;
    });
    ScriptMenuChoice(forms::MenuEntryId(2));
    form.MainMenu1.Open(0);
    PopIdleDriver();
    KillTimer(form.Handle(), 1);
    ASSERT_EQ(step, 3) << "the dialog stopped at step " << step;
    EXPECT_EQ(selected, (std::vector<std::u16string>{u"lines.shp", u"polygons.shp"})) << "both rows selected";
    EXPECT_EQ(typed, u"\"lines.shp\" \"polygons.shp\"");
    EXPECT_NE(LayerNode(u"SHP_lines (2)"), nullptr);
    EXPECT_NE(LayerNode(u"SHP_polygons (1)"), nullptr);
    EXPECT_EQ(form.TableWindowsOpened().size(), 2u);
}

// A surveyor's road through the table window of a shapefile written by GDAL: a decimal value typed
// with a comma and left by a click on another cell is kept; one too wide for its field is refused
// with the reason when its cell is left; a value typed and left by clicking the save button goes into
// the shapefile written, which the peer reads, and the export says what it writes otherwise.
TEST_F(ExternalBaseX11Test, DecimalValuesTypedInAShapefilesTableTravelToItsExport)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    OpenShapefileFromMenu(form, "releves.shp");
    ASSERT_EQ(form.TableWindowsOpened().size(), 1u);
    TFSig& window = *form.TableWindowsOpened()[0];
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : SHP_releves") == true; }));
    ASSERT_EQ(window.Table.Cell(2, 0), u"SURF");
    const KxHandle borne = window.EntityOfRow(2), regard = window.EntityOfRow(3);
    ASSERT_EQ(cEnt(borne).GetAttributeValue(0), u"Borne");
    platform::Window* grid = window.TableView.Handle();
    // A pointer already in place would not move: each click goes to another pixel of its cell.
    int clicks = 0;
    const auto cell = [&](int column, int row) {
        return Point{column * forms::StringGridView::kColumnWidth + 10 + 5 * clicks++,
                     row * forms::StringGridView::kRowHeight + 9};
    };
    // SURF is N 24.15: eight digits before the point at most. Each cell is typed into, then left by
    // a click on another, in one sequence of the server's events.
    const auto typeThenClick = [&](Point typed, const std::string& keys, Window* next, Point at) {
        return SendLater(grid, MoveStep(grid, typed) + " click 1 key " + keys + MoveStep(next, at) + " click 1");
    };
    ASSERT_TRUE(typeThenClick(cell(2, 2), "1 2 comma 5", grid, cell(2, 3)));
    ASSERT_TRUE(RunUntil([&] { return cEnt(borne).GetAttributeValue(1) == u"12.5"; }))
        << "a click on another cell keeps the value typed with a comma";
    boxes.Answer(MessageAnswer::Ok);
    const size_t told = boxes.Shown().size();
    ASSERT_TRUE(typeThenClick(cell(2, 3), "1 2 3 4 5 6 7 8 9", grid, cell(1, 3)));
    ASSERT_TRUE(RunUntil([&] { return boxes.Shown().size() > told; })) << "the refusal is told as the cell is left";
    EXPECT_EQ(boxes.Shown().back().text,
              u"Valeur refus\u00E9e pour la colonne SURF : 123456789 (8 chiffre(s) au plus avant la virgule)");
    EXPECT_EQ(cEnt(regard).GetAttributeValue(1), u"24.15");

    // Typed, then the save button clicked at once: the value goes into the shapefile.
    const ScratchFolder scratch;
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 6);
                      d.Type(file_dialog_id::FileName, scratch.WidePath("releves.shp"));
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    boxes.Answer(MessageAnswer::Ok);
    const size_t before = boxes.Shown().size();
    platform::Window* save = window.Controls->bSave.Handle();
    ASSERT_TRUE(typeThenClick(cell(2, 3), "7 period 2 5", save, FractionOf(save, 0.5, 0.5)));
    ASSERT_TRUE(RunUntil([&] { return PendingDialogScripts() == 0 && boxes.Shown().size() > before; }));
    EXPECT_EQ(boxes.Shown().back().text,
              u"Fichier " + scratch.WidePath("releves.shp") +
                  u" enregistr\u00E9 ; dates \u00E9crites en nombres entiers AAAAMMJJ : LEVE");
    EXPECT_EQ(cEnt(regard).GetAttributeValue(1), u"7.25");
    const std::string report = PeerReport(scratch.Path("releves.shp"));
    for (const char* expected : {"SURF (Real) = 12.5", "SURF (Real) = 7.25", "NUMERO (Integer64) = 12345678901234"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

} // namespace external_base_x11_test
