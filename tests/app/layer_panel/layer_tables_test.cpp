// Attribute tables from the layer panel on the real engine: one hidden table window per GIS layer,
// named by a number in its layer, shown and hidden from the tree's menu and gone with its drawing;
// a new table's columns defined in "Nouvelle table" and saved with the drawing; the theme dialog.
#include "app/shell_fixture.h"
#include "app/tables/table_layer_fixture.h"

#include "app/exchange/kml_transfer.h"
#include "app/layer_panel/layer_manager.h"
#include "app/main_window/main_form.h"
#include "app/model/drawing_records.h"
#include "app/view/open_drawings.h"

#include "platform/core/number_text.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tree_view.h"
#include "scratch_folder.h"

#include <filesystem>
#include <memory>

namespace layer_tables_test {

using namespace platform;
using namespace table_new_columns;
using table_layer_fixture::AddTableLayer;

// Shared helpers for the tests below. They reach the panel through Workspace() and the drawing
// through CurrentView() at each call, so they follow whichever drawing is open at that moment. A
// layer handle taken before a file is read does not: the tests look the layer up again by name
// afterwards.
class LayerTablesTest : public shell_test::MainFormTest {
protected:
    // The layer panel's attribute-table windows.
    static LayerTableWindows& Tables() { return Workspace()->LayerPanel()->Tables; }
    // Selects or creates the layer, then writes its source kind and group key, both 0 for a plain
    // layer. No table window exists yet: that takes a later RefreshLayers, which the tests call
    // once their layers are ready.
    static KxHandle Layer(const std::u16string& name, int source = 0, int groupKey = 0)
    {
        cTable layer;
        layer.InitLayers();
        SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), name, u"7", nullptr, 0);
        layer.SetSourceKind(source);
        layer.SetProp1017(groupKey);
        return layer.GetHandle();
    }
    // Finds a layer by name in the current drawing, for use after a file is read, when the layers
    // are new ones and earlier handles no longer serve.
    static KxHandle Named(const std::u16string& name)
    {
        return FindNamedObject(CurrentView()->GetDrawing(), name, cTable::kLayer);
    }
    // Searches the top nodes and their direct children only, and returns null when no text matches
    // exactly. Layer nodes carry their object count, so a layer Bati with two objects is found as
    // "Bati (2)" and no longer as "Bati (0)".
    static TreeItem* Node(const std::u16string& text)
    {
        Window* tree = Workspace()->LayerPanel()->Tree();
        for (TreeItem* top = TreeGetRoot(tree); top; top = TreeGetNextSibling(tree, top)) {
            if (TreeGetItemText(tree, top) == text)
                return top;
            for (TreeItem* child = TreeGetChild(tree, top); child; child = TreeGetNextSibling(tree, child))
                if (TreeGetItemText(tree, child) == text)
                    return child;
        }
        return nullptr;
    }
    // Selects the node first because the panel fills its popup for the selected node, then
    // collects the entry texts without putting a menu on screen. The selection stays on that node
    // afterwards.
    static std::vector<std::u16string> MenuOf(const std::u16string& node)
    {
        TreeSelectItem(Workspace()->LayerPanel()->Tree(), Node(node));
        forms::PopupMenu menu;
        Workspace()->LayerPanel()->popTVLayerPopup(menu);
        std::vector<std::u16string> texts;
        for (const forms::MenuEntry& entry : menu.Entries())
            texts.push_back(entry.Text());
        return texts;
    }
    // Text typed into the new table's grid, each cell ended by Enter, as the user types it.
    static void TypeCells(const std::vector<std::u16string>& cells)
    {
        // The messages go straight to the grid's own window, so this has to run from a dialog
        // script, while "Nouvelle table" is open.
        Window* grid = Workspace()->LayerPanel()->inpTable.TableNewView.Handle();
        for (const std::u16string& cell : cells) {
            for (char16_t c : cell)
                SendMessage(grid, Message::Char, c, 0);
            // An empty string sends no character, only this Enter, which leaves the cell as preset
            // and moves on to the next one.
            SendMessage(grid, Message::KeyDown, key::Return, 0);
        }
    }
    // Only queues the script; the typing happens when CreeruneTable1Click opens the dialog, so
    // call this before it. The cells are captured by copy because the lambda runs after this
    // method has returned.
    void DefineTable(std::vector<std::u16string> cells)
    {
        ScriptDialog(forms::kCustomInputDialogTemplate, {[cells](DialogDriver& d) {
                         TypeCells(cells);
                         d.Click(kIdOk);
                     }});
    }

    const ScratchFolder scratch;
};

