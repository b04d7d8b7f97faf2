// LIGNE driven as a user drives it on an X server (Xvfb): its name typed on the drawing window's
// command line, three clicks and the right button sent with xdotool, then Save As, a new drawing,
// and the saved file opened again with the polyline.
#include "app/x11/drawing_session_x11_fixture.h"

#include "scratch_folder.h"

#include "app/model/line_entities.h"

namespace fs = std::filesystem;

namespace line_command_x11_test {

using namespace drawing_session_x11;

// The model space's polylines.
std::vector<KxHandle> Polylines()
{
    return EntitiesOfType(kxEntPolyline);
}

using LineCommandX11Test = DrawingSessionX11Test;

TEST_F(LineCommandX11Test, LigneTypedThenThreeClicksAndTheRightButtonMakesAPolylineThatIsSavedAndFoundAgain)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const std::vector<Point> clicks = {at(0.2, 0.3), at(0.6, 0.3), at(0.6, 0.7)};
    const double tolerance = 1.5 * UnitsPerPixel();
    ASSERT_GT(tolerance, 0);

    // The pointer rests on the drawing window while the name is typed, as a user's does.
    ASSERT_TRUE(SendLater(drawingWindow,
                          MoveStep(drawingWindow, at(0.5, 0.5)) + " key L I G N E Return" +
                              ClickSteps(drawingWindow, clicks) + " click 3"));
    ASSERT_TRUE(RunUntil(std::function<bool()>([] { return !Polylines().empty(); }))) << "LIGNE made no polyline";

    std::vector<WorldPoint> expected;
    for (const Point& pixel : clicks)
        expected.push_back(World(pixel));
    const auto expectPolyline = [&](const char* when) {
        const std::vector<KxHandle> polylines = Polylines();
        ASSERT_EQ(polylines.size(), 1u) << when;
        cPline polyline(polylines[0]);
        EXPECT_FALSE(polyline.IsClosed()) << when << ": LIGNE leaves it open";
        std::vector<WorldPoint> vertices;
        for (int i = 0; i < polyline.GetVertexCount(); ++i)
            vertices.push_back({polyline.GetVertexX(i), polyline.GetVertexY(i)});
        ASSERT_EQ(vertices.size(), expected.size()) << when;
        for (size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(vertices[i].x, expected[i].x, tolerance) << when << " " << i;
            EXPECT_NEAR(vertices[i].y, expected[i].y, tolerance) << when << " " << i;
        }
    };
    expectPolyline("drawn");

    SaveThenReopen(fs::path(scratch.Root()) / "ligne", [] { return Polylines().empty(); });
    if (HasFatalFailure())
        return;
    expectPolyline("reopened");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace line_command_x11_test
