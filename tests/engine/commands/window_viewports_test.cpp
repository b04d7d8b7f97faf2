// The drawing window and layout viewports: the context menu's viewport entries, the commands that
// activate a viewport and move between its layout and its model region, and the active region's
// frame, grips and grip drags in model space.
#include "database/act_vport.h"
#include "database/block.h"
#include "database/block_table.h"
#include "database/sel_set.h"
#include "engine/api/kadrix_ids.h"
#include "engine/foundation/ge_test_util.h"
#include "entities/entity_creation.h"
#include "entities/viewport.h"
#include "foundation/engine_options.h"
#include "platform/ui/paint.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

class WindowViewportsTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        paper = drawing.Blocks().AddPaperSpace(u"", &layout);
        ASSERT_NE(paper, nullptr);
        // The sheet (0, 0)-(100, 50) shows model space (400, 450)-(600, 550).
        CGeRect sheet;
        sheet.Set(0, 0, 100, 50);
        viewport = AddViewport(*paper, sheet, {500, 500}, 2, 0);
        ASSERT_NE(viewport, nullptr);
        line = AddLinePts(*Model(), {0, 0}, {10, 10});
    }
    KxDbBlock* Model() { return drawing.ModelSpace(); }
    void ShowLayout()
    {
        window->SelectView(layout, false);
        window->ZoomRect(-10, -10, 110, 60);
    }
    void CursorAt(double x, double y)
    {
        const platform::Point p = window->View()->State().WorldToPixel(CGePoint(x, y));
        window->MoveCursorTo(p.x, p.y);
    }
    platform::Point Pixel(double x, double y) { return window->View()->State().WorldToPixel(CGePoint(x, y)); }
    // The model region activated from the layout, the model view shown.
    KxActVport* Activated()
    {
        ShowLayout();
        CursorAt(50, 25);
        window->ExecCommand(kxCmdViewportOn, 0);
        return Model()->FindActVport(*viewport);
    }
    // The shown window holds the rectangle enlarged 1.5 times about its centre.
    void ExpectShows(double left, double bottom, double right, double top)
    {
        const CGeRect& shown = window->View()->State().visibleWindow;
        const double cx = (left + right) / 2, cy = (bottom + top) / 2;
        EXPECT_NEAR(shown.GetCenter().x, cx, 1e-6);
        EXPECT_NEAR(shown.GetCenter().y, cy, 1e-6);
        EXPECT_GE(shown.Width(), 1.5 * (right - left) - 1e-6);
        EXPECT_GE(shown.Height(), 1.5 * (top - bottom) - 1e-6);
        EXPECT_TRUE(shown.Width() < 1.5 * (right - left) + 1e-6 || shown.Height() < 1.5 * (top - bottom) + 1e-6)
            << "one side fits the enlarged region";
    }

    KxDbView* layout = nullptr;
    KxDbBlock* paper = nullptr;
    KxDbViewport* viewport = nullptr;
    KxDbLine* line = nullptr;
};

TEST_F(WindowViewportsTest, TheMenuOffersTheViewportEntriesWhereTheCursorIsOnOne)
{
    const std::vector<int> zooms = {0, 403, 421, 405};
    auto with = [&zooms](std::vector<int> first) {
        first.insert(first.end(), zooms.begin(), zooms.end());
        return first;
    };
    ShowLayout();
    CursorAt(50, 25);
    EXPECT_EQ(MenuIds(), with({427, 501})) << "the built-in LAYER command gives the layer entry";
    CursorAt(100, 25); // on the frame: not inside
    EXPECT_EQ(MenuIds().back(), 106) << "the plain menu";

    Activated();
    ASSERT_TRUE(window->GetBlock()->IsModelSpace());
    CursorAt(500, 500);
    EXPECT_EQ(MenuIds(), with({426}));
    CursorAt(700, 500);
    EXPECT_EQ(MenuIds().back(), 106);

    ShowLayout();
    CursorAt(50, 25);
    EXPECT_EQ(MenuIds(), with({426, 428, 501}));
    // An erased viewport is not offered.
    viewport->Erase(true);
    EXPECT_EQ(MenuIds().back(), 106);
}

