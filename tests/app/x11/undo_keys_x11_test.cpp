// Ctrl+Z and Ctrl+Y on an X server (Xvfb) while the keyboard is still in the property window: a
// circle's radius typed in the window's in-place editor and entered, then the keys pressed with xdotool
// take the edit back and give it again without a click in the drawing first.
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

} // namespace undo_keys_x11_test
