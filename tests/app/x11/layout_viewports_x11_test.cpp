// A layout's viewport on an X server (Xvfb): a double click inside it, sent with xdotool as a user
// clicks, shows its part of the model, and the model view it leaves on the screen holds the drawing
// and nothing else (read back with xwd).
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/model/engine_properties.h"

#include <string>

namespace layout_viewports_x11_test {

using namespace drawing_session_x11;

using LayoutViewportsX11Test = DrawingSessionX11Test;

// The window's pixel showing the drawing's point.
Point PixelOf(double x, double y)
{
    Point pixel;
    EngineApi::kxWndCoordFromDrw(CurrentView()->GetWindow(), x, y, &pixel.x, &pixel.y);
    return pixel;
}

// The magenta pixels of the window's client area on the screen: the colour the program marks what
// is picked or edited with.
int MagentaPixels(const xvfb_test::XwdImage& screen, Window* window)
{
    const Rect client = GetClientRect(window);
    const Point origin = ClientToScreen(window, {0, 0});
    int count = 0;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            const auto [r, g, b] = screen.Rgb(origin.x + x, origin.y + y);
            count += r > 200 && b > 200 && g < 80;
        }
    return count;
}

// Whether the screen shows a dark pixel on the window's row, at most two pixels beside the column.
bool DarkNear(const xvfb_test::XwdImage& screen, Window* window, Point pixel)
{
    for (int dx = -2; dx <= 2; ++dx) {
        const Point at = ClientToScreen(window, {pixel.x + dx, pixel.y});
        const auto [r, g, b] = screen.Rgb(at.x, at.y);
        if (r < 100 && g < 100 && b < 100)
            return true;
    }
    return false;
}

// A layout whose viewport shows the model around (500, 500) at two model units a sheet millimetre;
// a double click inside it shows that part of the model, and the model view on the screen carries no
// frame, handle line or grip: only the drawing, as before the double click.
TEST_F(LayoutViewportsX11Test, ADoubleClickInAViewportShowsItsModelWithNothingDrawnOverIt)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const KxHandle drawing = CurrentView()->GetDrawing();
    const KxHandle window = CurrentView()->GetWindow();
    const KxHandle model = CurrentView()->GetFirstBlock();
    // An upright line left of the viewport's view centre, to see the model painted.
    EngineApi::kxBlockAddLine(model, 480, 470, 480, 530);
    const KxHandle layout = EngineApi::kxDrwAddViewPaper(drawing, u"Feuille", 0, 0, 210, 297);
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(EngineApi::kxBlockAddViewport(PropHandle(layout, kxPropViewBlock), 20, 50, 170, 130, 500, 500, 2, 0),
              nullptr);
    ASSERT_EQ(EngineApi::kxWndSelectView(window, layout), 1);
    EngineApi::kxWndExeCommand(window, kxCmdRegenerate, 0);
    EngineApi::kxWndExeCommand(window, kxCmdZoomExtents, 0);
    const auto shownView = [&] { return PropHandle(window, kxPropWindowView); };

    xvfb_test::XwdImage before;
    const Point insideViewport = PixelOf(105, 115);
    ASSERT_TRUE(RunUntil([&] { return ReadScreen(before) && DarkNear(before, drawingWindow, PixelOf(95, 120)); },
                         "the layout painted with the model through its viewport"));
    const int magentaBefore = MagentaPixels(before, drawingWindow);

    ASSERT_TRUE(SendLater(drawingWindow, MoveStep(drawingWindow, insideViewport) + " click --repeat 2 --delay 80 1"));
    ASSERT_TRUE(RunUntil([&] { return shownView() != layout; }, "the model view after the double click"));
    EXPECT_FALSE(PropBool(shownView(), kxPropViewIsPaper));
    // The model is shown around the viewport's part of it.
    const WorldPoint centre = World(FractionOf(drawingWindow, 0.5, 0.5));
    EXPECT_NEAR(centre.x, 500, 4 * UnitsPerPixel());
    EXPECT_NEAR(centre.y, 500, 4 * UnitsPerPixel());

    xvfb_test::XwdImage after;
    ASSERT_TRUE(RunUntil([&] { return ReadScreen(after) && DarkNear(after, drawingWindow, PixelOf(480, 520)); },
                         "the model painted"));
    EXPECT_EQ(MagentaPixels(after, drawingWindow), magentaBefore) << "something is drawn over the model";
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace layout_viewports_x11_test
