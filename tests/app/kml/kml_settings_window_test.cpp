// The KML export settings window on a real drawing: one style row per take-off row, edits reaching
// the rows, the row dialogs, and style files that bring every setting back.
#include "app/kml/kml_settings_window.h"

#include "app/desktop/long_work_fixture.h"
#include "app/model/model_fixture.h"
#include "app/program_context_fixture.h"

#include "app/kml/kml_colouring.h"
#include "app/model/engine_api.h"
#include "app/tables/attribute_table.h"
#include "app/takeoff/takeoff.h"
#include "scratch_folder.h"

#include "platform/core/clock.h"
#include "platform/core/number_text.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <chrono>
#include <cstdlib>
#include <map>

namespace kml_settings_window_test {

using platform::forms::StringGrid;
using Driver = platform::DialogDriver;

class KmlSettingsWindowTest : public model_test::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        previousBoxes = platform::InstallService(&boxes);
        boxes.OnFailure([](const std::string& why) { ADD_FAILURE() << why; });
        const KxHandle parc = EngineApi::kxDrwAddLayer(drawing, u"Parc", u"1", nullptr, 0);
        const KxHandle rue = EngineApi::kxDrwAddLayer(drawing, u"Rue", u"1", nullptr, 0);
        const KxHandle arbres = EngineApi::kxDrwAddLayer(drawing, u"Arbres", u"1", nullptr, 0);
        const KxHandle noms = EngineApi::kxDrwAddLayer(drawing, u"Noms", u"1", nullptr, 0);
        square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, parc);
        Polyline({{0, 20}, {30, 20}}, false, rue);
        symbol = EngineApi::kxDrwAddBlock(drawing, u"ARBRE", 0, 0);
        EngineApi::kxBlockAddPoint(symbol, 0, 0);
        EngineApi::kxBlockAddAttDef(symbol, 0, u"ESSENCE", u"Essence", u"", 0, 0, 0, 1, 1, 0, 0);
        EngineApi::kxBlockAddAttDef(symbol, 0, u"X", u"Hauteur", u"", 0, 0, 0, 1, 1, 0, 0);
        cEnt(EngineApi::kxBlockAddBlockRef(modelSpace, symbol, 5, 5, 1, 0)).SetLayer(arbres);
        cEnt(EngineApi::kxBlockAddText(modelSpace, u"Nord", 1, 1)).SetLayer(noms);
        // The park layer carries an attribute table with one column.
        cSIG::WriteTableDescription(parc, u"", u"000NATURE\\T\\20.0\\NATURE|");
        cSIG::SetValue(square, 0, u"bois");
    }
    void TearDown() override
    {
        windows.clear();
        takeoffs.clear();
        platform::ResetDialogScripts();
        platform::InstallService(previousBoxes);
        ModelTest::TearDown();
    }

    // A window on a fresh take-off of the drawing, as the transfer opens it.
    TFKML& NewWindow()
    {
        takeoffs.push_back(std::make_unique<cMetre>(modelSpace));
        KmlWindowServices services;
        services.drawing = [this] { return drawing; };
        services.generalFolder = [this] { return folder.Root().u16string(); };
        services.layerColumnValues = [](KxHandle, int column) {
            return column == 1 ? std::vector<std::u16string>{u"pré", u"bois", u"pré"} : std::vector<std::u16string>{};
        };
        services.runExport = [this](KmlExportSource& source, bool selectionOnly) {
            runs.push_back({&source, selectionOnly});
            return true;
        };
        services.longWorks = [this](const std::u16string& caption) { return BeginLongWork(works, caption); };
        services.decimalSeparator = separator;
        windows.push_back(std::make_unique<TFKML>(nullptr, *takeoffs.back(), std::move(services)));
        return *windows.back();
    }
    // Opens a style file through the open dialog: the name confirmed, or "Nouvelle Table".
    static void Open(TFKML& window, const std::u16string& name)
    {
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, {[&window, name](Driver& d) {
                                   EXPECT_EQ(platform::GetWindowText(d.Dialog()),
                                             u"Ouverture d'une table de définition");
                                   if (name.empty()) {
                                       d.Click(platform::forms::kTaskButtonFirstId);
                                       return;
                                   }
                                   window.lbKNI.SetItemIndex(-1);
                                   for (int i = 0; i < window.lbKNI.Count(); ++i)
                                       if (window.lbKNI.ItemText(i) == name)
                                           window.lbKNI.SetItemIndex(i);
                                   window.lbKNIClick();
                                   d.Click(platform::kIdOk);
                               }});
        window.fOuvrirClick();
    }
    // What showing the window does, the default style file opened.
    static void Show(TFKML& window)
    {
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate,
                               {[](Driver& d) { d.Click(platform::forms::kTaskButtonFirstId); }});
        window.FormShow();
    }
    // The style row of the layer.
    static int RowOf(const TFKML& window, const std::u16string& layer)
    {
        for (int r = 1; r <= window.StyleRowCount(); ++r)
            if (window.Table.Cell(TFKML::kLayer, r) == layer)
                return r;
        ADD_FAILURE() << "no row for the layer";
        return 0;
    }
    // A colour picked in a selector's open palette, which closes as the user's pick closes it.
    static void PickColour(ColourSelector& selector, int colour)
    {
        selector.SetColour(colour);
        platform::ComboShowDropDown(selector.Handle(), false);
    }

    static void Confirm(std::function<void()> before)
    {
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, {[before](Driver& d) {
                                   before();
                                   d.Click(platform::kIdOk);
                               }});
    }

    program_context_fixture::TestProgram program;
    ScratchFolder folder;
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    KxHandle square = nullptr;
    KxHandle symbol = nullptr;
    std::vector<std::unique_ptr<cMetre>> takeoffs;
    std::vector<std::unique_ptr<TFKML>> windows;
    char16_t separator = LocaleDecimalSeparator(); // the program's
    std::vector<std::pair<KmlExportSource*, bool>> runs;
    // What the windows' services show long work with: unseen unless a test lends works.
    LongWorkStarter works;
};

