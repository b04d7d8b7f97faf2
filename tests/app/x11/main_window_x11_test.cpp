// The program's main window on an X server (Xvfb), with a small plan open through the engine library,
// read back with xwd. The screenshot is kept in the build folder (screenshots/veldra_pro.png) for the
// README.
#include "app/engine_drawing_window.h"
#include "xvfb_fixture.h"

#include "app/main_window/main_form.h"
#include "app/model/engine_api.h"
#include "app/view/open_drawings.h"
#include "app/workspace/workspace_form.h"
#include "scratch_folder.h"

#include <filesystem>
#include <functional>

using namespace platform;

namespace {

using MainWindowX11Test = xvfb_test::XvfbTest;

// How many pixels of the rectangle pass the test.
int CountPixels(const xvfb_test::XwdImage& shot, const Rect& r, const std::function<bool(std::array<int, 3>)>& test)
{
    int count = 0;
    for (int y = std::max(0, r.top); y < std::min(shot.height, r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(shot.width, r.right); ++x)
            count += test(shot.Rgb(x, y)) ? 1 : 0;
    return count;
}

// True when some pixel of the rectangle has the colour.
bool HasColour(const xvfb_test::XwdImage& shot, const Rect& r, std::array<int, 3> colour)
{
    return CountPixels(shot, r, [&](std::array<int, 3> rgb) { return rgb == colour; }) > 0;
}

// Mostly one primary: that channel bright, the other two dim (lines may be smoothed at their edges).
std::function<bool(std::array<int, 3>)> Mostly(int channel)
{
    return [channel](std::array<int, 3> rgb) {
        for (int c = 0; c < 3; ++c)
            if ((c == channel) != (rgb[c] > 160) || (c != channel && rgb[c] > 90))
                return false;
        return true;
    };
}

// A small survey plan written through the engine's exported functions: a parcel outline in blue
// (closed polyline), two green boundary lines to the road, a red survey station (circle) and the
// parcel's name in the foreground colour.
void WritePlan(const std::u16string& file)
{
    KxHandle plan = EngineApi::kxCreateDrawing();
    EngineApi::kxDrwNew(plan, u"", nullptr);
    EngineApi::kxPropPutInt(plan, kxPropDrawingBackModelColor,
                            0xFFFFFF); // white background and black foreground, as the program's
    EngineApi::kxPropPutInt(plan, kxPropDrawingForeModelColor, 0);        // own new drawings
    KxHandle model = EngineApi::kxDrwGetFirstObject(plan, kxRecordBlock);
    KxHandle parcel = EngineApi::kxBlockAddPolyline(model, 0, 1, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {60.0, 0.0}, {70.0, 40.0}, {10.0, 50.0}})
        EngineApi::kxPlineAddVer(parcel, nullptr, x, y);
    EngineApi::kxPropPutStr(parcel, kxPropEntColor, u"0, 0, 255");
    for (double x : {0.0, 60.0})
        EngineApi::kxPropPutStr(EngineApi::kxBlockAddLine(model, x, 0.0, x, -20.0), kxPropEntColor, u"0, 255, 0");
    EngineApi::kxPropPutStr(EngineApi::kxBlockAddCircle(model, 35.0, 25.0, 3.0, 0), kxPropEntColor, u"255, 0, 0");
    EngineApi::kxBlockAddText(model, u"Parcelle 12", 20.0, 10.0);
    EXPECT_NE(EngineApi::kxDrwSave(plan, file.c_str(), 0, nullptr), 0);
    EngineApi::kxDeleteDrawing(plan);
}

TEST_F(MainWindowX11Test, TheMainWindowFillsTheScreenWithMenuToolBarsPanesAndStatusBarAndShowsTheDrawing)
{
    TMainForm form;
    ASSERT_TRUE(EngineApi::IsLoaded());
    const ScratchFolder scratch;
    const std::u16string plan = scratch.WidePath("parcelle.kxd");
    WritePlan(plan);
    form.Show(true);
    const bool shown = true;
    RunUntil(shown); // lays out, paints and presents once
    // Opened as a user would, in the window already up at its full size.
    ASSERT_EQ(Workspace()->OpenDrawing(plan), plan);
    Workspace()->FindAction(u"ZoomAll").Execute();
    RunUntil(shown);

    xvfb_test::XwdImage shot;
    ASSERT_TRUE(ReadScreen(shot)) << "xwd gave no 32-bit image";
    std::filesystem::create_directories(SCREENSHOT_DIR);
    ASSERT_EQ(shot.width, 1366);
    // Maximized by the window manager: the screen's width, below the title bar it draws.
    const Rect main = GetWindowRect(form.Handle());
    EXPECT_LE(main.left, 2);
    EXPECT_GE(main.right, 1364);
    EXPECT_GT(main.top, 0);
    EXPECT_LE(main.bottom, 768);
    EXPECT_TRUE(shot.SavePng(u"" SCREENSHOT_DIR "/veldra_pro.png"));

    const std::array<int, 3> black{0, 0, 0}, face{240, 240, 240}, shadow{160, 160, 160};
    const Rect menu = GetWindowRect(form.MainMenu1.Handle());
    EXPECT_TRUE(HasColour(shot, menu, black)) << "the menu titles";
    const Rect file = GetWindowRect(Workspace()->tbFichier.Buttons()[0]);
    EXPECT_GT(file.top, menu.top);
    EXPECT_TRUE(HasColour(shot, file, std::array<int, 3>{0, 150, 0})) << "the first tool-bar button's green arrow";
    EXPECT_EQ(shot.Rgb(file.left + 3, file.top + 3), face);
    const Rect status = GetWindowRect(Workspace()->stBar.Handle());
    EXPECT_EQ(status.bottom, ClientToScreen(form.Handle(), {0, form.ClientHeight()}).y) << "along the bottom";
    EXPECT_TRUE(HasColour(shot, status, shadow)) << "the status bar's sunken panels";
    const Rect left = GetWindowRect(Workspace()->tbModif.Handle());
    EXPECT_LT(left.right, GetWindowRect(Workspace()->PanDessin.Handle()).left + 1)
        << "the editing bar docked on the left";
    EXPECT_TRUE(HasColour(shot, left, black));

    // The engine's drawing window shows the plan on its white background.
    ASSERT_NE(shell_test::EngineDrawingWindow(), nullptr);
    const Rect drawing = GetWindowRect(shell_test::EngineDrawingWindow());
    ASSERT_GT(drawing.right - drawing.left, 100);
    EXPECT_EQ(shot.Rgb((drawing.left + drawing.right) / 2, drawing.top + 2), (std::array<int, 3>{255, 255, 255}));
    EXPECT_GT(CountPixels(shot, drawing, Mostly(2)), 100) << "the parcel outline in blue";
    EXPECT_GT(CountPixels(shot, drawing, Mostly(1)), 20) << "the boundary lines in green";
    EXPECT_GT(CountPixels(shot, drawing, Mostly(0)), 10) << "the station circle in red";
}

} // namespace
