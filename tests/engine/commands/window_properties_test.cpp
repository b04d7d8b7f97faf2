// The drawing window's properties by identifier, and the command window.
#include "foundation/property_cells.h"
#include "engine/api/kadrix_ids.h"
#include "platform/ui/paint.h"
#include "window_fixture.h"

#include <cmath>
#include <optional>

namespace kx::test {
namespace {

// Places the cursor and a rubber base at known points, then asks for each identifier in a table
// and compares the one value cell that the row's kind of answer uses.
TEST_F(DrawingWindowTest, WindowPropertiesAnswerByIdentifier)
{
    KxViewState& state = View()->State();
    // A view rectangle with the same 640 by 480 numbers as the window keeps one pixel close to one
    // drawing unit.
    state.SetWindowRect([] {
        CGeRect r;
        r.Set(0, 0, 640, 480);
        return r;
    }());
    state.UpdateTransform();
    const platform::Point pixel = state.WorldToPixel(CGePoint(100, 200));
    window->OnMouseMove(pixel.x, pixel.y, 0);
    const CGePoint base(100, 100);
    window->SetRubberBase(&base);
    // The mouse move was given whole pixels, so the cursor may miss (100, 200) by a fraction.
    // Reading it back gives the distance, angle and pick box rows exact values to compare with.
    const CGePoint cursor = window->Cursor();
    const double upp = state.unitsPerPixel;

    struct Case {
        int id;
        std::optional<double> number; // float or int cell; none: the property does not exist
        // A handle that is not null takes precedence over the number. Such rows still carry a 0,
        // because an empty number would mean that GetProp must return false.
        void* handle = nullptr;
    };
    // The pick box rows reach four pixels each way from the cursor: at 1 unit per pixel and x =
    // 100, left is 96 and right is 104.
    const Case cases[] = {
        {kxPropWindowView, 0, View()},
        {kxPropWindowBlock, 0, View()->Block()},
        {kxPropWindowDrawing, 0, &drawing},
        {kxPropWindowWidth, 640},
        {kxPropWindowHeight, 480},
        {kxPropWindowNativeWindow, 0, window->Hwnd()},
        {kxPropWindowHasRubberBase, 1},
        {kxPropWindowRubberBaseX, 100},
        {kxPropWindowRubberBaseY, 100},
        {kxPropWindowRubberDistance, cursor.DistanceTo(base)},
        {kxPropWindowRubberAngle, std::atan2(cursor.y - 100, cursor.x - 100)},
        {kxPropWindowUnitsPerPixel, upp},
        {kxPropWindowPickTolerance, state.GetPickTolerance()},
        {kxPropWindowPickLeft, cursor.x - 4 * upp},
        {kxPropWindowPickBottom, cursor.y - 4 * upp},
        {kxPropWindowPickRight, cursor.x + 4 * upp},
        {kxPropWindowPickTop, cursor.y + 4 * upp},
        // Numbers of the window's range that no property answers to.
        {305, std::nullopt},
        {313, std::nullopt},
        {317, std::nullopt},
        {320, std::nullopt},
        {kxPropWindowRunningCommand, std::nullopt}, // no command runs
        {330, std::nullopt},
    };
    for (const Case& c : cases) {
        // Without clearing, a value left by the previous row could pass for this row's answer.
        ClearValueCells();
        const bool known = window->GetProp(c.id);
        ASSERT_EQ(known, c.number.has_value()) << c.id;
        // Rows without a number stop here, since the comparisons below dereference it.
        if (!known)
            continue;
        const PropertyCells& cells = ValueCells();
        if (c.handle)
            EXPECT_EQ(cells.handle, c.handle) << c.id;
        else if (c.id == 306 || c.id == 307)
            EXPECT_EQ(cells.intValue, *c.number) << c.id;
        else if (c.id == 314)
            EXPECT_TRUE(cells.boolValue);
        else
            EXPECT_NEAR(cells.floatValue, *c.number, 1e-9) << c.id;
    }
    // The cursor as pixels when asked as an integer, as drawing units as a float.
    ClearValueCells();
    ASSERT_TRUE(window->GetProp(kxPropWindowCursorX));
    EXPECT_EQ(ValueCells().intValue, pixel.x);
    // One call fills both cells. The float is allowed a pixel's worth of units because the cursor
    // position was rounded to a pixel.
    EXPECT_NEAR(ValueCells().floatValue, 100, upp);
}

TEST_F(DrawingWindowTest, WritablePropertiesAreTheUserValuesTextAndPickBox)
{
    // PutProp takes its value from the cell named by its kind argument, so that cell must be
    // filled before the call.
    ValueCells().intValue = 42;
    EXPECT_TRUE(window->PutProp(kxPropWindowUserValue, PropCellKind::Int));
    SetTextCell(u"Plan;de;masse");
    EXPECT_TRUE(window->PutProp(kxPropWindowText, PropCellKind::Text));
    ValueCells().handle = this;
    EXPECT_TRUE(window->PutProp(kxPropWindowUserHandle, PropCellKind::Handle));
    ValueCells().boolValue = true;
    EXPECT_TRUE(window->PutProp(kxPropWindowShowPickBox, PropCellKind::Bool));
    EXPECT_FALSE(window->PutProp(kxPropWindowWidth, PropCellKind::Int));

    // Clearing the cells makes the reads below prove that the window kept the values, not that the
    // cells still hold what was written.
    ClearValueCells();
    window->GetProp(kxPropWindowUserValue);
    EXPECT_EQ(ValueCells().intValue, 42);
    window->GetProp(kxPropWindowText);
    EXPECT_EQ(TextCell(), u"Plan;de;masse");
    window->GetProp(kxPropWindowUserHandle);
    EXPECT_EQ(ValueCells().handle, this);
    window->GetProp(kxPropWindowShowPickBox);
    EXPECT_TRUE(ValueCells().boolValue);
}

TEST_F(DrawingWindowTest, WithoutAViewTheWindowShowsItsTextOnePartALine)
{
    window->SelectView(nullptr, false);
    window->SetText(u"Un;Deux;Trois");
    platform::InvalidateRect(window->Hwnd(), nullptr, false);
    // The update paints at once, so the surface read next already holds the text.
    platform::UpdateWindow(window->Hwnd());
    const auto surface = platform::GetWindowSurface(window->Hwnd());
    ASSERT_TRUE(surface);
    platform::Canvas dc(platform::CanvasKind::Memory, surface);
    // The fill colour away from the text, and dark text rows in three bands 18 pixels apart.
    EXPECT_EQ(dc.GetPixel({5, 5}), platform::Rgb(255, 240, 216));
    // Collects, from top to bottom, each row with at least one pixel that differs from the fill.
    // The break enters a row once, and the outermost pixels are left out.
    std::vector<int> rows;
    for (int y = 1; y < window->Height() - 1; ++y)
        for (int x = 1; x < window->Width() - 1; ++x)
            if (dc.GetPixel({x, y}) != platform::Rgb(255, 240, 216)) {
                rows.push_back(y);
                break;
            }
    ASSERT_FALSE(rows.empty());
    // The text block is centred vertically, to within half of an 18 pixel line.
    EXPECT_NEAR((rows.front() + rows.back()) / 2.0, window->Height() / 2.0, 9);
    // Three lines put the first and last 36 pixels apart, and about 10 for the letters makes 46.
    // The tolerance accepts 38 to 54, so two lines, at about 28, would fail.
    EXPECT_NEAR(rows.back() - rows.front(), 2 * 18 + 10, 8);
}

TEST_F(DrawingWindowTest, TheCommandWindowShowsItsPromptAndTypedTextWithinTheirLengths)
{
    // The prompt is cut to 250 characters; with a space and the four typed letters the line has
    // 255.
    cmdWindow->SetPrompt(std::u16string(300, u'p'));
    cmdWindow->SetTyped(u"LINE");
    // GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    EXPECT_EQ(cmdWindow->GetLine(), std::u16string(250, u'p') + u" LINE");
#pragma GCC diagnostic pop
    // Having no prompt brings back the default one, and the line is expected without the LINE
    // typed earlier.
    cmdWindow->SetPrompt(std::nullopt);
    EXPECT_EQ(cmdWindow->GetLine(), u"Command: ");

    platform::MoveWindow(cmdWindow->Frame(), 0, 480, 640, 100);
    // The client height leaves out the borders, so both are added to get the history's full
    // height. With a 20 pixel line it would be 80 of the frame's 100.
    EXPECT_EQ(platform::GetClientRect(cmdWindow->History()).Height() +
                  platform::GetFrameWidth(cmdWindow->History()) * 2,
              100 - cmdWindow->LineHeight());
    const platform::Rect line = platform::GetWindowRect(cmdWindow->Line());
    const platform::Rect frame = platform::GetWindowRect(cmdWindow->Frame());
    EXPECT_EQ(line.bottom, frame.bottom);
    EXPECT_EQ(line.Height(), cmdWindow->LineHeight());
}

} // namespace
} // namespace kx::test