// Rows follow the take-off; a row with a section takes it, the others every default; the columns of
// grouping options that are off have no width.
TEST_F(KmlSettingsWindowTest, RowsTakeTheirSectionOrTheDefaults)
{
    folder.Write("KML.Kni",
                 "[GENERAL]\r\nTLINE=0\r\n[LRue]\r\nOK=1\r\nCOUL=255\r\nEPAIS=3.7\r\nTRANS=40\r\n"
                 "NOM=Voirie\r\nLIBFIXE=Rue & <Nord>\r\nVISIBLE=0\r\n");
    TFKML& window = NewWindow();
    Open(window, u"");
    ASSERT_EQ(window.StyleRowCount(), 4);
    EXPECT_EQ(window.takeoff.GetRowCount(), 4);
    EXPECT_EQ(window.takeoff.byLineType, 0) << "the grouping the file holds";
    EXPECT_EQ(window.TableView.ColumnWidth(TFKML::kKeyWidth), 0);
    EXPECT_EQ(window.TableView.ColumnWidth(TFKML::kKeyColour), 0);
    EXPECT_EQ(platform::GetWindowText(window.Label1), u"Table : KML.Kni");

    const int rue = RowOf(window, u"Rue");
    const cUnMetre& street = *window.RowTakeoff(rue);
    EXPECT_TRUE(street.transfer);
    EXPECT_EQ(window.Table.Cell(TFKML::kOk, rue), StringGrid::kChecked);
    EXPECT_EQ(window.Table.Object(TFKML::kLineColour, rue), 255);
    EXPECT_EQ(window.Table.Cell(TFKML::kLineWidth, rue), u"3") << "the width shown whole";
    EXPECT_EQ(window.Table.Cell(TFKML::kOpacity, rue), u"40");
    EXPECT_EQ(window.Table.Cell(TFKML::kLabel, rue), u"FIXE=Rue & <Nord>");
    EXPECT_EQ(window.Table.Object(TFKML::kVisible, rue), 0);
    EXPECT_EQ(street.folderName, u"Voirie");

    const cUnMetre& park = *window.RowTakeoff(RowOf(window, u"Parc"));
    EXPECT_EQ(park.GetGeomClass(), 1);
    KmlRowStyle defaults;
    defaults.folderName = u"Parc";
    EXPECT_EQ(static_cast<const KmlRowStyle&>(park), defaults);
    EXPECT_EQ(window.Table.Cell(TFKML::kLabel, RowOf(window, u"Parc")), u"\\");
}

