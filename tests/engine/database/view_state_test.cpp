// The world window of a view and its mapping onto pixels: the pixel rectangle, the transform, zooming,
// panning, the limits, the zoom history, the saved transform and snapping to the grid.
#include "database/view_state.h"

#include "database/drawing.h"
#include "database/layout_settings.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"

#include "foundation/engine_options.h"

#include "database_test_support.h"

#include <cmath>
#include <functional>

namespace {

using namespace kx;

CGeRect Rect(double x1, double y1, double x2, double y2)
{
    CGeRect rect;
    rect.Set(x1, y1, x2, y2);
    return rect;
}

void ExpectRectNear(const CGeRect& actual, const CGeRect& expected)
{
    EXPECT_NEAR(actual.x1, expected.x1, 1e-9);
    EXPECT_NEAR(actual.y1, expected.y1, 1e-9);
    EXPECT_NEAR(actual.x2, expected.x2, 1e-9);
    EXPECT_NEAR(actual.y2, expected.y2, 1e-9);
}

// A free-standing view state showing (0, 0)-(100, 75) on 800 x 600 pixels: 0.125 units a pixel.
class ViewStateTest : public db_test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Both sides give the same scale, 100 / 800 = 75 / 600 = 0.125, so the visible window
        // equals the requested one and the tests can compare against round numbers.
        view.SetWindowRect(Rect(0, 0, 100, 75));
        view.SetPixelSize(800, 600);
    }

    KxViewState view{nullptr, nullptr};
};

