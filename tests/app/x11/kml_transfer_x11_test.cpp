// The KML transfer as a user meets it on an X server: on an empty drawing it says so; otherwise
// "KML" > "Transfert KML" opens the settings window on the drawing's take-off (its lines left as
// they are), the "Ok" box of a row is ticked and the table saved with the tool bar's button, the
// window closed; the next transfer shows the row as transferred, and the row beside it that shares
// its kind code as it was left.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/peer_converter.h"
#include "app/peer_reader.h"
#include "scratch_folder.h"

#include "app/desktop/user_folders.h"
#include "app/exchange/kml_transfer.h"
#include "app/gis/export_losses.h"
#include "app/kml/kml_export_dialogs.h"
#include "app/kml/kml_settings_window.h"
#include "app/model/table_cursor.h"
#include "app/takeoff/takeoff_window.h"

#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/menus.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace kml_transfer_x11_test {

using namespace drawing_session_x11;

constexpr int kPolyline = 102;
// The save dialog's filters, from 0.
constexpr int kKmlFilter = 0, kKmzFilter = 1;
// The settings window's title on the server (clicks wait for it there).
constexpr char kSettingsTitle[] = "Param.*trage Export KML";

// A control of the panel the run lends its dialog, found by id below the dialog.
Window* PanelItem(Window* parent, int id)
{
    return FindDescendant(parent, [id](Window* child) { return GetControlId(child) == id; });
}