// What the user sets in the cells and dialogs reaches the take-off rows; saved under a typed name it
// lands in the general folder with the ".KNI" extension, and opening it in a new window on a new
// take-off gives every row back, with the grouping.
TEST_F(KmlSettingsWindowTest, SettingsSavedAndOpenedAgainGiveTheSameRows)
{
    folder.Write("KML.Kni", "[GENERAL]\r\nEPAIS=1\r\n[Lancien]\r\nNOM=Ancien\r\n");
    // A line on the street's layer has a row of its own but files under the same kind code.
    const KxHandle kerb = EngineApi::kxBlockAddLine(modelSpace, 0, 25, 30, 25);
    cEnt(kerb).SetLayer(cEnt(Entities(modelSpace)[1]).GetLayer());
    TFKML& window = NewWindow();
    Open(window, u"");
    const int rue = RowOf(window, u"Rue");
    const int arbres = RowOf(window, u"Arbres");
    EXPECT_GT(window.TableView.ColumnWidth(TFKML::kKeyWidth), 0);

    window.TableClickCell(TFKML::kOk, rue);
    EXPECT_TRUE(window.RowTakeoff(rue)->transfer) << "the row follows its box at once";
    EXPECT_TRUE(window.Table.EditCell(TFKML::kLineWidth, rue, u"7"));
    EXPECT_TRUE(window.Table.EditCell(TFKML::kOpacity, rue, u"150"));
    EXPECT_FALSE(window.Table.EditCell(TFKML::kOpacity, rue, u"beaucoup"));
    window.TableClickCell(TFKML::kLineColour, rue);
    PickColour(window.aeColor, platform::Rgb(255, 0, 0));
    window.aeColorSelect();
    window.TableClickCell(TFKML::kVisible, rue);
    const cUnMetre& street = *window.RowTakeoff(rue);
    EXPECT_EQ(street.lineWidth, 7);
    EXPECT_EQ(street.fillOpacity, 100) << "within the spin editor's range";
    EXPECT_EQ(street.lineColour, platform::Rgb(255, 0, 0));
    EXPECT_EQ(street.visible, 0);
    window.TableClickCell(TFKML::kVisible, rue);
    window.TableClickCell(TFKML::kVisible, rue);
    EXPECT_EQ(street.visible, 0) << "two clicks bring the first value back";
    int kerbRow = 0;
    for (int r = 1; r <= window.StyleRowCount(); ++r)
        if (r != rue && window.Table.Cell(TFKML::kLayer, r) == u"Rue")
            kerbRow = r;
    ASSERT_NE(kerbRow, 0);
    KmlRowStyle untouched;
    untouched.folderName = u"Rue";
    EXPECT_EQ(static_cast<const KmlRowStyle&>(*window.RowTakeoff(kerbRow)), untouched)
        << "the row of the same kind code keeps its own settings";

    Confirm([&] {
        window.ck3D.SetChecked(true);
        platform::SetWindowText(window.aeRelatif, u"2.5");
        platform::SetWindowText(window.aeNomCalque, u"Arbres \u00E0 garder");
        window.ckModePlus.SetChecked(true);
    });
    window.TableClickCell(TFKML::kMore, arbres);
    EXPECT_TRUE(window.Table.EditCell(TFKML::kIcon, arbres, u"arbre.png"));

    std::vector<KmlRowStyle> before;
    for (int r = 1; r <= window.StyleRowCount(); ++r)
        before.push_back(*window.RowTakeoff(r));
    EXPECT_TRUE(before[arbres - 1].mode3D);
    EXPECT_EQ(before[arbres - 1].relativeHeight, 2.5);

    // Saving into the current file keeps the section of a kind no longer drawn.
    window.fSauveClick();
    EXPECT_NE(folder.Read("KML.Kni").find("[Lancien]"), std::string::npos);
    EXPECT_NE(folder.Read("KML.Kni").find("[LRue"), std::string::npos);

    std::u16string saveTitle;
    platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, {[&](Driver& d) {
                               saveTitle = platform::GetWindowText(d.Dialog());
                               platform::SetWindowText(window.aeKNI, u"../parcs.txt");
                               d.Click(platform::kIdOk);
                           }});
    window.fSaveAsClick();
    EXPECT_EQ(saveTitle, u"Sauvegarde d'une table de définition");
    EXPECT_TRUE(std::filesystem::exists(folder.Path("parcs.KNI")));
    EXPECT_FALSE(std::filesystem::exists(folder.Root().parent_path() / "parcs.KNI"));
    EXPECT_EQ(window.currentFile, folder.WidePath("parcs.KNI"));
    EXPECT_EQ(folder.Read("parcs.KNI").find("[Lancien]"), std::string::npos) << "a new file holds no old section";

    TFKML& again = NewWindow();
    Open(again, u"parcs.KNI");
    EXPECT_EQ(again.takeoff.byWidth, 1);
    ASSERT_EQ(again.StyleRowCount(), window.StyleRowCount());
    for (int r = 1; r <= again.StyleRowCount(); ++r) {
        const cUnMetre& row = *again.RowTakeoff(r);
        KmlRowStyle expected = before[r - 1];
        expected.labelCellText = again.Table.Cell(TFKML::kLabel, r);
        EXPECT_EQ(static_cast<const KmlRowStyle&>(row), expected) << "row " << r;
    }

    // The polyline gone, the kerb's row alone has its kind code: its own section, which the file
    // holds, is still the one it reads and follows what is set.
    cEnt(Entities(modelSpace)[1]).Erase(1);
    TFKML& alone = NewWindow();
    Open(alone, u"parcs.KNI");
    ASSERT_EQ(alone.StyleRowCount(), window.StyleRowCount() - 1);
    const int kerbAlone = RowOf(alone, u"Rue");
    ASSERT_EQ(alone.RowTakeoff(kerbAlone)->kind, kxEntLine);
    ASSERT_TRUE(alone.RowTakeoff(kerbAlone)->transfer);
    alone.TableClickCell(TFKML::kOk, kerbAlone);
    alone.fSauveClick();
    TFKML& last = NewWindow();
    Open(last, u"parcs.KNI");
    EXPECT_FALSE(last.RowTakeoff(RowOf(last, u"Rue"))->transfer);
}

