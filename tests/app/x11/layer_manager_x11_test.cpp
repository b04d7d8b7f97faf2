// The program on an X server: the Layer button opens the engine's layer manager, where a new layer
// is made current; a line drawn afterwards with clicks sent by xdotool lies on that layer, also in
// the file saved and opened again. The layer panel of the main window hides a layer and its
// drop-down chooses the current one, as the user clicks them; a layer renamed in the grid of layer
// properties and another dragged onto a group are found so in the drawing saved and opened again.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/layer_panel/layer_manager.h"
#include "app/model/drawing_records.h"
#include "platform/core/utf.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"

#include "scratch_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace layer_manager_x11_test {

using namespace drawing_session_x11;
using LayerManagerX11Test = DrawingSessionX11Test;

// The engine's layer manager: its template, tool buttons and OK, as the engine numbers them.
constexpr char16_t kLayerManager[] = u"1922";
constexpr int kNewLayerButton = 104, kSetCurrentButton = 106, kManagerOk = 901;

std::u16string LayerOf(KxHandle entity)
{
    const auto* name = EngineApi::kxPropGetStr(entity, kxPropEntLayer);
    return name ? std::u16string(name) : std::u16string();
}

TEST_F(LayerManagerX11Test, ALineDrawnAfterMakingANewLayerCurrentLiesOnItAfterReopening)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";

    // The new layer is selected once made; Set Current makes it the current layer.
    ScriptDialog(kLayerManager,
                 {[](DialogDriver& d) { d.Click(kNewLayerButton); },
                  [](DialogDriver& d) { d.Click(kSetCurrentButton); }, [](DialogDriver& d) { d.Click(kManagerOk); }});
    RunTool(u"fLayer");
    EXPECT_EQ(PendingDialogScripts(), 0) << "the Layer button opened the layer manager";

    const Rect client = GetClientRect(drawingWindow);
    const auto at = [&](double fx, double fy) { return Point{int(client.Width() * fx), int(client.Height() * fy)}; };
    ASSERT_TRUE(ClickLater(drawingWindow, {at(0.3, 0.3), at(0.7, 0.6)}, "Escape"));
    RunTool(u"dLigne");
    KxHandle line = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock());
    ASSERT_NE(line, nullptr) << "a line was drawn";
    EXPECT_EQ(LayerOf(line), u"Calque1");

    const std::u16string saved = SaveAs(scratch.Root() / "calques");
    ASSERT_TRUE(fs::exists(saved));

    Workspace()->FindAction(u"fNew").Execute();
    ASSERT_EQ(Workspace()->OpenDrawing(saved), saved);
    line = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LayerOf(line), u"Calque1");
    EXPECT_TRUE(boxes.Shown().empty());
}

// The first window of the class among the window's descendants; none when there is none.
Window* DescendantOfClass(Window* window, std::u16string_view kind)
{
    for (Window* child : GetChildren(window)) {
        if (GetClassName(child) == kind)
            return child;
        if (Window* found = DescendantOfClass(child, kind))
            return found;
    }
    return nullptr;
}

// In the manager, a second click on the selected layer's name opens its editor, which takes the keys
// at once: the new name typed and Entrée rename the layer.
TEST_F(LayerManagerX11Test, TheNameEditorASecondClickOpensTakesTheTypedKeys)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    cTable layer;
    layer.InitLayers();
    SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), u"Voirie", u"7", nullptr, 0);
    layer.SelectByName(CurrentView()->GetDrawing(), u"0");

    Window* layers = nullptr;
    Window* list = nullptr;
    const auto shown = [&] {
        for (Window* top : GetTopLevelWindows())
            if (IsVisible(top) && GetDialogTemplateName(top) == kLayerManager && IsShownOnScreen(top)) {
                layers = top;
                list = DescendantOfClass(top, control_class::ListView);
            }
        return list != nullptr && ShownOnServer(Utf16ToUtf8(GetWindowText(layers))) == true;
    };
    // Voirie's name cell (second row, the name column), clicked once to select the row, then again.
    const auto nameCell = [&] {
        const Rect cell = ListViewCellRect(list, 1, 1);
        const Point at = ClientToScreen(list, {cell.left + 10, (cell.top + cell.bottom) / 2});
        return std::to_string(at.x) + " " + std::to_string(at.y);
    };
    bool selected = false, opened = false, typed = false, done = false;
    const ScopedIdleDriver select([&] {
        if (selected || !shown())
            return false;
        selected = SendStepsLater(" mousemove --sync " + nameCell() + " click 1 sleep 1 click 1");
        return true;
    });
    const ScopedIdleDriver type(
        SendOnceReady([&] { return selected && DescendantOfClass(list, control_class::Edit) != nullptr; },
                      " key A r b r e s Return", opened));
    const ScopedIdleDriver close([&] {
        if (done || !opened || DescendantOfClass(list, control_class::Edit))
            return false;
        typed = true;
        DialogDriver(layers).Click(kManagerOk);
        done = true;
        return true;
    });
    {
        const auto wait = Awaiting("the manager's name clicked twice, then typed into");
        RunTool(u"fLayer");
    }
    EXPECT_TRUE(selected && opened && typed);
    cTable renamed;
    renamed.InitLayers();
    EXPECT_TRUE(renamed.FindByName(CurrentView()->GetDrawing(), u"Arbres")) << "the typed name was taken";
    EXPECT_FALSE(renamed.FindByName(CurrentView()->GetDrawing(), u"Voirie"));
}