TEST_F(LayerTablesTest, EveryGisLayerGetsOneHiddenWindowNamedByANumber)
{
    // A group key is the source kind negated, as CreeruneTable1Click also leaves it on a layer it
    // turns into a table.
    const KxHandle mif = Layer(u"Mif_A", kSourceMifMid, -kSourceMifMid);
    const KxHandle shp = Layer(u"Shp_B", kSourceShapefile, -kSourceShapefile);
    const KxHandle own =
        AddTableLayer(CurrentView()->GetDrawing(), u"Arbres", {{0, u"Hauteur", u"R", u"5.2", u"Hauteur"}});
    const KxHandle plain = Layer(u"Bati");
    Workspace()->LayerPanel()->RefreshLayers(1);

    // Four layers were added but only three have a source kind; Bati, with kind 0, gets no window.
    ASSERT_EQ(form->TableWindowsOpened().size(), 3u);
    for (KxHandle layer : {mif, shp, own}) {
        TFSig* window = Tables().WindowOf(layer);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Form.Visible()) << "made hidden";
        EXPECT_EQ(window->Drawing, CurrentView()->GetDrawing());
        EXPECT_EQ(window->OriginCode, GetLayerSource(cTable::AttachLayer(layer)));
        const int number = cTable::AttachLayer(layer).GetSigWindow();
        EXPECT_GT(number, 0);
        EXPECT_LT(number, 1000) << "a number of this run, not an address";
    }
    EXPECT_EQ(Tables().WindowOf(plain), nullptr);
    EXPECT_EQ(cTable::AttachLayer(plain).GetSigWindow(), 0);

    // Building the tree passes over the same layers again, so the count must stay at three.
    Workspace()->LayerPanel()->BuildLayerTree();
    EXPECT_EQ(form->TableWindowsOpened().size(), 3u) << "a layer that has its window gets no other";

    // A number that names another layer's window is none of this layer's.
    cTable::AttachLayer(plain).SetSigWindow(cTable::AttachLayer(mif).GetSigWindow());
    EXPECT_EQ(Tables().WindowOf(plain), nullptr);
    EXPECT_FALSE(Tables().IsShown(plain));
}

TEST_F(LayerTablesTest, TheMenuOffersTheTableOfGisLayersAndTableCreationOnOthers)
{
    Layer(u"Mif_A", kSourceMifMid, -kSourceMifMid);
    Layer(u"Mif_B", kSourceMifMid, -kSourceMifMid);
    Layer(u"Bati");
    Workspace()->LayerPanel()->RefreshLayers(1);
    const std::u16string theme = u"Sélection d'un thème";
    EXPECT_EQ(MenuOf(u"Mif_B (0)"), (std::vector<std::u16string>{u"Voir la table", theme}));
    EXPECT_EQ(MenuOf(u"Bati (0)"), (std::vector<std::u16string>{u"Creer une Table", theme}));
    EXPECT_EQ(MenuOf(u">> MIF-MID"), std::vector<std::u16string>{theme}) << "a group node offers neither";
    EXPECT_EQ(MenuOf(u"Dessin"), std::vector<std::u16string>{theme});

    // The answer is queued before the click because the message box opens inside the handler. The
    // menu does not offer this entry for Bati, yet the handler must still cope when called on a
    // layer without a table.
    boxes.Answer(MessageAnswer::Ok);
    TreeSelectItem(Workspace()->LayerPanel()->Tree(), Node(u"Bati (0)"));
    Workspace()->LayerPanel()->Voirlatable1Click();
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Aucune table associée à ce layer"});
}