// The display options recompute the take-off: with the width grouping on, the width column shows
// and the rows file under codes that end with "|" and the width, which a save writes.
TEST_F(KmlSettingsWindowTest, DisplayOptionsRecomputeTheRowsAndTheirSections)
{
    TFKML& window = NewWindow();
    Open(window, u"");
    EXPECT_EQ(window.TableView.ColumnWidth(TFKML::kKeyWidth), 0);
    EXPECT_EQ(window.ckEpaisseur.Caption(), u"Par épaisseur de trait");
    Confirm([&] { window.ckEpaisseur.SetChecked(true); });
    window.fAffichage.Execute();
    EXPECT_EQ(window.takeoff.byWidth, 1);
    EXPECT_EQ(window.takeoff.byColour, 0);
    EXPECT_EQ(window.TableView.ColumnWidth(TFKML::kKeyWidth), 35);
    const int rue = RowOf(window, u"Rue");
    EXPECT_EQ(window.Table.Cell(TFKML::kKeyWidth, rue), u"0.00");
    const std::u16string code = window.RowTakeoff(rue)->GetKindCode(window.takeoff);
    EXPECT_TRUE(code.starts_with(u"LRue") && code.ends_with(u"|0")) << std::string(code.begin(), code.end());
    window.fSauve.Execute();
    const std::string text = folder.Read("KML.Kni");
    EXPECT_NE(text.find("[GENERAL]\r\nTLINE=1\r\nEPAIS=1\r\nCOLOR=0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[" + std::string(code.begin(), code.end()) + "]"), std::string::npos) << text;
}

TEST_F(KmlSettingsWindowTest, TheTypeFilterHidesOtherClassesButNeverClassFive)
{
    EngineApi::kxBlockAddFace(modelSpace, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0); // a kind no class names
    TFKML& window = NewWindow();
    Open(window, u"");
    const struct {
        int filter;
        std::vector<std::u16string> shown;
    } cases[] = {
        {1, {u"Parc", u"0"}},
        {2, {u"Rue", u"0"}},
        {3, {u"Noms", u"0"}},
        {4, {u"Arbres", u"0"}},
        {0, {u"Arbres", u"Noms", u"Parc", u"Rue", u"0"}},
    };
    for (const auto& c : cases) {
        window.cbType.SetItemIndex(c.filter);
        window.cbTypeChange();
        std::vector<std::u16string> shown;
        for (int r = 1; r <= window.StyleRowCount(); ++r)
            if (!window.TableView.RowHidden(r))
                shown.emplace_back(window.Table.Cell(TFKML::kLayer, r));
        std::sort(shown.begin(), shown.end());
        std::vector<std::u16string> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << "filter " << c.filter;
    }
}

