// GIS files opened from the main menu on the real engine: each becomes a layer with its table window
// open, a layer of the same name is replaced only when the user agrees, and a file that cannot be
// read is told and leaves no layer.
#include "app/model/model_fixture.h"
#include "app/shell_fixture.h"

#include "app/exchange/external_base.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/layer_panel/layer_manager.h"
#include "app/main_window/main_form.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/view/open_drawings.h"

#include "app/peer_reader.h"
#include "app/tables/saved_file_fixture.h"
#include "app/tables/table_window_exports.h"
#include "platform/core/native_path.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace external_base_test {

using model_test::ScratchFile;
using platform::MessageAnswer;

// Builds a path under the test data root in UTF-16, the form the dialog scripts type: "mif" and
// "points.mif" give <root>/mif/points.mif.
std::u16string DataFile(const std::string& folder, const std::string& name)
{
    // VELDRA_TEST_DATA must be set before the tests run, since getenv's result goes straight into
    // a path and a path cannot be built from null.
    return (std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / folder / name).u16string();
}

// The live entities on the layer, in drawing order.
std::vector<KxHandle> LiveOn(KxHandle layer)
{
    // The engine gives one chain for the whole block, so the layer is filtered here. The erased
    // flag is tested too, because a cut entity keeps a readable handle and must not count as
    // present.
    std::vector<KxHandle> live;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        if (EngineApi::kxPropGetHandle(e, kxPropEntLayer) == layer && !EngineApi::kxPropGetBool(e, kxPropEntErased))
            live.push_back(e);
    return live;
}

int EntitiesOn(KxHandle layer)
{
    return static_cast<int>(LiveOn(layer).size());
}

// The running program's table window of the layer; none when the layer has none.
TFSig* TableWindowOf(KxHandle layer)
{
    return Workspace()->LayerPanel()->Tables.WindowOf(layer);
}

// The window appends the column's values to the vector passed in, so each call starts from an
// empty one.
std::vector<std::u16string> ColumnTexts(const TFSig& window, int column)
{
    std::vector<std::u16string> texts;
    window.ListColumnValues(column, texts);
    return texts;
}

// Runs each test on a main form of its own over the loaded engine, with the drawing of the view
// that is current once the form is up. Tests reach files through the menu and compare what the
// drawing, the form's window list and the layer panel then hold.
class ExternalBaseTest : public shell_test::ShellTest {
protected:
    // The form comes after the base set-up and before the drawing is read. The assertion stops the
    // test if the engine did not load, because the lines after it already call into the engine.
    void SetUp() override
    {
        ShellTest::SetUp();
        form = std::make_unique<TMainForm>();
        ASSERT_TRUE(EngineApi::IsLoaded());
        drawing = CurrentView()->GetDrawing();
    }
    void TearDown() override
    {
        // The form goes first, while everything the base fixture set up for it is still there; the
        // base tear-down follows.
        form.reset();
        ShellTest::TearDown();
    }

    // Picks the file in the menu's open dialog; an empty name cancels it.
    void OpenFromMenu(const std::u16string& file)
    {
        using namespace platform;
        // The script has to be queued before the entry runs, since the dialog is answered while
        // Run() is still under way. Typing the name and pressing OK are two separate steps of one
        // script.
        if (file.empty())
            ScriptDialog(kOpenFileTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
        else
            ScriptDialog(kOpenFileTemplate,
                         {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file); },
                          [](DialogDriver& d) { d.Click(kIdOk); }});
        // The entry is looked up by its caption in the first menu, so moving it does not matter,
        // while a changed caption stops at the assertion below instead of running a neighbour.
        const auto& items = form->MainMenu1.Items(0);
        const auto item = std::find_if(items.begin(), items.end(), [](const auto& entry) {
            return entry.caption == u"Ouvrir base externe MIF-MID, SHP";
        });
        ASSERT_NE(item, items.end());
        item->Run();
        // A script left over would mean the open dialog never came up, and it would then answer
        // some later dialog.
        EXPECT_EQ(PendingDialogScripts(), 0);
    }

    // The form is owned here; the drawing handle is only borrowed from the current view and is not
    // to be used once the form is gone.
    std::unique_ptr<TMainForm> form;
    KxHandle drawing = nullptr;
};

