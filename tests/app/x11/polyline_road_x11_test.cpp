// The program on an X server (Xvfb) driven as a user drives it: Polyligne from the tool bar, clicks
// and Escape sent to the server with xdotool, Save As through the file dialog, a new drawing, and the
// saved file opened again. The screenshot of the drawn polyline is kept in the build folder
// (screenshots/veldra_pro_pline.png) for the README.
#include "app/x11/drawing_session_x11_fixture.h"

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace polyline_road_x11_test {

using namespace drawing_session_x11;

// The polyline's vertices, in order.
std::vector<WorldPoint> Vertices(KxHandle polyline)
{
    std::vector<WorldPoint> points;
    for (KxHandle v = EngineApi::kxPlineGetFirstVer(polyline); v; v = EngineApi::kxPlineGetNextVer(polyline, v))
        points.push_back({EngineApi::kxPropGetFloat(v, kxPropVertexX), EngineApi::kxPropGetFloat(v, kxPropVertexY)});
    return points;
}

// Some pixel within two of the point is dark (the polyline in the foreground colour on white).
bool DarkNear(const xvfb_test::XwdImage& shot, Point at)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (const auto rgb = shot.Rgb(at.x + dx, at.y + dy); rgb[0] + rgb[1] + rgb[2] < 200)
                return true;
    return false;
}

using PolylineRoadX11Test = DrawingSessionX11Test;

TEST_F(PolylineRoadX11Test, APolylineClickedInTheProgramIsSavedAndFoundAgainInTheReopenedFile)
{
    const ScratchFolder scratch;
    const fs::path folder = scratch.Root();
    TMainForm form;
    // The clicks must land on the drawing window: it is shown painted first.
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const Rect client = GetClientRect(drawingWindow);

    // Four corners of a zigzag, placed by fractions of the window, and where the view puts them.
    std::vector<Point> pixels;
    std::vector<WorldPoint> expected;
    for (auto [fx, fy] : {std::pair{0.2, 0.75}, {0.4, 0.25}, {0.6, 0.7}, {0.8, 0.3}}) {
        const Point pixel{int(client.Width() * fx), int(client.Height() * fy)};
        pixels.push_back(pixel);
        expected.push_back(World(pixel));
    }
    const double unitsPerPixel = UnitsPerPixel();
    ASSERT_GT(unitsPerPixel, 0);

    // Escape ends the polyline, keeping what was drawn.
    ASSERT_TRUE(ClickLater(drawingWindow, pixels, "Escape"));
    RunTool(u"dPolyligne");

    const auto firstEntity = [] { return EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); };
    const auto expectPolyline = [&](const char* when) {
        KxHandle polyline = firstEntity();
        ASSERT_NE(polyline, nullptr) << when;
        EXPECT_EQ(EngineApi::kxPropGetInt(polyline, kxPropEntKind), kxEntPolyline) << when << ": a polyline";
        EXPECT_EQ(EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), polyline), nullptr)
            << when << ": only it";
        const std::vector<WorldPoint> found = Vertices(polyline);
        ASSERT_EQ(found.size(), expected.size()) << when;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].x, expected[i].x, unitsPerPixel) << when << ": vertex " << i;
            EXPECT_NEAR(found[i].y, expected[i].y, unitsPerPixel) << when << ": vertex " << i;
        }
    };
    expectPolyline("drawn");
    // Every regeneration so far, the empty drawing's included, has ended.
    EXPECT_EQ(Workspace()->stBar.Panel(2).text, u"");
    EXPECT_FALSE(Workspace()->Jauge.Visible());

    xvfb_test::XwdImage shot;
    ASSERT_TRUE(ReadScreen(shot)) << "xwd gave no 32-bit image";
    fs::create_directories(SCREENSHOT_DIR);
    EXPECT_TRUE(shot.SavePng(u"" SCREENSHOT_DIR "/veldra_pro_pline.png"));
    for (std::size_t i = 0; i + 1 < pixels.size(); ++i) {
        const Point middle{(pixels[i].x + pixels[i + 1].x) / 2, (pixels[i].y + pixels[i + 1].y) / 2};
        EXPECT_TRUE(DarkNear(shot, ClientToScreen(drawingWindow, middle))) << "segment " << i << " is shown";
    }

    const std::u16string saved = SaveAs(folder / "zigzag");
    EXPECT_EQ(PendingDialogScripts(), 0);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(CurrentView()->GetDrawingName(), saved);

    Workspace()->FindAction(u"fNew").Execute();
    EXPECT_EQ(firstEntity(), nullptr) << "a new drawing is empty";
    ASSERT_EQ(Workspace()->OpenDrawing(saved), saved);
    expectPolyline("reopened");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace polyline_road_x11_test