class KmlTransferX11Test : public DrawingSessionX11Test {
protected:
    // The style files go to the user's general folder: a scratch folder here.
    ProgramContext ScratchGeneralFolder() const
    {
        ProgramContext start;
        start.generalFolder = scratch_.Root().u16string();
        return start;
    }
    // "KML" > "Transfert KML" with the default style table; once the table is loaded and the window
    // takes input, the steps that more answers are sent to the settings window, then its close
    // button is clicked ("Fermer", or the window manager's on its frame) once the dialogs those steps
    // open have all been answered and the window takes input again: a click while a dialog is up
    // would be lost. Unless the window manager's button is clicked, the window is moved first, and
    // the steps start once the server shows it in front where it was moved. Answers whether the
    // clicks were sent.
    bool TransferThenClose(TMainForm& form, const std::function<std::string(TFKML&)>& more = {},
                           bool byWindowManager = false)
    {
        bool tableChosen = false, sent = false;
        const std::filesystem::path ready = scratch_.Path("ready-to-close");
        std::filesystem::remove(ready);
        const auto takesInput = [&](TFKML* window) {
            return window && PendingDialogScripts() == 0 && IsEnabled(window->Form.Handle());
        };
        ScopedIdleDriver closeWhenReady([&] {
            TFKML* window = form.ShownKmlWindow();
            if (!sent || !takesInput(window) || std::filesystem::exists(ready))
                return false;
            std::ofstream{ready};
            return true;
        });
        // The steps are reckoned once the program drew the window where it stays, the style table's
        // dialog gone: the queue is idle, so what the program changed is on the server.
        ScopedIdleDriver sendWhenLoaded([&] {
            TFKML* window = form.ShownKmlWindow();
            if (sent || !tableChosen || !window || !IsEnabled(window->Form.Handle()))
                return false;
            Window* settings = window->Form.Handle();
            const Rect place = GetWindowRect(settings);
            std::string steps = OncePlacedInFrontStep(kSettingsTitle, {place.left, place.top});
            if (more)
                steps += more(*window);
            steps += " sleep 0 && " +
                InVain(ShellLoop("[ -e '" + ready.string() + "' ]", 40),
                       "the settings window to take input again after the dialogs of its steps", 40) +
                " && xdotool";
            if (byWindowManager) {
                const Point button = CloseButtonOf(settings);
                steps += " mousemove --sync " + std::to_string(button.x) + " " + std::to_string(button.y) + " click 1";
            } else {
                Window* close = window->bFermer.Handle();
                steps += ClickSteps(close, {FractionOf(close, 0.5, 0.5)});
            }
            sent = SendLater(settings, steps);
            return true;
        });
        ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) {
                         // Below the window manager's title bar. Its frame's button is clicked where
                         // the window opened: a move would take the frame away from under the click
                         // until the server follows.
                         if (TFKML* window = form.ShownKmlWindow(); window && !byWindowManager)
                             window->Form.SetBounds(20, 40, 790, 560);
                         tableChosen = true;
                         d.Click(forms::kTaskButtonFirstId); // "Nouvelle Table"
                     }});
        ScriptMenuChoice(forms::MenuEntryId(0)); // "Transfert KML"
        const auto wait = Awaiting("the KML settings window's steps, then its close button");
        form.MainMenu1.Open(1); // KML
        return sent;
    }
    // Scripts the run's dialogs (the title, the save dialog's filter and file, "Fermer" at the end) and
    // answers the steps that tick the first rows' "Ok" box (two unless told) and press "Transfert";
    // the run's dialogs are answered by their scripts before the window is closed.
    static std::string TransferSteps(TFKML& window, const std::u16string& title, const std::filesystem::path& file,
                                     int filter, int rows = 2)
    {
        std::vector<Point> ticks;
        for (int row = 1; row <= rows; ++row)
            ticks.push_back(InCell(window, TFKML::kOk, row));
        return ClickSteps(window.TableView.Handle(), ticks) + RunSteps(window, title, file, filter);
    }
    // The run's dialogs scripted as above, and the step that presses "Transfert".
    static std::string RunSteps(TFKML& window, const std::u16string& title, const std::filesystem::path& file,
                                int filter)
    {
        namespace ids = kml_export_dialog;
        ScriptDialog(forms::kCustomInputDialogTemplate,
                     {[=](DialogDriver& d) { SetWindowText(PanelItem(d.Dialog(), ids::kTitleEdit), title); },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        ScriptDialog(kSaveFileTemplate,
                     {[=](DialogDriver& d) {
                          d.Choose(file_dialog_id::Filter, filter);
                          d.Type(file_dialog_id::FileName, file.u16string());
                      },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        ScriptDialog(forms::kCustomInputDialogTemplate,
                     {[](DialogDriver& d) { d.Click(forms::kTaskButtonFirstId + ids::kClose - ids::kView); }});
        Window* transfer = window.BitBtn3.Handle();
        return ClickSteps(transfer, {FractionOf(transfer, 0.5, 0.5)});
    }
    // A point of the style table's cell, near its left side, where its check box is drawn.
    static Point InCell(TFKML& window, int column, int row)
    {
        int left = 0;
        for (int c = 0; c < column; ++c)
            left += window.TableView.ColumnWidth(c);
        return {left + 10, row * forms::StringGridView::kRowHeight + 9};
    }
    // The rows' "Ok" boxes as the server shows them, from the first row: a box is ticked when ink is
    // drawn inside its frame. Empty when the screen cannot be read.
    std::vector<bool> TicksOnServer(TFKML& window) const
    {
        xvfb_test::XwdImage screen;
        if (!ReadScreen(screen))
            return {};
        constexpr int kRowHeight = forms::StringGridView::kRowHeight;
        int left = 0;
        for (int c = 0; c < TFKML::kOk; ++c)
            left += window.TableView.ColumnWidth(c);
        const int right = left + window.TableView.ColumnWidth(TFKML::kOk);
        const int side = std::min(13, kRowHeight - 4);
        std::vector<bool> ticks;
        for (int row = 1; row <= window.StyleRowCount(); ++row) {
            const Point corner = ClientToScreen(
                window.TableView.Handle(), {(left + right - side) / 2, row * kRowHeight + (kRowHeight - side) / 2});
            int ink = 0;
            for (int y = 2; y < side - 2; ++y)
                for (int x = 2; x < side - 2; ++x) {
                    const std::array<int, 3> rgb = screen.Rgb(corner.x + x, corner.y + y);
                    ink += rgb[0] + rgb[1] + rgb[2] < 300;
                }
            ticks.push_back(ink > 0);
        }
        return ticks;
    }
    // A two-vertex polyline on a new layer of the current drawing.
    static KxHandle AddStreet(const char16_t* layer)
    {
        const KxHandle street = EngineApi::kxBlockAddPolyline(CurrentView()->GetFirstBlock(), 0, 0, 0);
        EngineApi::kxPlineAddVer(street, nullptr, 0, 0);
        EngineApi::kxPlineAddVer(street, nullptr, 30, 20);
        cEnt(street).SetLayer(EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), layer, u"1", nullptr, 0));
        return street;
    }

    const ScratchFolder scratch_;
};

TEST_F(KmlTransferX11Test, ARowTickedAndSavedInTheWindowIsTransferredNextTime)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    // An empty drawing has nothing to transfer; the take-off is made all the same.
    boxes.Answer(MessageAnswer::Ok);
    ScriptMenuChoice(forms::MenuEntryId(0));
    form.MainMenu1.Open(1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Dessin Vide !");
    ASSERT_NE(form.KmlTakeoff(), nullptr);
    EXPECT_EQ(form.KmlTakeoff()->GetRowCount(), 0);
    EXPECT_EQ(form.KmlTakeoff()->GetMeasuredBlock(), CurrentView()->GetFirstBlock());

    const KxHandle rue = EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), u"Rue", u"1", nullptr, 0);
    const KxHandle street = EngineApi::kxBlockAddPolyline(CurrentView()->GetFirstBlock(), 0, 0, 0);
    EngineApi::kxPlineAddVer(street, nullptr, 0, 0);
    EngineApi::kxPlineAddVer(street, nullptr, 30, 20);
    cEnt(street).SetLayer(rue);
    // A line is transferred as it is drawn: the drawing is not changed.
    const KxHandle kerb = EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 5, 30, 25);
    cEnt(kerb).SetLayer(rue);
    // The first row's "Ok" box ticked and the table saved with the tool bar's button.
    const auto tickAndSave = [](TFKML& window) {
        Window* save = window.tbTable.Buttons()[1];
        return ClickSteps(window.TableView.Handle(), {InCell(window, TFKML::kOk, 1)}) +
            ClickSteps(save, {FractionOf(save, 0.5, 0.5)});
    };

    EXPECT_TRUE(TransferThenClose(form, tickAndSave));
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(form.ShownKmlWindow(), nullptr) << "closed by its button";
    ASSERT_NE(form.KmlTakeoff(), nullptr);
    ASSERT_EQ(form.KmlTakeoff()->GetRowCount(), 2) << "the line's row and the polyline's";
    EXPECT_TRUE(form.KmlTakeoff()->GetRow(0)->transfer);
    EXPECT_FALSE(form.KmlTakeoff()->GetRow(1)->transfer) << "the other row of the street's kind code as it was";
    std::ifstream saved(scratch_.Path("KML.Kni"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("OK=1"), std::string::npos) << text;

    EXPECT_TRUE(TransferThenClose(form));
    ASSERT_NE(form.KmlTakeoff(), nullptr);
    ASSERT_EQ(form.KmlTakeoff()->GetRowCount(), 2);
    EXPECT_TRUE(form.KmlTakeoff()->GetRow(0)->transfer) << "read back from the saved table";
    EXPECT_FALSE(form.KmlTakeoff()->GetRow(1)->transfer);
    EXPECT_EQ(cEnt(kerb).GetType(), kxEntLine);
    EXPECT_EQ(boxes.Shown().size(), 1u) << "no further message";
}

