// The table window's save and export buttons through the save dialog, the update of the table from
// a workbook edited by another program (openpyxl), and the checks: markers in the grid, the legend
// panels that find them and a fresh "Controle.TXT".
#include "app/commands/program_command_fixture.h"
#include "app/model/model_fixture.h"
#include "app/program_context_fixture.h"
#include "app/tables/saved_file_fixture.h"
#include "app/tables/table_window_services_fixture.h"

#include "app/desktop/long_work_fixture.h"
#include "app/peer_reader.h"
#include "app/tables/table_window.h"
#include "app/tables/table_window_exports.h"
#include "app/tables/table_window_gis_export.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"
#include "platform/forms/string_grid_export.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"

#include <fstream>
#include <set>
#include <tuple>

namespace table_window_exports_test {

using saved_file_fixture::ReadFile;
using saved_file_fixture::ScriptFile;

class TableWindowExportsTest : public model_test::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        view.drawing = drawing;
        previousBoxes = platform::InstallService(&boxes);
        folder = model_test::ScratchFile("exports");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        services.temporaryFolder = folder.u16string();
        layer = EngineApi::kxDrwAddLayer(drawing, u"Regards", u"1", nullptr, 0);
        cSIG().CreateLayerTable(layer, u"Regards", u"",
                                FormatColumnDefinition({0, u"NOM", u"T", u"80.0", u"NOM"}) +
                                    FormatColumnDefinition({1, u"SURF", u"R", u"10.2", u"SURF"}));
        // Two equal names, an empty one; a surface of two parts.
        const std::pair<std::u16string, std::u16string> values[] = {
            {u"Nord", u"12.5"}, {u"Nord", u"3"}, {u"", u"4\\5"}};
        for (const auto& [name, surface] : values) {
            const KxHandle point = EngineApi::kxBlockAddPoint(modelSpace, 1, 2);
            cEnt(point).SetLayer(layer);
            cSIG::SetValue(point, 0, name);
            cSIG::SetValue(point, 1, surface);
            points.push_back(point);
        }
        window = TFSig::Open(view, windows, &services, layer, kSourceOwnTable, std::make_unique<cSIG>());
    }
    void TearDown() override
    {
        window.reset();
        platform::ResetDialogScripts();
        platform::InstallService(previousBoxes);
        ModelTest::TearDown();
    }
    std::string Python(const std::string& script, const std::filesystem::path& file)
    {
        return CommandOutput("/usr/bin/python3 -c '" + script + "' '" + file.string() + "' 2>&1");
    }
    std::vector<std::intptr_t> Markers(int column) const
    {
        std::vector<std::intptr_t> markers;
        for (int row = 2; row < window->Table.RowCount(); ++row)
            markers.push_back(window->Table.Object(column, row));
        return markers;
    }

    program_context_fixture::TestProgram program;
    program_command_fixture::TestView view;
    table_window_services_fixture::FakeTableWindowServices services;
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    std::filesystem::path folder;
    KxHandle layer = nullptr;
    std::vector<KxHandle> points;
    // The windows the test opens, before them.
    TableWindowList windows;
    std::unique_ptr<TFSig> window;
};

