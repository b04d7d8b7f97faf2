// The grid over a view: every node when they lie far enough apart on screen, the bold nodes alone
// when only those do, nothing when neither does.
#include "database/view_state.h"
#include "display/view_grid.h"

#include "painted_view.h"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

TEST(ViewGridTest, NodesDrawnDependOnTheirSpacingOnScreen)
{
    struct Case {
        const char* what;
        CGeRect window; // on 200 x 200 pixels
        std::vector<platform::Point> painted;
    };
    const Case cases[] = {
        // 0.1 units a pixel: nodes 10 pixels apart, bold nodes 100: the bold ones as plain nodes.
        {"bold only", MakeRect(-5, -5, 15, 15), {{50, 50}, {150, 50}, {50, 150}, {150, 150}}},
        // 0.01 units a pixel: every node, and a cross round the bold node (0, 0).
        {"all nodes",
         MakeRect(-0.5, -0.5, 1.5, 1.5),
         {{50, 50}, {150, 50}, {50, 149}, {49, 150}, {50, 150}, {51, 150}, {150, 150}, {50, 151}}},
        // 1 unit a pixel: bold nodes 10 pixels apart, too close.
        {"none", MakeRect(-100, -100, 100, 100), {}},
    };
    for (const Case& c : cases) {
        KxViewState view(nullptr, nullptr);
        view.SetWindowRect(c.window);
        view.SetPixelSize(200, 200);
        PaintedView canvas(200, 200);
        DrawGrid(view, canvas.dc);
        EXPECT_EQ(canvas.Painted(), c.painted) << c.what;
        EXPECT_EQ(canvas.dc.GetMixMode(), platform::MixMode::CopyPen) << c.what;
    }
}

TEST(ViewGridTest, NodesFollowTheOriginAndStayInsideTheWindow)
{
    KxViewState view(nullptr, nullptr);
    view.SetWindowRect(MakeRect(0, 0, 20, 20));
    view.SetPixelSize(200, 200);
    view.SetGridStep({4, 5});
    view.SetGridOrigin({1, 2.5});
    view.SetGridBoldX(100);
    view.SetGridBoldY(100);
    PaintedView canvas(200, 200);
    DrawGrid(view, canvas.dc);
    // x = 1, 5, 9, 13, 17 and y = 2.5, 7.5, 12.5, 17.5: 20 nodes, none on the window's edge, and the
    // cross round the origin, the one bold node.
    const auto painted = canvas.Painted();
    ASSERT_EQ(painted.size(), 24u);
    EXPECT_EQ(painted.front(), (platform::Point{10, 25})); // (1, 17.5)
    EXPECT_EQ(painted.back(), (platform::Point{10, 176})); // below (1, 2.5)
    EXPECT_EQ(canvas.dc.GetPixel(view.WorldXYToPixel(17, 2.5)), PaintedView::kBlack);
}

} // namespace
} // namespace kx::test
