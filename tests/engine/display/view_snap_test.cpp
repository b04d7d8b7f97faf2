// Object snap and polar tracking over what a painted model view shows: crossings of lines and circles
// before nearer end points, the nearest snap point otherwise, track lines stopping on a crossing; and
// picking, selecting and zooming to the selection through the view.
#include "database/block.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/display_list.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/mline.h"

#include "engine/database/database_test_support.h"
#include "painted_view.h"

#include <cmath>

namespace display_test {
namespace {

using namespace kx;

// The model view shows (0, 0)-(40, 40) on 100 x 100 pixels and has been painted, so that snapping
// sees what it drew: two lines crossing at (5, 5), one of them ending at (5.6, 5.6); a circle of
// radius 3 about (20, 5) crossed by a line along y = 5; a vertical line at x = 30.
class ViewSnapTest : public db_test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        shortLine = AddLinePts(*model, {0, 0}, {5.6, 5.6});
        AddLinePts(*model, {0, 10}, {10, 0});
        circle = AddCircleAt(*model, {20, 5}, false, 3);
        AddLinePts(*model, {15, 5}, {25, 5});
        verticalLine = AddLinePts(*model, {30, 0}, {30, 40});
        view = drawing.Views().FirstView();
        view->Regen(nullptr);
        KxViewState& state = view->State();
        state.SetWindowRect(test::MakeRect(0, 0, 40, 40));
        state.SetPixelSize(100, 100);
        Paint();
    }

    void Paint()
    {
        const KxViewState& state = view->State();
        const CGeRect& shown = state.visibleWindow;
        CDispDrawArgs request;
        request.Set(shown.x1, shown.y1, shown.x2, shown.y2, 0, 0, 99, 99, &canvas.dc, nullptr, false);
        ASSERT_TRUE(DisplayListOf(view->State())->Draw(request));
    }

    struct Snapped {
        bool found;
        CGePoint point;
        uint32_t kind;
        bool within;
    };
    Snapped Snap(uint32_t modes, CGePoint cursor, double tolerance = 1)
    {
        KxViewState& state = view->State();
        state.snap.modes = modes;
        uint32_t kind = 99;
        bool within = true;
        const bool found = state.ObjectSnap(cursor, tolerance, kind, within);
        return {found, cursor, kind, within};
    }

    test::PaintedView canvas{100, 100};
    KxDbLine* shortLine = nullptr;
    KxDbCircle* circle = nullptr;
    KxDbLine* verticalLine = nullptr;
    KxDbView* view = nullptr;
};

TEST_F(ViewSnapTest, ObjectSnapFindsTheCandidateItsModesAskFor)
{
    struct Case {
        const char* what;
        uint32_t modes;
        CGePoint cursor;
        Snapped expected;
    };
    const Case cases[] = {
        {"a crossing before a nearer end point",
         kSnapIntersection | kSnapEndpoint,
         {5.5, 5.5},
         {true, {5, 5}, kSnapIntersection, true}},
        {"the end point without intersection", kSnapEndpoint, {5.5, 5.5}, {true, {5.6, 5.6}, kSnapEndpoint, true}},
        {"a line across a circle", kSnapIntersection, {17.3, 5.2}, {true, {17, 5}, kSnapIntersection, true}},
        {"nothing near", kSnapIntersection | kSnapEndpoint, {35, 35}, {false, {35, 35}, 0, false}},
        {"one entity: no crossing, its end point beyond the aperture",
         kSnapIntersection | kSnapEndpoint,
         {30.2, 21},
         {true, {30, 40}, kSnapEndpoint, false}},
    };
    for (const Case& c : cases) {
        const Snapped got = Snap(c.modes, c.cursor);
        EXPECT_EQ(got.found, c.expected.found) << c.what;
        EXPECT_NEAR(got.point.x, c.expected.point.x, 1e-9) << c.what;
        EXPECT_NEAR(got.point.y, c.expected.point.y, 1e-9) << c.what;
        EXPECT_EQ(got.kind, c.expected.kind) << c.what;
        EXPECT_EQ(got.within, c.expected.within) << c.what;
    }

    // A perpendicular point needs the last point: nothing snaps, the line is kept for later.
    const Snapped pending = Snap(kSnapPerpendicular, {30.2, 21});
    EXPECT_FALSE(pending.found);
    EXPECT_EQ(view->State().snap.resultKind, kSnapPerpendicular);
    EXPECT_NE(view->State().snap.resultEntity, nullptr);
}

