// The program on an X server: the Layer button opens the engine's layer manager, where a new layer
// is made current; a line drawn afterwards with clicks sent by xdotool lies on that layer, also in
// the file saved and opened again. The layer panel of the main window hides a layer and its
// drop-down chooses the current one, as the user clicks them.
#include "drawing_session_x11_fixture.h"

#include "app/model/drawing_records.h"
#include "app/shell/layer_manager.h"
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
constexpr int kEntityLayerProperty = 3013;

std::u16string LayerOf(KxHandle entity)
{
    const auto* name = EngineApi::kxPropGetStr(entity, kEntityLayerProperty);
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
    KxHandle line = EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock());
    ASSERT_NE(line, nullptr) << "a line was drawn";
    EXPECT_EQ(LayerOf(line), u"Layer1");

    const std::u16string saved = SaveAs(scratch.Root() / "calques");
    ASSERT_TRUE(fs::exists(saved));

    G->FindAction(u"fNew").Execute();
    ASSERT_EQ(G->OpenDrawing(saved), saved);
    line = EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LayerOf(line), u"Layer1");
    EXPECT_TRUE(boxes.Shown().empty());
}

bool LayerShown(const std::u16string& name)
{
    cTable layer;
    layer.InitLayers();
    return layer.FindByName(V->GetDrawing(), name) && layer.IsVisible();
}

std::u16string CurrentLayerName()
{
    return cTable::AttachLayer(EngineApi::kxPropGetHandle(V->GetDrawing(), 511)).GetName();
}

TEST_F(LayerManagerX11Test, ALayerHiddenInThePanelAndOneChosenInTheDropDownStaySoAfterReopening)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    cTable layer;
    layer.InitLayers();
    for (const char16_t* name : {u"Bati", u"Voirie", u"Eau"})
        SelectOrCreateLayer(layer, V->GetDrawing(), name, u"7", nullptr, 0);
    layer.SelectByName(V->GetDrawing(), u"0");
    const std::u16string plan = (scratch.Root() / "trois_calques.kxd").u16string();
    ASSERT_NE(EngineApi::kxDrwSave(V->GetDrawing(), plan.c_str(), 0, nullptr), 0);
    G->FindAction(u"fNew").Execute();
    ASSERT_EQ(G->OpenDrawing(plan), plan);
    const bool shown = true;
    RunUntil(shown);

    // The picture of "Eau" in the tree hides the layer.
    TreeItem* eau = LayerNode(u"Eau (0)");
    ASSERT_NE(eau, nullptr);
    const Rect label = TreeGetItemRect(TFLayer->Tree(), eau, true);
    ASSERT_TRUE(SendLater(TFLayer->Tree(), MoveStep(TFLayer->Tree(), {label.left - 8, label.top + 4}) + " click 1"));
    EXPECT_TRUE(RunUntil([&] { return !LayerShown(u"Eau"); })) << "the click hid the layer";

    // The drop-down lists 0, Bati, Voirie, Eau: two steps down from 0 choose Voirie.
    Window* dropDown = TFLayer->ddLayer.Handle();
    ASSERT_TRUE(SendLater(dropDown, MoveStep(dropDown, {10, 8}) + " click 1 sleep 0.3 key Down Down Return"));
    EXPECT_TRUE(RunUntil([&] { return CurrentLayerName() == u"Voirie"; })) << "the drop-down chose the layer";
    EXPECT_EQ(G->stBar.Panel(1).text, u"Layer : Voirie");

    ASSERT_TRUE(ClickLater(drawingWindow, {FractionOf(drawingWindow, 0.3, 0.3), FractionOf(drawingWindow, 0.7, 0.6)},
                           "Escape"));
    RunTool(u"dLigne");
    ASSERT_EQ(EntitiesOfType(101).size(), 1u) << "a line was drawn";
    RunUntil(shown);
    xvfb_test::XwdImage shot;
    ASSERT_TRUE(shot.Read("xwd -root -silent -display " + name));
    fs::create_directories(SCREENSHOT_DIR);
    EXPECT_TRUE(shot.SavePng(u"" SCREENSHOT_DIR "/veldra_pro_layer_panel.png"));

    SaveThenReopen(scratch.Root() / "trois_calques_2", [] { return EntitiesOfType(101).empty(); });
    EXPECT_FALSE(LayerShown(u"Eau"));
    EXPECT_EQ(TreeGetItemImage(TFLayer->Tree(), LayerNode(u"Eau (0)")), kLayerHiddenImage);
    EXPECT_EQ(CurrentLayerName(), u"Voirie");
    EXPECT_EQ(G->stBar.Panel(1).text, u"Layer : Voirie");
    ASSERT_EQ(EntitiesOfType(101).size(), 1u);
    EXPECT_EQ(LayerOf(EntitiesOfType(101)[0]), u"Voirie");
    EXPECT_NE(LayerNode(u"Voirie (1)"), nullptr) << "the tree counts the line";
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace layer_manager_x11_test
