// A drawing window on a private Xvfb server: a drawing of lines shows where the view puts them, and
// a wheel turned on the server zooms about the pointer.
#include "commands/command_state.h"
#include "commands/shortcut_table.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "entities/entity_creation.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "window_fixture.h"
#include "xvfb_fixture.h"

namespace {

using xvfb_test::XwdImage;

class DrawingWindowX11Test : public xvfb_test::XvfbTest {
protected:
    void SetUp() override
    {
        xvfb_test::XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kx::ResetEngineContext();
        kx::CurrentOptions().cursorCross = false;
        drawing.InitDefaults();
        // A horizontal and a vertical line crossing at (50, 50), and a diagonal.
        kx::AddLinePts(*drawing.ModelSpace(), {10, 50}, {90, 50});
        kx::AddLinePts(*drawing.ModelSpace(), {50, 10}, {50, 90});
        kx::AddLinePts(*drawing.ModelSpace(), {10, 10}, {30, 30});
        platform::RegisterWindowClass({u"XHost", &platform::DefaultWindowProc, 0, platform::Cursor::Arrow, 0xFFFFFF});
        platform::WindowSpec spec;
        spec.className = u"XHost";
        spec.text = u"Plan";
        // A window with a title bar, as the program's: the window manager gives it the keyboard.
        spec.style = platform::style::Visible | platform::style::Caption;
        spec.x = 40;
        spec.y = 30;
        spec.width = 400;
        spec.height = 300;
        host = platform::CreateWindow(spec);
        window = std::make_unique<kx::KxWindow>(host, 0, 0, 400, 300, 0);
        view = drawing.Views().FirstView();
        window->SelectView(view, true);
        kx::KxViewState& state = view->State();
        state.gridOn = false;
        view->Regen(nullptr);
        window->ZoomRect(0, 0, 100, 100);
    }
    void TearDown() override
    {
        window.reset();
        kx::ResetEngineContext();
        xvfb_test::XvfbTest::TearDown();
    }
    // The server's pixels after the loop has shown everything.
    XwdImage Shot()
    {
        const bool once = true;
        RunUntil(once);
        XwdImage shot;
        EXPECT_TRUE(ReadScreen(shot));
        return shot;
    }
    // The server's pixels once the window manager has shown the window with its lines drawn, and
    // given it the keyboard.
    XwdImage ShownShot()
    {
        XwdImage shot;
        EXPECT_TRUE(RunUntil(
            [&] {
                shot = Shot();
                return shot.width > 0 && Drawn(shot, ScreenOf(20, 50));
            },
            "the window to be shown with its lines"))
            << "the window is not shown";
        RunUntilFocusedOnServer("Plan");
        return shot;
    }
    // The screen pixel of a world point.
    platform::Point ScreenOf(double x, double y) const
    {
        const platform::Point pixel = view->State().WorldToPixel(kx::CGePoint(x, y));
        return platform::ClientToScreen(window->Hwnd(), pixel);
    }
    // Some pixel within one of the point is not the black background (lines land within a pixel
    // of their exact place).
    static bool Drawn(const XwdImage& shot, platform::Point at)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shot.Rgb(at.x + dx, at.y + dy) != std::array<int, 3>{0, 0, 0})
                    return true;
        return false;
    }

    // Runs xdotool on the server, waiting for it when asked.
    void Xdotool(const std::string& arguments, bool wait = true)
    {
        const std::string command = "DISPLAY=" + name + " timeout 30 xdotool " + arguments + (wait ? "" : " &");
        ASSERT_EQ(std::system(command.c_str()), 0) << arguments;
    }
    std::string MoveTo(double x, double y) const
    {
        const platform::Point at = ScreenOf(x, y);
        return "mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y);
    }

    kx::KxDbDrawing drawing;
    kx::KxDbView* view = nullptr;
    platform::Window* host = nullptr;
    std::unique_ptr<kx::KxWindow> window;
};

