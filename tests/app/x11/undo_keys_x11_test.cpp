// Ctrl+Z and Ctrl+Y on an X server (Xvfb) while the keyboard is still in the property window: a
// circle's radius typed in the window's in-place editor and entered, then the keys pressed with xdotool
// take the edit back and give it again without a click in the drawing first.
#include "app/x11/drawing_session_x11_fixture.h"

#include "platform/core/utf.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/controls.h"

#include <cmath>
#include <string>

namespace undo_keys_x11_test {

using namespace drawing_session_x11;

class UndoKeysX11Test : public DrawingSessionX11Test {
protected:
    // The value an in-place editor of the property window shows; NaN when none is open.
    static double EditorValue(Window* properties)
    {
        Window* editor = FindDescendant(properties, [](Window* w) { return GetClassName(w) == control_class::Edit; });
        if (!editor || !IsVisible(editor))
            return std::nan("");
        std::string text = Utf16ToUtf8(GetWindowText(editor));
        for (char& c : text)
            c = c == ',' ? '.' : c;
        try {
            return std::stod(text);
        } catch (const std::exception&) {
            return std::nan("");
        }
    }
    // Clicks the rows of the property window from the top, as a user looks for a row, until the
    // in-place editor shows the value; each row tried is left unedited (Escape) and another row made
    // current (Up), so that no row is clicked twice in a row, which would toggle a switch. Colour rows
    // open their dialog at the first click: it is cancelled. False when no row showed the value.
    static bool OpenEditorShowing(Window* properties, double value)
    {
        for (int i = 0; i < 20; ++i)
            ScriptDialog(kColourTemplate, {[](DialogDriver& d) { d.Click(kIdCancel); }});
        const Rect client = GetClientRect(properties);
        bool found = false;
        for (int y = 0; y < client.Height() && !found; y += 2) {
            const std::intptr_t at = PackPoint(client.Width() * 3 / 5, y);
            SendMessage(properties, Message::LButtonDown, 0, at);
            SendMessage(properties, Message::LButtonUp, 0, at);
            found = std::abs(EditorValue(properties) - value) < 1e-6;
            if (!found) {
                SendMessage(properties, Message::KeyDown, key::Escape, 0);
                SendMessage(properties, Message::KeyDown, key::Up, 0);
            }
        }
        ResetDialogScripts();
        return found;
    }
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
    EngineApi::kxPropwinUpdate(Program().propertyPane->handle, 1);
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