// Four passes over one layer: a cancelled dialog, a first import, a repeat that is refused and a
// repeat that is accepted. The handle found after the first import is kept, so the later passes
// can tell a refilled layer from a new one.
TEST_F(ExternalBaseTest, TheMenuImportsAShapefileWithItsTableWindowAndReplacesItOnlyWhenAllowed)
{
    OpenFromMenu(u"");
    EXPECT_EQ(FindNamedObject(drawing, u"SHP_points", cTable::kLayer), nullptr) << "cancelled: nothing read";
    EXPECT_TRUE(form->TableWindowsOpened().empty());

    const std::u16string points = DataFile("shapefiles", "points.shp");
    OpenFromMenu(points);
    const KxHandle layer = FindNamedObject(drawing, u"SHP_points", cTable::kLayer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(GetLayerSource(cTable::AttachLayer(layer)), kSourceShapefile);
    EXPECT_EQ(EntitiesOn(layer), 3);
    ASSERT_EQ(form->TableWindowsOpened().size(), 1u);
    TFSig* window = TableWindowOf(layer);
    // The window is reached by two routes, the panel's lookup by layer and the form's own list,
    // and both must lead to the same object.
    ASSERT_EQ(window, form->TableWindowsOpened()[0].get());
    EXPECT_EQ(window->OriginCode, kSourceShapefile);
    EXPECT_EQ(window->Form.Caption(), u"TABLE : SHP_points");
    EXPECT_TRUE(window->Form.Visible());
    EXPECT_EQ(Workspace()->LayerPanel()->Tables.List().Current(), window);
    EXPECT_EQ(window->Table.RowCount(), 2 + 3) << "two title rows and one row per point";
    // The points' names hold quotation marks and accented capitals, so attribute text decoded with
    // the wrong character set would not be found here.
    const std::vector<std::u16string> names = ColumnTexts(*window, 1);
    EXPECT_NE(std::find(names.begin(), names.end(), u"Le \"Moulin\""), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), u"Église Saint-Étienne"), names.end());

    // Neither replaced nor imported beside it under a new name.
    boxes.Answer(MessageAnswer::No);
    // Two refusals are queued because the first No leads to a second question, whether to import
    // under the name SHP_points_2.
    boxes.Answer(MessageAnswer::No);
    OpenFromMenu(points);
    // Guards the size() - 2 below: the size is unsigned and would wrap round with fewer than two
    // texts.
    ASSERT_GE(ShownTexts().size(), 2u);
    EXPECT_EQ(ShownTexts()[ShownTexts().size() - 2], u"Le Layer 'SHP_points' existe déjà on remplace ?");
    EXPECT_EQ(ShownTexts().back(), u"Importer le fichier dans le nouveau layer 'SHP_points_2' ?");
    EXPECT_EQ(FindNamedObject(drawing, u"SHP_points_2", cTable::kLayer), nullptr);
    EXPECT_EQ(EntitiesOn(layer), 3);
    ASSERT_EQ(form->TableWindowsOpened().size(), 1u);
    EXPECT_EQ(TableWindowOf(layer), window) << "the kept layer keeps its window";

    // One answer is enough this time, since agreeing to the replacement leaves no new name to ask
    // about.
    boxes.Answer(MessageAnswer::Yes);
    OpenFromMenu(points);
    // The handle is the one from the first import: the layer itself stays and is refilled, so
    // whatever refers to it remains valid.
    EXPECT_EQ(FindNamedObject(drawing, u"SHP_points", cTable::kLayer), layer);
    EXPECT_EQ(EntitiesOn(layer), 3) << "the layer's entities are replaced, not doubled";
    ASSERT_EQ(form->TableWindowsOpened().size(), 1u) << "the earlier window goes with the earlier table";
    // The window is looked up afresh because the earlier one has gone with its table; the pointer
    // held in window must not be followed any more.
    EXPECT_EQ(TableWindowOf(layer), form->TableWindowsOpened()[0].get());
    EXPECT_EQ(TableWindowOf(layer)->Table.RowCount(), 2 + 3);
}