TEST_F(KmlTransferX11Test, TheMetreButtonShowsTheTransfersTakeoffInAWindowThatOutlivesTheSettingsWindow)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    AddStreet(u"Rue");

    // The button is hidden in the program; shown here, it is clicked like any other. The take-off
    // window is moved off the settings window's close button.
    const bool sent = TransferThenClose(form, [&](TFKML& window) {
        window.Button3.Show(true);
        Window* metre = window.Button3.Handle();
        // Each change waits until the window manager made it: the close button's click would land
        // on the take-off window otherwise.
        return ClickSteps(metre, {FractionOf(metre, 0.5, 0.5)}) + OnceShownStep("Metre") +
            " windowsize --sync $shown 300 200 windowmove --sync $shown 0 0";
    });
    EXPECT_TRUE(sent);
    EXPECT_EQ(form.ShownKmlWindow(), nullptr) << "closed by its button";
    ASSERT_NE(form.KmlTakeoff(), nullptr);
    ASSERT_NE(Workspace()->ShownTakeoffWindow(), nullptr) << "the take-off window was opened";
    EXPECT_EQ(&Workspace()->ShownTakeoffWindow()->WindowTakeoff(), form.KmlTakeoff());
    EXPECT_TRUE(Workspace()->ShownTakeoffWindow()->Form.Visible());
    EXPECT_EQ(Workspace()->ShownTakeoffWindow()->TMetre.RowCount(), 1 + form.KmlTakeoff()->GetRowCount())
        << "a line per row under the titles";

    // The next transfer's take-off replaces this one, and the window made on it goes with it.
    EXPECT_TRUE(TransferThenClose(form));
    EXPECT_EQ(Workspace()->ShownTakeoffWindow(), nullptr);
}