TEST_F(WindowViewportsTest, ActivatingShowsTheModelRegionAndBack)
{
    Model()->SelectEnt(*line, true);
    KxActVport* record = Activated();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(viewport->IsActive());
    EXPECT_EQ(window->View(), View());
    EXPECT_EQ(Model()->Selection().Count(), 0);
    ExpectShows(400, 450, 600, 550);

    // From the model region back to its layout, at the viewport's frame.
    CursorAt(700, 500);
    window->ExecCommand(kxCmdViewportRegion, 0);
    EXPECT_EQ(window->View(), View()) << "nothing outside the region";
    CursorAt(500, 500);
    window->ExecCommand(kxCmdViewportRegion, 0);
    EXPECT_EQ(window->View(), layout);
    ExpectShows(0, 0, 100, 50);

    // 426 on the layout shows the region again; Home (425) is the model view too.
    CursorAt(50, 25);
    window->ExecCommand(kxCmdViewportRegion, 0);
    EXPECT_EQ(window->View(), View());
    EXPECT_EQ(Model()->FindActVport(*viewport), record) << "one record per viewport";
    window->SelectView(layout, false);
    PressKey(platform::key::Home);
    EXPECT_EQ(window->View(), View());
}

TEST_F(WindowViewportsTest, DeactivatingDropsTheRecordOnlyForAnActiveViewport)
{
    ShowLayout();
    CursorAt(50, 25);
    window->ExecCommand(kxCmdViewportOff, 0);
    EXPECT_EQ(window->View(), layout) << "an inactive viewport stays so";
    EXPECT_EQ(Model()->FirstActVport(), nullptr);

    Activated();
    ShowLayout();
    CursorAt(150, 25);
    window->ExecCommand(kxCmdViewportOff, 0);
    EXPECT_NE(Model()->FirstActVport(), nullptr) << "no viewport under the cursor";
    CursorAt(50, 25);
    window->ExecCommand(kxCmdViewportOff, 0);
    EXPECT_EQ(Model()->FirstActVport(), nullptr);
    EXPECT_FALSE(viewport->IsActive());
    EXPECT_EQ(window->View(), layout);

    // Outside a layout neither entry does anything.
    window->SelectView(View(), false);
    CursorAt(50, 25);
    window->ExecCommand(kxCmdViewportOn, 0);
    EXPECT_FALSE(viewport->IsActive());
}

// A double click in a layout's viewport shows its region on the model, leaving no editing frame
// there; on an activated viewport it deactivates it, the layout staying shown.
TEST_F(WindowViewportsTest, DoubleClickOnALayoutViewportShowsItsRegionOrDeactivatesIt)
{
    CurrentOptions().cursorCross = false;
    ShowLayout();
    const platform::Point at = Pixel(50, 25);
    MoveAndClick(at);
    Send(platform::Message::LButtonDoubleClick, at);
    EXPECT_EQ(window->View(), View());
    ExpectShows(400, 450, 600, 550);
    EXPECT_FALSE(viewport->IsActive());
    EXPECT_EQ(Model()->FirstActVport(), nullptr);
    platform::Window* hwnd = window->Hwnd();
    platform::InvalidateRect(hwnd, nullptr, false);
    platform::UpdateWindow(hwnd);
    for (const platform::Point frame : {Pixel(450, 550), Pixel(600, 500), Pixel(525, 500)})
        EXPECT_NE(platform::GetWindowSurface(hwnd)->PixelAt(frame.x, frame.y), CurrentOptions().selectPenColor)
            << "no frame or handle line at " << frame.x << "," << frame.y;

    ASSERT_NE(Activated(), nullptr);
    ShowLayout();
    MoveAndClick(at);
    Send(platform::Message::LButtonDoubleClick, at);
    EXPECT_FALSE(viewport->IsActive());
    EXPECT_EQ(Model()->FirstActVport(), nullptr);
    EXPECT_EQ(window->View(), layout);
}

// Escape puts the model frame of an activated viewport away once it has nothing else to end: first
// the selection goes, then the frame with its grips, and the viewport is no longer active.
TEST_F(WindowViewportsTest, EscapeWithNothingElseToEndPutsTheActiveRegionsAway)
{
    CurrentOptions().cursorCross = false;
    ASSERT_NE(Activated(), nullptr);
    Model()->SelectEnt(*line, true);
    platform::Window* hwnd = window->Hwnd();
    PressKey(platform::key::Escape);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_NE(Model()->FindActVport(*viewport), nullptr) << "the first Escape empties the selection only";

    PressKey(platform::key::Escape);
    EXPECT_EQ(Model()->FirstActVport(), nullptr);
    EXPECT_FALSE(viewport->IsActive());
    platform::InvalidateRect(hwnd, nullptr, false);
    platform::UpdateWindow(hwnd);
    EXPECT_NE(platform::GetWindowSurface(hwnd)->PixelAt(Pixel(450, 550).x, Pixel(450, 550).y),
              CurrentOptions().selectPenColor)
        << "no frame left";
    EXPECT_EQ(window->View(), View()) << "the model stays shown";
}