// Lines write in teal, points and texts in blue with a block and purple without; the fill cells
// that take no fill are silver and refuse an edit.
TEST_F(KmlSettingsWindowTest, CellColoursAndEditableCellsFollowTheRowsClass)
{
    TFKML& window = NewWindow();
    Open(window, u"");
    const int teal = platform::Rgb(0, 128, 128), silver = platform::Rgb(192, 192, 192);
    const int blue = platform::Rgb(0, 0, 255), purple = platform::Rgb(128, 0, 128);
    const struct {
        const char16_t* layer;
        int font, fill, opacityFill;
        bool fillEditable;
    } cases[] = {
        {u"Parc", -1, -1, -1, true},
        {u"Rue", teal, silver, -1, false},
        {u"Arbres", blue, silver, silver, false},
        {u"Noms", purple, silver, silver, false},
    };
    for (const auto& c : cases) {
        const int r = RowOf(window, c.layer);
        EXPECT_EQ(window.TableGetCellColor(TFKML::kLayer, r).font, c.font) << r;
        EXPECT_EQ(window.TableGetCellColor(TFKML::kFill, r).fill, c.fill) << r;
        EXPECT_EQ(window.TableGetCellColor(TFKML::kOpacity, r).fill, c.opacityFill) << r;
        EXPECT_EQ(window.TableCanEditCell(TFKML::kFill, r), c.fillEditable) << r;
        EXPECT_FALSE(window.TableCanEditCell(TFKML::kStyle, r));
        EXPECT_TRUE(window.TableCanEditCell(TFKML::kOk, r));
    }
    EXPECT_FALSE(window.TableCanEditCell(TFKML::kOk, 0)) << "the title row";

    // The pointer over a cell names what the cell is for.
    window.TableView.SetBounds(0, 0, 900, 400);
    int left = 0;
    for (int c = 0; c < TFKML::kLineWidth; ++c)
        left += window.TableView.ColumnWidth(c);
    platform::SendMessage(window.TableView.Handle(), platform::Message::MouseMove, 0,
                          platform::PackPoint(left + 5, platform::forms::StringGridView::kRowHeight + 5));
    EXPECT_EQ(window.stBar.Panel(0).text, u"Indiquez l'épaissuer du trait (1 a 50)");
}

