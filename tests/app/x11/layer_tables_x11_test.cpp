// The program on an X server: "Creer une Table" chosen on a layer of the panel, two columns typed
// into the "Nouvelle table" grid shown by the server and confirmed; "Voir la table" then shows the
// layer's table window with those columns; a click on its row makes the layer current and limits
// picking to it until the main window is clicked; and a new drawing takes the window away. Once
// "Voir la table" has hidden the window again, the keys typed after a click on the command line reach it.
// A table shown again after an object was drawn on its layer lists it.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/layer_panel/layer_tables.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/tables/attribute_table.h"

#include "platform/core/utf.h"
#include "platform/forms/menus.h"
#include "platform/forms/string_grid_view.h"
#include "platform/ui/menu.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace layer_tables_x11_test {

using namespace drawing_session_x11;
using LayerTablesX11Test = DrawingSessionX11Test;

// A top-level node of the panel's tree by its text.
TreeItem* GroupNode(const std::u16string& text)
{
    Window* tree = Workspace()->LayerPanel()->Tree();
    for (TreeItem* top = TreeGetRoot(tree); top; top = TreeGetNextSibling(tree, top))
        if (TreeGetItemText(tree, top) == text)
            return top;
    return nullptr;
}

Point LabelPoint(TreeItem* node)
{
    const Rect label = TreeGetItemRect(Workspace()->LayerPanel()->Tree(), node, true);
    return {label.left + 3, (label.top + label.bottom) / 2};
}