// Once the settings window closed, what the user types goes to the drawing's command line again,
// without a click in the drawing first.
TEST_F(KmlTransferX11Test, KeysTypedAfterTheSettingsWindowClosedReachTheCommandLine)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    AddStreet(u"Rue");
    // The user worked in the drawing, with the keyboard.
    RunUntilFocusedOnServer(Utf16ToUtf8(form.Caption()));
    ASSERT_TRUE(TypedReachesCommandLine("wy"));
    ASSERT_TRUE(TransferThenClose(form));
    ASSERT_EQ(form.ShownKmlWindow(), nullptr);
    // The user types once the window has gone from the screen.
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer(kSettingsTitle) == false; }, "the settings window to go"));
    EXPECT_TRUE(TypedReachesCommandLine("zq"));
}

// The window manager's close button on the settings window's frame closes it as "Fermer" does.
TEST_F(KmlTransferX11Test, TheWindowManagersCloseButtonClosesTheSettingsWindow)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    AddStreet(u"Rue");
    EXPECT_TRUE(TransferThenClose(form, {}, true));
    EXPECT_EQ(form.ShownKmlWindow(), nullptr);
}

TEST_F(KmlTransferX11Test, ANewDrawingOrADrawingReadFromAFileDropsTheTakeoffsOfTheFormerOne)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    AddStreet(u"Rue");
    const std::u16string saved = SaveAs(scratch_.Path("plan"));
    ASSERT_TRUE(std::filesystem::exists(saved));

    // Both take-offs the program keeps: the take-off bar's, its window shown, and the transfer's.
    const auto keepBoth = [&] {
        Workspace()->ShowTakeoffWindow();
        ASSERT_NE(Workspace()->ShownTakeoffWindow(), nullptr);
        EXPECT_TRUE(TransferThenClose(form));
        ASSERT_NE(form.KmlTakeoff(), nullptr);
        ASSERT_EQ(form.KmlTakeoff()->GetRowCount(), 1);
    };
    keepBoth();
    Workspace()->FindAction(u"fNew").Execute();
    EXPECT_EQ(form.KmlTakeoff(), nullptr) << "the transfer's take-off named the former entities";
    EXPECT_EQ(Workspace()->ShownTakeoffWindow(), nullptr) << "the bar's take-off and its window went";

    AddStreet(u"Trottoir");
    keepBoth();
    boxes.Answer(MessageAnswer::No); // the new street is not kept
    ASSERT_EQ(Workspace()->OpenDrawing(saved), saved);
    EXPECT_EQ(form.KmlTakeoff(), nullptr);
    EXPECT_EQ(Workspace()->ShownTakeoffWindow(), nullptr);

    // The bar measures the drawing read: its row holds the street read from the file.
    Workspace()->ShowTakeoffWindow();
    ASSERT_NE(Workspace()->ShownTakeoffWindow(), nullptr);
    const cMetre& takeoff = Workspace()->ShownTakeoffWindow()->WindowTakeoff();
    ASSERT_EQ(takeoff.GetRowCount(), 1);
    ASSERT_EQ(takeoff.GetRow(0)->Entities().Count(), 1);
    EXPECT_EQ(takeoff.GetRow(0)->Entities().Get(0), EntitiesOfType(kPolyline).at(0));
}

