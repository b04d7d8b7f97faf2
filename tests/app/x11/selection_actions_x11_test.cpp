// The selection buttons of the property pane and the workspace's actions without an engine command,
// on an X server (Xvfb): the pane shown from its status-bar panel, its "Selection Options" and "Select
// by filter" buttons clicked with xdotool, and the "Options de sélection", "Sélection rapide" and
// "Nettoie" actions each say on the command line, in French, that the command is not available, and
// open nothing.
#include "app/x11/drawing_session_x11_fixture.h"
#include "window_texts.h"

#include "platform/core/utf.h"
#include "platform/ui/controls.h"

namespace selection_actions_x11_test {

using namespace drawing_session_x11;

constexpr char16_t kNotAvailable[] = u"Cette commande n'est pas disponible.";

class SelectionActionsX11Test : public DrawingSessionX11Test {
protected:
    // The screen point in the middle of the property window's selection button (0 to 2): the buttons
    // stand right of its filter list, as high as the list.
    static Point SelectionButton(Window* properties, int button)
    {
        Window* list = FindDescendant(properties, [](Window* w) { return GetClassName(w) == control_class::ComboBox; });
        const int side = list ? GetWindowRect(list).Height() + 1 : 0;
        const int left = GetClientRect(properties).Width() - 85 + 1;
        return ClientToScreen(properties, {left + button * (side + 4) + side / 2, 6 + side / 2});
    }
    // How many times the command line has said that the command is not available.
    static size_t NotAvailableCount()
    {
        size_t count = 0;
        for (const std::u16string& text : window_texts::WindowTexts(Workspace()->PanCmd.Handle()))
            for (size_t at = text.find(kNotAvailable); at != std::u16string::npos;
                 at = text.find(kNotAvailable, at + 1))
                ++count;
        return count;
    }
};

TEST_F(SelectionActionsX11Test, TheSelectionButtonsAndActionsWithoutACommandSayTheyAreNotAvailable)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    ASSERT_FALSE(Workspace()->PanProp.Visible());
    Window* properties = ShowPropertyWindow();
    ASSERT_NE(properties, nullptr) << "the property pane did not show";

    EXPECT_EQ(NotAvailableCount(), 0u);
    for (const int button : {1, 2}) {
        const size_t before = NotAvailableCount();
        ASSERT_TRUE(ClickScreenLater(SelectionButton(properties, button)));
        EXPECT_TRUE(RunUntil([&] { return NotAvailableCount() == before + 1; }))
            << "button " << button << " said nothing";
    }
    for (const char16_t* action : {u"SelOptions", u"SelRapide", u"oDep"}) {
        const size_t before = NotAvailableCount();
        Workspace()->FindAction(action).Execute();
        EXPECT_TRUE(RunUntil([&] { return NotAvailableCount() == before + 1; })) << Utf16ToUtf8(action);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace selection_actions_x11_test