// The points fixture of either format and the layer its import makes.
struct PointsImport {
    std::string folder, file;
    // The format's prefix followed by the file's stem: mif/points.mif gives MIF_points.
    std::u16string layerName;
};
// The undo tests loop over both formats, so each reader has to leave the same single undo step.
const PointsImport kPointsImports[] = {{"shapefiles", "points.shp", u"SHP_points"},
                                       {"mif", "points.mif", u"MIF_points"}};

// What the user sees of a layer: its objects by identifier, where its data came from, its table
// description, and its table window's rows while it is shown.
std::u16string LayerAsSeen(KxHandle layer)
{
    // Gathers the state into one string, so two moments compare with a single equality and a
    // failure prints both. A layer with nothing on it gives "objects; source 0; data ''; no table
    // shown".
    const cTable record = cTable::AttachLayer(layer);
    std::u16string seen = u"objects";
    // Identifiers are listed in drawing order, so a redo must bring back the same objects in the
    // same order, not merely as many.
    for (KxHandle e : LiveOn(layer))
        seen += u" " + platform::FormatInteger(cEnt(e).GetId());
    seen += u"; source " + platform::FormatInteger(GetLayerSource(record)) + u"; data '" + record.GetXDataText() + u"'";
    // A window that exists but is hidden counts as no table, so an undo may either close or hide
    // it.
    const TFSig* window = TableWindowOf(layer);
    if (!window || !window->Form.Visible())
        return seen + u"; no table shown";
    seen += u"; table rows";
    // Starts below the title rows and takes the first column of each data row, enough to notice a
    // row missing, added or moved.
    for (int row = window->Table.FixedRows(); row < window->Table.RowCount(); ++row)
        seen += u" " + std::u16string(window->Table.Cell(0, row));
    return seen;
}

// A file that makes its layer is one undo step: Ctrl+Z takes its objects and table away (the layer
// stays, empty), the next Ctrl+Z the cut before it; Ctrl+Y does both again.
TEST_F(ExternalBaseTest, AnImportIntoANewLayerIsOneUndoStepAndTheStepsBeforeItStayUndoable)
{
    const KxHandle model = CurrentView()->GetFirstBlock();
    const KxHandle window = CurrentView()->GetWindow();
    // Both formats run on the same drawing, so the second pass works on top of the undo steps the
    // first one left.
    for (const PointsImport& c : kPointsImports) {
        SCOPED_TRACE(c.file);
        // A cut before the import: an undo step of the user's.
        const KxHandle circle = EngineApi::kxBlockAddCircle(model, 10, 10, 5, 0);
        ASSERT_NE(circle, nullptr);
        EngineApi::kxBlockSelectEnt(model, circle, 1);
        // The cut goes through the engine's command so that it becomes an undo step, as it would
        // from the keyboard. The circle's handle stays usable afterwards, which is how its erased
        // flag can be followed through undo and redo.
        EngineApi::kxWndExeCommand(window, kxCmdClipboardCut, 0);
        ASSERT_TRUE(EngineApi::kxPropGetBool(circle, kxPropEntErased));
        OpenFromMenu(DataFile(c.folder, c.file));
        // Pending messages are handled before the layer is looked at, here and after the undo and
        // redo commands, so that work posted to the queue is done by then.
        ProcessMessages();
        const KxHandle layer = FindNamedObject(drawing, c.layerName, cTable::kLayer);
        ASSERT_NE(layer, nullptr);
        const std::u16string imported = LayerAsSeen(layer);
        ASSERT_GT(EntitiesOn(layer), 0);
        // Without this check, an import that showed no table would still match itself at the end,
        // and the redo would prove nothing about the window.
        ASSERT_NE(imported.find(u"table rows"), std::u16string::npos);

        const size_t shown = ShownTexts().size();
        EngineApi::kxWndExeCommand(window, kxCmdUndo, 0);
        ProcessMessages();
        EXPECT_EQ(EntitiesOn(layer), 0) << "the import's objects are taken back";
        EXPECT_EQ(LayerAsSeen(layer), u"objects; source 0; data ''; no table shown");
        EXPECT_TRUE(EngineApi::kxPropGetBool(circle, kxPropEntErased)) << "the cut is still done";
        EngineApi::kxWndExeCommand(window, kxCmdUndo, 0);
        ProcessMessages();
        EXPECT_FALSE(EngineApi::kxPropGetBool(circle, kxPropEntErased)) << "the cut before the import is taken back";

        // Redo runs in the order the work was done: the first one cuts the circle again, the
        // second brings the import back.
        EngineApi::kxWndExeCommand(window, kxCmdRedo, 0);
        EngineApi::kxWndExeCommand(window, kxCmdRedo, 0);
        ProcessMessages();
        EXPECT_TRUE(EngineApi::kxPropGetBool(circle, kxPropEntErased));
        EXPECT_EQ(LayerAsSeen(layer), imported) << "the import is done again, its table shown";
        EXPECT_EQ(ShownTexts().size(), shown) << "no undo or redo found its buffer empty";
    }
}

