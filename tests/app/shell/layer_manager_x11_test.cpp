// The program on an X server: the Layer button opens the engine's layer manager, where a new layer
// is made current; a line drawn afterwards with clicks sent by xdotool lies on that layer, also in
// the file saved and opened again.
#include "drawing_session_x11_fixture.h"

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
    const auto at = [&](double fx, double fy) {
        return Point{int(client.Width() * fx), int(client.Height() * fy)};
    };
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

} // namespace layer_manager_x11_test
