// The program's drawing tools on an X server (Xvfb), driven as a user drives them: "Cercle",
// "Rectangle" and "Arc" from the tool bar, each given its points by clicks sent to the server with
// xdotool; then Save As, a new drawing, and the saved file opened again with the same shapes.
#include "app/x11/drawing_session_x11_fixture.h"

#include "platform/core/utf.h"
#include "scratch_folder.h"

#include <map>

namespace fs = std::filesystem;

namespace drawing_tools_x11_test {

using namespace drawing_session_x11;

double Distance(const WorldPoint& a, const WorldPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The shapes of the drawing by entity type; the first of each type.
std::map<int, KxHandle> ShapesByType()
{
    std::map<int, KxHandle> shapes;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        shapes.emplace(EngineApi::kxPropGetInt(e, kxPropEntKind), e);
    return shapes;
}

WorldPoint PropPoint(KxHandle entity, int xId, int yId)
{
    return {EngineApi::kxPropGetFloat(entity, xId), EngineApi::kxPropGetFloat(entity, yId)};
}

using DrawingToolsX11Test = DrawingSessionX11Test;

TEST_F(DrawingToolsX11Test, CircleRectangleAndArcClickedOnTheToolBarAreSavedAndFoundAgain)
{
    const ScratchFolder scratch;
    TMainForm form;
    // The clicks must land on the drawing window: it is shown painted first.
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const double tolerance = 1.5 * UnitsPerPixel();
    ASSERT_GT(tolerance, 0);

    // Circle: its centre, then a point on it. Rectangle: two opposite corners. Arc: start, a point
    // on it, end.
    const std::vector<Point> circle = {at(0.25, 0.3), at(0.35, 0.3)};
    const std::vector<Point> rectangle = {at(0.5, 0.2), at(0.8, 0.45)};
    const std::vector<Point> arc = {at(0.2, 0.8), at(0.4, 0.6), at(0.6, 0.8)};
    // Each tool's button clicked on screen, then its points: the drawing window keeps the focus, so
    // the first point is taken as the first.
    std::size_t made = 0;
    for (const auto& [action, clicks] :
         {std::pair{u"dCercle", circle}, std::pair{u"dRectangle", rectangle}, std::pair{u"dArc", arc}}) {
        Window* button = ButtonOf(Workspace()->tbDessin, action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(SendLater(drawingWindow, ClickSteps(button, {FractionOf(button, 0.5, 0.5)}) +
                                                 ClickSteps(drawingWindow, clicks)));
        ++made;
        // Named, so that a command left waiting for a lost click says which tool it was.
        const std::string tool = platform::Utf16ToUtf8(action);
        ASSERT_TRUE(RunUntil([&] { return ShapesByType().size() == made; }, "the shape of " + tool + " to be drawn"))
            << tool;
    }

    const WorldPoint centre = World(circle[0]);
    const double radius = Distance(centre, World(circle[1]));
    const WorldPoint corner1 = World(rectangle[0]);
    const WorldPoint corner2 = World(rectangle[1]);
    std::vector<WorldPoint> arcPoints;
    for (const Point& p : arc)
        arcPoints.push_back(World(p));
    const auto expectShapes = [&](const char* when) {
        std::map<int, KxHandle> shapes = ShapesByType();
        ASSERT_EQ(shapes.size(), 3u) << when;
        ASSERT_TRUE(shapes.count(kxEntCircle) && shapes.count(kxEntRect) && shapes.count(kxEntArc)) << when;

        const KxHandle c = shapes[kxEntCircle];
        const WorldPoint foundCentre = PropPoint(c, kxPropCircleCenterX, kxPropCircleCenterY);
        EXPECT_NEAR(foundCentre.x, centre.x, tolerance) << when;
        EXPECT_NEAR(foundCentre.y, centre.y, tolerance) << when;
        EXPECT_NEAR(EngineApi::kxPropGetFloat(c, kxPropCircleRadius), radius, tolerance) << when;

        const KxHandle r = shapes[kxEntRect];
        const WorldPoint middle = PropPoint(r, kxPropRectCenterX, kxPropRectCenterY);
        EXPECT_NEAR(middle.x, (corner1.x + corner2.x) / 2, tolerance) << when;
        EXPECT_NEAR(middle.y, (corner1.y + corner2.y) / 2, tolerance) << when;
        EXPECT_NEAR(EngineApi::kxPropGetFloat(r, kxPropRectWidth), std::abs(corner2.x - corner1.x), tolerance) << when;
        EXPECT_NEAR(EngineApi::kxPropGetFloat(r, kxPropRectHeight), std::abs(corner2.y - corner1.y), tolerance) << when;

        // The arc passes through its three points and ends at the first and the last, in either order.
        const KxHandle a = shapes[kxEntArc];
        const WorldPoint arcCentre = PropPoint(a, kxPropArcCenterX, kxPropArcCenterY);
        const double arcRadius = EngineApi::kxPropGetFloat(a, kxPropArcRadius);
        for (const WorldPoint& p : arcPoints)
            EXPECT_NEAR(Distance(arcCentre, p), arcRadius, tolerance) << when;
        const WorldPoint start = PropPoint(a, kxPropArcStartX, kxPropArcStartY);
        const WorldPoint end = PropPoint(a, kxPropArcEndX, kxPropArcEndY);
        EXPECT_NEAR(std::min(Distance(start, arcPoints[0]), Distance(start, arcPoints[2])), 0, tolerance) << when;
        EXPECT_NEAR(std::min(Distance(end, arcPoints[0]), Distance(end, arcPoints[2])), 0, tolerance) << when;
        EXPECT_GT(Distance(start, end), tolerance) << when;
    };
    expectShapes("drawn");

    SaveThenReopen(fs::path(scratch.Root()) / "shapes", [] { return ShapesByType().empty(); });
    if (HasFatalFailure())
        return;
    expectShapes("reopened");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace drawing_tools_x11_test