TEST_F(ViewSnapTest, OfTwoCrossingsOfAPairInTheApertureTheOneNearerTheCursorWins)
{
    // The line along y = 5 leaves the circle at (17, 5) and (23, 5); both lie in the aperture.
    for (const double x : {19.5, 20.5}) {
        const Snapped got = Snap(kSnapIntersection, {x, 5.2}, 4);
        EXPECT_EQ(got.kind, kSnapIntersection);
        EXPECT_NEAR(got.point.x, x < 20 ? 17 : 23, 1e-9) << x;
        EXPECT_NEAR(got.point.y, 5, 1e-9) << x;
    }
}

TEST_F(ViewSnapTest, AKindWithoutCrossingsOfItsOwnCrossesByWhatItDraws)
{
    // A multiline's drawn lines run on either side of its vertices, across the line along y = 20.
    KxDbMline* mline = NewMline(*model);
    mline->AddVertex({35, 10}, 0);
    mline->AddVertex({35, 30}, 0);
    AddLinePts(*model, {32, 20}, {38, 20});
    view->Regen(nullptr);
    Paint();
    const Snapped got = Snap(kSnapIntersection, {35, 20.2}, 2);
    EXPECT_EQ(got.kind, kSnapIntersection);
    EXPECT_NEAR(got.point.y, 20, 1e-9);
    EXPECT_GT(std::fabs(got.point.x - 35), 0.1) << "on a drawn line, not the vertices' path";
}

TEST_F(ViewSnapTest, AOneShotModeReplacesTheRunningModes)
{
    view->State().snap.oneShot = kSnapEndpoint;
    const Snapped got = Snap(kSnapIntersection, {5.5, 5.5});
    EXPECT_EQ(got.kind, kSnapEndpoint);
    EXPECT_NEAR(got.point.x, 5.6, 1e-9);
}

TEST_F(ViewSnapTest, TrackingStopsOnACrossingWhenAsked)
{
    KxViewState& state = view->State();
    state.polar.SetOn(true);
    state.hasBasePoint = true;
    state.basePoint = {20, 20};
    for (const bool asked : {true, false}) {
        CGePoint point(30.5, 20.2);
        bool intersect = asked;
        ASSERT_TRUE(state.PolarSnap(point, 1, intersect));
        EXPECT_EQ(intersect, asked);
        EXPECT_NEAR(point.x, asked ? 30 : 30.5, 1e-9);
        EXPECT_NEAR(point.y, 20, 1e-9);
        CGePoint base, end;
        ASSERT_TRUE(state.polar.GetTrackLine(base, end));
        EXPECT_EQ(end.x, point.x);
    }
}

TEST_F(ViewSnapTest, PickingAndSelectingGoThroughTheDisplay)
{
    KxViewState& state = view->State();
    EXPECT_EQ(state.PickEntity(test::MakeRect(29.8, 30, 30.2, 30.4), false), verticalLine);
    EXPECT_EQ(state.PickEntity(test::MakeRect(34, 34, 35, 35), false), nullptr);
    // Inside the circle, off its outline and off the line across it: only a pick inside takes it.
    const CGeRect insideCircle = test::MakeRect(19.9, 6.4, 20.1, 6.6);
    EXPECT_EQ(state.PickEntity(insideCircle, false), nullptr);
    EXPECT_EQ(state.PickEntity(insideCircle, true), circle);

    EXPECT_EQ(state.SelectInRect(test::MakeRect(-1, -1, 16, 11), false, false), 2); // the crossing lines
    EXPECT_EQ(state.SelectInRect(test::MakeRect(-1, -1, 16, 11), true, false), 3);  // and the line it cuts
}

TEST_F(ViewSnapTest, ZoomSelectionShowsTheSelectedEntitiesWithAMargin)
{
    KxViewState& state = view->State();
    EXPECT_FALSE(state.ZoomSelection());
    model->SelectEnt(*shortLine, true);
    ASSERT_TRUE(state.ZoomSelection());
    EXPECT_NEAR(state.requestedWindow.x1, -1.4, 1e-9);
    EXPECT_NEAR(state.requestedWindow.x2, 7, 1e-9);
    EXPECT_NEAR(state.requestedWindow.y2, 7, 1e-9);
}

} // namespace
} // namespace display_test