TEST_F(TableWindowExportsTest, EachSaveEntryWritesTheGridUnderTheNameTypedWithItsExtension)
{
    const std::u16string id = platform::FormatInteger(cEnt(points[0]).GetId());
    EXPECT_EQ(window->Table.Cell(0, 2), id) << "the grid shows each row's entity identifier";
    // The entry's extension in lower case replaces another typed (the file holds what its name says);
    // one typed as the entry's stays as typed.
    const std::tuple<int, const char*, const char*> entries[] = {
        {1, "t", "t.csv"},
        {2, "t", "t.xlsx"},
        {3, "t", "t.doc"},
        {4, "t", "t.txt"},
        {5, "t", "t.htm"},
        {1, "table.csv", "table.csv"},
        {1, "Table.CSV", "Table.CSV"},
        {4, "notes.dat", "notes.txt"},
        {1, "u.xlsx", "u.csv"},
    };
    std::set<std::string> expected;
    for (const auto& [entry, typed, written] : entries) {
        ScriptFile(platform::kSaveFileTemplate, entry, folder / typed);
        window->Controls->bSave.Click();
        EXPECT_TRUE(std::filesystem::exists(folder / written)) << written;
        ASSERT_FALSE(view.messages.empty());
        EXPECT_EQ(view.messages.back(), u"Fichier " + (folder / written).u16string() + u" enregistré")
            << "where it was written is told";
        expected.insert(written);
    }
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        names.insert(file.path().filename().string());
    EXPECT_EQ(names, expected) << "no file under another name";
    // The titles, the identifier's column named too, then the data rows: no empty filter row.
    const std::string csv = ReadFile(folder / "table.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n") + 2).find("ID;NOM;"), 3u) << csv;
    EXPECT_NE(csv.find("\r\n" + platform::Utf16ToUtf8(id) + ";Nord;12.5\r\n"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("\r\n;"), std::string::npos) << "no row without an identifier\n" << csv;
    EXPECT_EQ(Python("import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                     "print(ws[\"A1\"].value, ws[\"B1\"].value, ws[\"B2\"].value, ws[\"C2\"].value, "
                     "ws.max_row, all(r[0].value not in (None, \"\") for r in ws.iter_rows()))",
                     folder / "t.xlsx"),
              "ID NOM Nord 12.5 " + std::to_string(points.size() + 1) + " True\n");

    // An existing file: the dialog's question is the only one, and a refusal leaves it untouched.
    std::ofstream(folder / "mine.csv") << "mine";
    boxes.Answer(platform::MessageAnswer::No);
    platform::ScriptDialog(platform::kSaveFileTemplate,
                           {[&](platform::DialogDriver& d) {
                                d.Choose(platform::file_dialog_id::Filter, 0);
                                d.Type(platform::file_dialog_id::FileName, (folder / "mine").u16string());
                            },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdOk); },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdCancel); }});
    window->Controls->bExport.Click();
    EXPECT_EQ(ReadFile(folder / "mine.csv"), "mine");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find(u"existe déjà"), std::u16string::npos);

    // A folder stands where the file would go.
    std::filesystem::create_directory(folder / "plein.txt");
    boxes.Answer(platform::MessageAnswer::Yes);
    ScriptFile(platform::kSaveFileTemplate, 4, folder / "plein");
    window->Controls->bSave.Click();
    EXPECT_EQ(view.messages.back(), u"Création de " + (folder / "plein.txt").u16string() + u" impossible")
        << "a file that cannot be written is told";
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
}

