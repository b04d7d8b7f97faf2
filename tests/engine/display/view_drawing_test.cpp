// What commands draw over a view: polylines cut to their limit, single pixels, dotted track and
// construction lines running past their points, and nothing without a context.
#include "database/view_state.h"
#include "display/view_drawing.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_point.h"

#include "painted_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kx::test {
namespace {

// A view of (0, 0)-(64, 64) on 64 x 64 pixels: world (x, y) on pixel (x, 64 - y), rounded.
class ViewDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineContext();
        CurrentOptions().colorForeModel = platform::Rgb(0, 0, 255);
        view.SetWindowRect(MakeRect(0, 0, 64, 64));
        view.SetPixelSize(64, 64);
    }
    void TearDown() override { ResetEngineContext(); }

    // The painted pixels of the row.
    std::vector<int> Row(int y) const
    {
        std::vector<int> xs;
        for (const platform::Point p : canvas.Painted())
            if (p.y == y)
                xs.push_back(p.x);
        return xs;
    }

    KxViewState view{nullptr, nullptr};
    PaintedView canvas{64, 64};
};

TEST_F(ViewDrawingTest, WithoutAContextNothingIsDrawn)
{
    DrawViewLine(view, nullptr, 2, 2, 40, 40);
    DrawViewMarker(view, nullptr, 10, 10);
    DrawViewRect(view, nullptr, 2, 2, 40, 40);
    DrawViewXline(view, nullptr, 2, 2, 40, 40, false);
    EXPECT_TRUE(canvas.Painted().empty());
    view.commandDC = &canvas.dc; // the command's context stands in
    DrawViewLine(view, nullptr, 2, 32, 10, 32);
    EXPECT_EQ(Row(32), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ViewDrawingTest, PolylinesAreCutToTheirLimitAndOnePointIsOnePixel)
{
    // The points up to the limit run along row 4; one more would turn down column 20.
    std::vector<CGePoint> points(20000, CGePoint(20, 10));
    std::fill(points.begin(), points.begin() + kMaxDrawnPolylinePoints - 1, CGePoint(2, 60));
    points[kMaxDrawnPolylinePoints - 1] = CGePoint(20, 60);
    DrawViewPolyline(view, canvas.dc, points, false);
    EXPECT_EQ(Row(4).size(), 18u);
    EXPECT_EQ(canvas.dc.GetPixel({20, 30}), PaintedView::kWhite);

    PaintedView single(64, 64);
    const CGePoint one[1] = {{10, 10}};
    DrawViewPolyline(view, single.dc, one, true);
    EXPECT_EQ(single.Painted(), (std::vector<platform::Point>{{10, 54}}));

    PaintedView arc(64, 64);
    CGeArc upper;
    upper.center = {32, 32};
    upper.radius = 20;
    upper.sweep = kPi;
    DrawViewArc(view, arc.dc, upper, 1000); // as many points as it may take
    EXPECT_EQ(arc.dc.GetPixel({32, 12}), PaintedView::kBlack);
    EXPECT_EQ(arc.dc.GetPixel({32, 52}), PaintedView::kWhite);

    PaintedView closed(64, 64);
    const CGePoint triangle[3] = {{10, 10}, {30, 10}, {10, 30}};
    DrawViewPolyline(view, closed.dc, triangle, true);
    EXPECT_EQ(closed.dc.GetPixel({10, 44}), PaintedView::kBlack); // on the closing side
}

TEST_F(ViewDrawingTest, DottedLinesPutAPixelEverySevenInsideTheView)
{
    const platform::Color red = platform::Rgb(255, 0, 0);
    DrawViewDottedLine(view, canvas.dc, 0, 32, 30, 32, red);
    EXPECT_EQ(Row(32), (std::vector<int>{7, 14, 21, 28}));
    EXPECT_EQ(canvas.dc.GetPixel({7, 32}), red);

    // A track line runs on past its second point by the window's larger side, and stops at the view's
    // edge.
    DrawViewTrackLine(view, canvas.dc, 10, 20, 12, 20, red);
    EXPECT_EQ(Row(44), (std::vector<int>{17, 24, 31, 38, 45, 52, 59}));
}

TEST_F(ViewDrawingTest, ConstructionLinesRunPastTheirPoints)
{
    DrawViewXline(view, &canvas.dc, 20, 32, 24, 32, false);
    const std::vector<int> both = Row(32);
    ASSERT_FALSE(both.empty());
    EXPECT_LT(both.front(), 10);
    EXPECT_GT(both.back(), 50);
    EXPECT_EQ(canvas.dc.GetPixel({both.front(), 32}), platform::Rgb(0, 0, 255)); // the foreground
    EXPECT_LT(both.size(), 64u);                                                 // dotted
    EXPECT_EQ(canvas.dc.CurrentPen().style, platform::PenStyle::Solid);          // the pen given back

    PaintedView ray(64, 64);
    DrawViewXline(view, &ray.dc, 20, 32, 24, 32, true);
    for (const platform::Point p : ray.Painted())
        EXPECT_GE(p.x, 20);
    EXPECT_FALSE(ray.Painted().empty());
}

} // namespace
} // namespace kx::test