TEST_F(LayerTablesTest, VoirLaTableShowsAndHidesTheWindowAndItsCloseBoxOnlyHidesIt)
{
    const KxHandle layer =
        AddTableLayer(CurrentView()->GetDrawing(), u"Arbres", {{0, u"Hauteur", u"R", u"5.2", u"Hauteur"}});
    // New objects go to the drawing's current layer, so this must come before the points are added
    // for them to count as rows of the table.
    EngineApi::kxPropPutHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer, layer);
    EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), 1.0, 2.0);
    Workspace()->LayerPanel()->RefreshLayers(1);
    TFSig* window = Tables().WindowOf(layer);
    ASSERT_NE(window, nullptr);
    // Cells are filled when the window is shown, not when it is made, so even the column heading
    // is still empty here.
    EXPECT_EQ(window->Table.Cell(1, 0), u"") << "nothing read while hidden";

    TreeSelectItem(Workspace()->LayerPanel()->Tree(), Node(u"Korrin_Arbres (1)"));
    // The choice is queued before the right click that opens the menu. Entry 0 is "Voir la table"
    // on a GIS layer, as the menu test above establishes.
    ScriptMenuChoice(forms::MenuEntryId(0));
    const Rect label = TreeGetItemRect(Workspace()->LayerPanel()->Tree(), Node(u"Korrin_Arbres (1)"), true);
    // The click lands just inside the label's corner, so the tree takes it as a click on this
    // node.
    SendMessage(Workspace()->LayerPanel()->Tree(), Message::RButtonDown, 0, PackPoint(label.left + 2, label.top + 4));
    EXPECT_TRUE(Tables().IsShown(layer));
    EXPECT_EQ(window->Form.Caption(), u"TABLE : Korrin_Arbres");
    EXPECT_EQ(window->Table.Cell(1, 0), u"Hauteur");
    // Two heading rows come before the data, so one point makes 2 + 1 = 3 rows and the first
    // object sits in row 2.
    EXPECT_EQ(window->Table.RowCount(), 3) << "the point's row";

    // The same command hides a shown window and shows a hidden one. The tree selection is still on
    // the layer, so nothing needs selecting again.
    Workspace()->LayerPanel()->Voirlatable1Click();
    EXPECT_FALSE(Tables().IsShown(layer));
    // An object added while the window was hidden is in the table shown again.
    EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), 3.0, 4.0);
    Workspace()->LayerPanel()->Voirlatable1Click();
    EXPECT_EQ(window->Table.RowCount(), 4);

    window->Form.Close();
    // Lets whatever closing left in the message queue run first, so the checks below see the
    // window's final state.
    ProcessMessages();
    EXPECT_FALSE(Tables().IsShown(layer));
    EXPECT_EQ(Tables().WindowOf(layer), window) << "closed, the window is only hidden";
    EXPECT_TRUE(IsWindow(window->Form.Handle()));
    Workspace()->LayerPanel()->Voirlatable1Click();
    EXPECT_TRUE(Tables().IsShown(layer));
}

TEST_F(LayerTablesTest, TheGridsTableColumnShowsAndHidesTheWindowOfGisLayersOnly)
{
    const KxHandle layer =
        AddTableLayer(CurrentView()->GetDrawing(), u"Arbres", {{0, u"Hauteur", u"R", u"5.2", u"Hauteur"}});
    EngineApi::kxPropPutHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer, layer);
    Workspace()->LayerPanel()->RefreshLayers(1);
    // Scripted ahead of Execute, which runs the menu and would otherwise wait for a user.
    forms::ScriptStickyMenu({[](forms::StickyMenu& menu) { menu.ClickItem(1); }});
    Workspace()->LayerPanel()->ddLayerGrid.Execute();
    TLayerGrid& grid = Workspace()->LayerPanel()->grid;
    // Finds a layer's row by its name, starting at 1 to skip the heading. It gives -1 when the
    // layer is not listed, which the ASSERT_GT checks below turn into a failure before the row is
    // used.
    const auto rowOf = [&](std::u16string_view name) {
        for (int row = 1; row < grid.Table.RowCount(); ++row)
            if (grid.Table.Cell(TLayerGrid::kNameColumn, row) == name)
                return row;
        return -1;
    };
    const int gis = rowOf(u"Korrin_Arbres"), plain = rowOf(u"0");
    ASSERT_GT(gis, 0);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(grid.ImageOf(TLayerGrid::kTableColumn, gis), kTableHiddenImage);

    grid.Table1ClickCell(TLayerGrid::kTableColumn, gis);
    EXPECT_TRUE(Tables().IsShown(layer));
    EXPECT_EQ(grid.ImageOf(TLayerGrid::kTableColumn, gis), kTableShownImage);
    grid.Table1ClickCell(TLayerGrid::kTableColumn, gis);
    EXPECT_FALSE(Tables().IsShown(layer));
    EXPECT_EQ(grid.ImageOf(TLayerGrid::kTableColumn, gis), kTableHiddenImage);

    // Shown behind another window, the click brings the table to the front; the next one hides it.
    grid.Table1ClickCell(TLayerGrid::kTableColumn, gis);
    Window* table = Tables().WindowOf(layer)->Form.Handle();
    forms::Form cover(u"Cover", u"Couvre", 300, 200);
    // Placed 20 pixels in from the table's corner, the cover hides only part of it. Partly covered
    // is enough for the next click to raise the table instead of hiding it.
    MoveWindow(cover.Handle(), GetWindowRect(table).left + 20, GetWindowRect(table).top + 20, 300, 200);
    cover.Show(true);
    // Without this check the click below could hide a table already in front, and the test would
    // blame the wrong step.
    ASSERT_TRUE(IsCoveredByAnother(table));
    grid.Table1ClickCell(TLayerGrid::kTableColumn, gis);
    EXPECT_TRUE(Tables().IsShown(layer));
    EXPECT_FALSE(IsCoveredByAnother(table));
    EXPECT_EQ(GetActiveWindow(), table);
    grid.Table1ClickCell(TLayerGrid::kTableColumn, gis);
    EXPECT_FALSE(Tables().IsShown(layer));

    // Clicking the table column of layer 0 must neither make a window nor give the cell an image.
    grid.Table1ClickCell(TLayerGrid::kTableColumn, plain);
    EXPECT_EQ(grid.ImageOf(TLayerGrid::kTableColumn, plain), -1) << "a plain layer has no table window";
}