// A layer the user drew on, then a cut, then a file of the layer's name imported into it: Ctrl+Z takes
// the import back whole (its objects, the layer's former objects and table, its window), then the
// cut; Ctrl+Y does them again. Nothing says the buffer is empty on the way.
TEST_F(ExternalBaseTest, AnImportIntoALayerThatWasThereIsOneUndoStepWithItsTable)
{
    const KxHandle model = CurrentView()->GetFirstBlock();
    const KxHandle window = CurrentView()->GetWindow();
    for (const PointsImport& c : kPointsImports) {
        SCOPED_TRACE(c.file);
        cTable cursor;
        // The test counts on this call making the layer current: the line then lands on the layer
        // the file will go into, and the switch to layer 0 below keeps the circle off it.
        const KxHandle layer = SelectOrCreateLayer(cursor, drawing, c.layerName, u"7", nullptr, 0);
        ASSERT_NE(EngineApi::kxBlockAddLine(model, 0, 0, 40, 0), nullptr);
        SelectOrCreateLayer(cursor, drawing, u"0", u"7", nullptr, 0);
        const KxHandle circle = EngineApi::kxBlockAddCircle(model, 10, 10, 5, 0);
        // Tells the cut's state apart from the layer's, so each recorded state shows which of the
        // two steps has been undone.
        const auto circleSeen = [circle] {
            return EngineApi::kxPropGetBool(circle, kxPropEntErased) ? u"circle cut" : u"circle drawn";
        };
        // Three states are recorded: 0 with line and circle drawn, 1 after the cut, 2 after the
        // import. Undo must pass through them backwards and redo forwards.
        std::vector<std::pair<std::u16string, std::u16string>> states{{circleSeen(), LayerAsSeen(layer)}};
        EngineApi::kxBlockSelectEnt(model, circle, 1);
        EngineApi::kxWndExeCommand(window, kxCmdClipboardCut, 0);
        states.emplace_back(circleSeen(), LayerAsSeen(layer));
        boxes.Answer(MessageAnswer::Yes);
        OpenFromMenu(DataFile(c.folder, c.file));
        ProcessMessages();
        states.emplace_back(circleSeen(), LayerAsSeen(layer));
        ASSERT_EQ(FindNamedObject(drawing, c.layerName, cTable::kLayer), layer);
        // The line alone would count as one, so more than one shows that the file's objects came
        // in.
        ASSERT_GT(EntitiesOn(layer), 1) << "the file's objects replace the line";
        ASSERT_NE(states[2].second.find(u"table rows"), std::u16string::npos);

        const size_t shown = ShownTexts().size();
        // The condition lowers i before the body runs: with three states it starts at 2, and the
        // body sees 1 and then 0, the states the first and second undo must restore.
        for (size_t i = states.size() - 1; i-- > 0;) {
            EngineApi::kxWndExeCommand(window, kxCmdUndo, 0);
            ProcessMessages();
            EXPECT_EQ(std::make_pair(std::u16string(circleSeen()), LayerAsSeen(layer)), states[i])
                << "Ctrl+Z back to state " << i;
        }
        // Starts at 1 because the drawing already stands at state 0: the first redo gives the cut,
        // the second the import.
        for (size_t i = 1; i < states.size(); ++i) {
            EngineApi::kxWndExeCommand(window, kxCmdRedo, 0);
            ProcessMessages();
            EXPECT_EQ(std::make_pair(std::u16string(circleSeen()), LayerAsSeen(layer)), states[i])
                << "Ctrl+Y up to state " << i;
        }
        EXPECT_EQ(ShownTexts().size(), shown) << "no undo or redo found its buffer empty";
    }
}