bool LayerShown(const std::u16string& name)
{
    cTable layer;
    layer.InitLayers();
    return layer.FindByName(CurrentView()->GetDrawing(), name) && layer.IsVisible();
}

std::u16string CurrentLayerName()
{
    return cTable::AttachLayer(EngineApi::kxPropGetHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer))
        .GetName();
}

TEST_F(LayerManagerX11Test, ALayerHiddenInThePanelAndOneChosenInTheDropDownStaySoAfterReopening)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    cTable layer;
    layer.InitLayers();
    for (const char16_t* layerName : {u"Bati", u"Voirie", u"Eau"})
        SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), layerName, u"7", nullptr, 0);
    layer.SelectByName(CurrentView()->GetDrawing(), u"0");
    const std::u16string plan = (scratch.Root() / "trois_calques.kxd").u16string();
    ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), plan.c_str(), 0, nullptr), 0);
    Workspace()->FindAction(u"fNew").Execute();
    ASSERT_EQ(Workspace()->OpenDrawing(plan), plan);
    const bool shown = true;
    RunUntil(shown);

    // The picture of "Eau" in the tree hides the layer.
    TreeItem* eau = LayerNode(u"Eau (0)");
    ASSERT_NE(eau, nullptr);
    const Rect label = TreeGetItemRect(Workspace()->LayerPanel()->Tree(), eau, true);
    ASSERT_TRUE(SendLater(Workspace()->LayerPanel()->Tree(),
                          MoveStep(Workspace()->LayerPanel()->Tree(), {label.left - 8, label.top + 4}) + " click 1"));
    EXPECT_TRUE(RunUntil([&] { return !LayerShown(u"Eau"); })) << "the click hid the layer";

    // The drop-down lists 0, Bati, Voirie, Eau: two steps down from 0 choose Voirie.
    Window* dropDown = Workspace()->LayerPanel()->ddLayer.Handle();
    ASSERT_TRUE(SendLater(dropDown, MoveStep(dropDown, {10, 8}) + " click 1"));
    ASSERT_TRUE(RunUntil([&] { return ComboIsDropped(dropDown); }, "the layer drop-down to open")) << "not opened";
    ASSERT_TRUE(SendLater(dropDown, " key Down Down Return"));
    EXPECT_TRUE(RunUntil([&] { return CurrentLayerName() == u"Voirie"; })) << "the drop-down chose the layer";
    EXPECT_EQ(Workspace()->stBar.Panel(1).text, u"Layer : Voirie");

    ASSERT_TRUE(ClickLater(drawingWindow, {FractionOf(drawingWindow, 0.3, 0.3), FractionOf(drawingWindow, 0.7, 0.6)},
                           "Escape"));
    RunTool(u"dLigne");
    ASSERT_EQ(EntitiesOfType(kxEntLine).size(), 1u) << "a line was drawn";
    RunUntil(shown);
    xvfb_test::XwdImage shot;
    ASSERT_TRUE(ReadScreen(shot));
    fs::create_directories(SCREENSHOT_DIR);
    EXPECT_TRUE(shot.SavePng(u"" SCREENSHOT_DIR "/veldra_pro_layer_panel.png"));

    SaveThenReopen(scratch.Root() / "trois_calques_2", [] { return EntitiesOfType(kxEntLine).empty(); });
    EXPECT_FALSE(LayerShown(u"Eau"));
    EXPECT_EQ(TreeGetItemImage(Workspace()->LayerPanel()->Tree(), LayerNode(u"Eau (0)")), kLayerHiddenImage);
    EXPECT_EQ(CurrentLayerName(), u"Voirie");
    EXPECT_EQ(Workspace()->stBar.Panel(1).text, u"Layer : Voirie");
    ASSERT_EQ(EntitiesOfType(kxEntLine).size(), 1u);
    EXPECT_EQ(LayerOf(EntitiesOfType(kxEntLine)[0]), u"Voirie");
    EXPECT_NE(LayerNode(u"Voirie (1)"), nullptr) << "the tree counts the line";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LayerManagerX11Test, ALayerRenamedInTheGridAndOneDraggedOntoAGroupStaySoAfterReopening)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    cTable layer;
    layer.InitLayers();
    SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), u"Reseaux", u"7", nullptr, 0);
    layer.SetSourceKind(-1);
    layer.SetProp1017(-1);
    const int group = layer.GetRecordId();
    for (const char16_t* layerName : {u"Bati", u"Voirie"})
        SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), layerName, u"7", nullptr, 0);
    layer.SelectByName(CurrentView()->GetDrawing(), u"0");
    Workspace()->LayerPanel()->RefreshLayers(1);
    const bool shown = true;
    RunUntil(shown);

    // "Bati" dragged by its label onto the group's node.
    Window* tree = Workspace()->LayerPanel()->Tree();
    const Rect from = TreeGetItemRect(tree, LayerNode(u"Bati (0)"), true);
    const Rect to = TreeGetItemRect(tree, TreeGetRoot(tree), true);
    ASSERT_EQ(TreeGetItemText(tree, TreeGetRoot(tree)), u"Dessin");
    const Rect onto = TreeGetItemRect(tree, TreeGetNextSibling(tree, TreeGetRoot(tree)), true);
    ASSERT_GT(onto.bottom, to.bottom) << "the group's node follows the root";
    ASSERT_TRUE(SendLater(tree,
                          MoveStep(tree, {from.left + 5, from.top + 5}) + " mousedown 1" +
                              MoveStep(tree, {from.left + 15, from.top + 5}) +
                              MoveStep(tree, {onto.left + 5, onto.top + 5}) + " mouseup 1"));
    EXPECT_TRUE(RunUntil([&] {
        return LayerNode(u"Bati (0)") &&
            TreeGetParent(tree, LayerNode(u"Bati (0)")) == TreeGetNextSibling(tree, TreeGetRoot(tree));
    })) << "the drop regrouped the layer";

    // The grid drops down below the panel's first row: a click on Voirie's name, the new name typed,
    // then "Fermer" below the grid.
    const Point menu = ClientToScreen(Workspace()->LayerPanel()->Handle(), {0, 26});
    const TLayerGrid& grid = Workspace()->LayerPanel()->grid;
    const int nameX = menu.x + grid.TableView.ColumnLeft(TLayerGrid::kNameColumn) + 20;
    const int voirieY =
        menu.y + grid.TableView.Top() + 4 * platform::forms::StringGridView::kRowHeight + 9; // 0, Reseaux, Bati, Voirie
    const int closeY = menu.y + grid.Height() + 12;
    // Each step once the one before it shows: the grid dropped down, Voirie's row current, the name
    // stored.
    bool clicked = false, typed = false, closed = false;
    const ScopedIdleDriver clickName(SendOnceReady(
        [&] { return Workspace()->LayerPanel()->ddLayerGridMenu.IsOpen(); },
        " mousemove --sync " + std::to_string(nameX) + " " + std::to_string(voirieY) + " click 1", clicked));
    const ScopedIdleDriver typeName(SendOnceReady(
        [&] {
            auto& cells = Workspace()->LayerPanel()->grid.TableView;
            return clicked && cells.SelectedRow() > 0 &&
                cells.Grid().Cell(TLayerGrid::kNameColumn, cells.SelectedRow()) == u"Voirie";
        },
        " key C h a u s s e e Return", typed));
    const ScopedIdleDriver clickClose(SendOnceReady(
        [&] { return typed && LayerNode(u"Chaussee (0)") != nullptr; },
        " mousemove --sync " + std::to_string(menu.x + 40) + " " + std::to_string(closeY) + " click 1", closed));
    SetFocus(tree);
    {
        const auto wait = Awaiting("the layer grid's name typed, then \"Fermer\"");
        Workspace()->LayerPanel()->ddLayerGrid.Execute();
    }
    EXPECT_TRUE(clicked && typed && closed);
    EXPECT_FALSE(Workspace()->LayerPanel()->ddLayerGridMenu.IsOpen());
    EXPECT_NE(LayerNode(u"Chaussee (0)"), nullptr) << "the tree shows the new name";

    SaveThenReopen(scratch.Root() / "groupes", [] { return !LayerShown(u"Bati"); });
    cTable bati;
    bati.InitLayers();
    ASSERT_TRUE(bati.FindByName(CurrentView()->GetDrawing(), u"Bati"));
    EXPECT_EQ(bati.GetGroupKey(), group);
    EXPECT_TRUE(LayerShown(u"Chaussee"));
    EXPECT_FALSE(LayerShown(u"Voirie"));
    ASSERT_NE(LayerNode(u"Bati (0)"), nullptr);
    EXPECT_EQ(TreeGetItemText(tree, TreeGetParent(tree, LayerNode(u"Bati (0)"))), u"Reseaux");
    EXPECT_TRUE(boxes.Shown().empty());
}