TEST_F(LayerTablesTest, ANewDrawingAndAFileReadDestroyTheWindowsOfTheirDrawing)
{
    const KxHandle layer = Layer(u"Mif_A", kSourceMifMid, -kSourceMifMid);
    Workspace()->LayerPanel()->RefreshLayers(1);
    // Shown first, so the test covers destroying a visible window and not just a hidden one.
    Tables().Toggle(layer);
    ASSERT_TRUE(Tables().IsShown(layer));
    Window* shown = Tables().WindowOf(layer)->Form.Handle();
    const std::u16string file = (std::filesystem::path(scratch.Root()) / u"sig.kxd").u16string();
    // The engine returns 0 when saving fails; stopping here keeps a later failure to open from
    // hiding the cause.
    ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), file.c_str(), 0, nullptr), 0);

    Workspace()->FindAction(u"fNew").Execute();
    EXPECT_TRUE(form->TableWindowsOpened().empty());
    EXPECT_FALSE(IsWindow(shown)) << "the window went with its drawing";

    ASSERT_EQ(Workspace()->OpenDrawing(file), file);
    ASSERT_EQ(form->TableWindowsOpened().size(), 1u) << "the layer read gets a window of this run";
    TFSig* reopened = Tables().WindowOf(Named(u"Mif_A"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->Form.Visible());
    // Now follows the reopened window, so the second reading is checked against the window it has
    // to replace.
    shown = reopened->Form.Handle();
    // Opens the path that is already open: it is read again in full, and the layer ends with one
    // window, not two.
    ASSERT_EQ(Workspace()->OpenDrawing(file), file);
    EXPECT_FALSE(IsWindow(shown)) << "reading a file again replaces the layers and their windows";
    EXPECT_EQ(form->TableWindowsOpened().size(), 1u);
}