// Calls the import directly with three paths, so a sound MIF, a damaged shapefile and a file of
// another kind go through one run and their results can be told apart.
TEST_F(ExternalBaseTest, EachFileGoesToItsReaderAndAnUnreadableOneLeavesNoLayer)
{
    const std::filesystem::path broken = ScratchFile("broken.shp");
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the import reads them.
    std::ofstream(broken, std::ios::binary) << "not a shapefile";
    const std::filesystem::path other = ScratchFile("notes.txt");
    std::ofstream(other) << "ignored";

    WorkingView& view = Workspace()->Working();
    // A window list of the test's own, using the running panel's services, so that the count below
    // covers this import alone and not the form's windows.
    LayerTableWindows tables(view, form->Workspace()->LayerPanel()->Tables.Services());
    TableWindows& windows = tables.Windows();
    boxes.Answer(MessageAnswer::Ok);
    const KxHandle last = ImportExternalBases(form->Workspace()->RunningWork(), nullptr, view, drawing,
                                              {platform::NativePath(DataFile("mif", "points.mif")), broken, other},
                                              tables, form->Workspace()->LayerPanel(), form->Context().generalFolder);

    const KxHandle mif = FindNamedObject(drawing, u"MIF_points", cTable::kLayer);
    ASSERT_NE(mif, nullptr);
    // The two files after the MIF make no layer, and they must not change the handle returned.
    EXPECT_EQ(last, mif) << "the last layer imported";
    EXPECT_EQ(GetLayerSource(cTable::AttachLayer(mif)), kSourceMifMid);
    EXPECT_EQ(cSIG::GetSystemName(mif), u"LAMB93") << "the coordinate-system table beside the program was read";
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->Layer, mif);
    EXPECT_EQ(windows[0]->OriginCode, kSourceMifMid);
    EXPECT_EQ(windows[0]->Table.RowCount(), 2 + EntitiesOn(mif));

    EXPECT_EQ(FindNamedObject(drawing, u"SHP_broken", cTable::kLayer), nullptr);
    // One message for three files: the damaged shapefile is reported, the text file is passed over
    // without a word.
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_NE(ShownTexts()[0].find(u"broken.shp"), std::u16string::npos) << "the message names the file";
    // The windows are closed here, while the view and the panel's services they were given are
    // still alive.
    windows.clear();
}

