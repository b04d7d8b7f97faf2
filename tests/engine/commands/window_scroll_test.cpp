// The drawing window's scroll bars: their range, page and position from the view within the
// drawing's extents, and their steps and thumb drags panning the view, also on a bar halved to fit.
#include "entities/entity_creation.h"
#include "platform/ui/scroll_bar.h"
#include "window_fixture.h"

#include <cmath>

namespace kx::test {
namespace {

// Checks the link between scroll bars and view in both directions: what the bars show for a known
// view, and how the view moves when a bar sends a message. The fixture opens a second window with
// both bars on the base fixture's view, so View() reports what scrolling did. Bar values are in
// pixels, drawing lengths divided by unitsPerPixel and rounded, so the expected numbers are worked
// out from the real scale. Show has to run before Scroll, since it supplies the extents and the
// starting position.
class WindowScrollTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        scrolled =
            std::make_unique<KxWindow>(host, 0, 0, 400, 300, KxWindow::kHorizontalScroll | KxWindow::kVerticalScroll);
        scrolled->SelectView(View(), false);
    }
    void TearDown() override
    {
        // This window shows the base fixture's view, so it goes before the base takes its own
        // things down.
        scrolled.reset();
        DrawingWindowTest::TearDown();
    }
    // A drawing that spans the width, shown from x = 100 at about a unit a pixel.
    void Show(double width)
    {
        AddLinePts(*scrolled->GetBlock(), {0, 0}, {width, 500});
        View()->Regen(nullptr);
        scrolled->ZoomRect(100, 100, 100 + scrolled->Width(), 100 + scrolled->Height());
    }
    void Scroll(uint32_t kind, platform::ScrollCode code, int position = 0)
    {
        // The code fills the low 16 bits and the thumb position the high 16, so a position above
        // 65535 would lose its upper bits.
        platform::SendMessage(scrolled->Hwnd(), kind, uint32_t(code) | uint32_t(position) << 16, 0);
    }
    double Left() { return View()->State().visibleWindow.x1; }

    std::unique_ptr<KxWindow> scrolled;
};

TEST_F(WindowScrollTest, BarsShowTheViewWithinTheDrawingAndStepsPanIt)
{
    Show(2000);
    const double u = View()->State().unitsPerPixel;
    const platform::ScrollInfo across = platform::GetScrollInfo(scrolled->Hwnd(), platform::ScrollBarKind::Horizontal);
    EXPECT_EQ(across.max, int(2000 / u + 0.5));
    EXPECT_EQ(across.page, int(View()->State().visibleWindow.Width() / u + 0.5));
    EXPECT_EQ(across.pos, int(100 / u + 0.5));
    const platform::ScrollInfo down = platform::GetScrollInfo(scrolled->Hwnd(), platform::ScrollBarKind::Vertical);
    // World y grows upwards but the bar counts downwards, so the position is the distance from the
    // line's top at y = 500 to the view's upper edge.
    EXPECT_EQ(down.pos, int((500 - View()->State().visibleWindow.y2) / u + 0.5)) << "from the drawing's top";

    const double left = Left();
    Scroll(platform::Message::HScroll, platform::ScrollCode::PageDown);
    EXPECT_NEAR(Left(), left + 64 * u, 1e-9);
    Scroll(platform::Message::HScroll, platform::ScrollCode::LineUp);
    // A page step is 64 pixels and a line step 16, so one page forward and one line back leave 64
    // - 16 = 48.
    EXPECT_NEAR(Left(), left + 48 * u, 1e-9);
    const int at = platform::GetScrollInfo(scrolled->Hwnd(), platform::ScrollBarKind::Horizontal).pos;
    Scroll(platform::Message::HScroll, platform::ScrollCode::ThumbPosition, at + 30);
    // The thumb goes 30 past the position just read, so the total is 48 + 30 = 78 pixels.
    EXPECT_NEAR(Left(), left + 78 * u, 1e-9);
    const double top = View()->State().visibleWindow.y2;
    Scroll(platform::Message::VScroll, platform::ScrollCode::LineDown);
    EXPECT_NEAR(View()->State().visibleWindow.y2, top - 16 * u, 1e-9);
}

TEST_F(WindowScrollTest, ABarHalvedToFitMovesTheThumbsWholeDistance)
{
    Show(200000);
    const double u = View()->State().unitsPerPixel;
    const platform::ScrollInfo across = platform::GetScrollInfo(scrolled->Hwnd(), platform::ScrollBarKind::Horizontal);
    ASSERT_LE(across.max, 65535);
    // Recovers how often the range was halved. With u = 1 and a max of 50000, log2(200000 / 50000)
    // = 2, and 10 thumb steps then move the view 10 * 4 = 40 pixels.
    const int halvings = int(std::round(std::log2(200000 / u / across.max)));
    ASSERT_GE(halvings, 1);
    const double left = Left();
    Scroll(platform::Message::HScroll, platform::ScrollCode::ThumbPosition, across.pos + 10);
    EXPECT_NEAR(Left(), left + 10 * (1 << halvings) * u, 1e-6);
}

} // namespace
} // namespace kx::test
