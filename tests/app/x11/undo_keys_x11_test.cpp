// Ctrl+Z and Ctrl+Y on an X server (Xvfb), pressed with xdotool: while the keyboard is still in the
// property window, a circle's radius typed in the window's in-place editor and entered is taken back
// and given again without a click in the drawing first; a line's grip drag comes back exactly.
#include "app/property_window_rows.h"
#include "app/x11/drawing_session_x11_fixture.h"

namespace undo_keys_x11_test {

using namespace drawing_session_x11;
using namespace property_window_rows;

class UndoKeysX11Test : public DrawingSessionX11Test {
protected:
    static bool Within(Window* window, Window* focus)
    {
        for (; focus; focus = GetParent(focus))
            if (focus == window)
                return true;
        return false;
    }
};

TEST_F(UndoKeysX11Test, CtrlZAndCtrlYWorkWhileTheKeyboardIsStillInThePropertyWindow)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    Window* properties = ShowPropertyWindow();
    ASSERT_NE(properties, nullptr) << "the property pane did not show";
    const WorldPoint centre = World(FractionOf(drawingWindow, 0.5, 0.5));
    const KxHandle block = CurrentView()->GetFirstBlock();
    const KxHandle circle = EngineApi::kxBlockAddCircle(block, centre.x, centre.y, 5, 0);
    ASSERT_NE(circle, nullptr);
    EngineApi::kxBlockSelectEnt(block, circle, 1);
    EngineApi::kxPropwinUpdate(Workspace()->PropertyPane().handle, 1);
    const auto radius = [&] { return EngineApi::kxPropGetFloat(circle, kxPropCircleRadius); };

    ASSERT_TRUE(OpenEditorShowing(properties, 5)) << "no row of the property window shows the radius";
    ASSERT_TRUE(SendStepsLater(" type 8") && RunUntil([&] { return EditorValue(properties) == 8; }, "8 typed"));
    ASSERT_TRUE(SendStepsLater(" key Return") && RunUntil([&] { return radius() == 8; }, "the radius entered"));
    ASSERT_TRUE(Within(properties, GetFocus())) << "the keyboard left the property window";

    // Control is held until the letter has done its work: the program reads the modifiers as they
    // stand when it handles the letter, which a quick release would already have undone.
    ASSERT_TRUE(SendStepsLater(" keydown ctrl") && RunUntil([&] { return IsKeyDown(key::Control); }, "Control down"));
    ASSERT_TRUE(SendStepsLater(" key z"));
    EXPECT_TRUE(RunUntil([&] { return radius() == 5; }, "Ctrl+Z taking the radius back"));
    ASSERT_TRUE(SendStepsLater(" key y"));
    EXPECT_TRUE(RunUntil([&] { return radius() == 8; }, "Ctrl+Y giving the radius again"));
    ASSERT_TRUE(SendStepsLater(" keyup ctrl") && RunUntil([&] { return !IsKeyDown(key::Control); }, "Control up"));
    EXPECT_TRUE(boxes.Shown().empty());
}

// A line's end grip dragged on screen, then Ctrl+Z and Ctrl+Y pressed with Control held through both
// letters: the line comes back to its very end and goes again to where the drag left it, rather than
// sliding along the line as a drag held with Control does.
TEST_F(UndoKeysX11Test, CtrlZAndCtrlYGiveALinesGripDragBackExactly)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const Point start = FractionOf(drawingWindow, 0.3, 0.5), end = FractionOf(drawingWindow, 0.5, 0.5),
                dropped = FractionOf(drawingWindow, 0.7, 0.3);
    const WorldPoint a = World(start), b = World(end);
    const KxHandle block = CurrentView()->GetFirstBlock();
    const KxHandle line = EngineApi::kxBlockAddLine(block, a.x, a.y, b.x, b.y);
    ASSERT_NE(line, nullptr);
    EngineApi::kxBlockSelectEnt(block, line, 1);
    const auto endX = [&] { return EngineApi::kxPropGetFloat(line, kxPropLineEndX); };
    const auto endY = [&] { return EngineApi::kxPropGetFloat(line, kxPropLineEndY); };

    ASSERT_TRUE(ClickLater(drawingWindow, {end, dropped}));
    ASSERT_TRUE(RunUntil([&] { return endX() != b.x || endY() != b.y; }, "the end grip dropped"));
    const double droppedX = endX(), droppedY = endY();
    ASSERT_TRUE(SendStepsLater(" keydown ctrl") && RunUntil([&] { return IsKeyDown(key::Control); }, "Control down"));
    ASSERT_TRUE(SendStepsLater(" key z"));
    EXPECT_TRUE(RunUntil([&] { return endX() != droppedX || endY() != droppedY; }, "Ctrl+Z taking the drag back"));
    EXPECT_NEAR(endX(), b.x, 1e-9);
    EXPECT_NEAR(endY(), b.y, 1e-9);
    ASSERT_TRUE(SendStepsLater(" key y"));
    EXPECT_TRUE(RunUntil([&] { return endX() != b.x || endY() != b.y; }, "Ctrl+Y giving the drag again"));
    EXPECT_NEAR(endX(), droppedX, 1e-9);
    EXPECT_NEAR(endY(), droppedY, 1e-9);
    ASSERT_TRUE(SendStepsLater(" keyup ctrl") && RunUntil([&] { return !IsKeyDown(key::Control); }, "Control up"));
    EXPECT_NEAR(EngineApi::kxPropGetFloat(line, kxPropLineStartX), a.x, 1e-9);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(line, kxPropLineStartY), a.y, 1e-9);
}

} // namespace undo_keys_x11_test
