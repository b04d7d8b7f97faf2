// The program on an X server: "Ouvrir base externe MIF-MID, SHP" chosen in the main menu and a
// shapefile picked in the open dialog give a layer in the layer panel, under the shapefiles' group,
// and the layer's table window shown by the server with one row per feature, which its save button
// writes as a CSV file through the save dialog.
#include "drawing_session_x11_fixture.h"
#include "scratch_folder.h"

#include "app/tables/table_window_exports.h"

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

} // namespace external_base_x11_test