// The whole transfer as a user makes it: a drawing in Lambert 93 with a street and a survey mark,
// both rows ticked in the settings window, "Transfert", a title, a .kmz name, the end closed. The
// archive passes unzip's test and GDAL reads both placemarks where PROJ puts their points.
TEST_F(KmlTransferX11Test, TheTransferButtonWritesAKmzThatPeersReadWithThePlacemarks)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    CurrentView()->converter.SetSource(u"LAMB93 _ Lambert 93");
    const double x0 = 652000, y0 = 6862000;
    const KxHandle street = EngineApi::kxBlockAddPolyline(CurrentView()->GetFirstBlock(), 0, 0, 0);
    EngineApi::kxPlineAddVer(street, nullptr, x0, y0);
    EngineApi::kxPlineAddVer(street, nullptr, x0 + 30, y0 + 20);
    const KxHandle mark = EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), x0 + 10, y0 + 40);
    cEnt(mark).SetLayer(EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), u"Bornes", u"1", nullptr, 0));
    const std::filesystem::path kmz = scratch_.Path("plan.kmz");

    const bool sent = TransferThenClose(
        form, [&](TFKML& window) { return TransferSteps(window, u"Plan de la rue", kmz, kKmzFilter); });
    EXPECT_TRUE(sent);
    EXPECT_EQ(PendingDialogScripts(), 0) << "every dialog of the run was shown";
    EXPECT_TRUE(boxes.Shown().empty()) << Utf16ToUtf8(boxes.Shown().front().text);
    ASSERT_TRUE(std::filesystem::exists(kmz));
    EXPECT_EQ(std::system(("unzip -tq '" + kmz.string() + "' >/dev/null").c_str()), 0);

    const std::string kml = CommandOutput("unzip -p '" + kmz.string() + "'");
    EXPECT_NE(kml.find("<name>Plan de la rue</name>"), std::string::npos) << kml;
    const std::string report = PeerReport(kmz);
    EXPECT_NE(report.find("Layer name: Bornes"), std::string::npos) << report;
    const std::vector<std::vector<double>> geometries = PeerGeometryNumbers(report);
    ASSERT_EQ(geometries.size(), 2u) << report;
    std::vector<double> expected = {x0, y0, x0 + 30, y0 + 20, x0 + 10, y0 + 40};
    ASSERT_TRUE(ConvertAllWithCs2cs("LAMB93", "WGS84", expected));
    // The mark and the street, in whichever order their rows come; longitude first, a height after.
    for (const std::vector<double>& numbers : geometries) {
        const bool isMark = numbers.size() <= 3;
        const std::vector<double> wanted = isMark ? std::vector<double>(expected.begin() + 4, expected.end())
                                                  : std::vector<double>(expected.begin(), expected.begin() + 4);
        const size_t stride = numbers.size() % 3 == 0 ? 3 : 2;
        ASSERT_EQ(numbers.size() / stride, wanted.size() / 2) << report;
        for (size_t i = 0; i < wanted.size() / 2; ++i) {
            EXPECT_NEAR(numbers[i * stride], wanted[2 * i], 1e-7) << report;
            EXPECT_NEAR(numbers[i * stride + 1], wanted[2 * i + 1], 1e-7) << report;
        }
    }
}