TEST_F(DrawingWindowX11Test, TheLinesShowWhereTheViewPutsThem)
{
    // The window manager maps the window in its own time.
    const XwdImage shot = ShownShot();
    ASSERT_GT(shot.width, 0);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{20, 50}, {80, 50}, {50, 20}, {50, 80}, {20, 20}})
        EXPECT_TRUE(Drawn(shot, ScreenOf(x, y))) << x << "," << y;
    for (auto [x, y] : std::vector<std::pair<double, double>>{{20, 40}, {70, 70}, {30, 15}, {95, 95}})
        EXPECT_FALSE(Drawn(shot, ScreenOf(x, y))) << x << "," << y;
}

TEST_F(DrawingWindowX11Test, AWheelTurnedOnTheServerZoomsAboutThePointer)
{
    ShownShot();
    const platform::Point pointer = ScreenOf(50, 50);
    const double before = view->State().unitsPerPixel;
    const std::string wheel = "DISPLAY=" + name + " timeout 30 xdotool mousemove --sync " + std::to_string(pointer.x) + " " +
        std::to_string(pointer.y) + " click 4";
    ASSERT_EQ(std::system(wheel.c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return view->State().unitsPerPixel < before; }, "the wheel to zoom")) << "not zoomed";
    EXPECT_NEAR(view->State().unitsPerPixel, before / kx::CurrentOptions().zoomStep, before * 1e-6);
    // The crossing stays under the pointer, and the lines are drawn at their new places.
    EXPECT_EQ(ScreenOf(50, 50), pointer);
    const XwdImage shot = Shot();
    EXPECT_TRUE(Drawn(shot, ScreenOf(30, 50)));
    EXPECT_TRUE(Drawn(shot, ScreenOf(50, 70)));
    EXPECT_FALSE(Drawn(shot, ScreenOf(30, 40)));
}

TEST_F(DrawingWindowX11Test, AMoveAndTwoClicksOnTheServerDrawALineSnappedToAnEndPoint)
{
    if (!xvfb_test::HasProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ShownShot();
    platform::SetFocus(window->Hwnd());
    auto* command =
        static_cast<kx::test::TwoPointLine*>(window->AddCommand(std::make_unique<kx::test::TwoPointLine>(*window)));
    kx::KxViewState& state = view->State();
    state.snap.modes = kx::kSnapEndpoint;
    state.snap.SetOn(true);
    const double u = state.unitsPerPixel;
    Xdotool(MoveTo(70, 80) + " click 1 " + MoveTo(90 + 2 * u, 50 + 3 * u) + " click 1", false);
    {
        const auto wait = Awaiting("the line command's two clicks");
        window->ExecCommand(290, 0);
    }
    ASSERT_TRUE(command->made);
    EXPECT_NEAR(command->made->Start().x, 70, u);
    EXPECT_NEAR(command->made->Start().y, 80, u);
    EXPECT_EQ(command->made->End().x, 90);
    EXPECT_EQ(command->made->End().y, 50);
}

TEST_F(DrawingWindowX11Test, KeysFromTheServerRunShortcutsAndTypeLetters)
{
    if (!xvfb_test::HasProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    kx::SetDefaultShortcuts();
    ShownShot();
    platform::SetFocus(window->Hwnd());
    Xdotool(MoveTo(50, 50));
    window->ZoomRect(40, 40, 45, 45);
    Xdotool("key ctrl+e");
    EXPECT_TRUE(RunUntil([&] { return view->State().visibleWindow.x1 < 20; }, "ctrl+e to zoom out"));
    EXPECT_EQ(window->Typed(), u"");
    Xdotool("type lin");
    RunUntil([&] { return window->Typed().size() == 3; }, "three letters typed");
    EXPECT_EQ(window->Typed(), u"LIN");
}

TEST_F(DrawingWindowX11Test, TheSwitchSwapsThePanButton)
{
    if (!xvfb_test::HasProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ShownShot();
    platform::SetFocus(window->Hwnd());
    Xdotool(MoveTo(50, 50));
    for (bool swapped : {false, true}) {
        kx::CommandState().swapMouseButtons = swapped;
        const std::string button = swapped ? "3" : "2";
        Xdotool("mousedown " + button);
        EXPECT_TRUE(RunUntil([&] { return window->panning; }, "the pan to start")) << swapped;
        Xdotool("mouseup " + button);
        EXPECT_TRUE(RunUntil([&] { return !window->panning; }, "the pan to end")) << swapped;
    }
}

} // namespace
