// The program on an X server: the Layer button opens the engine's layer manager, where a new layer
// is made current; a line drawn afterwards with clicks sent by xdotool lies on that layer, also in
// the file saved and opened again.
#include "program_x11_fixture.h"

#include "app/shell/open_drawings.h"

#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using LayerManagerX11Test = shell_test::ProgramX11Test;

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
    if (!xvfb_test::HasProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    const ScratchFolder scratch;
    TMainForm form;
    ASSERT_TRUE(EngineApi::IsLoaded());
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const bool shown = true;

    // The new layer is selected once made; Set Current makes it the current layer.
    ScriptDialog(kLayerManager,
                 {[](DialogDriver& d) { d.Click(kNewLayerButton); },
                  [](DialogDriver& d) { d.Click(kSetCurrentButton); }, [](DialogDriver& d) { d.Click(kManagerOk); }});
    G->FindAction(u"fLayer").Execute();
    RunUntil(shown);
    EXPECT_EQ(PendingDialogScripts(), 0) << "the Layer button opened the layer manager";

    const Rect client = GetClientRect(drawingWindow);
    std::string script = "DISPLAY=" + name + " xdotool";
    for (auto [fx, fy] : {std::pair{0.3, 0.3}, {0.7, 0.6}}) {
        const Point at = ClientToScreen(drawingWindow, {int(client.Width() * fx), int(client.Height() * fy)});
        script += " mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1";
    }
    script += " key Escape &";
    SetFocus(drawingWindow);
    ASSERT_EQ(std::system(script.c_str()), 0);
    G->FindAction(u"dLigne").Execute();
    RunUntil(shown);
    KxHandle line = EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock());
    ASSERT_NE(line, nullptr) << "a line was drawn";
    EXPECT_EQ(LayerOf(line), u"Layer1");

    const std::u16string typed = (scratch.Root() / "calques").u16string();
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 2); // the program's own format
                      d.Type(file_dialog_id::FileName, typed);
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    G->FindAction(u"fSaveAs").Execute();
    const std::u16string saved = (scratch.Root() / "calques.KXD").u16string();
    ASSERT_TRUE(fs::exists(saved));

    G->FindAction(u"fNew").Execute();
    ASSERT_EQ(G->OpenDrawing(saved), saved);
    line = EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LayerOf(line), u"Layer1");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
