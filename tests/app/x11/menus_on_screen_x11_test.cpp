// The drawing's right-click menu on an X server (Xvfb at 1366x768): a block reference picked and
// right-clicked at the bottom of the drawing, and in its bottom-right corner, shows its menu whole on
// the screen, and its last entry "Modifier le bloc" clicked there opens the block for editing.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/model/engine_properties.h"
#include "platform/ui/menu.h"

namespace menus_on_screen_x11_test {

using namespace drawing_session_x11;

using MenusOnScreenX11Test = DrawingSessionX11Test;

Point Centre(const Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool WholeOnScreen(const Rect& r)
{
    const Size screen = GetScreenSize();
    return !r.IsEmpty() && r.left >= 0 && r.top >= 0 && r.right <= screen.width && r.bottom <= screen.height;
}

TEST_F(MenusOnScreenX11Test, ABlockReferencesMenuAtTheBottomOfTheScreenIsWholeAndItsLastEntryClicked)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    ASSERT_EQ(GetScreenSize(), (Size{1366, 768}));
    const KxHandle window = CurrentView()->GetWindow();
    const KxHandle model = CurrentView()->GetFirstBlock();
    ASSERT_GT(ClientToScreen(drawingWindow, {0, GetClientRect(drawingWindow).Height()}).y, 768 - 250)
        << "the drawing reaches near the bottom of the screen";

    // A square block 20 pixels wide about its base point.
    const double half = 10 * UnitsPerPixel();
    const KxHandle block = EngineApi::kxDrwAddBlock(CurrentView()->GetDrawing(), u"BORNE", 0, 0);
    ASSERT_NE(block, nullptr);
    const double corners[][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}};
    for (int i = 0; i < 4; ++i)
        EngineApi::kxBlockAddLine(block, corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);

    const Rect client = GetClientRect(drawingWindow);
    struct Case {
        const char* where;
        Point centre; // in the drawing window
        bool leftOfThePointer;
    };
    for (const Case& c : {Case{"at the bottom", {client.Width() * 2 / 5, client.Height() - 14}, false},
                          Case{"in the bottom-right corner", {client.Width() - 14, client.Height() - 14}, true}}) {
        SCOPED_TRACE(c.where);
        const WorldPoint at = World(c.centre);
        const KxHandle reference = EngineApi::kxBlockAddBlockRef(model, block, at.x, at.y, 1, 0);
        ASSERT_NE(reference, nullptr);
        EngineApi::kxWndExeCommand(window, kxCmdRegenerate, 0);
        const Point edge{c.centre.x - 10, c.centre.y}; // on the square's left side

        ASSERT_TRUE(ClickLater(drawingWindow, {edge}));
        ASSERT_TRUE(
            RunUntil([&] { return EngineApi::kxBlockGetFirstSel(model) == reference; }, "the reference picked"));

        Rect menu, entry;
        bool answered = false;
        {
            // The menu's last entry is clicked where the server shows it; a menu cut by the screen's edge
            // is closed with Escape instead.
            const ScopedIdleDriver clickLastEntry([&] {
                Window* shown = TrackedMenuWindow();
                if (answered || !shown || !IsShownOnScreen(shown))
                    return false;
                menu = GetWindowRect(shown);
                int last = 0;
                while (!TrackedMenuItemRect(last + 1).IsEmpty())
                    ++last;
                entry = TrackedMenuItemRect(last);
                answered = WholeOnScreen(entry) ? ClickScreenLater(Centre(entry)) : SendStepsLater(" key Escape");
                return true;
            });
            ASSERT_TRUE(SendLater(drawingWindow, " click 3")); // the pointer still on the reference
            ASSERT_TRUE(RunUntil([&] { return answered && !TrackedMenuWindow(); }, "the menu answered and closed"));
        }
        EXPECT_TRUE(WholeOnScreen(menu)) << "menu " << menu.left << "," << menu.top << " - " << menu.right << ","
                                         << menu.bottom;
        EXPECT_TRUE(WholeOnScreen(entry)) << "\"Modifier le bloc\" cut by the screen's edge";
        const Point pointer = ClientToScreen(drawingWindow, edge);
        EXPECT_EQ(menu.bottom, pointer.y) << "above the pointer";
        EXPECT_EQ(c.leftOfThePointer ? menu.right : menu.left, pointer.x);
        EXPECT_TRUE(RunUntil([&] { return PropHandle(window, kxPropWindowBlock) == block; }, "the block opened"));

        EngineApi::kxWndExeCommand(window, kxCmdExitBlockEdit, 0);
        ASSERT_TRUE(RunUntil([&] { return PropHandle(window, kxPropWindowBlock) == model; }, "the model back"));
        EngineApi::kxBlockUnselect(model);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace menus_on_screen_x11_test