TEST_F(LayerTablesTest, CreerUneTableDefinesTheColumnsTypedAndTheyAreSavedWithTheDrawing)
{
    const KxHandle bati = Layer(u"Bati");
    // Both lines land on Bati, which Layer left selected, hence the count in "Bati (2)" below.
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 10, 0);
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 5, 10, 5);
    Workspace()->LayerPanel()->RefreshLayers(1);
    TreeSelectItem(Workspace()->LayerPanel()->Tree(), Node(u"Bati (2)"));

    // Name, type (a letter chooses its entry), size, decimals; the second row keeps its presets.
    DefineTable({u"Hauteur", u"R", u"5", u"2", u"Usage", u"", u"", u""});
    Workspace()->LayerPanel()->CreeruneTable1Click();
    EXPECT_EQ(PendingDialogScripts(), 0);

    // Each definition is a three-digit index and the name, then type letter, size.decimals and
    // caption, parted by backslashes and closed by a bar. The typed R, 5 and 2 give "R\5.2"; the
    // untouched presets of Usage give "T\80.0".
    EXPECT_EQ(cSIG::GetColumnsText(bati), u"000Hauteur\\R\\5.2\\Hauteur|001Usage\\T\\80.0\\Usage|");
    const cTable table = cTable::AttachLayer(bati);
    // The layer is converted in place: its handle stays valid while its name gains the prefix and
    // its source kind changes.
    EXPECT_EQ(table.GetName(), u"Korrin_Bati");
    EXPECT_EQ(table.GetSourceKind(), kSourceOwnTable);
    EXPECT_EQ(table.GetGroupKey(), -kSourceOwnTable);
    EXPECT_NE(Node(u">> Korrin"), nullptr);
    ASSERT_NE(Tables().WindowOf(bati), nullptr);
    // The node text changed with the name, so the layer is selected under its new one.
    TreeSelectItem(Workspace()->LayerPanel()->Tree(), Node(u"Korrin_Bati (2)"));
    Workspace()->LayerPanel()->Voirlatable1Click();
    TFSig& window = *Tables().WindowOf(bati);
    EXPECT_EQ(window.Table.Cell(1, 0), u"Hauteur");
    EXPECT_EQ(window.Table.Cell(2, 0), u"Usage");
    ASSERT_EQ(window.Table.RowCount(), 2 + 2);
    // Grid column 1 is definition 0, since grid columns count from 1, and row 2 is the first
    // object. The comma typed as decimal mark is stored as a point, which the next check reads
    // from the object itself.
    EXPECT_TRUE(window.TypeValue(1, 2, u"12,5"));
    EXPECT_EQ(cSIG::GetValue(window.EntityOfRow(2), 0), u"12.5");

    const std::u16string file = (std::filesystem::path(scratch.Root()) / u"table.kxd").u16string();
    ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), file.c_str(), 0, nullptr), 0);
    Workspace()->FindAction(u"fNew").Execute();
    ASSERT_EQ(Workspace()->OpenDrawing(file), file);
    const KxHandle read = Named(u"Korrin_Bati");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(cSIG::GetColumnsText(read), u"000Hauteur\\R\\5.2\\Hauteur|001Usage\\T\\80.0\\Usage|");
    Tables().Toggle(read);
    ASSERT_NE(Tables().WindowOf(read), nullptr);
    const TFSig& again = *Tables().WindowOf(read);
    EXPECT_EQ(again.Table.Cell(1, 0), u"Hauteur");
    // Joins the heights of both lines, one of them empty, so the check does not depend on the
    // order in which the objects are read back.
    EXPECT_EQ(std::u16string(again.Table.Cell(1, 2)).append(again.Table.Cell(1, 3)), u"12.5")
        << "one line has a height";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LayerTablesTest, RefusedDefinitionsBringTheDialogBackAndCancellingChangesNothing)
{
    const KxHandle bati = Layer(u"Bati");
    Workspace()->LayerPanel()->RefreshLayers(1);
    TreeSelectItem(Workspace()->LayerPanel()->Tree(), Node(u"Bati (0)"));
    boxes.Answer(MessageAnswer::Ok);
    // A backslash parts the fields of a stored definition, so it cannot appear in a name. The
    // refusal opens the dialog a second time, which is why another script is queued after this
    // one.
    DefineTable({u"a\\b"});
    ScriptDialog(forms::kCustomInputDialogTemplate, {[](DialogDriver& d) {
                     EXPECT_EQ(Workspace()->LayerPanel()->inpTable.TableNew.Cell(kName, 1), u"a\\b")
                         << "the rows are as left";
                     d.Click(kIdCancel);
                 }});
    Workspace()->LayerPanel()->CreeruneTable1Click();
    EXPECT_EQ(ShownTexts(),
              std::vector<std::u16string>{
                  u"Le nom de colonne \"a\\b\" est refusé : les blancs et les caractères \\ | = ne sont pas permis"});
    EXPECT_EQ(PendingDialogScripts(), 0);
    // The name, source kind and missing window show that nothing is written to the layer before a
    // definition is accepted.
    EXPECT_EQ(cTable::AttachLayer(bati).GetName(), u"Bati");
    EXPECT_EQ(cTable::AttachLayer(bati).GetSourceKind(), 0);
    EXPECT_EQ(Tables().WindowOf(bati), nullptr);

    // More columns than the layer's extra data can give back whole.
    boxes.Answer(MessageAnswer::Ok);
    ScriptDialog(forms::kCustomInputDialogTemplate, {[](DialogDriver& d) {
                     forms::StringGrid& grid = Workspace()->LayerPanel()->inpTable.TableNew;
                     // One heading row plus 300 columns, set directly in the grid. The names all
                     // differ, so the duplicate check cannot refuse them first. With default type
                     // and size a definition such as "299Colonne_300\T\80.0\Colonne_300|" takes 34
                     // characters, about 10000 in all.
                     grid.SetRowCount(1 + 300);
                     for (int row = 1; row <= 300; ++row)
                         grid.SetCell(kName, row, u"Colonne_" + FormatInteger(row));
                     d.Click(kIdOk);
                 }});
    ScriptDialog(forms::kCustomInputDialogTemplate, {[](DialogDriver& d) { d.Click(kIdCancel); }});
    Workspace()->LayerPanel()->CreeruneTable1Click();
    EXPECT_EQ(ShownTexts().back(), u"Trop de colonnes : la description de la table ne tiendrait pas dans le layer");
    EXPECT_EQ(cSIG::GetColumnsText(bati), u"");

    // A line and a circle on one layer are objects of different types. No dialog is scripted this
    // time, because the refusal is a message box alone.
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 10, 0);
    EngineApi::kxBlockAddCircle(CurrentView()->GetFirstBlock(), 0.0, 0.0, 5.0, 0);
    boxes.Answer(MessageAnswer::Ok);
    Workspace()->LayerPanel()->CreeruneTable1Click();
    EXPECT_EQ(ShownTexts().back(), u"Le layer contient des objets de type différents\nImpossible de créer la table");
}