// A line and a circle, transferred with "Transfert", their rows ticked and left as a new table leaves
// them: GDAL reads a path and a polygon, and the drawing keeps both as they were drawn.
TEST_F(KmlTransferX11Test, ALineAndACircleReachTheKmlFileAsAPathAndAPolygon)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    CurrentView()->converter.SetSource(u"LAMB93 _ Lambert 93");
    const double x0 = 652000, y0 = 6862000;
    const KxHandle block = CurrentView()->GetFirstBlock();
    const std::pair<const char16_t*, KxHandle> drawn[] = {
        {u"Cercles", EngineApi::kxBlockAddCircle(block, x0 + 200, y0, 15, 0)},
        {u"Lignes", EngineApi::kxBlockAddLine(block, x0, y0 + 50, x0 + 40, y0 + 60)},
    };
    for (const auto& [layer, entity] : drawn)
        cEnt(entity).SetLayer(EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), layer, u"1", nullptr, 0));
    const std::filesystem::path kml = scratch_.Path("tout.kml");
    boxes.Answer(MessageAnswer::Ok);

    const bool sent =
        TransferThenClose(form, [&](TFKML& window) { return TransferSteps(window, u"", kml, kKmlFilter); });
    EXPECT_TRUE(sent);
    EXPECT_EQ(PendingDialogScripts(), 0) << "every dialog of the run was shown";
    ASSERT_EQ(boxes.Shown().size(), 1u) << "the circle's chords told once";
    EXPECT_NE(boxes.Shown()[0].text.find(kArcsAsChordsNote), std::u16string::npos)
        << Utf16ToUtf8(boxes.Shown()[0].text);
    ASSERT_TRUE(std::filesystem::exists(kml));
    for (const auto& [layer, entity] : drawn)
        EXPECT_FALSE(cEnt(entity).IsErased()) << Utf16ToUtf8(layer);

    const std::string report = PeerReport(kml, "--config GDAL_SKIP LIBKML");
    for (const auto& [layer, geometry] : {std::pair{"Lignes", "LINESTRING"}, {"Cercles", "POLYGON"}}) {
        const size_t start = report.find(std::string("Layer name: ") + layer + "\n");
        ASSERT_NE(start, std::string::npos) << layer << "\n" << report;
        const std::string section = report.substr(start, report.find("Layer name: ", start + 1) - start);
        EXPECT_NE(section.find(std::string("\n  ") + geometry + " ("), std::string::npos) << section;
        // The rows set no label: the placemark stays unnamed.
        const size_t nameField = section.find("  Name (String) = ");
        EXPECT_TRUE(nameField == std::string::npos || section[nameField + 18] == '\n' ||
                    section.substr(nameField + 18, 6) == "(null)")
            << "an unnamed placemark\n"
            << section;
    }
}