// The style table paints what it shows: the swatch of each row's key colour (the layer's red, for
// objects coloured by layer) and each class's font, in the fixed columns as in the others.
TEST_F(KmlSettingsWindowTest, TheTablePaintsTheKeyColourSwatchesAndTheClassFonts)
{
    TFKML& window = NewWindow();
    Open(window, u"");
    Confirm([&] { window.ckCouleur.SetChecked(true); });
    window.fAffichage.Execute();
    ASSERT_GT(window.TableView.ColumnWidth(TFKML::kKeyColour), 0);
    window.Form.Show(true);
    // The pixels of a cell that pass the test, as the grid paints them.
    const auto pixels = [&](int column, int row, auto passes) {
        platform::Window* grid = window.TableView.Handle();
        platform::InvalidateRect(grid, nullptr, true);
        platform::UpdateWindow(grid);
        const auto surface = platform::GetWindowSurface(grid);
        const platform::Rect cell = window.TableView.CellBox(column, row - window.TableView.TopRow() + 1);
        int count = 0;
        for (int y = cell.top; surface && y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                count += passes(surface->PixelAt(x, y)) ? 1 : 0;
        return count;
    };
    const int rue = RowOf(window, u"Rue"), parc = RowOf(window, u"Parc");
    const platform::Color red = platform::Rgb(255, 0, 0);
    ASSERT_EQ(window.RowTakeoff(rue)->KeyColourRgb(), static_cast<int>(red)) << "colour 1 of the layer";
    EXPECT_GT(pixels(TFKML::kKeyColour, rue, [&](platform::Color c) { return c == red; }), 40);
    const auto teal = [](platform::Color c) {
        return platform::RedOf(c) < 0x50 && platform::GreenOf(c) > 0x50 &&
            std::abs(platform::GreenOf(c) - platform::BlueOf(c)) < 0x18;
    };
    EXPECT_GT(pixels(TFKML::kLayer, rue, teal), 3) << "a line row's layer name in teal";
    EXPECT_EQ(pixels(TFKML::kLayer, parc, teal), 0) << "a surface row keeps the grid's font";
}

// The bottom buttons and the controls of the row dialogs tell their purpose once the pointer rests on
// them; the fixed label's edit says what it takes while empty.
TEST_F(KmlSettingsWindowTest, ControlsTellTheirPurposeUnderThePointer)
{
    TFKML& window = NewWindow();
    window.Form.Show(true);
    window.panPlus.Show(true);
    platform::ManualClock clock;
    platform::ScopedService<platform::ManualClock> ticking(clock);
    const std::pair<platform::Window*, std::u16string> tips[] = {
        {window.BitBtn3.Handle(), u"Transfert du dessin dans fichier KML"},
        {window.BitBtn2.Handle(), u"Transfert de la sélection en cours"},
        {window.ck3D.Handle(), u"Tracé des altitudes suivant mode, relatif=0 Z absolu"},
        {window.aeNomCalque, u"Change le nom du layer dans le fichier de sortie"},
        {window.bColorier.Handle(), u"Table des couleurs /icone suivant les valeurs d'un champ"},
    };
    for (const auto& [control, tip] : tips) {
        platform::InjectMouseMove(platform::ClientToScreen(control, {3, 3}));
        for (int step = 0; step < 3; ++step) {
            platform::Message m;
            while (platform::PeekMessage(m))
                platform::DispatchMessage(m);
            clock.Advance(std::chrono::milliseconds(600));
        }
        EXPECT_EQ(platform::ToolTipShownText(window.hints), tip);
    }
}

// The bottom bar's buttons stand whole and apart at the window's opening size and at any size it is
// given, the table's name and the progress bar never covering one of them.
TEST_F(KmlSettingsWindowTest, TheTransferButtonsStayWholeAndApartAtEverySize)
{
    TFKML& window = NewWindow();
    window.Form.Show(true);
    window.Jauge.Show(true);
    const auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (const auto& [width, height] : {std::pair{0, 0}, {640, 480}, {420, 400}, {1300, 740}}) {
        if (width)
            window.Form.SetBounds(0, 0, width, height);
        SCOPED_TRACE(testing::Message() << "window " << width << "x" << height);
        // Every place on the screen.
        const auto place = [](platform::Window* w) { return platform::GetWindowRect(w); };
        const platform::Rect bar = place(window.panBottom.Handle());
        const platform::Rect buttons[] = {place(window.BitBtn2.Handle()), place(window.BitBtn3.Handle()),
                                          place(window.bFermer.Handle())};
        const platform::Rect others[] = {place(window.Label1), place(window.Jauge.Handle())};
        for (size_t i = 0; i < std::size(buttons); ++i) {
            EXPECT_GE(buttons[i].left, bar.left) << i;
            EXPECT_LE(buttons[i].right, bar.right) << i;
            EXPECT_LE(buttons[i].bottom, bar.bottom) << i;
            EXPECT_GT(buttons[i].right, buttons[i].left) << i;
            for (size_t j = i + 1; j < std::size(buttons); ++j)
                EXPECT_FALSE(overlap(buttons[i], buttons[j])) << i << " and " << j;
            for (const platform::Rect& other : others)
                EXPECT_FALSE(other.right > other.left && overlap(buttons[i], other)) << i;
        }
        // The bar itself stays inside the window.
        EXPECT_LE(bar.bottom, place(window.Form.Handle()).bottom);
        EXPECT_GT(bar.bottom - bar.top, 30);
    }
}

// The attributes of a point row are its block's tags, then its measures; a tag named like a
// measure is ticked with it. "<aucun>" leaves the measures alone and ticks "Attribut proche".
TEST_F(KmlSettingsWindowTest, AttributesDialogListsTheBlockTagsThenTheMeasures)
{
    TFKML& window = NewWindow();
    Open(window, u"");
    const int arbres = RowOf(window, u"Arbres");
    cUnMetre& trees = *window.RowTakeoff(arbres);
    trees.attributeList = u"#X|ESSENCE|";
    window.ShowRow(arbres);
    std::vector<std::pair<std::u16string, bool>> listed;
    Confirm([&] {
        for (int i = 0; i < window.cklAtt.Count(); ++i)
            listed.emplace_back(window.cklAtt.ItemText(i), window.cklAtt.Checked(i));
        window.cklAtt.SetChecked(3, true); // "#Y"
    });
    window.TableClickCell(TFKML::kAttributes, arbres);
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::u16string, bool>>{
                  {u"ESSENCE", true}, {u"X", true}, {u"#X", true}, {u"#Y", false}, {u"#Z", false}}));
    EXPECT_EQ(trees.attributeList, u"ESSENCE|X|#X|#Y|");
    EXPECT_EQ(window.Table.Cell(TFKML::kAttributes, arbres), u"\\ESSENCE|X|#X|#Y|");

    Confirm([&] {
        window.cbAtt.SetItemIndex(0);
        window.cbAttChange();
        listed.clear();
        for (int i = 0; i < window.cklAtt.Count(); ++i)
            listed.emplace_back(window.cklAtt.ItemText(i), window.cklAtt.Checked(i));
    });
    window.TableClickCell(TFKML::kAttributes, arbres);
    EXPECT_EQ(listed, (std::vector<std::pair<std::u16string, bool>>{{u"#X", true}, {u"#Y", true}, {u"#Z", false}}));
    EXPECT_TRUE(trees.nearbyAttributes);
    EXPECT_EQ(trees.attributeBlock, u"<aucun>");
    EXPECT_EQ(window.Table.Cell(TFKML::kAttributes, arbres), u"PR=<aucun>\\#X|#Y|");
}

