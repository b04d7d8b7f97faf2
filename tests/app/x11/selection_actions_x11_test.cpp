// The selection buttons of the property pane and the workspace's actions without an engine command,
// on an X server (Xvfb): the pane shown from its status-bar panel, its "Selection Options" button
// clicked with xdotool opens the options at their "Sélection" group, as the "Options de sélection"
// action does; its "Select by filter" button and the "Sélection rapide" and "Nettoie" actions each say
// on the command line, in French, that the command is not available.
#include "app/x11/drawing_session_x11_fixture.h"
#include "window_texts.h"

#include "platform/core/utf.h"
#include "platform/forms/status_bar.h"
#include "platform/ui/controls.h"

namespace selection_actions_x11_test {

using namespace drawing_session_x11;

const std::u16string kOptionsTitle = u"Paramètres généraux";
constexpr char16_t kNotAvailable[] = u"Cette commande n'est pas disponible.";
constexpr int kPropertyPanePanel = 4;

class SelectionActionsX11Test : public DrawingSessionX11Test {
protected:
    // Where the status bar's panel is clicked, on the screen.
    static Point StatusPanelPoint(int panel)
    {
        const Rect client = GetClientRect(Workspace()->stBar.Handle());
        int first = -1, last = -1;
        for (int x = 0; x < client.Width(); ++x)
            if (Workspace()->stBar.PanelAt({x, client.Height() / 2}) == panel) {
                first = first < 0 ? x : first;
                last = x;
            }
        return ClientToScreen(Workspace()->stBar.Handle(), {(first + last) / 2, client.Height() / 2});
    }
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
            for (size_t at = text.find(kNotAvailable); at != std::u16string::npos; at = text.find(kNotAvailable, at + 1))
                ++count;
        return count;
    }
    // The group the options show once what opens them ran; none when they did not come.
    std::u16string ShownOptionsGroup(const std::function<void()>& open)
    {
        std::u16string group;
        ReadDialogThenCancel(
            kOptionsTitle,
            [&group](Window* dialog) {
                Window* tree =
                    FindDescendant(dialog, [](Window* w) { return GetClassName(w) == control_class::TreeView; });
                if (tree)
                    group = TreeGetItemText(tree, TreeGetSelection(tree));
            },
            open);
        return group;
    }
};

TEST_F(SelectionActionsX11Test, TheOptionsButtonShowsTheSelectionGroupAndTheOthersSayTheyAreNotAvailable)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    ASSERT_FALSE(Workspace()->PanProp.Visible());
    ASSERT_TRUE(ClickScreenLater(StatusPanelPoint(kPropertyPanePanel)));
    ASSERT_TRUE(RunUntil([&] { return IsShownOnScreen(Workspace()->PanProp.Handle()); }))
        << "the property pane did not show";
    Window* properties =
        FindDescendant(Workspace()->PanProp.Handle(), [](Window* w) { return GetClassName(w) == u"KxPropWnd"; });
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(RunUntil([&] { return IsShownOnScreen(properties); }));

    EXPECT_EQ(ShownOptionsGroup([&] { ASSERT_TRUE(ClickScreenLater(SelectionButton(properties, 1))); }), u"Sélection");
    EXPECT_EQ(ShownOptionsGroup([] { Workspace()->FindAction(u"SelOptions").Execute(); }), u"Sélection");
    EXPECT_EQ(NotAvailableCount(), 0u);

    ASSERT_TRUE(ClickScreenLater(SelectionButton(properties, 2)));
    EXPECT_TRUE(RunUntil([&] { return NotAvailableCount() == 1; })) << "the select-by-filter button said nothing";
    for (const char16_t* action : {u"SelRapide", u"oDep"}) {
        const size_t before = NotAvailableCount();
        Workspace()->FindAction(action).Execute();
        EXPECT_TRUE(RunUntil([&] { return NotAvailableCount() == before + 1; })) << Utf16ToUtf8(action);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace selection_actions_x11_test
