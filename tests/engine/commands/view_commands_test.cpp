// ZOOM, ZOOMRT, PANRT and VPORT driven by clicks and drags, and the fixed zoom actions beside them.
#include "builtin_command_fixture.h"
#include "commands/view_commands.h"
#include "database/block_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "engine/api/kadrix_ids.h"
#include "entities/dim_linear.h"
#include "entities/text.h"
#include "entities/viewport.h"
#include "foundation/builtin_fonts.h"
#include "foundation/ge_angle.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/paint.h"
#include "terrain/tin_entity.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace kx::test {
namespace view_commands_test {

// Gives the tests short access to the view the window currently shows, and a mouse drag made of
// raw messages.
class ViewCommandsTest : public BuiltInCommandTest {
protected:
    KxViewState& State() { return window->View()->State(); }
    // This is a reference into the live view state, so its values change with each zoom or pan. A
    // test that compares before and after has to copy the rectangle first, as the `before`
    // constants below do.
    const CGeRect& Shown() { return State().visibleWindow; }
    // Presses at `from`, passes through the points of `moves` with the button held, and releases
    // at the last one. `moves` must not be empty, because the release point is taken from
    // `moves.back()`.
    void Drag(platform::Point from, std::vector<platform::Point> moves)
    {
        Send(platform::Message::MouseMove, from);
        Send(platform::Message::LButtonDown, from, platform::mouse_keys::Left);
        for (platform::Point at : moves) {
            Send(platform::Message::MouseMove, at, platform::mouse_keys::Left);
            Pump();
        }
        Send(platform::Message::LButtonUp, moves.back());
    }
};

TEST_F(ViewCommandsTest, ZoomShowsTheRectangleOfTwoCornersInEitherOrderAndIgnoresASecondCornerOnTheFirst)
{
    // Switched on first, so that the check after the command shows the option being restored and
    // not merely left off.
    CurrentOptions().cursorCross = true;
    Script({[&] { Click(60, 40); },
            [&] {
                EXPECT_FALSE(CurrentOptions().cursorCross) << "no cross-hair while the rectangle is drawn";
                // Only 0.2 units from the first corner on both axes, which counts as the same
                // corner: the prompt for the opposite corner stays and the step remains 2.
                Click(60.2, 40.2);
                EXPECT_EQ(window->CursorPrompt(), u" ZOOM: Opposite corner: ");
            },
            [&] {
                EXPECT_EQ(window->Running()->step, 2) << "a second corner on the first is ignored";
                // This corner lies to the left of and above the first, so the rectangle has to be
                // put in order before it can be shown.
                Click(20, 70);
            }});
    window->ExecCommand(KxCmd_ZOOM::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_TRUE(CurrentOptions().cursorCross);
    // The rectangle (20, 40)-(60, 70) is shown whole, about its centre.
    EXPECT_NEAR(Shown().GetCenter().x, 40, 0.5);
    EXPECT_NEAR(Shown().GetCenter().y, 55, 0.5);
    // The height decides the scale here. The window may be wider in proportion than 40 x 30, so
    // the width is only checked from below while the height must match 30.
    EXPECT_GE(Shown().Width(), 40 - 0.5);
    EXPECT_NEAR(Shown().Height(), 30, 0.5);
    // Counted after ZOOM has saved its window, so going back once must leave one entry fewer.
    const size_t saved = State().ZoomHistory().size();

    // Zoom previous goes back to (0, 0)-(100, 100); extents and the scale steps push their window.
    window->ExecCommand(kxCmdZoomPrevious, 0);
    EXPECT_NEAR(Shown().Height(), 100, 0.5);
    EXPECT_EQ(State().ZoomHistory().size(), saved - 1);
    AddLinePts(*Model(), {200, 300}, {400, 340});
    ASSERT_TRUE(View()->Regen(nullptr));
    window->ExecCommand(kxCmdZoomExtents, 0);
    EXPECT_TRUE(Shown().ContainsStrict({200, 300}) && Shown().ContainsStrict({400, 340}));
    const double width = Shown().Width();
    // The factor is a magnification: 0.5 shows twice the width. That zoom previous then returns to
    // `width` shows that this step saved its window too.
    window->ZoomScale(0.5);
    EXPECT_NEAR(Shown().Width(), width * 2, 1e-6);
    window->ExecCommand(kxCmdZoomPrevious, 0);
    EXPECT_NEAR(Shown().Width(), width, 1e-6);
}

// Zoom extents shows what is drawn whole: a text's accents at the top of a tall drawing, a
// dimension's arrows and texts at its bottom and side, a surface's point labels at the sides of a
// wide one. No ink reaches the two outer pixels of the window.
TEST_F(ViewCommandsTest, ZoomExtentsShowsTextsDimensionsAndPointLabelsWhole)
{
    AddBuiltInFonts();
    auto* style = static_cast<KxDbTextStyle*>(drawing.TextStyles().Active());
    ASSERT_NE(style, nullptr);
    style->BindFont();
    const auto text = [&] {
        // The line makes the drawing 100 units tall. Text of height 8 placed at y = 92 reaches 92
        // + 8 = 100, level with the line's end, so the accents on the capital are what stands out
        // above it.
        AddLinePts(*Model(), {0, 0}, {0, 100});
        KxDbText* accented = NewText(*Model());
        ASSERT_TRUE(accented->SetText(u"Élévation"));
        ASSERT_TRUE(accented->SetHeight(8));
        accented->SetPosition({2, 92});
    };
    const auto dimension = [&] {
        AddLinePts(*Model(), {50, 20}, {50, 140});
        // The dimension lines run at y = 10, below the vertical line's lower end at 20, and at x =
        // -10, left of the measured points. Arrows and texts are therefore the outermost ink on
        // those two sides.
        AddDimRot(*Model(), {0, 20}, {100, 20}, {50, 10}, 0);
        AddDimRot(*Model(), {0, 20}, {0, 120}, {-10, 70}, kPi / 2);
    };
    const auto surface = [&] {
        KxDbTIN* tin = NewTin(*Model());
        // The labels have to be switched on, since the points alone would not test whether text at
        // the left and right ends fits.
        for (int flag : {kTinShowPoints, kTinShowPointType, kTinShowPointNumbers, kTinShowPointZ})
            tin->model.flags[flag] = true;
        int number = 0;
        for (const auto& [name, x, y] : {std::tuple{u"P1", 0.0, 0.0}, {u"P2", 50.0, 20.0}, {u"P4", 100.0, 0.0}})
            tin->model.AddPoint(name, x, y, 120.25)->number = ++number;
    };
    const struct {
        const char* what;
        std::function<void()> build;
    } cases[] = {{"text", text}, {"dimension", dimension}, {"surface", surface}};
    platform::Window* hwnd = window->Hwnd();
    const int width = window->Width(), height = window->Height();
    // Forces a repaint before handing out the surface, so the pixels read belong to the zoom just
    // made and not to an earlier picture.
    const auto paint = [&] {
        platform::InvalidateRect(hwnd, nullptr, false);
        platform::UpdateWindow(hwnd);
        return platform::GetWindowSurface(hwnd);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model()->Clear(nullptr);
        c.build();
        ASSERT_TRUE(View()->Regen(nullptr));
        window->ExecCommand(kxCmdZoomExtents, 0);
        std::shared_ptr<platform::Bitmap> picture = paint();
        std::map<platform::Color, int> colours;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ++colours[picture->PixelAt(x, y)];
        // A blank picture would have no ink at the edge and pass the check below without testing
        // anything.
        ASSERT_GT(colours.size(), 1u) << "something is drawn";
        // The background is taken to be the commonest colour, which holds as long as the drawing
        // covers fewer pixels than the empty space.
        const platform::Color background = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                               return a.second < b.second;
                                           })->first;
        int inkOnTheEdge = 0;
        // The smallest of the four distances to the window's sides is 0 or 1 exactly for the two
        // outer rows and columns.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (std::min({x, y, width - 1 - x, height - 1 - y}) < 2)
                    inkOnTheEdge += picture->PixelAt(x, y) != background;
        EXPECT_EQ(inkOnTheEdge, 0);

        // Twice as far, everything drawn shows with room round it (labels go at that scale): none of it
        // lies outside what the extents showed, beyond a pixel.
        const CGeRect shown = State().visibleWindow;
        window->ZoomScale(0.5);
        picture = paint();
        // Starts inside out, so the first ink pixel sets the four sides. Right and bottom are
        // exclusive, hence the `x + 1` and `y + 1` below.
        platform::Rect ink{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (picture->PixelAt(x, y) != background)
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
        // The half pixels convert pixel centres: `ink.right - 0.5` is the middle of the last inked
        // column. Pixel rows run down while y runs up, so the top is compared with `y2`.
        const CGePoint topLeft = State().PixelToWorld(ink.left + 0.5, ink.top + 0.5);
        const CGePoint bottomRight = State().PixelToWorld(ink.right - 0.5, ink.bottom - 0.5);
        // Read after zooming out, so this tolerance is one pixel of the farther view, twice as
        // many units as a pixel had at the extents.
        const double pixel = State().unitsPerPixel;
        EXPECT_GE(topLeft.x, shown.x1 - pixel);
        EXPECT_LE(topLeft.y, shown.y2 + pixel);
        EXPECT_LE(bottomRight.x, shown.x2 + pixel);
        EXPECT_GE(bottomRight.y, shown.y1 - pixel);
    }
}

TEST_F(ViewCommandsTest, EscapeAfterTheFirstCornerEndsZoomWithTheCrossHairBack)
{
    CurrentOptions().cursorCross = true;
    const CGeRect before = Shown();
    Script({[&] { Click(60, 40); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_ZOOM::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_TRUE(CurrentOptions().cursorCross);
    EXPECT_EQ(Shown().x1, before.x1);
    EXPECT_EQ(Shown().y2, before.y2);
}

TEST_F(ViewCommandsTest, ZoomRtZoomsAboutTheCentreByTheDragAndSavesOneWindowPerDrag)
{
    // A copy, because the drags below are measured against the width and centre at the start.
    const CGeRect before = Shown();
    const size_t saved = State().ZoomHistory().size();
    const platform::Point at{320, 240};
    Script({[&] {
                // 30 pixels up in one move: 0.9.
                Drag(at, {{320, 210}});
                EXPECT_NEAR(Shown().Width(), before.Width() * 0.9, 1e-6);
                EXPECT_NEAR(Shown().GetCenter().x, before.GetCenter().x, 1e-6);
                EXPECT_NEAR(Shown().GetCenter().y, before.GetCenter().y, 1e-6);
                EXPECT_EQ(State().ZoomHistory().size(), saved + 1);
                // Run while ZOOMRT is still active. It takes the first drag's entry off the
                // history again, so the count is back at `saved` before the next drags.
                window->ExecCommand(kxCmdZoomPrevious, 0);
                ASSERT_NEAR(Shown().Width(), before.Width(), 1e-6);
                // Down by 3 pixels: nothing; 4 more: 7 pixels out; then 30 more out, in the same drag.
                Drag(at, {{320, 243}});
                EXPECT_EQ(Shown().Width(), before.Width()) << "3 pixels are not enough";
                // The ignored move to 243 does not shift the starting point: 247 is measured from
                // 240, giving 7 pixels. After that step the reference is 247, so 277 adds 30. The
                // width grows by 1.0233 x 1.1, about 1.126.
                Drag(at, {{320, 243}, {320, 247}, {320, 277}});
                EXPECT_NEAR(Shown().Width(), before.Width() * (1 + 7 / 300.0) * (1 + 30 / 300.0), 1e-6);
                // This also shows that the earlier 3-pixel drag saved no window, or the count
                // would be one higher.
                EXPECT_EQ(State().ZoomHistory().size(), saved + 1)
                    << "one entry for a drag of two steps after going back";
            },
            [&] { RightClick(); }});
    window->ExecCommand(KxCmd_ZOOMRT::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(ViewCommandsTest, PanRtMovesTheDrawingWithTheMouseBeyondPanStep)
{
    CurrentOptions().panStep = 10;
    const CGeRect before = Shown();
    const double unit = State().unitsPerPixel;
    Script({[&] {
                Send(platform::Message::MouseMove, {300, 200});
                // The messages are sent singly instead of through Drag, so the pan flag and the
                // window can be checked while the button is still down.
                Send(platform::Message::LButtonDown, {300, 200}, platform::mouse_keys::Left);
                EXPECT_TRUE(window->realTimePan);
                Send(platform::Message::MouseMove, {310, 200}, platform::mouse_keys::Left);
                EXPECT_EQ(Shown().x1, before.x1) << "10 pixels do not pan";
                // Once the 11 pixels across exceed the step of 10, the whole distance from the
                // press counts, not just the excess, and the 5 pixels up count as well although
                // they are below the step.
                Send(platform::Message::MouseMove, {311, 195}, platform::mouse_keys::Left);
                // The drawing follows the mouse: 11 pixels right and 5 up move the window left and down.
                EXPECT_NEAR(Shown().x1, before.x1 - 11 * unit, 1e-9);
                EXPECT_NEAR(Shown().y1, before.y1 - 5 * unit, 1e-9);
                Send(platform::Message::LButtonUp, {311, 195});
                EXPECT_FALSE(window->realTimePan);
            },
            [&] { Escape(); }});
    window->ExecCommand(KxCmd_PANRT::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_FALSE(window->realTimePan);
}

TEST_F(ViewCommandsTest, VportOnALayoutFramesTheWholeModelAndMakesNothingInModelSpace)
{
    AddLinePts(*Model(), {100, 200}, {300, 300});
    ASSERT_TRUE(View()->Regen(nullptr));
    // Copied while model space is still the view shown, as the layout selected later has a state
    // of its own.
    const CGeRect model = View()->State().contentExtents;

    // Model space: the second corner is taken but nothing is made; the command waits for Escape.
    Script({[&] { Click(10, 10); }, [&] { Click(50, 30); },
            [&] {
                EXPECT_EQ(window->Running()->step, 2);
                Escape();
            }});
    window->ExecCommand(KxCmd_VPORT::kId, 0);
    EXPECT_TRUE(LiveOfType<KxDbViewport>(kEntViewport).empty());

    KxDbView* layout = nullptr;
    KxDbBlock* paper = drawing.Blocks().AddPaperSpace(u"", &layout);
    ASSERT_NE(paper, nullptr);
    window->SelectView(layout, false);
    // Brings the sheet area from 0 to 100 into the window, so that both corners clicked below can
    // be reached.
    window->ZoomRect(0, 0, 100, 100);
    // The corners are given upper right first, then lower left, and must still make the frame from
    // (10, 20) to (50, 40).
    Script({[&] { Click(50, 40); }, [&] { Click(10, 20); }});
    window->ExecCommand(KxCmd_VPORT::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    ASSERT_NE(paper->FirstEntity(), nullptr);
    ASSERT_EQ(paper->FirstEntity()->GetType(), kEntViewport);
    const auto* viewport = static_cast<KxDbViewport*>(paper->FirstEntity());
    // The clicks match the corners only to within half a unit, so the scale is checked against the
    // rectangle actually made. The nominal 40 x 20 would give 1.02 x max(200 / 40, 100 / 20) =
    // 5.1.
    const CGeRect sheet = viewport->SheetRect();
    EXPECT_NEAR(sheet.x1, 10, 0.5);
    EXPECT_NEAR(sheet.y2, 40, 0.5);
    EXPECT_NEAR(viewport->ViewCenter().x, model.GetCenter().x, 1e-9);
    EXPECT_NEAR(viewport->ViewCenter().y, model.GetCenter().y, 1e-9);
    // The model's 200 x 100 in a 40 x 20 frame: 5 units a sheet unit, with 2% to spare.
    EXPECT_NEAR(viewport->ViewScale(), 1.02 * std::max(model.Width() / sheet.Width(), model.Height() / sheet.Height()),
                1e-9);
    // The step is recorded on the layout block's own undo stack, where the viewport was made.
    EXPECT_EQ(paper->UndoStack().Count(), 1);
}

} // namespace view_commands_test
} // namespace kx::test