// Two lines drawn on layer 0 in one run, one on AUTRE, all three moved together; AUTRE deleted with
// "Suppr.": Ctrl+Z takes back the move of the two lines that stay, then their run, and Ctrl+Y brings
// both back, the tree counting them at each step.
TEST_F(LayerManagerX11Test, CtrlZAfterDeletingALayerTakesBackTheStepsOfTheEntitiesThatStay)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    ASSERT_TRUE(ClickLater(drawingWindow, {at(0.2, 0.2), at(0.4, 0.2), at(0.4, 0.4)}, "Escape"));
    RunTool(u"dLigne");
    cTable layer;
    layer.InitLayers();
    SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), u"AUTRE", u"7", nullptr, 0);
    ASSERT_TRUE(ClickLater(drawingWindow, {at(0.6, 0.2), at(0.6, 0.4)}, "Escape"));
    RunTool(u"dLigne");
    layer.SelectByName(CurrentView()->GetDrawing(), u"0");
    const std::vector<KxHandle> lines = EntitiesOfType(kxEntLine);
    ASSERT_EQ(lines.size(), 3u);
    const KxHandle model = CurrentView()->GetFirstBlock();
    for (KxHandle line : lines)
        ASSERT_NE(EngineApi::kxBlockSelectEnt(model, line, 1), 0);
    const auto startX = [&] {
        double x = 0, y = 0;
        EngineApi::kxEntGetGrip(lines[0], 0, &x, &y);
        return x;
    };
    const double drawnAt = startX();
    ASSERT_TRUE(ClickLater(drawingWindow, {at(0.5, 0.5), at(0.6, 0.5)}));
    RunTool(u"oMove");
    const double movedTo = startX();
    ASSERT_GT(movedTo, drawnAt + UnitsPerPixel()) << "the move";
    ASSERT_TRUE(RunUntil([&] { return LayerNode(u"0 (2)") != nullptr; }, "the tree counting the lines"));

    // "Suppr." on AUTRE's node, as the user clicks them.
    Window* tree = Workspace()->LayerPanel()->Tree();
    const Rect label = TreeGetItemRect(tree, LayerNode(u"AUTRE (1)"), true);
    ASSERT_TRUE(SendLater(tree, MoveStep(tree, {label.left + 5, label.top + 5}) + " click 1"));
    ASSERT_TRUE(RunUntil([&] { return TreeGetSelection(tree) == LayerNode(u"AUTRE (1)"); }, "AUTRE's node selected"));
    boxes.Answer(MessageAnswer::Yes);
    Window* deleteButton = Workspace()->LayerPanel()->tbOptions.Buttons()[3];
    ASSERT_EQ(Workspace()->LayerPanel()->tbOptions.ButtonAction(deleteButton),
              &Workspace()->LayerPanel()->AdvToolBarButton1);
    ASSERT_TRUE(SendLater(deleteButton, MoveStep(deleteButton, {8, 8}) + " click 1"));
    ASSERT_TRUE(RunUntil([&] { return EntitiesOfType(kxEntLine).size() == 2; }, "AUTRE deleted"));

    const auto erased = [&] { return EngineApi::kxPropGetBool(lines[0], kxPropEntErased) != 0; };
    const auto press = [&](const char* keys, const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(SendLater(drawingWindow, std::string(" key ") + keys));
        ASSERT_TRUE(RunUntil(done, what));
    };
    const auto counted = [&](const char16_t* node) { return RunUntil([node] { return LayerNode(node) != nullptr; }); };
    press(
        "ctrl+z", [&] { return std::abs(startX() - drawnAt) < 1e-9; }, "the move taken back");
    EXPECT_FALSE(erased());
    EXPECT_TRUE(counted(u"0 (2)"));
    press("ctrl+z", erased, "the run taken back");
    EXPECT_TRUE(counted(u"0 (0)"));
    press(
        "ctrl+y", [&] { return !erased(); }, "the run again");
    EXPECT_TRUE(counted(u"0 (2)"));
    EXPECT_DOUBLE_EQ(startX(), drawnAt);
    press(
        "ctrl+y", [&] { return std::abs(startX() - movedTo) < 1e-9; }, "the move again");
}

} // namespace layer_manager_x11_test