TEST_F(ExternalBaseTest, SeveralFilesChosenAtOnceEachBecomeALayerAndAMifExportAsksTheWorkspacesSystem)
{
    // Paths in quotation marks with a space between them are how the dialog's name box takes
    // several files at once.
    OpenFromMenu(u"\"" + DataFile("shapefiles", "lines.shp") + u"\" \"" + DataFile("mif", "points.mif") + u"\"");
    const KxHandle lines = FindNamedObject(drawing, u"SHP_lines", cTable::kLayer);
    const KxHandle points = FindNamedObject(drawing, u"MIF_points", cTable::kLayer);
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(form->TableWindowsOpened().size(), 2u);
    // The form's list follows the order in which the files were named, the shapefile first.
    EXPECT_EQ(form->TableWindowsOpened()[0]->Layer, lines);
    EXPECT_EQ(form->TableWindowsOpened()[1]->Layer, points);

    // The MIF entry of the points' window: the workspace's question shows the layer's system and
    // offers the others; the one chosen is written and kept.
    using namespace platform;
    const std::filesystem::path out = ScratchFile("bornes.MIF");
    // A file left by an earlier run is removed, so the report below can only describe this export.
    std::filesystem::remove(out);
    std::u16string shown;
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      // This 5 and the 6 of kMifEntry below both select the MIF entry; the two
                      // helpers count from different starting points.
                      d.Choose(file_dialog_id::Filter, 5);
                      d.Type(file_dialog_id::FileName, out.u16string());
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptDialog(forms::kChoiceDialogTemplate,
                 {[&](DialogDriver& d) {
                      // The current item is read before another one is chosen; the other way
                      // round, the layer's own system would be lost.
                      Window* list = d.Item(forms::kChoiceDialogListId);
                      shown = ComboGetText(list, ComboGetCurSel(list));
                      d.ChooseText(forms::kChoiceDialogListId, u"L93CC49 Lambert 93 CC49");
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    boxes.Answer(MessageAnswer::Ok);
    // The click runs the save dialog, the question and the final message in turn, so both scripts
    // and the answer must be queued by now.
    TableWindowOf(points)->Controls->bSave.Click();
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(shown, u"LAMB93  Lambert 93");
    EXPECT_EQ(ShownTexts().back(), u"Fichier " + out.u16string() + u" enregistré");
    // The choice is also stored on the layer and replaces the LAMB93 that came from the file.
    EXPECT_EQ(cSIG::GetSystemName(points), u"L93CC49");
    const std::string report = PeerReport(out);
    // EPSG 3949 is Lambert 93 CC49, so the file carries the system chosen in the question and not
    // the one it was imported with.
    for (const char* expected : {"Feature Count: 2", "ID[\"EPSG\",3949]", "NOM (String) = \u00C9glise"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

// Entries of the save dialog's type list, numbered as ScriptFile expects them.
constexpr int kMifEntry = 6, kShapefileEntry = 7;

// A table window's export to the path through that entry of its save dialog; for a MIF the
// workspace's question is confirmed as it stands, and the item it showed chosen is answered.
std::u16string ExportFromWindow(KxHandle layer, int entry, const std::filesystem::path& path)
{
    using namespace platform;
    std::filesystem::remove(path);
    saved_file_fixture::ScriptFile(kSaveFileTemplate, entry, path);
    // Stays empty for a shapefile, which asks no question about the system; a question script
    // queued for it would be left pending.
    std::u16string shown;
    if (entry == kMifEntry)
        ScriptDialog(forms::kChoiceDialogTemplate,
                     {[&](DialogDriver& d) {
                          Window* list = d.Item(forms::kChoiceDialogListId);
                          shown = ComboGetText(list, ComboGetCurSel(list));
                      },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
    TableWindowOf(layer)->Controls->bSave.Click();
    EXPECT_EQ(PendingDialogScripts(), 0);
    return shown;
}

// A layer without a system is written without one when the question is confirmed on "Non défini".
TEST_F(ExternalBaseTest, AMifExportConfirmedOnNonDefiniIsWrittenWithoutASystem)
{
    OpenFromMenu(DataFile("shapefiles", "lines.shp"));
    const KxHandle lines = FindNamedObject(drawing, u"SHP_lines", cTable::kLayer);
    ASSERT_NE(lines, nullptr);
    const std::filesystem::path out = ScratchFile("routes.MIF");
    boxes.Answer(MessageAnswer::Ok);

    // Items give the system's code padded to eight characters and then its name: LAMB93 takes two
    // spaces, WGS84 three, and a layer without a system shows eight spaces before the name.
    EXPECT_EQ(ExportFromWindow(lines, kMifEntry, out), u"        Non d\u00E9fini");

    EXPECT_EQ(ShownTexts().back(), u"Fichier " + out.u16string() + u" enregistr\u00E9");
    const std::string report = PeerReport(out);
    // ENGCRS is the keyword for a local engineering system, which is how a MIF tied to no place on
    // Earth is reported.
    for (const char* expected : {"Feature Count: 2", "ENGCRS", "LINESTRING (0 0,10 0,10 10)", "NOM (String) = chemin"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

// A shapefile in longitude and latitude and a MIF in a Transverse Mercator the list does not hold:
// each layer's exports write back the system of its file, never one of the list around them.
TEST_F(ExternalBaseTest, AnImportedLayerKeepsItsFilesSystemAndItsExportsWriteItBack)
{
    const std::u16string lonlat = DataFile("shapefiles", "lonlat.shp");
    OpenFromMenu(u"\"" + lonlat + u"\" \"" + DataFile("mif", "utm.mif") + u"\"");
    const KxHandle degrees = FindNamedObject(drawing, u"SHP_lonlat", cTable::kLayer);
    const KxHandle utm = FindNamedObject(drawing, u"MIF_utm", cTable::kLayer);
    ASSERT_NE(degrees, nullptr);
    ASSERT_NE(utm, nullptr);

    // The three shapefile exports below share this path, so each one has to replace what the one
    // before it wrote.
    const std::filesystem::path shp = ScratchFile("villes.shp");
    boxes.Answer(MessageAnswer::Ok);
    ExportFromWindow(degrees, kShapefileEntry, shp);
    // The two .prj files are compared whole: the text must come back exactly as imported, which a
    // similar system taken from the list would not give.
    EXPECT_EQ(
        saved_file_fixture::ReadFile(std::filesystem::path(shp).replace_extension(".prj")),
        saved_file_fixture::ReadFile(std::filesystem::path(platform::Utf16ToUtf8(lonlat)).replace_extension(".prj")));
    std::string report = PeerReport(shp);
    for (const char* expected : {"GEOGCRS[\"WGS 84\"", "POINT (2.3522 48.8566)", "NOM (String) = Nantes"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    // The MIF's clause becomes the ".prj"; a plane has none, which the user is told.
    boxes.Answer(MessageAnswer::Ok);
    ExportFromWindow(utm, kShapefileEntry, shp);
    report = PeerReport(shp);
    for (const char* expected :
         {"METHOD[\"Transverse Mercator\"", "Longitude of natural origin\",3,", "POINT (448251.5 5411935.25)"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    const std::filesystem::path plane = ScratchFile("plan.mif");
    // A NonEarth clause gives units and bounds but no projection, so there is nothing to turn into
    // a .prj.
    std::ofstream(plane) << "CoordSys NonEarth Units \"m\" Bounds (0, 0) (100, 100)\nColumns 1\n  NOM Char(10)\n"
                            "Data\nPoint 1 2\n";
    // The .mid holds one line for each object of the .mif, here a single name for the single
    // point.
    std::ofstream(std::filesystem::path(plane).replace_extension(".mid")) << "\"a\"\n";
    OpenFromMenu(plane.u16string());
    boxes.Answer(MessageAnswer::Ok);
    ExportFromWindow(FindNamedObject(drawing, u"MIF_plan", cTable::kLayer), kShapefileEntry, shp);
    // The export just before this one left a .prj at the same path, so the check holds only if
    // that file does not outlive the plane's export.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(shp).replace_extension(".prj")));
    EXPECT_EQ(ShownTexts().back(),
              u"Fichier " + shp.u16string() +
                  u" enregistré ; système de coordonnées du fichier importé sans équivalent "
                  u".prj : aucun .prj écrit");

    // The list holds WGS84, so that layer shows a listed item. The other system is shown as an
    // extra ORIGINE item quoting the file's clause, in which 3 is the central meridian and 0.9996
    // the scale factor, the figures expected in the written file.
    const struct {
        KxHandle layer;
        const char16_t* shown;
        std::vector<const char*> expected;
    } cases[] = {
        {degrees,
         u"WGS84   Longitude / latitude (WGS84)",
         {"GEOGCRS[", "World Geodetic System 1984", "POINT (2.3522 48.8566)"}},
        {utm,
         u"ORIGINE Syst\u00E8me du fichier import\u00E9 (Earth Projection 8, 104, \"m\", 3, 0, 0.9996, 500000, 0)",
         {"METHOD[\"Transverse Mercator\"", "Longitude of natural origin\",3,",
          "Scale factor at natural origin\",0.9996", "POINT (448251.5 5411935.25)", "NOM (String) = Pont"}},
    };
    for (const auto& c : cases) {
        // Both cases write to the same name; ExportFromWindow removes the earlier file first, so a
        // failed second export cannot pass on the first one's contents.
        const std::filesystem::path mif = ScratchFile("copie.mif");
        boxes.Answer(MessageAnswer::Ok);
        EXPECT_EQ(ExportFromWindow(c.layer, kMifEntry, mif), c.shown);
        EXPECT_EQ(ShownTexts().back(), u"Fichier " + mif.u16string() + u" enregistr\u00E9");
        report = PeerReport(mif);
        for (const char* expected : c.expected)
            EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    }
}

} // namespace external_base_test
