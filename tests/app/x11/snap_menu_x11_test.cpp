// A snap entry chosen from a command's pop-up menu on an X server (Xvfb): the "Ligne" button's line
// command takes a first point, the right button opens its menu, the snap overrides' list and its
// midpoint entry are clicked with xdotool, and the next click, a few pixels off a line's middle, ends
// the new line exactly there.
#include "app/x11/drawing_session_x11_fixture.h"

#include "platform/forms/sticky_menu.h"
#include "platform/ui/menu.h"

namespace snap_menu_x11_test {

using namespace drawing_session_x11;

constexpr int kLineType = 101;
constexpr int kSnapPanel = 5, kEmptyPanel = 3;

Point Centre(const Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The last entry of the menu being tracked: the snap overrides' list ends every command menu.
int LastMenuEntry()
{
    int last = -1;
    while (!TrackedMenuItemRect(last + 1).IsEmpty())
        ++last;
    return last;
}

using SnapMenuX11Test = DrawingSessionX11Test;

TEST_F(SnapMenuX11Test, TheMidpointChosenFromTheLineMenuEndsTheNextSegmentOnTheMiddleOfALine)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    ASSERT_FALSE(Workspace()->FindAction(u"sMilieu").Checked()) << "the midpoint must come from the menu alone";
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const WorldPoint a = World(at(0.3, 0.6)), b = World(at(0.7, 0.6));
    ASSERT_NE(EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), a.x, a.y, b.x, b.y), nullptr);
    EngineApi::kxDrwRegenViews(CurrentView()->GetDrawing(), nullptr);
    const WorldPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    int mx = 0, my = 0;
    ASSERT_EQ(EngineApi::kxWndCoordFromDrw(CurrentView()->GetWindow(), middle.x, middle.y, &mx, &my), 1);
    // Three pixels right and two up of the middle: off it by more than the precision of a click.
    const Point nearMiddle{mx + 3, my - 2};
    const WorldPoint clicked = World(nearMiddle);
    ASSERT_GT(std::hypot(clicked.x - middle.x, clicked.y - middle.y), 2 * UnitsPerPixel());
    const Point first = at(0.5, 0.25);

    // The first point, then the right button where it was: the command's menu.
    ASSERT_TRUE(SendLater(drawingWindow, ClickSteps(drawingWindow, {first}) + " click 3"));
    enum class Stage { Menu, Overrides, Point, Sent } stage = Stage::Menu;
    Point midpointEntry{};
    const ScopedIdleDriver driver([&] {
        switch (stage) {
        case Stage::Menu: {
            if (!TrackedMenuWindow())
                return false;
            const int overrides = LastMenuEntry();
            if (overrides < 0)
                return false;
            // The list opens beside its entry, its rows as high as the menu's: the midpoint is its second.
            const Rect entry = TrackedMenuItemRect(overrides);
            const int rowHeight = entry.bottom - entry.top;
            midpointEntry = {GetWindowRect(TrackedMenuWindow()).right + 30, entry.top + rowHeight + rowHeight / 2};
            stage = ClickScreenLater(Centre(entry)) ? Stage::Overrides : Stage::Sent;
            return true;
        }
        case Stage::Overrides: {
            Window* under = WindowFromPoint(midpointEntry);
            if (!TrackedMenuWindow() || !under || under == TrackedMenuWindow() || under == drawingWindow)
                return false;
            stage = ClickScreenLater(midpointEntry) ? Stage::Point : Stage::Sent;
            return true;
        }
        case Stage::Point:
            if (TrackedMenuWindow())
                return false;
            // The menu gone, the point near the middle, then Escape ends the command.
            SendLater(drawingWindow, ClickSteps(drawingWindow, {nearMiddle}) + " key Escape");
            stage = Stage::Sent;
            return true;
        case Stage::Sent:
            return false;
        }
        return false;
    });
    Workspace()->FindAction(u"dLigne").Execute();
    EXPECT_EQ(stage, Stage::Sent);

    const std::vector<KxHandle> lines = EntitiesOfType(kLineType);
    ASSERT_EQ(lines.size(), 2u) << "the command made no segment";
    const KxHandle made = lines[1];
    const WorldPoint start = World(first);
    const double tolerance = 1.5 * UnitsPerPixel();
    EXPECT_NEAR(EngineApi::kxPropGetFloat(made, kxPropLineStartX), start.x, tolerance);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(made, kxPropLineStartY), start.y, tolerance);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(made, kxPropLineEndX), middle.x, 1e-9) << "snapped to the middle";
    EXPECT_NEAR(EngineApi::kxPropGetFloat(made, kxPropLineEndY), middle.y, 1e-9) << "snapped to the middle";
    EXPECT_TRUE(boxes.Shown().empty());
}