// The line colour chosen in the style table's drop-down (255,102,0, nine rows below black, the colour
// the row had, on which the palette opens) and a width
// typed in the cell beside it, which the closed drop-down leaves free, are the file's: its style holds
// them. Each row's folder is named after its layer, a survey mark's and a well symbol's included.
TEST_F(KmlTransferX11Test, TheColourChosenInTheTableAndTheWidthTypedBesideItAreTheFilesStyle)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    CurrentView()->converter.SetSource(u"LAMB93 _ Lambert 93");
    const KxHandle street = EngineApi::kxBlockAddPolyline(CurrentView()->GetFirstBlock(), 0, 0, 0);
    EngineApi::kxPlineAddVer(street, nullptr, 652000, 6862000);
    EngineApi::kxPlineAddVer(street, nullptr, 652030, 6862020);
    cEnt(street).SetLayer(EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), u"Rue", u"1", nullptr, 0));
    const KxHandle drawing = CurrentView()->GetDrawing();
    const KxHandle mark = EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), 652010, 6862040);
    cEnt(mark).SetLayer(EngineApi::kxDrwAddLayer(drawing, u"Bornes", u"1", nullptr, 0));
    const KxHandle well = EngineApi::kxDrwAddBlock(drawing, u"PUITS", 0, 0);
    EngineApi::kxBlockAddCircle(well, 0, 0, 1, 0);
    const KxHandle wellHere =
        EngineApi::kxBlockAddBlockRef(CurrentView()->GetFirstBlock(), well, 652020, 6862050, 1, 0);
    cEnt(wellHere).SetLayer(EngineApi::kxDrwAddLayer(drawing, u"Puits", u"1", nullptr, 0));
    const std::filesystem::path kml = scratch_.Path("rue.kml");

    const bool sent = TransferThenClose(form, [&](TFKML& window) {
        int row = 1;
        while (row < window.StyleRowCount() && window.Table.Cell(TFKML::kLayer, row) != u"Rue")
            ++row;
        Window* grid = window.TableView.Handle();
        return ClickSteps(grid, {InCell(window, TFKML::kLineColour, row)}) +
            " key Down Down Down Down Down Down Down Down Down Return" +
            ClickSteps(grid, {InCell(window, TFKML::kLineWidth, row)}) + " key 5 Return" +
            TransferSteps(window, u"", kml, kKmlFilter, window.StyleRowCount());
    });
    EXPECT_TRUE(sent);
    EXPECT_EQ(PendingDialogScripts(), 0) << "every dialog of the run was shown";
    EXPECT_TRUE(boxes.Shown().empty()) << Utf16ToUtf8(boxes.Shown().front().text);
    ASSERT_TRUE(std::filesystem::exists(kml));
    const auto read = [&](const std::string& path) {
        std::string text = CommandOutput("xmllint --xpath \"string(" + path + ")\" '" + kml.string() + "'");
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    };
    EXPECT_EQ(read("//*[local-name()='LineStyle']/*[local-name()='color']"), "FF0066FF");
    EXPECT_EQ(read("//*[local-name()='LineStyle']/*[local-name()='width']"), "5");
    std::set<std::string> folders;
    for (int i = 1; i <= 3; ++i)
        folders.insert(read("(//*[local-name()='Folder'])[" + std::to_string(i) + "]/*[local-name()='name']"));
    EXPECT_EQ(folders, (std::set<std::string>{"Bornes", "Puits", "Rue"}));
}