// One table on two layers: "Korrin_Lots", whose window the layer manager makes, and "Nu", a plain
// layer that gets none. Each object's usage is given; the first object of each is returned.
struct TwoTables {
    KxHandle lots = nullptr, bare = nullptr, lotsObject = nullptr, bareObject = nullptr;
};

// Builds both layers and their objects, then refreshes the panel so that the window of
// "Korrin_Lots" exists on return. It is still hidden and unfilled.
TwoTables MakeTwoTables()
{
    TwoTables tables;
    tables.lots = AddTableLayer(CurrentView()->GetDrawing(), u"Lots",
                                {{0, u"NUM", u"N", u"5.0", u"Numero"},
                                 {1, u"SURF", u"R", u"10.2", u""},
                                 {2, u"USAGE", u"T", u"80.0", u"Usage"}});
    // Added through the engine with no source kind, then given the same column text as the other
    // layer. It therefore holds real table values while the panel treats it as plain.
    tables.bare = EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), u"Nu", u"7", nullptr, 0);
    cSIG::WriteTableDescription(tables.bare, u"", cSIG::GetColumnsText(tables.lots));
    const auto add = [](KxHandle layer, const char16_t* usage) {
        const KxHandle point = EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), 0.0, 0.0);
        // The layer is set on each point, so the result does not depend on which layer is current.
        // Index 2 below is the USAGE definition.
        cEnt(point).SetLayer(layer);
        cSIG::SetValue(point, 2, usage);
        return point;
    };
    // Only the part before the backslash is listed as a value, so this object and the third one
    // both count as "habitat", and the three objects yield two distinct values.
    tables.lotsObject = add(tables.lots, u"habitat\\détail");
    add(tables.lots, u"jardin");
    add(tables.lots, u"habitat");
    tables.bareObject = add(tables.bare, u"friche");
    Workspace()->LayerPanel()->RefreshLayers(1);
    return tables;
}

TEST_F(LayerTablesTest, ALayersWindowAndItsListedValuesAreThoseOfItsOwnWindowOnly)
{
    const TwoTables t = MakeTwoTables();
    ASSERT_NE(Tables().WindowOf(t.lots), nullptr);
    ASSERT_EQ(Tables().WindowOf(t.bare), nullptr) << "a plain layer gets no window";

    // The values listed are the window's: nothing while it was never filled, the shown cells after.
    std::vector<std::u16string> values{u"avant"};
    // Column 3 is the grid column of definition 2. The "avant" already in the vector tells an
    // untouched list from one that was emptied.
    Tables().List().ListColumnValues(t.bare, 3, values);
    EXPECT_EQ(values, std::vector<std::u16string>{u"avant"}) << "untouched without a window";
    Tables().Toggle(t.lots);
    // The vector still holds "avant" from above; its absence from the result shows that the list
    // is replaced, not added to.
    Tables().List().ListColumnValues(t.lots, 3, values);
    EXPECT_EQ(values, (std::vector<std::u16string>{u"habitat", u"jardin"})) << "distinct first parts, in row order";

    // A number that names another layer's window gives that layer no window.
    cTable::AttachLayer(t.bare).SetSigWindow(cTable::AttachLayer(t.lots).GetSigWindow());
    EXPECT_EQ(Tables().WindowOf(t.bare), nullptr);
    values = {u"avant"};
    Tables().List().ListColumnValues(t.bare, 3, values);
    EXPECT_EQ(values, std::vector<std::u16string>{u"avant"});
}