TEST_F(LayerTablesX11Test, ATableCreatedOnALayerShowsItsColumnsAndANewDrawingTakesItsWindowAway)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    cTable bati;
    bati.InitLayers();
    SelectOrCreateLayer(bati, CurrentView()->GetDrawing(), u"Bati", u"7", nullptr, 0);
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 10, 0);
    Workspace()->LayerPanel()->RefreshLayers(1);
    const bool shown = true;
    RunUntil(shown);
    Window* tree = Workspace()->LayerPanel()->Tree();
    TreeItem* node = LayerNode(u"Bati (1)");
    ASSERT_NE(node, nullptr);

    // The right button on the layer, "Creer une Table" (the menu's first entry), then the keys typed
    // in the dialog the server shows: the name, a type letter, the size and decimals as preset, the
    // second name with its type as preset; Tab reaches OK.
    ScriptMenuChoice(forms::MenuEntryId(0));
    ASSERT_TRUE(SendLater(tree,
                          MoveStep(tree, LabelPoint(node)) + " click 3" + OnceShownStep("Nouvelle table") +
                              " key H a u t e u r Return R Return Return Return U s a g e Return Tab Return"));
    ASSERT_TRUE(RunUntil([&] { return !cSIG::GetColumnsText(bati.GetHandle()).empty(); }))
        << "the dialog made the table";
    EXPECT_EQ(cSIG::GetColumnsText(bati.GetHandle()), u"000Hauteur\\R\\5.2\\Hauteur|001Usage\\T\\80.0\\Usage|");
    EXPECT_EQ(bati.GetName(), u"Korrin_Bati");

    // "Voir la table" on the layer, under the group of the own tables.
    TreeItem* group = GroupNode(u">> Korrin");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(TreeIsExpanded(tree, group));
    TreeItem* table = LayerNode(u"Korrin_Bati (1)");
    ASSERT_NE(table, nullptr);
    ScriptMenuChoice(forms::MenuEntryId(0));
    ASSERT_TRUE(SendLater(tree, MoveStep(tree, LabelPoint(table)) + " click 3"));
    ASSERT_TRUE(RunUntil([&] { return Workspace()->LayerPanel()->Tables.IsShown(bati.GetHandle()); }))
        << "Voir la table showed the window";
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : Korrin_Bati") == true; }))
        << "the server shows the table window";
    const TFSig& window = *Workspace()->LayerPanel()->Tables.WindowOf(bati.GetHandle());
    EXPECT_EQ(window.Table.Cell(1, 0), u"Hauteur");
    EXPECT_EQ(window.Table.Cell(2, 0), u"Usage");
    EXPECT_EQ(window.Table.RowCount(), 2 + 1) << "one row for the line";
    Window* tableWindow = window.Form.Handle();

    // A click on the line's row takes the window up: its layer becomes current and picking is limited
    // to it. A click back in the main window lifts the limit; the layer stays current.
    const KxHandle drawing = CurrentView()->GetDrawing();
    const auto currentLayer = [&] { return EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer); };
    cTable zero;
    zero.InitLayers();
    ASSERT_NE(zero.FindByName(drawing, u"0"), nullptr);
    zero.MakeCurrent();
    Window* grid = window.TableView.Handle();
    ASSERT_TRUE(SendStepsLater(MoveStep(grid, {70, 2 * forms::StringGridView::kRowHeight + 9}) + " click 1"));
    EXPECT_TRUE(RunUntil([&] { return currentLayer() == bati.GetHandle(); }, "the table's layer to become current"));
    EXPECT_TRUE(PropBool(nullptr, kxPropGlobalSelectByLayer)) << "picking is limited to it";
    ASSERT_TRUE(SendStepsLater(MoveStep(tree, FractionOf(tree, 0.5, 0.95)) + " click 1"));
    EXPECT_TRUE(RunUntil([&] { return !PropBool(nullptr, kxPropGlobalSelectByLayer); },
                         "the click in the main window to lift the limit to the layer"));
    EXPECT_EQ(currentLayer(), bati.GetHandle());

    boxes.Answer(MessageAnswer::No); // the changes are not saved
    Workspace()->FindAction(u"fNew").Execute();
    RunUntil(shown);
    EXPECT_TRUE(form.TableWindowsOpened().empty());
    EXPECT_FALSE(IsWindow(tableWindow));
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : Korrin_Bati") == false; }))
        << "the server no longer shows it";
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(LayerTablesX11Test, AfterVoirLaTableHidesTheTableAClickOnTheCommandLineGivesItTheKeys)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    cTable regards;
    regards.InitLayers();
    SelectOrCreateLayer(regards, CurrentView()->GetDrawing(), u"Regards", u"1", nullptr, 0);
    const KxHandle table = cSIG().CreateLayerTable(regards.GetHandle(), u"Regards", u"",
                                                   FormatColumnDefinition({0, u"NOM", u"T", u"80.0", u"NOM"}));
    ASSERT_NE(table, nullptr);
    Workspace()->LayerPanel()->RefreshLayers(1);
    const bool shown = true;
    RunUntil(shown);
    Window* tree = Workspace()->LayerPanel()->Tree();
    Window* commandLine =
        FindDescendant(Workspace()->PanCmd.Handle(), [](Window* w) { return GetClassName(w) == u"WClassCmdLine"; });
    ASSERT_NE(commandLine, nullptr);

    // "Voir la table" (the menu's first entry) on the table's layer shows its window; chosen again, it
    // hides it, once it has brought it back in front of the main window that the click raised.
    const auto voirLaTable = [&] {
        TreeItem* node = nullptr;
        for (TreeItem* top = TreeGetRoot(tree); top && !node; top = TreeGetNextSibling(tree, top))
            for (TreeItem* child = TreeGetChild(tree, top); child && !node; child = TreeGetNextSibling(tree, child))
                if (Workspace()->LayerPanel()->LayerOf(child) == table)
                    node = child;
        ASSERT_NE(node, nullptr);
        // The right button on the layer; the menu's loop then clicks its entry.
        bool chosen = false;
        const ScopedIdleDriver choice([&] {
            if (chosen || !TrackedMenuWindow())
                return false;
            const Rect entry = TrackedMenuItemRect(0);
            chosen = ClickScreenLater({(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
            return true;
        });
        ASSERT_TRUE(SendStepsLater(MoveStep(tree, LabelPoint(node)) + " click 3"));
        ASSERT_TRUE(RunUntil([&] { return chosen && !TrackedMenuWindow(); }));
    };
    voirLaTable();
    ASSERT_TRUE(RunUntil([&] { return Workspace()->LayerPanel()->Tables.IsShown(table); }))
        << "Voir la table showed the window";
    for (int tries = 0; tries < 2 && Workspace()->LayerPanel()->Tables.IsShown(table); ++tries)
        voirLaTable();
    ASSERT_FALSE(Workspace()->LayerPanel()->Tables.IsShown(table)) << "Voir la table hid the window";
    // A click on the command line, then letters and Return: its history shows the line typed.
    ASSERT_FALSE(CommandLineShows(u"WY"));
    ASSERT_TRUE(SendStepsLater(ClickSteps(commandLine, {FractionOf(commandLine, 0.5, 0.5)}) + " key w y Return"));
    const std::function<bool()> typedShown = [] { return CommandLineShows(u"WY"); };
    EXPECT_TRUE(RunUntil(typedShown, "the typed letters on the command line"))
        << "the keys typed after the click on the command line were lost";
}

// Two closed polylines on a layer, "Creer une Table", "Voir la table" (two rows), the table closed
// from its frame, a third polyline drawn with "Polyligne", "Voir la table" again: three rows, the
// drawn one shown, also after "Rafr.", and its row takes a value.
TEST_F(LayerTablesX11Test, VoirLaTableAfterAnObjectWasDrawnShowsItsRow)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    cTable parcs;
    parcs.InitLayers();
    SelectOrCreateLayer(parcs, CurrentView()->GetDrawing(), u"Parcs", u"7", nullptr, 0);
    const KxHandle model = CurrentView()->GetFirstBlock();
    std::vector<KxHandle> squares;
    for (double x : {0.0, 20.0}) {
        const KxHandle square = squares.emplace_back(EngineApi::kxBlockAddPolyline(model, 0, 1, 0));
        for (auto [dx, dy] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
            EngineApi::kxPlineAddVer(square, nullptr, x + dx, dy);
    }
    Workspace()->LayerPanel()->RefreshLayers(1);
    const bool shown = true;
    RunUntil(shown);
    Window* tree = Workspace()->LayerPanel()->Tree();
    const auto rightClickEntry0 = [&](const std::u16string& text, const std::string& then) {
        TreeItem* node = LayerNode(text);
        ASSERT_NE(node, nullptr) << platform::Utf16ToUtf8(text);
        ScriptMenuChoice(forms::MenuEntryId(0));
        ASSERT_TRUE(SendLater(tree, MoveStep(tree, LabelPoint(node)) + " click 3" + then));
    };
    rightClickEntry0(u"Parcs (2)",
                     OnceShownStep("Nouvelle table") + " key N o m Return T Return Return Return Tab Return");
    ASSERT_TRUE(RunUntil([&] { return !cSIG::GetColumnsText(parcs.GetHandle()).empty(); }));
    LayerTableWindows& tables = Workspace()->LayerPanel()->Tables;
    rightClickEntry0(u"Korrin_Parcs (2)", "");
    ASSERT_TRUE(RunUntil([&] { return tables.IsShown(parcs.GetHandle()); })) << "Voir la table showed the window";
    TFSig& window = *tables.WindowOf(parcs.GetHandle());
    EXPECT_EQ(window.Table.RowCount(), 2 + 2);
    Window* table = window.Form.Handle();
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : Korrin_Parcs") == true; }));
    ASSERT_TRUE(ClickScreenLater(CloseButtonOf(table)));
    ASSERT_TRUE(RunUntil([&] { return !IsVisible(table); })) << "the close button hid the table window";

    // The third, drawn with the tool: three clicks in the drawing, then Escape.
    ASSERT_TRUE(ClickLater(
        drawingWindow,
        {FractionOf(drawingWindow, 0.6, 0.6), FractionOf(drawingWindow, 0.8, 0.6), FractionOf(drawingWindow, 0.8, 0.8)},
        "Escape"));
    RunTool(u"dPolyligne");
    ASSERT_TRUE(RunUntil([&] { return LayerNode(u"Korrin_Parcs (3)") != nullptr; })) << "the tree counts 3";

    rightClickEntry0(u"Korrin_Parcs (3)", "");
    ASSERT_TRUE(RunUntil([&] { return tables.IsShown(parcs.GetHandle()); })) << "Voir la table showed it again";
    EXPECT_EQ(window.Table.RowCount(), 2 + 3) << "a row for the drawn polyline";
    Workspace()->LayerPanel()->RefreshLayers(1);
    RunUntil(shown);
    EXPECT_EQ(window.Table.RowCount(), 2 + 3) << "after Rafr.";
    int drawnRow = 0;
    for (int row = 2; row < window.Table.RowCount(); ++row)
        if (std::find(squares.begin(), squares.end(), window.EntityOfRow(row)) == squares.end())
            drawnRow = row;
    ASSERT_GT(drawnRow, 0) << "the drawn polyline has its row";
    EXPECT_FALSE(window.TableView.RowHidden(drawnRow));
    EXPECT_TRUE(window.TypeValue(1, drawnRow, u"Jardin"));
    EXPECT_EQ(cSIG::GetValue(window.EntityOfRow(drawnRow), 0), u"Jardin");
}

} // namespace layer_tables_x11_test
