// The program on an X server (Xvfb) driven as a user drives it: three lines picked with clicks sent
// through xdotool, "Créer Blocks" with the Block Definition dialog, "Insérer un bloc" twice with the
// Insert Block dialog, Save As, a new drawing, and the saved file opened again with its two
// references.
#include "app/x11/drawing_session_x11_fixture.h"

#include "scratch_folder.h"

#include <filesystem>

namespace blocks_x11_test {

using namespace drawing_session_x11;
namespace fs = std::filesystem;

// The engine's dialogs by their template names and control ids.
constexpr char16_t kBlockDefinition[] = u"1911";
constexpr int kBlockName = 101, kBaseX = 103, kBaseY = 104, kRetain = 107;
constexpr char16_t kInsertBlock[] = u"1912";
constexpr int kPointOnScreen = 103, kInsertX = 104, kInsertY = 105;

using BlocksX11Test = DrawingSessionX11Test;

std::vector<KxHandle> Selected(KxHandle block)
{
    std::vector<KxHandle> found;
    for (KxHandle e = EngineApi::kxBlockGetFirstSel(block); e; e = EngineApi::kxBlockGetNextSel(block))
        found.push_back(e);
    return found;
}

// The x of each block reference of model space to the named block, in drawing order.
std::vector<double> ReferencesTo(std::u16string_view name)
{
    std::vector<double> xs;
    const KxHandle model = CurrentView()->GetFirstBlock();
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(model); e; e = EngineApi::kxBlockGetNextEnt(model, e))
        if (EngineApi::kxPropGetInt(e, kxPropEntKind) == kxEntBlockRef) {
            const KxChar* block = EngineApi::kxPropGetStr(e, kxPropBlkRefBlock);
            if (block && std::u16string_view(reinterpret_cast<const char16_t*>(block)) == name)
                xs.push_back(EngineApi::kxPropGetFloat(e, kxPropBlkRefX));
        }
    return xs;
}

TEST_F(BlocksX11Test, ThreeLinesMadeABlockAndInsertedTwiceAreFoundInTheReopenedFile)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const Rect client = GetClientRect(drawingWindow);
    const bool shown = true;

    // Three lines across the window, each picked at its middle.
    const KxHandle model = CurrentView()->GetFirstBlock();
    std::vector<Point> picks;
    for (double fy : {0.3, 0.5, 0.7}) {
        const int py = int(client.Height() * fy);
        double x1 = 0, x2 = 0, y = 0;
        ASSERT_TRUE(EngineApi::kxWndCoordToDrw(CurrentView()->GetWindow(), client.Width() / 4, py, &x1, &y));
        ASSERT_TRUE(EngineApi::kxWndCoordToDrw(CurrentView()->GetWindow(), client.Width() * 3 / 4, py, &x2, &y));
        ASSERT_NE(EngineApi::kxBlockAddLine(model, x1, y, x2, y), nullptr);
        picks.push_back({client.Width() / 2, py});
    }
    EngineApi::kxDrwRegenViews(CurrentView()->GetDrawing(), nullptr);
    EngineApi::kxWndRedraw(CurrentView()->GetWindow());
    RunUntil(shown);
    ASSERT_TRUE(ClickLater(drawingWindow, picks));
    ASSERT_TRUE(RunUntil([&] { return Selected(model).size() == 3; })) << "the three clicks pick the lines";

    ScriptDialog(kBlockDefinition,
                 {[](DialogDriver& d) {
                      d.Type(kBlockName, u"BORNE");
                      d.Type(kBaseX, u"0");
                      d.Type(kBaseY, u"0");
                      d.Click(kRetain);
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    RunTool(u"fBlock");
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_TRUE(Selected(model).empty()) << "the command empties the selection";

    for (const char16_t* x : {u"100", u"250"}) {
        ScriptDialog(kInsertBlock,
                     {[](DialogDriver& d) { d.Check(kPointOnScreen, false); },
                      [x](DialogDriver& d) {
                          d.Type(kInsertX, x);
                          d.Type(kInsertY, u"50");
                      },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        RunTool(u"dIBlock");
    }
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(ReferencesTo(u"BORNE"), (std::vector<double>{100, 250}));

    const std::u16string saved = SaveAs(scratch.Root() / "borne");
    ASSERT_TRUE(fs::exists(saved));

    Workspace()->FindAction(u"fNew").Execute();
    EXPECT_TRUE(ReferencesTo(u"BORNE").empty());
    ASSERT_EQ(Workspace()->OpenDrawing(saved), saved);
    EXPECT_EQ(ReferencesTo(u"BORNE"), (std::vector<double>{100, 250}));
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace blocks_x11_test