// One click on a row's "Ok" box ticks that row, on the screen at once, and no other: not the row of
// the kerb, a line on the street's layer that files under the street's kind code. The file then
// holds the ticked rows' folders and placemarks, and nothing of the row left unticked.
TEST_F(KmlTransferX11Test, OneClickTicksItsRowAloneAtOnceAndTheFileHoldsTheTickedRows)
{
    TMainForm form(ScratchGeneralFolder());
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    CurrentView()->converter.SetSource(u"LAMB93 _ Lambert 93");
    const KxHandle block = CurrentView()->GetFirstBlock();
    const KxHandle drawing = CurrentView()->GetDrawing();
    const KxHandle rue = EngineApi::kxDrwAddLayer(drawing, u"Rue", u"1", nullptr, 0);
    const KxHandle street = EngineApi::kxBlockAddPolyline(block, 0, 0, 0);
    EngineApi::kxPlineAddVer(street, nullptr, 652000, 6862000);
    EngineApi::kxPlineAddVer(street, nullptr, 652030, 6862020);
    cEnt(street).SetLayer(rue);
    cEnt(EngineApi::kxBlockAddLine(block, 652000, 6862005, 652030, 6862025)).SetLayer(rue);
    const KxHandle mark = EngineApi::kxBlockAddPoint(block, 652010, 6862040);
    cEnt(mark).SetLayer(EngineApi::kxDrwAddLayer(drawing, u"Bornes", u"1", nullptr, 0));
    const std::filesystem::path kml = scratch_.Path("coches.kml");

    // After each click the grid handled, what the server shows once it shows the wanted ticks, or
    // five seconds later; the steps go on when it is seen.
    int clicksHandled = 0;
    std::chrono::steady_clock::time_point clickedAt;
    std::vector<std::vector<bool>> wanted, shown;
    ScopedIdleDriver watchTicks([&] {
        TFKML* window = form.ShownKmlWindow();
        if (!window || shown.size() >= static_cast<size_t>(clicksHandled))
            return false;
        const std::vector<bool> ticks = TicksOnServer(*window);
        // Looked at again and again, not waiting for the server's next event.
        if (ticks != wanted[shown.size()] && std::chrono::steady_clock::now() - clickedAt < std::chrono::seconds(5))
            return true;
        shown.push_back(ticks);
        std::ofstream{scratch_.Path("seen-" + std::to_string(shown.size()))};
        return false;
    });
    const bool sent = TransferThenClose(form, [&](TFKML& window) {
        int streetRow = 0, kerbRow = 0, markRow = 0;
        for (int r = 1; r <= window.StyleRowCount(); ++r) {
            const int kind = window.RowTakeoff(r)->kind;
            (kind == kPolyline ? streetRow : kind == kxEntLine ? kerbRow : markRow) = r;
        }
        EXPECT_EQ(window.StyleRowCount(), 3);
        EXPECT_TRUE(streetRow && kerbRow && markRow);
        std::vector<bool> ticks(window.StyleRowCount(), false);
        for (const int row : {streetRow, markRow}) {
            ticks[row - 1] = true;
            wanted.push_back(ticks);
        }
        window.TableView.OnClickCell = [&, handled = window.TableView.OnClickCell](int column, int row) {
            handled(column, row);
            clickedAt = std::chrono::steady_clock::now();
            ++clicksHandled;
        };
        std::string steps;
        for (const int row : {streetRow, markRow}) {
            const std::filesystem::path seen = scratch_.Path("seen-" + std::to_string(steps.empty() ? 1 : 2));
            steps += ClickSteps(window.TableView.Handle(), {InCell(window, TFKML::kOk, row)}) + " sleep 0 && " +
                InVain(ShellLoop("[ -e '" + seen.string() + "' ]", 40), "the ticks to be looked at", 40) +
                " && xdotool";
        }
        return steps + RunSteps(window, u"", kml, kKmlFilter);
    });
    EXPECT_TRUE(sent);
    EXPECT_EQ(shown, wanted) << "each click ticks its row alone, at once";
    EXPECT_EQ(PendingDialogScripts(), 0) << "every dialog of the run was shown";
    EXPECT_TRUE(boxes.Shown().empty()) << Utf16ToUtf8(boxes.Shown().front().text);
    ASSERT_TRUE(std::filesystem::exists(kml));
    const auto read = [&](const std::string& path) {
        std::string text = CommandOutput("xmllint --xpath \"" + path + "\" '" + kml.string() + "'");
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    };
    EXPECT_EQ(read("count(//*[local-name()='Folder'])"), "2");
    EXPECT_EQ((std::set<std::string>{read("string((//*[local-name()='Folder'])[1]/*[local-name()='name'])"),
                                     read("string((//*[local-name()='Folder'])[2]/*[local-name()='name'])")}),
              (std::set<std::string>{"Bornes", "Rue"}));
    EXPECT_EQ(read("count(//*[local-name()='LineString'])"), "1") << "the street, not the kerb";
    EXPECT_EQ(read("count(//*[local-name()='Point'])"), "1");
}

} // namespace kml_transfer_x11_test
