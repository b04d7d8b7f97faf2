// The touch keyboard in the program on an X server (Xvfb): shown from status panel 7, its keys
// clicked on the server with xdotool type "A1" and Enter on the drawing's command line, the drawing
// window keeping the focus all along.
#include "app/x11/drawing_session_x11_fixture.h"

#include "platform/core/utf.h"
#include "platform/ui/controls.h"

namespace touch_keyboard_x11_test {

using namespace drawing_session_x11;

// The text of the command window's history (the edit inside the command panel).
std::u16string CommandHistory()
{
    std::vector<Window*> pending = GetChildren(Workspace()->PanCmd.Handle());
    while (!pending.empty()) {
        Window* w = pending.back();
        pending.pop_back();
        if (GetClassName(w) == control_class::Edit)
            return GetWindowText(w);
        for (Window* child : GetChildren(w))
            pending.push_back(child);
    }
    return {};
}

using TouchKeyboardX11Test = DrawingSessionX11Test;

TEST_F(TouchKeyboardX11Test, KeysClickedOnTheServerTypeOnTheCommandLineWhichKeepsTheFocus)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    Workspace()->stBarPanelClick(7);
    ASSERT_TRUE(Workspace()->Clavier.Visible());
    const bool shown = true;
    RunUntil(shown);

    std::string steps;
    for (const char16_t* caption : {u"Maj", u"a", u"Maj", u"&", u"Entrée"}) {
        const Rect key = Workspace()->Clavier.KeyRect(caption);
        steps += MoveStep(Workspace()->Clavier.Handle(), {(key.left + key.right) / 2, (key.top + key.bottom) / 2}) +
            " click 1";
    }
    ASSERT_TRUE(SendLater(drawingWindow, steps));
    EXPECT_TRUE(RunUntil(std::function<bool()>([] { return CommandHistory().find(u"A1") != std::u16string::npos; })))
        << "history: " << Utf16ToUtf8(CommandHistory());
    EXPECT_EQ(GetFocus(), drawingWindow);
    EXPECT_TRUE(Workspace()->Clavier.Visible());

    Workspace()->stBarPanelClick(7);
    EXPECT_FALSE(Workspace()->Clavier.Visible());
}

} // namespace touch_keyboard_x11_test