TEST_F(WindowViewportsTest, AGripPressedThenPressedAgainDragsTheRegion)
{
    KxActVport* record = Activated();
    ASSERT_NE(record, nullptr);
    window->selectMode = 1;
    // The press snaps onto the centre grip and takes it; nothing is picked in model space.
    MoveAndClick(Pixel(500.5, 500.5));
    EXPECT_EQ(record->draggedGrip, 0);
    EXPECT_EQ(Model()->Selection().Count(), 0);

    // Moves preview the drop without moving anything: the moved frame's top edge shows over the view.
    auto screen = [this](double x, double y) {
        return platform::GetWindowSurface(window->Hwnd())->PixelAt(Pixel(x, y).x, Pixel(x, y).y);
    };
    const platform::Color underPreview = screen(470, 560);
    Send(platform::Message::MouseMove, Pixel(520, 510));
    EXPECT_NE(screen(470, 560), underPreview);
    EXPECT_POINT_NEAR(record->points.centre, 500, 500, 0);
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 500, 500, 0);

    const CGePoint drop = window->View()->State().PixelToWorld(Pixel(520, 510).x, Pixel(520, 510).y);
    MoveAndClick(Pixel(520, 510));
    EXPECT_EQ(record->draggedGrip, -1);
    EXPECT_POINT_NEAR(record->points.centre, drop.x, drop.y, 1e-9);
    EXPECT_POINT_NEAR(viewport->ViewCenter(), drop.x, drop.y, 1e-9);

    // A press away from every grip takes none, and the next press drops nothing.
    MoveAndClick(Pixel(700, 700));
    EXPECT_EQ(Model()->GetGripActVport(), nullptr);
    MoveAndClick(Pixel(560, 560));
    EXPECT_POINT_NEAR(record->points.centre, drop.x, drop.y, 1e-9);
}

TEST_F(WindowViewportsTest, AGripTakenBeforeItsRecordWentIsNotDropped)
{
    KxActVport* record = Activated();
    ASSERT_NE(record, nullptr);
    MoveAndClick(Pixel(500, 500));
    ASSERT_EQ(record->draggedGrip, 0);
    // The record goes and comes back afresh; the old press must not reach it.
    Model()->SetVportActive(false, viewport);
    Model()->SetVportActive(true, viewport);
    MoveAndClick(Pixel(450, 450));
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 500, 500, 0);
}

TEST_F(WindowViewportsTest, TheActiveRegionsFrameIsPaintedInModelSpaceOnly)
{
    CurrentOptions().cursorCross = false;
    const KxActVport* record = Activated();
    ASSERT_NE(record, nullptr);
    const CGePoint& corner = record->points.corners[0];
    platform::Window* hwnd = window->Hwnd();
    const platform::Color framePen = CurrentOptions().selectPenColor;
    const platform::Color gripFill = CurrentOptions().gripColor;
    auto painted = [&](double x, double y) {
        platform::InvalidateRect(hwnd, nullptr, false);
        platform::UpdateWindow(hwnd);
        return platform::GetWindowSurface(hwnd)->PixelAt(Pixel(x, y).x, Pixel(x, y).y);
    };
    EXPECT_EQ(painted(450, 550), framePen) << "the top edge";
    EXPECT_EQ(painted((corner.x + 500) / 2, (corner.y + 500) / 2), framePen) << "from the first corner to the centre";
    EXPECT_EQ(painted(500, 500), gripFill) << "the centre grip";
    EXPECT_NE(painted(500, 525), framePen) << "inside";

    ShowLayout();
    platform::UpdateWindow(hwnd);
    EXPECT_NE(platform::GetWindowSurface(hwnd)->PixelAt(Pixel(50, 50).x, Pixel(50, 50).y), framePen)
        << "not on the layout";
}

} // namespace
} // namespace kx::test