TEST_F(LayerTablesTest, TheKmlWindowTogglesTheLayersWindowAndReadsItsValues)
{
    const TwoTables t = MakeTwoTables();
    TFKML* shownKml = nullptr;
    // The services work on the panel's own Tables(), so what they toggle can be checked there
    // directly.
    const KmlWindowServices services = ProgramKmlWindowServices(
        form->Context(), Workspace()->Working(), {nullptr, Workspace()->ShownTakeoffWindow(), shownKml, Tables()});
    services.toggleLayerTable(t.lots);
    EXPECT_TRUE(Tables().IsShown(t.lots));
    EXPECT_EQ(Tables().WindowOf(t.lots)->Table.RowCount(), 2 + 3) << "shown refilled";
    EXPECT_EQ(services.layerColumnValues(t.lots, 3), (std::vector<std::u16string>{u"habitat", u"jardin"}));
    services.toggleLayerTable(t.lots);
    EXPECT_FALSE(Tables().IsShown(t.lots)) << "the window itself is hidden";
    EXPECT_EQ(Tables().List().Current(), nullptr) << "and follows the selection no more";

    services.toggleLayerTable(t.bare);
    EXPECT_EQ(Tables().WindowOf(t.bare), nullptr) << "no window is made";
    // ListColumnValues alone would leave the list untouched here; the service falls back on the
    // values stored in the layer's objects.
    EXPECT_EQ(services.layerColumnValues(t.bare, 3), std::vector<std::u16string>{u"friche"})
        << "without a window, read from the layer's objects";
}

TEST_F(LayerTablesTest, AFileReadForgetsTheWindowNumbersItsLayersWereSavedWith)
{
    const KxHandle gis = Layer(u"Mif_A", kSourceMifMid, -kSourceMifMid);
    const KxHandle plain = Layer(u"Bati");
    Workspace()->LayerPanel()->RefreshLayers(1);
    const int number = cTable::AttachLayer(gis).GetSigWindow();
    ASSERT_GT(number, 0);
    // Puts the GIS layer's number on a plain layer, so the saved file holds one that must not
    // survive the reading.
    cTable::AttachLayer(plain).SetSigWindow(number);
    const std::u16string file = (std::filesystem::path(scratch.Root()) / u"numbers.kxd").u16string();
    ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), file.c_str(), 0, nullptr), 0);

    ASSERT_EQ(Workspace()->OpenDrawing(file), file);
    // A plain layer gets no new window, so its saved number has to be cleared to 0 and not merely
    // overwritten.
    EXPECT_EQ(cTable::AttachLayer(Named(u"Bati")).GetSigWindow(), 0);
    const int reread = cTable::AttachLayer(Named(u"Mif_A")).GetSigWindow();
    EXPECT_NE(reread, number) << "the GIS layer names the window of this reading";
    EXPECT_NE(Tables().WindowOf(Named(u"Mif_A")), nullptr);
}