// Clicks on the status bar's ACCR cell open the snap menu and change nothing; the menu closes on its
// last item "Fermer", on Escape and on a click outside it, alone and while a command runs, and the
// keys typed afterwards reach the command line.
TEST_F(SnapMenuX11Test, TheSnapCellOpensItsMenuWithoutSwitchingSnappingAndTheMenuClosesAsAnyMenu)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    forms::StickyMenu& menu = Workspace()->asSnap;
    const forms::Action& snapOk = Workspace()->FindAction(u"SnapOk");
    ASSERT_TRUE(snapOk.Checked());
    const KxHandle view = CurrentView()->GetView();
    const int snapping = EngineApi::kxPropGetBool(view, kxPropViewObjectSnap);

    const std::string fermer = "Fermer", escape = "Escape", outside = "a click outside";
    // Each way of closing: the cell clicked, then, once the menu is up, the closing steps; done when
    // the menu has gone.
    std::vector<std::string> pending;
    enum class Stage { Open, Shown, Closing } stage = Stage::Open;
    int cellClicks = 0;
    const auto drive = [&](bool& finished, const std::function<void()>& atEnd) {
        stage = Stage::Open;
        return [&, atEnd] {
            if (finished)
                return false;
            switch (stage) {
            case Stage::Open: {
                if (pending.empty()) {
                    atEnd();
                    finished = true;
                    return true;
                }
                // Each click a few pixels off the last, so that two quick ones are no double click.
                cellClicks += 1;
                const Point cell = StatusPanelPoint(kSnapPanel);
                stage =
                    ClickScreenLater({cell.x + (cellClicks % 2 == 0 ? -8 : 8), cell.y}) ? Stage::Shown : Stage::Open;
                return true;
            }
            case Stage::Shown: {
                if (!menu.IsOpen() || !IsShownOnScreen(menu.MenuWindow()))
                    return false;
                CurrentDisplayLink()->Flush(); // the menu is on the server before the clicks
                const std::string& way = pending.front();
                const Rect item = GetWindowRect(menu.ItemButton(menu.RowCount() - 1));
                if (way == fermer)
                    ClickScreenLater(Centre(item));
                else if (way == escape)
                    SendStepsLater(" key Escape");
                else
                    ClickScreenLater(StatusPanelPoint(kEmptyPanel));
                stage = Stage::Closing;
                return true;
            }
            case Stage::Closing:
                if (menu.IsOpen())
                    return false;
                EXPECT_TRUE(snapOk.Checked()) << "the menu switched snapping off";
                EXPECT_EQ(EngineApi::kxPropGetBool(view, kxPropViewObjectSnap), snapping);
                pending.erase(pending.begin());
                stage = Stage::Open;
                return true;
            }
            return false;
        };
    };

    // No command running: each way in turn, driven from the test's loop and from the menu's while
    // it is open.
    for (const std::string& way : {fermer, escape, outside}) {
        pending = {way};
        bool finished = false;
        const std::function<bool()> step = drive(finished, [] {});
        const ScopedIdleDriver driver(step);
        RunUntil(
            [&] {
                step();
                return finished;
            },
            "the snap menu to open and close");
        EXPECT_TRUE(pending.empty()) << "the menu did not close on " << way;
    }

    // The line command running: Escape then ends it, the menu gone.
    pending = {fermer, escape, outside};
    bool finished = false;
    {
        const ScopedIdleDriver driver(drive(finished, [&] {
            SendLater(drawingWindow, ClickSteps(drawingWindow, {FractionOf(drawingWindow, 0.5, 0.5)}) + " key Escape");
        }));
        Workspace()->FindAction(u"dLigne").Execute();
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(pending.empty()) << "while a command ran, the menu did not close on " << pending.front();
    EXPECT_TRUE(snapOk.Checked());
    EXPECT_TRUE(TypedReachesCommandLine("wy")) << "the keys typed after the menu were lost";
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace snap_menu_x11_test
