// The program on an X server: "Ouvrir base externe MIF-MID, SHP" chosen in the main menu and a
// shapefile picked in the open dialog give a layer in the layer panel, under the shapefiles' group,
// and the layer's table window shown by the server with one row per feature, which its save button
// writes as a CSV file through the save dialog. Two shapefiles chosen at once become two layers, and
// one table saved through its save button as a shapefile and as MIF/MID is read back by GDAL.
#include "drawing_session_x11_fixture.h"
#include "scratch_folder.h"

#include "app/gis/peer_reader.h"
#include "app/tables/table_window_exports.h"

#include "platform/forms/input_dialog.h"

#include "platform/forms/menus.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace external_base_x11_test {

using namespace drawing_session_x11;
using ExternalBaseX11Test = DrawingSessionX11Test;

TEST_F(ExternalBaseX11Test, AShapefileOpenedFromTheMenuShowsItsLayerAndItsTableWindow)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const std::u16string shapefile =
        (std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "shapefiles" / "lines.shp").u16string();
    ScriptDialog(kOpenFileTemplate,
                 {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, shapefile); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptMenuChoice(forms::MenuEntryId(2)); // under "Nouveau" and "Ouvrir"
    form.MainMenu1.Open(0);                  // Fichier
    EXPECT_EQ(PendingDialogScripts(), 0);
    const bool shown = true;
    RunUntil(shown);

    TreeItem* node = LayerNode(u"SHP_lines (2)");
    ASSERT_NE(node, nullptr) << "the layer and its two lines in the panel";
    EXPECT_EQ(TreeGetItemText(TFLayer->Tree(), TreeGetParent(TFLayer->Tree(), node)), u">> SHP");

    ASSERT_EQ(form.TableWindowsOpened().size(), 1u);
    const TFSig& table = *form.TableWindowsOpened()[0];
    EXPECT_EQ(table.Table.RowCount(), 2 + 2) << "two title rows and one row per line";
    std::vector<std::u16string> names;
    table.ListColumnValues(1, names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"route", u"chemin"}));
    const std::string search =
        "DISPLAY=" + name + " xdotool search --onlyvisible --name '^TABLE : SHP_lines$' >/dev/null";
    EXPECT_TRUE(RunUntil([&] { return std::system(search.c_str()) == 0; })) << "the server shows the table window";

    // The save button clicked on the server, the CSV entry and a name chosen in the save dialog.
    const ScratchFolder scratch;
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 0);
                      d.Type(file_dialog_id::FileName, scratch.WidePath("routes.CVS"));
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    platform::Window* save = table.Controls->bSave.Handle();
    ASSERT_TRUE(ClickLater(save, {FractionOf(save, 0.5, 0.5)}));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(scratch.Path("routes.CSV")); }))
        << "the file gets the extension of its entry";
    EXPECT_EQ(PendingDialogScripts(), 0);
    std::ifstream csv(scratch.Path("routes.CSV"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(";route\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";chemin\r\n"), std::string::npos) << text;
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
    const std::string search =
        "DISPLAY=" + name + " xdotool search --onlyvisible --name '^TABLE : SHP_polygons$' >/dev/null";
    EXPECT_TRUE(RunUntil([&] { return std::system(search.c_str()) == 0; })) << "the server shows the table window";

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
         "parcs.MIF",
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

} // namespace external_base_x11_test