TEST_F(ViewStateTest, PixelRectangleIsASizeOrAnInclusiveRectangle)
{
    struct Case {
        int left, top, right, bottom;
        platform::Rect expected;
        bool originGiven;
    };
    // The cases run in order on one view. Left and top of -1 make the other two a size; otherwise
    // right and bottom name the last pixel inside, so 809 becomes an edge at 810. The third case
    // relies on the rectangle the second one left behind.
    const Case cases[] = {
        {-1, -1, 800, 600, {0, 0, 800, 600}, false},
        {10, 20, 809, 619, {10, 20, 810, 620}, true},
        {5, 5, 0, 0, {10, 20, 810, 620}, true}, // no right and bottom: the last rectangle stays
    };
    for (const Case& c : cases) {
        view.SetPixelRect(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(view.GetPixelRect(), c.expected) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
        EXPECT_EQ(view.pixelOriginGiven, c.originGiven);
    }
}

TEST_F(ViewStateTest, TransformKeepsTheCentreAndCoversThePixels)
{
    view.SetWindowRect(Rect(0, 0, 100, 50));
    view.SetPixelRect(10, 20, 809, 619);
    // The larger of 100 / 800 and 50 / 600 is taken so that the whole window fits. 600 pixels at
    // 0.125 are 75 units, 25 more than asked, split evenly above and below the centre at y = 25.
    EXPECT_EQ(view.unitsPerPixel, 0.125);
    ExpectRectNear(view.visibleWindow, Rect(0, -12.5, 100, 62.5));
    EXPECT_EQ(view.visibleLeft, view.visibleWindow.x1);
    EXPECT_EQ(view.visibleTop, view.visibleWindow.y2);

    struct Case {
        double x, y;
        platform::Point pixel;
    };
    const Case cases[] = {
        {0, 62.5, {10, 20}},            // the top-left corner is the first pixel
        {50, 25, {410, 320}},           // the centre
        {-0.7 * 0.125, 62.5, {10, 20}}, // 0.7 pixel left truncates toward zero onto the first column
        {-1.5 * 0.125, 62.5, {9, 20}},  // 1.5 pixels left is the column before
        {100, -12.5, {810, 620}},
        // Far off the view the offset is held where an int keeps it, on the point's side.
        {1e300, -1e300, {10 + (1 << 30), 20 + (1 << 30)}},
        {-1e300, 1e300, {10 - (1 << 30), 20 - (1 << 30)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.WorldXYToPixel(c.x, c.y), c.pixel) << c.x << "," << c.y;
        // A held offset no longer tells where the point was, so the way back is checked only for
        // near points.
        if (std::abs(c.x) > 1e9)
            continue;
        const CGePoint back = view.PixelToWorld(c.pixel.x, c.pixel.y);
        EXPECT_NEAR(back.x, c.x, 0.125) << c.x;
        EXPECT_NEAR(back.y, c.y, 0.125) << c.y;
    }
}

TEST_F(ViewStateTest, ALimitedViewStaysInsideTheLimitsAndTheirMargin)
{
    view.SetLimits({0, 0}, {100, 100});
    view.SetUseLimits(true);

    // Larger than the limits and 4 pixels (at the asked scale, 1000 / 600 a pixel): shrunk with the
    // view's aspect onto the limits' centre, the wider side filling the box.
    view.SetWindowRect(Rect(-500, -500, 500, 500));
    view.UpdateTransform();
    // The height sets the asked scale, as 1000 / 600 exceeds 1000 / 800. The box is thus 100 +
    // 6.67 = 106.67 on a side; the width fills it and the height is 3/4 of that, 80, hence 3/8 of
    // the width on each side of the centre.
    const double width = 100 + 4 * 1000.0 / 600;
    ExpectRectNear(view.visibleWindow, Rect(50 - width / 2, 50 - width * 3 / 8, 50 + width / 2, 50 + width * 3 / 8));
    EXPECT_NEAR(view.unitsPerPixel, width / 800, 1e-12);

    // Smaller, sticking out on the left: shifted right to the margin, its size kept.
    view.SetWindowRect(Rect(-20, 40, 20, 70));
    view.UpdateTransform();
    EXPECT_NEAR(view.visibleWindow.Width(), 40, 1e-9);
    // Half of the 4 pixels of margin goes to each side. 40 units on 800 pixels are 0.05 a pixel,
    // so the left edge moves from -20 to -0.1 and the right one from 20 to 39.9.
    EXPECT_NEAR(view.visibleWindow.x1, -2 * view.unitsPerPixel, 1e-9);
    EXPECT_NEAR(view.visibleWindow.y1, 40, 1e-9);
    // The correction is written back to the requested window too, so the next transform starts
    // from the shifted one.
    EXPECT_EQ(view.requestedWindow, view.visibleWindow);
}

TEST_F(ViewStateTest, ZoomAboutAPointKeepsThatPointOnItsPixel)
{
    struct Case {
        double factor, x, y;
    };
    // Each case zooms on from the result of the one before, so the factors multiply to 13 by the
    // end.
    const Case cases[] = {{2, 30, 20}, {0.5, 90, 70}, {1.3, 12.34, 56.78}, {10, 0, 0}};
    // Where the point lies on screen, to the fraction of a pixel.
    auto onScreen = [this](double x, double y) {
        return CGePoint((x - view.visibleLeft) / view.unitsPerPixel, (view.visibleTop - y) / view.unitsPerPixel);
    };
    for (const Case& c : cases) {
        const CGePoint before = onScreen(c.x, c.y);
        const double unitsPerPixel = view.unitsPerPixel;
        view.ZoomScale(c.factor, true, c.x, c.y);
        EXPECT_NEAR(view.unitsPerPixel, unitsPerPixel / c.factor, 1e-12);
        const CGePoint after = onScreen(c.x, c.y);
        EXPECT_NEAR(after.x, before.x, 1e-6) << c.factor;
        EXPECT_NEAR(after.y, before.y, 1e-6) << c.factor;
        // The whole pixel is the fractional position with half a pixel added and the rest cut off.
        EXPECT_EQ(view.WorldXYToPixel(c.x, c.y), (platform::Point{int(before.x + 0.5), int(before.y + 0.5)}));
    }

    // Without the point the centre stays; ZoomIn and ZoomOut step by ZOOMSTEP.
    view.SetWindowRect(Rect(0, 0, 100, 75));
    view.UpdateTransform();
    view.ZoomIn(false, 0, 0);
    EXPECT_NEAR(view.visibleWindow.Width(), 100 / CurrentOptions().zoomStep, 1e-9);
    view.ZoomOut(false, 0, 0);
    ExpectRectNear(view.visibleWindow, Rect(0, 0, 100, 75));
}

TEST_F(ViewStateTest, RefusedZoomsLeaveTheWindow)
{
    // Compared exactly below, since a refused zoom leaves the numbers as they were. With the
    // window 100 wide, a factor of 1e-8 would ask for 1e10 units and 1e6 for 0.0001.
    const CGeRect before = view.visibleWindow;
    view.ZoomScale(0, false, 0, 0);
    view.ZoomScale(-2, false, 0, 0);
    view.ZoomScale(1e-8, false, 0, 0); // larger side past 1e9
    view.ZoomScale(1e6, false, 0, 0);  // larger side below 0.001
    view.ZoomRect(40, 40, 40, 40);     // a click taken for a window has no extent
    view.ZoomPrevious();               // nothing saved
    EXPECT_EQ(view.visibleWindow, before);
    EXPECT_EQ(view.unitsPerPixel, 0.125);
}

TEST_F(ViewStateTest, AWindowWithoutExtentIsShownAtOneUnitAPixel)
{
    view.SetWindowRect(Rect(5, 5, 5, 5));
    // Zero extent over 800 pixels would give a scale of 0, with which no point could be mapped to
    // a pixel.
    view.UpdateTransform();
    EXPECT_EQ(view.unitsPerPixel, 1);
    EXPECT_EQ(view.WorldXYToPixel(5, 5), (platform::Point{400, 300}));
}

TEST_F(ViewStateTest, WindowsOfTheZoomOperations)
{
    // 40 x 30 has the 4:3 shape of the pixels, so nothing is added and the visible window can be
    // compared directly.
    view.ZoomRect(60, 40, 20, 10); // corners in any order
    ExpectRectNear(view.visibleWindow, Rect(20, 10, 60, 40));

    view.ZoomExtents(false); // nothing displayed: (0, 0)-(100, 100) and 1%
    // The requested window is compared, because the visible one widens the square to 4:3. 1% of
    // 100 is 1, half of it on each side.
    ExpectRectNear(view.requestedWindow, Rect(-0.5, -0.5, 100.5, 100.5));
    view.contentExtents = Rect(10, 10, 30, 20);
    view.showBlockBasePoint = true;
    view.blockBasePoint = {-10, 0};
    // The base point joins the content first, giving (-10, 0)-(30, 20); 1% of 40 and of 20 then
    // adds 0.2 and 0.1 on each side.
    view.ZoomExtents(true);
    ExpectRectNear(view.requestedWindow, Rect(-10.2, -0.1, 30.2, 20.1));

    view.SetLimits({0, 0}, {40, 30});
    view.ZoomLimits();
    ExpectRectNear(view.requestedWindow, Rect(0, 0, 40, 30));

    // Unlike ZoomScale, where 2 halves the window, a factor of 2 here doubles its coordinates.
    view.ZoomFactor(2); // a change of units: the coordinates scale, the transform waits
    ExpectRectNear(view.requestedWindow, Rect(0, 0, 80, 60));
    EXPECT_EQ(view.visibleWindow, view.requestedWindow);

    EXPECT_FALSE(view.ZoomSelection()); // nothing displayed, nothing selected
    ExpectRectNear(view.requestedWindow, Rect(0, 0, 80, 60));
}

TEST_F(ViewStateTest, APaperLayoutIsLimitedToItsSheetAndShowsIt)
{
    const KxLayoutSettings layout(true);
    KxViewState paper(nullptr, &layout);
    paper.SetPixelSize(800, 600);
    const CGeRect sheet = layout.GetPaperRect();
    // The sheet must reach past the fallback of 100, or its share in the united extents would not
    // show.
    ASSERT_GT(sheet.Width(), 100);
    paper.SetLimits({1, 1}, {2, 2});
    EXPECT_EQ(paper.limits, sheet);
    paper.ZoomExtents(false); // nothing displayed: (0, 0)-(100, 100) and the sheet
    CGeRect expected = Rect(0, 0, 100, 100);
    expected.Unite(sheet);
    ScaleRect(expected, 1.01, true);
    ExpectRectNear(paper.requestedWindow, expected);
}

TEST_F(ViewStateTest, WindowBeforeThePixelsIsNotTaken)
{
    KxViewState fresh(nullptr, nullptr);
    fresh.SetWindowRect(Rect(0, 0, 10, 10));
    // SetWindow does nothing before there is a pixel size, while SetWindowRect has stored its
    // rectangle regardless.
    fresh.SetWindow(Rect(0, 0, 50, 50));
    EXPECT_EQ(fresh.requestedWindow, Rect(0, 0, 10, 10));
}

TEST_F(ViewStateTest, PanningMovesTheWindow)
{
    const double across = 100 * CurrentOptions().panHorizontalStep;
    const double up = 75 * CurrentOptions().panVerticalStep;
    // A scroll line is 16 pixels and a page 64, which at 0.125 make 2 and 8 units.
    const double line = 16 * 0.125, page = 64 * 0.125;
    struct Case {
        const char* what;
        std::function<void(KxViewState&)> pan;
        double dx, dy;
    };
    // Scrolling forward vertically lowers y, since world y grows upwards. The thumb position
    // counts as an offset in pixels: 8 x 0.125 = 1 unit. Thumb tracking moves the view only when
    // the last argument allows it, and code 6 moves nothing even then.
    const Case cases[] = {
        {"pan", [](KxViewState& v) { v.Pan(3, -4); }, 3, -4},
        {"step left", [](KxViewState& v) { v.PanStep(0); }, -across, 0},
        {"step up", [](KxViewState& v) { v.PanStep(1); }, 0, up},
        {"step right", [](KxViewState& v) { v.PanStep(2); }, across, 0},
        {"step down", [](KxViewState& v) { v.PanStep(3); }, 0, -up},
        {"step 4", [](KxViewState& v) { v.PanStep(4); }, 0, 0},
        {"line up", [](KxViewState& v) { v.ScrollPan(true, kScrollLineBack, 0, false); }, 0, line},
        {"line down", [](KxViewState& v) { v.ScrollPan(true, kScrollLineForward, 0, false); }, 0, -line},
        {"page left", [](KxViewState& v) { v.ScrollPan(false, kScrollPageBack, 0, false); }, -page, 0},
        {"page right", [](KxViewState& v) { v.ScrollPan(false, kScrollPageForward, 0, false); }, page, 0},
        {"thumb down", [](KxViewState& v) { v.ScrollPan(true, kScrollThumbPosition, 8, false); }, 0, -1},
        {"thumb right", [](KxViewState& v) { v.ScrollPan(false, kScrollThumbPosition, 8, false); }, 1, 0},
        {"tracking", [](KxViewState& v) { v.ScrollPan(false, kScrollThumbTrack, 8, true); }, 1, 0},
        {"no tracking", [](KxViewState& v) { v.ScrollPan(false, kScrollThumbTrack, 8, false); }, 0, 0},
        {"code 6", [](KxViewState& v) { v.ScrollPan(false, 6, 8, true); }, 0, 0},
    };
    for (const Case& c : cases) {
        view.SetWindowRect(Rect(0, 0, 100, 75));
        view.UpdateTransform();
        c.pan(view);
        ExpectRectNear(view.visibleWindow, Rect(c.dx, c.dy, 100 + c.dx, 75 + c.dy));
        EXPECT_EQ(view.unitsPerPixel, 0.125) << c.what;
    }
}

TEST_F(ViewStateTest, HistoryKeepsTheLastHundredWindows)
{
    // One pass more than the depth: windows with x1 from 1 to 101 are pushed into 100 places.
    for (int i = 0; i <= KxViewState::kHistoryDepth; ++i) {
        view.Pan(1, 0);
        view.PushZoomHistory(0);
    }
    ASSERT_EQ(view.ZoomHistory().size(), size_t(KxViewState::kHistoryDepth));
    EXPECT_NEAR(view.ZoomHistory().front().x1, 2, 1e-9); // the first window (x1 = 1) was dropped
    EXPECT_NEAR(view.ZoomHistory().back().x1, 101, 1e-9);

    view.PushZoomHistory(0); // the same window again
    EXPECT_EQ(view.ZoomHistory().size(), size_t(KxViewState::kHistoryDepth));

    view.Pan(5, 0);
    // Goes back from x1 = 106 to the last saved window and takes that entry off the history,
    // leaving 99.
    view.ZoomPrevious();
    EXPECT_NEAR(view.visibleWindow.x1, 101, 1e-9);
    EXPECT_EQ(view.ZoomHistory().size(), size_t(KxViewState::kHistoryDepth - 1));

    view.ClearZoomHistory();
    EXPECT_TRUE(view.ZoomHistory().empty());
}

TEST_F(ViewStateTest, AContinuousOperationSavesOnlyItsFirstWindow)
{
    for (int step = 0; step < 5; ++step) { // a run of wheel steps
        // A non-zero argument identifies the running operation. While it stays the same only the
        // first push stores, here the window before the first step.
        view.PushZoomHistory(1);
        view.ZoomIn(false, 0, 0);
    }
    ASSERT_EQ(view.ZoomHistory().size(), 1u);
    ExpectRectNear(view.ZoomHistory()[0], Rect(0, 0, 100, 75));

    view.PushZoomHistory(2); // another operation
    // Without a move in between, the next push would meet an equal window and store nothing, which
    // would change the count.
    view.Pan(1, 1);
    view.PushZoomHistory(0); // a single step, which also ends the run
    view.Pan(1, 1);
    view.PushZoomHistory(2);
    // One window from the wheel run, one for operation 2, one for the single step, and one more
    // for operation 2, which counts as new because the 0 ended its run.
    EXPECT_EQ(view.ZoomHistory().size(), 4u);
}

TEST_F(ViewStateTest, PoppingRestoresThePushedTransformAndHistory)
{
    view.SetPixelRect(10, 20, 809, 619);
    view.PushZoomHistory(0);
    const CGeRect window = view.visibleWindow;
    // There is one saved level, holding window, pixel rectangle, origin flag, scale and history
    // together. PopState restores it and leaves it empty.
    view.PushState();
    view.SetWindowRect(Rect(0, 0, 1000, 1000));
    view.SetPixelSize(2000, 1000);
    view.PushState(); // already saved: the first push is kept
    view.ClearZoomHistory();
    view.PopState();
    EXPECT_EQ(view.visibleWindow, window);
    EXPECT_EQ(view.GetPixelRect(), (platform::Rect{10, 20, 810, 620}));
    EXPECT_TRUE(view.pixelOriginGiven);
    EXPECT_EQ(view.unitsPerPixel, 0.125);
    EXPECT_EQ(view.ZoomHistory().size(), 1u);
    view.Pan(1, 0);
    view.PopState(); // nothing saved any more
    EXPECT_NEAR(view.visibleWindow.x1, window.x1 + 1, 1e-9);
}

TEST_F(ViewStateTest, SnapToGridRoundsToTheNearestNode)
{
    struct Case {
        CGePoint origin, step, in, out;
        bool snapped;
    };
    // Nodes are counted from the grid origin. In the fourth case (3.6 - 0.2) / 1 = 3.4 rounds to 3
    // and gives 3.2, while (3.0 - 0.1) / 2 = 1.45 rounds to 1 and gives 2.1. An axis without a
    // usable step is left alone, and the result is false when neither axis was snapped.
    const Case cases[] = {
        {{0, 0}, {0.5, 0.5}, {1.26, -1.26}, {1.5, -1.5}, true},
        {{0, 0}, {0.5, 0.5}, {1.25, -1.25}, {1.5, -1.5}, true}, // halves away from the origin
        {{0, 0}, {0.5, 0.5}, {1.24, 0.1}, {1, 0}, true},
        {{0.2, 0.1}, {1, 2}, {3.6, 3.0}, {3.2, 2.1}, true},
        {{0.2, 0.1}, {1, 2}, {-3.4, -5.0}, {-3.8, -5.9}, true},
        {{0, 0}, {0, 0.5}, {1.26, 1.26}, {1.26, 1.5}, true},         // no x step: x stays
        {{0, 0}, {100.0 / 3, 0}, {1.26, 1.26}, {1.26, 1.26}, false}, // a third of the window: too coarse
    };
    for (const Case& c : cases) {
        view.SetGridOrigin(c.origin);
        view.SetGridStep(c.step);
        CGePoint point = c.in;
        EXPECT_EQ(view.SnapToGrid(point), c.snapped) << c.in.x;
        EXPECT_NEAR(point.x, c.out.x, 1e-12) << c.in.x;
        EXPECT_NEAR(point.y, c.out.y, 1e-12) << c.in.y;
    }
}

TEST_F(ViewStateTest, GridOriginIsKeptBetweenTheLimitCornersWhenThereAreLimits)
{
    view.SetGridOrigin({5, -7}); // no limits: nothing bounds it
    EXPECT_EQ(view.gridOrigin.x, 5);
    EXPECT_EQ(view.gridOrigin.y, -7);
    view.SetLimits({10, 10}, {0, 0}); // corners in any order
    view.SetGridOrigin({15, -3});
    EXPECT_EQ(view.gridOrigin.x, 10);
    EXPECT_EQ(view.gridOrigin.y, 0);
    view.SetGridOrigin({4, 6});
    EXPECT_EQ(view.gridOrigin.x, 4);
    EXPECT_EQ(view.gridOrigin.y, 6);
}

TEST_F(ViewStateTest, ACopyKeepsTheViewButNotItsDrawingNorItsDisplay)
{
    KxDbDrawing drawing;
    drawing.InitDefaults();
    KxViewState& original = drawing.Views().FirstView()->State();
    // Set on the drawing, not on the view: the copy must still answer with this colour once it has
    // no drawing to ask.
    drawing.viewColors[kColorBackModel] = 0x030201u;
    original.SetWindowRect(Rect(0, 0, 100, 75));
    original.SetPixelSize(800, 600);
    original.PushZoomHistory(0);
    original.SetGridStep({2, 3});
    original.snap.modes = kSnapEndpoint;
    original.polar.SetAngleStep(0);
    original.PushState();

    KxViewState copy(original);
    EXPECT_EQ(copy.visibleWindow, original.visibleWindow);
    EXPECT_EQ(copy.WorldXYToPixel(30, 40), original.WorldXYToPixel(30, 40));
    EXPECT_EQ(copy.ZoomHistory().size(), 1u);
    EXPECT_EQ(copy.gridStep.y, 3);
    EXPECT_EQ(copy.snap.modes, kSnapEndpoint);
    EXPECT_EQ(copy.polar.AngleTable().size(), 4u);
    EXPECT_EQ(copy.GetColor(kViewBackground, false), 0x030201u);
    // Both helpers point back at their view, so copying has to aim them at the copy; otherwise
    // they would go on referring to the original.
    EXPECT_EQ(copy.snap.view, &copy);
    EXPECT_EQ(copy.polar.view, &copy);
    EXPECT_EQ(copy.Drawing(), nullptr);
    copy.PopState(); // nothing saved in the copy
    copy.ZoomIn(false, 0, 0);
    copy.ClearZoomHistory();
    EXPECT_EQ(original.unitsPerPixel, 0.125); // the original is left alone
    EXPECT_EQ(original.ZoomHistory().size(), 1u);

    // Recording starts only now, so the list holds just the two switches below: the copy reports
    // without a drawing, the original with its own.
    db_test::RecordEvents();
    copy.SetGridOn(false);
    original.SetGridOn(false);
    using E = db_test::RecordedEvent;
    const std::vector<E> expected = {{"PropChanged", nullptr, 1381}, {"PropChanged", &drawing, 1381}};
    EXPECT_EQ(db_test::RecordedEvents(), expected);
}

} // namespace