// The label of a row from its table's column, or a fixed text that disables the choice.
// The numbers shown take the program's decimal separator, not the session's.
TEST_F(KmlSettingsWindowTest, NumbersTakeTheProgramsDecimalSeparator)
{
    separator = LocaleDecimalSeparator() == u',' ? u'.' : u',';
    TFKML& window = NewWindow();
    Open(window, u"");
    const int rue = RowOf(window, u"Rue");
    EXPECT_EQ(window.Table.Cell(TFKML::kKeyWidth, rue), u"0" + std::u16string(1, separator) + u"00");
}

TEST_F(KmlSettingsWindowTest, LabelDialogTakesAColumnOrAFixedText)
{
    TFKML& window = NewWindow();
    Open(window, u"");
    const int parc = RowOf(window, u"Parc");
    cUnMetre& park = *window.RowTakeoff(parc);
    Confirm([&] { window.lbLib.SetItemIndex(0); });
    window.TableClickCell(TFKML::kLabel, parc);
    EXPECT_EQ(park.labelAttribute, u"NATURE") << "the table's column";
    EXPECT_EQ(park.labelBlock, u"<aucun>") << "the block combo's text, as shown";
    EXPECT_EQ(window.Table.Cell(TFKML::kLabel, parc), u"\\NATURE");

    bool choiceEnabled = true;
    Confirm([&] {
        platform::SetWindowText(window.aeLibFixe, u"Square");
        choiceEnabled = platform::IsEnabled(window.lbLib.Handle());
    });
    window.TableClickCell(TFKML::kLabel, parc);
    EXPECT_FALSE(choiceEnabled) << "a fixed text disables the attribute choice";
    EXPECT_EQ(park.labelAttribute, u"NATURE");
    EXPECT_EQ(park.fixedLabel, u"Square");
    EXPECT_EQ(window.Table.Cell(TFKML::kLabel, parc), u"FIXE=Square");
    park.labelBlock.clear();
    const std::u16string summary = KmlRowSummary(park, u',');
    EXPECT_TRUE(summary.starts_with(u"CONTOUR\nLayer : Parc\nSURFACIQUE\nStyle : "));
    EXPECT_NE(summary.find(u"\n\nNon transféré\nCalque : Parc\nVisible : Oui\nLibellé FIXE : Square\nCouleur : 0\n"),
              std::u16string::npos);
    EXPECT_TRUE(summary.ends_with(u"3D : Non\nEtendre au Sol : Non\n\nNombre d'objets : 1"));
}

