// The view commands reached from the program's zoom tool bar on an X server (Xvfb): "Zoom fenêtre"
// given its two corners by clicks sent with xdotool shows the picked rectangle across the window, and
// "Zoom précédent" brings the view before it back.
#include "app/x11/drawing_session_x11_fixture.h"

namespace view_commands_x11_test {

using namespace drawing_session_x11;

using ViewCommandsX11Test = DrawingSessionX11Test;

TEST_F(ViewCommandsX11Test, ZoomWindowShowsThePickedRectangleAndZoomPreviousUndoesIt)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const std::vector<Point> corners = {at(0.25, 0.25), at(0.75, 0.75)};
    const WorldPoint a = World(corners[0]), b = World(corners[1]);
    const WorldPoint centreBefore = World(at(0.5, 0.5));
    const double before = UnitsPerPixel();
    ASSERT_GT(before, 0);

    ASSERT_TRUE(ClickLater(drawingWindow, corners));
    Workspace()->FindAction(u"ZoomWin").Execute();
    ASSERT_TRUE(RunUntil(std::function<bool()>([&] { return UnitsPerPixel() < 0.75 * before; })))
        << "the view did not zoom in";
    // Half the window's width and height picked: the view is twice as close, centred on the pick.
    EXPECT_NEAR(UnitsPerPixel(), before / 2, before * 0.02);
    const WorldPoint centre = World(at(0.5, 0.5));
    EXPECT_NEAR(centre.x, (a.x + b.x) / 2, 2 * before);
    EXPECT_NEAR(centre.y, (a.y + b.y) / 2, 2 * before);

    Workspace()->FindAction(u"ZoomPrev").Execute();
    ASSERT_TRUE(RunUntil(std::function<bool()>([&] { return UnitsPerPixel() > 0.9 * before; })))
        << "the previous view did not come back";
    EXPECT_NEAR(UnitsPerPixel(), before, before * 0.01);
    EXPECT_NEAR(World(at(0.5, 0.5)).x, centreBefore.x, 2 * before);
    EXPECT_NEAR(World(at(0.5, 0.5)).y, centreBefore.y, 2 * before);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace view_commands_x11_test