TEST_F(TableWindowExportsTest, TheGisEntriesExportTheRowsAsTheChosenFormatThatThePeerReadsBack)
{
    services.systemTablePath =
        (std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / ".." / ".." / "app" / "gis" / "FormatMIF.dat")
            .u16string();
    const std::u16string mif = (folder / "gis.mif").u16string();

    // The question cancelled: nothing written, nothing told.
    services.systemAnswer = std::nullopt;
    ScriptFile(platform::kSaveFileTemplate, 6, folder / "gis.dat");
    window->Controls->bSave.Click();
    EXPECT_FALSE(std::filesystem::exists(folder / "gis.mif"));
    EXPECT_TRUE(view.messages.empty());

    services.systemAnswer = u"LAMB93";
    ScriptFile(platform::kSaveFileTemplate, 6, folder / "gis.dat");
    window->Controls->bSave.Click();
    EXPECT_EQ(view.messages.back(), u"Fichier " + mif + u" enregistr\u00E9");
    std::string report = PeerReport(folder / "gis.mif");
    for (const char* expected :
         {"Feature Count: 3", "ID[\"EPSG\",2154]", "NOM (String) = Nord", "SURF (Real) = 12.5", "POINT (1 2)"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    EXPECT_EQ(services.systemQuestions, (std::vector<std::u16string>{u"", u""}));

    // The shapefile through the other button; the layer now remembers its system. The surface of two
    // parts is no number its field can hold, and is told.
    ScriptFile(platform::kSaveFileTemplate, 7, folder / "gis.dat");
    window->Controls->bExport.Click();
    const std::u16string shapefileSaved = u"Fichier " + (folder / "gis.shp").u16string() +
        u" enregistr\u00E9 ; valeurs qui ne tiennent pas dans leur champ, laiss\u00E9es vides : SURF (1)";
    EXPECT_EQ(view.messages.back(), shapefileSaved);
    report = PeerReport(folder / "gis.shp");
    // Its system goes beside it as the projection file.
    for (const char* expected : {"Feature Count: 3", "NOM (String) = Nord", "POINT (1 2)", "ID[\"EPSG\",2154]"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    boxes.Answer(platform::MessageAnswer::Yes);
    ScriptFile(platform::kSaveFileTemplate, 6, folder / "gis.dat");
    window->Controls->bSave.Click();
    EXPECT_EQ(services.systemQuestions.back(), u"LAMB93  Lambert 93 (RGF93)");
    // A name typed without an extension: the pair named in lower case, as the dialog named the first.
    ScriptFile(platform::kSaveFileTemplate, 6, folder / "zone");
    window->Controls->bSave.Click();
    EXPECT_EQ(view.messages.back(), u"Fichier " + (folder / "zone.mif").u16string() + u" enregistr\u00E9");
    EXPECT_TRUE(std::filesystem::exists(folder / "zone.mid"));
    EXPECT_FALSE(std::filesystem::exists(folder / "zone.MID"));
    EXPECT_NE(PeerReport(folder / "zone.mif").find("NOM (String) = Nord"), std::string::npos);

    // Files of the export exist that the dialog did not ask about: asked, refused, untouched.
    const auto shpTime = std::filesystem::last_write_time(folder / "gis.shp");
    const size_t told = view.messages.size();
    boxes.Answer(platform::MessageAnswer::No);
    ScriptFile(platform::kSaveFileTemplate, 7, folder / "gis.txt");
    window->Controls->bSave.Click();
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, u"Fichier existant, On remplace?");
    EXPECT_EQ(std::filesystem::last_write_time(folder / "gis.shp"), shpTime);
    EXPECT_EQ(view.messages.size(), told);

    // The shapefile itself chosen: the dialog's own question is the only one.
    const size_t asked = boxes.Shown().size();
    boxes.Answer(platform::MessageAnswer::Yes);
    ScriptFile(platform::kSaveFileTemplate, 7, folder / "gis.shp");
    window->Controls->bSave.Click();
    ASSERT_EQ(boxes.Shown().size(), asked + 1);
    EXPECT_NE(boxes.Shown().back().text.find(u"existe déjà"), std::u16string::npos);
    EXPECT_EQ(view.messages.back(), shapefileSaved);

    // A folder where the shapefile would go: the failure is told, not a success.
    std::filesystem::create_directory(folder / "plein.shp");
    boxes.Answer(platform::MessageAnswer::Yes);
    ScriptFile(platform::kSaveFileTemplate, 7, folder / "plein.dat");
    window->Controls->bSave.Click();
    EXPECT_EQ(view.messages.back(), u"Cr\u00E9ation de " + (folder / "plein.shp").u16string() + u" impossible");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "plein.shp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "plein.shx"));
    EXPECT_FALSE(std::filesystem::exists(folder / "plein.dbf"));
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
}

// The GIS exports are long work the program shows under the file's name; cancelled through its
// progress, an export writes nothing and tells nothing.
TEST_F(TableWindowExportsTest, AGisExportCancelledThroughItsProgressWritesAndTellsNothing)
{
    long_work_fixture::CancellingWorks cancelling(0, services.longWorks);
    for (const int entry : {6, 7}) {
        ScriptFile(platform::kSaveFileTemplate, entry, folder / "gis.dat");
        window->Controls->bSave.Click();
    }
    EXPECT_EQ(cancelling.captions, (std::vector<std::u16string>{u"Exportation de gis.mif", u"Exportation de gis.shp"}));
    EXPECT_TRUE(view.messages.empty());
    for (const char* name : {"gis.mif", "gis.mid", "gis.shp", "gis.shx", "gis.dbf"})
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
}

TEST_F(TableWindowExportsTest, AnEditedWorkbookUpdatesTheChangedCellsOnly)
{
    ScriptFile(platform::kSaveFileTemplate, 2, folder / "t");
    window->Controls->bExport.Click();
    ASSERT_TRUE(std::filesystem::exists(folder / "t.xlsx"));

    // Unchanged, the sheet changes nothing: the two-part surface keeps both parts.
    ScriptFile(platform::kOpenFileTemplate, 0, folder / "t.xlsx");
    window->Controls->bRecup.Click();
    EXPECT_EQ(view.messages.back(), u"0 Lignes mises à jour");
    EXPECT_EQ(cSIG::GetValue(points[2], 1), u"4\\5");

    // Another program renames the second point, empties the first one's surface and adds a row of an
    // identifier no entity has.
    const std::string edit = "import openpyxl,sys; wb=openpyxl.load_workbook(sys.argv[1]); ws=wb.active; "
                             "ws[\"B3\"]=\"Sud\"; ws[\"C2\"]=None; ws.append([99999, \"X\", 1]); wb.save(sys.argv[1])";
    ASSERT_EQ(Python(edit, folder / "t.xlsx"), "");
    ScriptFile(platform::kOpenFileTemplate, 0, folder / "t.xlsx");
    window->Controls->bRecup.Click();
    EXPECT_EQ(view.messages.back(), u"2 Lignes mises à jour");
    EXPECT_EQ(cSIG::GetValue(points[1], 0), u"Sud");
    EXPECT_EQ(cSIG::GetValue(points[0], 1), u"");
    EXPECT_EQ(cSIG::GetValue(points[0], 0), u"Nord");
    EXPECT_EQ(cSIG::GetValue(points[2], 1), u"4\\5");
    EXPECT_EQ(window->Table.Cell(1, 3), u"Sud") << "the grid shows what was stored";
}

TEST_F(TableWindowExportsTest, ASheetThatDoesNotFitTheTableChangesNothing)
{
    const std::u16string id(window->Table.Cell(0, 2));
    const struct {
        std::vector<std::u16string> titles;
        const char16_t* message;
    } cases[] = {
        {{u"ID", u"NOM", u"SURF", u"EN PLUS"}, u"Mauvais nombre de colonnes !"},
        {{u"ID", u"NOM", u"Surface"}, u"Mauvais nom de colonne"},
    };
    for (const auto& c : cases) {
        window->TableRecup = platform::forms::StringGrid(0, 0);
        window->TableRecup.SetColumnCount(static_cast<int>(c.titles.size()));
        window->TableRecup.SetRowCount(2);
        for (size_t column = 0; column < c.titles.size(); ++column) {
            window->TableRecup.SetCell(static_cast<int>(column), 0, c.titles[column]);
            window->TableRecup.SetCell(static_cast<int>(column), 1, column ? u"changé" : id);
        }
        EXPECT_EQ(window->ImportXlsRows(), -1);
        EXPECT_EQ(view.messages.back(), c.message);
        EXPECT_EQ(cSIG::GetValue(points[0], 0), u"Nord");
    }

    // Not a spreadsheet's extension: ignored; a damaged sheet: told with the reason.
    std::ofstream(folder / "notes.txt") << "x";
    ScriptFile(platform::kOpenFileTemplate, 0, folder / "notes.txt");
    window->Controls->bRecup.Click();
    EXPECT_EQ(view.messages.size(), 2u);
    std::ofstream(folder / "abime.xlsx") << "PK\x03\x04";
    ScriptFile(platform::kOpenFileTemplate, 0, folder / "abime.xlsx");
    window->Controls->bRecup.Click();
    EXPECT_EQ(view.messages.back(),
              u"Lecture de " + (folder / "abime.xlsx").u16string() + u" impossible : fichier endommagé ou illisible");
}

TEST_F(TableWindowExportsTest, ChecksMarkTheGridAndWriteAFreshReport)
{
    const std::filesystem::path report = folder / "Controle.TXT";
    std::ofstream(report) << std::string(5000, 'x') << "ANCIEN RAPPORT";
    window->Activate();
    EXPECT_FALSE(window->Controls->panControle.Visible()) << "the check panel is for the layer manager's windows";
    window->OriginCode = kSourceTableWindow;
    window->Activate();
    EXPECT_TRUE(window->Controls->panControle.Visible());

    boxes.Answer(platform::MessageAnswer::No);
    platform::ScriptMenuChoice(platform::forms::MenuEntryId(1)); // "Toutes les colonnes"
    window->Controls->bControle.Click();
    const std::intptr_t dup = TFSig::kMarkerDuplicate, empty = TFSig::kMarkerEmpty, many = TFSig::kMarkerMultiple;
    EXPECT_EQ(Markers(1), (std::vector<std::intptr_t>{dup, dup, empty}));
    EXPECT_EQ(Markers(2), (std::vector<std::intptr_t>{0, 0, many}));
    EXPECT_TRUE(window->Controls->ckControle.Checked());
    const std::string text = ReadFile(report);
    EXPECT_EQ(text.find("ANCIEN"), std::string::npos) << "nothing of the older, longer report survives";
    EXPECT_NE(text.find("Colonne NOM\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2 Doublon 1 Val Nulle 0 Val Multiples"), std::string::npos) << text;
    EXPECT_NE(text.find(": Val Multiples (4\\5)"), std::string::npos) << text;
    EXPECT_TRUE(services.reportsShown.empty());
    EXPECT_EQ(boxes.Shown().back().text, u"On affiche le Rapport ?");

    // The legend panels find the next marked cell below the current row, and stop at the last.
    window->TableView.SelectCell(1, 2);
    window->Controls->panNul.Click();
    EXPECT_EQ(window->TableView.SelectedRow(), 4);
    EXPECT_EQ(window->TableView.CurrentColumn(), 1);
    window->Controls->panDoublon.Click();
    EXPECT_EQ(window->TableView.SelectedRow(), 4) << "no duplicate below";

    // While the checks are on, a changed value checks its column again.
    ASSERT_TRUE(window->TypeValue(1, 3, u"Sud"));
    EXPECT_EQ(Markers(1), (std::vector<std::intptr_t>{0, 0, empty}));

    window->Controls->ckControle.Click();
    EXPECT_FALSE(window->Controls->ckControle.Checked());
    EXPECT_EQ(Markers(1), (std::vector<std::intptr_t>{0, 0, 0})) << "unticking removes every marker";
    EXPECT_EQ(Markers(2), (std::vector<std::intptr_t>{0, 0, 0}));

    // "Colonne en cours" checks one column; with no current column it leaves the box unticked.
    boxes.Answer(platform::MessageAnswer::Yes);
    window->TableView.SelectCell(2, 2);
    window->Colonneencours1Click();
    EXPECT_EQ(Markers(1), (std::vector<std::intptr_t>{0, 0, 0}));
    EXPECT_EQ(Markers(2), (std::vector<std::intptr_t>{0, 0, many}));
    EXPECT_TRUE(window->Controls->ckControle.Checked());
    EXPECT_EQ(services.reportsShown, std::vector<std::u16string>{report.u16string()});
    EXPECT_EQ(ReadFile(report).find("NOM"), std::string::npos) << "the report holds this run only";

    window->Supprimerlescontrles1Click();
    boxes.Answer(platform::MessageAnswer::No);
    window->TableView.SelectCell(0, 2);
    window->Colonneencours1Click();
    EXPECT_FALSE(window->Controls->ckControle.Checked());
}

} // namespace table_window_exports_test