// The colouring table lists the column's values once each, sorted; only ticked values are kept, and
// "Effacer tout" empties the colouring.
TEST_F(KmlSettingsWindowTest, ColouringKeepsTheTickedValuesOnly)
{
    TFKML& window = NewWindow();
    Open(window, u"");
    const int parc = RowOf(window, u"Parc");
    cUnMetre& park = *window.RowTakeoff(parc);
    park.colouring = MakeColouringText(u"NATURE", {{u"pré", 255, u"2", 0, u"50", u""}});
    std::vector<std::u16string> values;
    std::vector<std::u16string> ticked;
    Confirm([&] {
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, {[&](Driver& d) {
                                   for (int r = 1; r < window.TableColorier.RowCount(); ++r) {
                                       values.emplace_back(window.TableColorier.Cell(TFKML::kcValue, r));
                                       ticked.emplace_back(window.TableColorier.Cell(TFKML::kcChecked, r));
                                   }
                                   window.TableColorierClickCell(TFKML::kcChecked, 1); // "bois"
                                   window.TableColorierClickCell(TFKML::kcLineColour, 1);
                                   PickColour(window.aeColCol, platform::Rgb(0, 128, 0));
                                   window.aeColColSelect();
                                   window.TableColorierClickCell(TFKML::kcChecked, 2); // "pré" off
                                   d.Click(platform::kIdOk);
                               }});
        window.bColorier.Click();
    });
    window.TableClickCell(TFKML::kMore, parc);
    EXPECT_EQ(values, (std::vector<std::u16string>{u"bois", u"pré"}));
    EXPECT_EQ(ticked, (std::vector<std::u16string>{StringGrid::kUnchecked, StringGrid::kChecked}));
    EXPECT_EQ(ColouringColumn(park.colouring), u"NATURE");
    EXPECT_EQ(ColouringEntry(park.colouring, 1),
              u"bois|" + platform::FormatInteger(platform::Rgb(0, 128, 0)) + u"|1|0|0|");
    EXPECT_EQ(ColouringEntry(park.colouring, 2), u"");

    Confirm([&] {
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate,
                               {[](Driver& d) { d.Click(platform::forms::kTaskButtonFirstId); }});
        window.bColorier.Click();
    });
    window.TableClickCell(TFKML::kMore, parc);
    EXPECT_EQ(park.colouring, u"");
}

// The transfer buttons hand the window to the run, whose long work shows as the window's services
// say; the selection one only when something was selected as the window was shown.
TEST_F(KmlSettingsWindowTest, TransferButtonsStartTheRunOnTheWindow)
{
    TFKML& window = NewWindow();
    Show(window);
    window.BitBtn3.Click();
    boxes.Answer(platform::MessageAnswer::Ok);
    window.BitBtn2.Click();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, &window);
    EXPECT_FALSE(runs[0].second);
    {
        const long_work_fixture::CancellingWorks cancelling(0, works);
        EXPECT_FALSE(runs[0].first->StartLongWork(u"Transfert KML")->Step(0, 1));
        EXPECT_EQ(cancelling.captions, std::vector<std::u16string>{u"Transfert KML"});
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Aucune sélection");

    EngineApi::kxBlockSelectEnt(modelSpace, square, 1);
    TFKML& selected = NewWindow();
    Show(selected);
    selected.BitBtn2.Click();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].second);
    EXPECT_EQ(selected.ShownSelection().Count(), 1);
}

// With nothing drawn there is nothing to set: the window says so and closes.
TEST_F(KmlSettingsWindowTest, AnEmptyModelSpaceClosesTheWindow)
{
    for (KxHandle entity : Entities(modelSpace))
        EngineApi::kxEntErase(entity, 1);
    TFKML& window = NewWindow();
    boxes.Answer(platform::MessageAnswer::Ok);
    Show(window);
    EXPECT_TRUE(window.Closed());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Aucun dessin !");
}

TEST(KmlStyleFileNames, TypedNamesGetTheKniExtension)
{
    EXPECT_EQ(WithKniExtension(u"/g/parcs"), u"/g/parcs.KNI");
    EXPECT_EQ(WithKniExtension(u"/g/parcs.txt"), u"/g/parcs.KNI");
    EXPECT_EQ(WithKniExtension(u"/g.d/parcs"), u"/g.d/parcs.KNI");
    EXPECT_EQ(WithKniExtension(u"/g/KML.Kni"), u"/g/KML.Kni");
    EXPECT_EQ(FileNameWithoutFolder(u"C:\\g\\KML.Kni"), u"KML.Kni");
}

} // namespace kml_settings_window_test
