// A drawing window with the layout tab bar: the frames round the drawing and the strip along the
// bottom where a resize puts them, the frames' painting, and the strip following the shown view.
#include "commands/view_tabs.h"
#include "database/block_table.h"
#include "platform/ui/paint.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

// Puts a second window, created with the tab bar flag, into the same host as the fixture's plain
// one, so that both kinds can be compared in one test.
class WindowFramesTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        framed = std::make_unique<KxWindow>(host, 0, 0, 200, 100, KxWindow::kTabBar);
    }
    void TearDown() override
    {
        // The framed window must go first: the base TearDown resets the window system that its
        // handles belong to.
        framed.reset();
        DrawingWindowTest::TearDown();
    }
    // Where the window lies in the host's client area.
    platform::Rect Place(platform::Window* hwnd)
    {
        // The window rectangle comes in screen coordinates. Only its corner is converted to the
        // host's client area; width and height carry over unchanged.
        const platform::Rect screen = platform::GetWindowRect(hwnd);
        const platform::Point origin = platform::ScreenToClient(host, {screen.left, screen.top});
        return {origin.x, origin.y, origin.x + screen.Width(), origin.y + screen.Height()};
    }
    std::shared_ptr<platform::Bitmap> Painted(platform::Window* hwnd)
    {
        // Invalidating and then updating forces the paint to happen now, so the surface returned
        // holds the finished picture.
        platform::InvalidateRect(hwnd, nullptr, false);
        platform::UpdateWindow(hwnd);
        return platform::GetWindowSurface(hwnd);
    }

    std::unique_ptr<KxWindow> framed;
};

TEST_F(WindowFramesTest, ResizePutsTheDrawingInsideItsFramesAboveTheTabBar)
{
    ASSERT_NE(framed->TabBar(), nullptr);
    framed->Resize(10, 20, 400, 300);
    const int tabHeight = framed->TabBar()->Height();
    const int height = 300 - tabHeight;
    EXPECT_EQ(Place(framed->TabBar()->Hwnd()), (platform::Rect{10, 20 + height, 410, 320}));
    // The frames take 3 pixels at the left, top and right but 2 at the bottom, so the drawing is
    // 400 - 6 = 394 wide and 5 less than the height above the tab bar. Its right edge, 13 + 394 =
    // 407, is where the right frame begins.
    EXPECT_EQ(Place(framed->Hwnd()), (platform::Rect{13, 23, 13 + 394, 23 + height - 5}));
    EXPECT_EQ(framed->Width(), 394);
    EXPECT_EQ(framed->Height(), height - 5);
    // Listed in the order Frame() counts them: left, top, right, bottom.
    const platform::Rect frames[] = {{10, 20, 13, 20 + height},
                                     {11, 20, 410, 23},
                                     {407, 21, 410, 20 + height},
                                     {11, 20 + height - 2, 409, 20 + height}};
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(Place(framed->Frame(side)), frames[side]) << "side " << side;

    // Without the flag only the drawing window moves.
    EXPECT_EQ(window->TabBar(), nullptr);
    window->Resize(5, 6, 300, 200);
    EXPECT_EQ(Place(window->Hwnd()), (platform::Rect{5, 6, 305, 206}));
    EXPECT_EQ(window->Frame(0), nullptr);
}

// The side frames are 3 pixels thick, so the right one's outer line is at x = 2 where the left
// one's is at x = 0. The bottom frame is expected to show plain fill at both its edges. Sampling
// at 50 keeps clear of the corners.
TEST_F(WindowFramesTest, FramesAreFilledWithALineOnTheirOuterSide)
{
    framed->Resize(0, 0, 400, 300);
    const platform::Color fill = platform::Rgb(240, 240, 240), line = platform::Rgb(0, 0, 0);
    auto left = Painted(framed->Frame(0));
    EXPECT_EQ(left->PixelAt(0, 50), line);
    EXPECT_EQ(left->PixelAt(1, 50), fill);
    auto top = Painted(framed->Frame(1));
    EXPECT_EQ(top->PixelAt(50, 0), line);
    EXPECT_EQ(top->PixelAt(50, 2), fill);
    auto right = Painted(framed->Frame(2));
    EXPECT_EQ(right->PixelAt(2, 50), line);
    EXPECT_EQ(right->PixelAt(0, 50), fill);
    auto bottom = Painted(framed->Frame(3));
    EXPECT_EQ(bottom->PixelAt(50, 0), fill);
    EXPECT_EQ(bottom->PixelAt(50, bottom->Height() - 1), fill);
}

// Checks both directions: selecting a view in the window moves the strip's current tab, and
// selecting a tab changes the window's view. Each tab's user pointer is the view it stands for,
// which is how the two are matched.
TEST_F(WindowFramesTest, TheTabBarFollowsTheViewShownAndShowsTheTabChosen)
{
    KxDbView* layout = nullptr;
    ASSERT_TRUE(drawing.Blocks().AddPaperSpace(u"", &layout));
    KxViewTabs& tabs = *framed->TabBar();
    framed->SelectView(layout, true);
    ASSERT_NE(tabs.Current(), nullptr);
    EXPECT_EQ(tabs.Current()->user, layout);
    EXPECT_EQ(tabs.Shown(), layout);
    int count = 0;
    for (CVyBaseTab* tab = tabs.FirstTab(); tab; tab = tab->NextTab())
        ++count;
    EXPECT_EQ(count, 2) << "the model and the layout";

    // The strip is asked by view, not by tab, and the window itself must switch back to the model
    // without a SelectView call from the test.
    ASSERT_TRUE(tabs.SelectByUser(View()));
    EXPECT_EQ(framed->View(), View());
    EXPECT_EQ(tabs.Shown(), View());
}

} // namespace
} // namespace kx::test