TEST(TableNewColumns, RowsBecomeDefinitionsOrTheReasonTheyCannot)
{
    // One of definitions and error is empty in each case: either the rows are accepted whole or
    // the first reason against them is given.
    struct Case {
        std::vector<std::array<std::u16string, 4>> rows; // name, type, size, decimals
        std::u16string definitions;
        std::u16string error;
    };
    const std::u16string refused = u"\" est refusé : les blancs et les caractères \\ | = ne sont pas permis";
    // In the second case the blanks around " Nom " are trimmed, the nameless row is skipped
    // without using up an index, so Nb becomes 001, and empty sizes become 80.0 for T and 5.2 for
    // N. A blank inside a name is refused, and rows without any name give the last error.
    const Case cases[] = {
        {{{u"Hauteur", u"R Numérique décimal", u"5", u"2"}}, u"000Hauteur\\R\\5.2\\Hauteur|", u""},
        {{{u" Nom ", u"", u"", u""}, {u"", u"N Numérique entier", u"", u""}, {u"Nb", u"N Numérique entier", u"", u""}},
         u"000Nom\\T\\80.0\\Nom|001Nb\\N\\5.2\\Nb|",
         u""},
        {{{u"x|y", u"", u"", u""}}, u"", u"Le nom de colonne \"x|y" + refused},
        {{{u"k=v", u"", u"", u""}}, u"", u"Le nom de colonne \"k=v" + refused},
        {{{u"a\tb", u"", u"", u""}}, u"", u"Le nom de colonne \"a\tb" + refused},
        {{{u"Nom propre", u"", u"", u""}}, u"", u"Le nom de colonne \"Nom propre" + refused},
        {{{u"H", u"", u"", u""}, {u"H", u"", u"", u""}}, u"", u"La colonne \"H\" est définie deux fois"},
        {{{u"", u"T Texte", u"80", u"0"}}, u"", u"Aucune colonne n'est définie : la table n'est pas créée"},
    };
    for (const Case& c : cases) {
        forms::StringGrid grid(1, 1);
        // Column 0 and row 0 are headings, so the four typed fields go in columns 1 to 4 and the
        // definitions start at row 1.
        grid.SetColumnCount(5);
        grid.SetRowCount(1 + static_cast<int>(c.rows.size()));
        for (size_t i = 0; i < c.rows.size(); ++i)
            for (int column = 0; column < 4; ++column)
                grid.SetCell(column + 1, 1 + static_cast<int>(i), c.rows[i][column]);
        const TableNewColumns read = ReadTableNewColumns(grid);
        EXPECT_EQ(read.definitions, c.definitions);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST_F(LayerTablesTest, TheThemeDialogListsTablesAndColumnsAndShowsTheTableSortedOnTheChosenOne)
{
    AddTableLayer(CurrentView()->GetDrawing(), u"Arbres", {{0, u"Hauteur", u"R", u"5.2", u"Hauteur"}});
    const KxHandle lots =
        AddTableLayer(CurrentView()->GetDrawing(), u"Lots",
                      {{0, u"Numero", u"N", u"5.0", u"Numero"}, {1, u"Usage", u"T", u"80.0", u"Usage"}});
    Layer(u"Bati");
    EngineApi::kxPropPutHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer, lots);
    // The usages are entered out of alphabetical order, so the sorted result below cannot come
    // from the order of creation.
    for (const char16_t* usage : {u"habitat", u"commerce", u"jardin"})
        cSIG::SetValue(EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), 0.0, 0.0), 1, usage);
    Workspace()->LayerPanel()->RefreshLayers(1);

    TableThemeDialog& theme = Workspace()->LayerPanel()->inpTabCol;
    ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) {
                     // Bati has no table and is left out, so the two tables are the whole list.
                     // The columns stay empty until a table is chosen.
                     ASSERT_EQ(theme.cbLayerTable.Count(), 2);
                     EXPECT_EQ(theme.cbLayerTable.ItemText(0), u"Korrin_Arbres");
                     EXPECT_EQ(theme.cbLayerColonne.Count(), 0);
                     theme.cbLayerTable.SetItemIndex(1);
                     // Called after the index is set, because it fills the column list from the
                     // table chosen at that moment.
                     theme.cbLayerTableChange();
                     ASSERT_EQ(theme.cbLayerColonne.Count(), 2);
                     EXPECT_EQ(theme.cbLayerColonne.ItemText(1), u"001Usage");
                     theme.cbLayerColonne.SetItemIndex(1);
                     d.Click(kIdOk);
                 }});
    Workspace()->LayerPanel()->ThemeClick();
    ASSERT_TRUE(Tables().IsShown(lots));
    const TFSig& window = *Tables().WindowOf(lots);
    // Definition 1, Usage, is grid column 2.
    EXPECT_EQ(window.Table.SortColumn(), 2);
    // Rows 2 to 4 are the three points below the two heading rows, joined so that one comparison
    // checks their order.
    EXPECT_EQ(std::u16string(window.Table.Cell(2, 2))
                  .append(u",")
                  .append(window.Table.Cell(2, 3))
                  .append(u",")
                  .append(window.Table.Cell(2, 4)),
              u"commerce,habitat,jardin");

    ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) { d.Click(kIdOk); }});
    // Hidden before the dialog runs again, so a window shown by the second ThemeClick would be
    // noticed. The choice made the first time must not carry over.
    HideLayerTableWindow(*Tables().WindowOf(lots));
    Workspace()->LayerPanel()->ThemeClick();
    EXPECT_FALSE(Tables().IsShown(lots)) << "confirmed with nothing chosen: nothing shown";
}

} // namespace layer_tables_test
