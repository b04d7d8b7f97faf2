#pragma once
// The program on an X server (Xvfb) driven as a user drives it: a new drawing shown, clicks sent to
// the server with xdotool while a tool's command reads them, and Save As through the file dialog.
#include "app/current_view.h"
#include "app/engine_drawing_window.h"
#include "app/property_window_rows.h"
#include "app/save_drawing_as.h"
#include "window_texts.h"
#include "xvfb_fixture.h"

#include "app/layer_panel/layer_manager.h"
#include "app/main_window/main_form.h"
#include "app/model/engine_api.h"
#include "app/view/open_drawings.h"
#include "app/workspace/workspace_form.h"

#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tool_bar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tree_view.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drawing_session_x11 {

using namespace platform;

struct WorldPoint {
    double x = 0, y = 0;
};

// The tool bar's button of the action; null when the bar has none.
inline Window* ButtonOf(const forms::ToolBar& bar, std::u16string_view action)
{
    for (Window* button : bar.Buttons())
        if (const forms::Action* a = bar.ButtonAction(button); a && a->Name() == action)
            return button;
    return nullptr;
}

using property_window_rows::FindDescendant;

// The current view's model-space entities of that type code, in drawing order.
inline std::vector<KxHandle> EntitiesOfType(int type)
{
    std::vector<KxHandle> found;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        if (EngineApi::kxPropGetInt(e, kxPropEntKind) == type)
            found.push_back(e);
    return found;
}

// The layer panel's node of that text, under a top-level node.
inline TreeItem* LayerNode(const std::u16string& text)
{
    Window* tree = Workspace()->LayerPanel()->Tree();
    for (TreeItem* top = TreeGetRoot(tree); top; top = TreeGetNextSibling(tree, top))
        for (TreeItem* child = TreeGetChild(tree, top); child; child = TreeGetNextSibling(tree, child))
            if (TreeGetItemText(tree, child) == text)
                return child;
    return nullptr;
}

// An idle driver for the length of a scope.
class ScopedIdleDriver {
public:
    explicit ScopedIdleDriver(IdleDriver driver) { PushIdleDriver(std::move(driver)); }
    ~ScopedIdleDriver() { PopIdleDriver(); }
    ScopedIdleDriver(const ScopedIdleDriver&) = delete;
    ScopedIdleDriver& operator=(const ScopedIdleDriver&) = delete;
};

class DrawingSessionX11Test : public xvfb_test::XvfbTest {
protected:
    void SetUp() override
    {
        xvfb_test::XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!xvfb_test::HasProgram("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
        boxes.OnFailure([](const std::string& why) { ADD_FAILURE() << why; });
        previous = InstallService(&boxes);
    }
    void TearDown() override
    {
        InstallService(previous);
        ResetDialogScripts();
        xvfb_test::XvfbTest::TearDown();
    }

    // The program shown with a new drawing whose window the server shows painted, large enough for
    // clicks at fractions of it; none otherwise.
    Window* ShowNewDrawing(TMainForm& form)
    {
        if (!EngineApi::IsLoaded())
            return nullptr;
        form.Show(true);
        const bool shown = true;
        RunUntil(shown);
        Workspace()->FindAction(u"fNew").Execute();
        RunUntil(shown);
        Window* window = shell_test::EngineDrawingWindow();
        if (!window)
            return nullptr;
        const Rect client = GetClientRect(window);
        if (client.Width() <= 200 || client.Height() <= 200)
            return nullptr;
        const Point centre = ClientToScreen(window, {client.Width() / 2, client.Height() / 2});
        const bool painted = RunUntil([&] {
            xvfb_test::XwdImage screen;
            if (!ReadScreen(screen))
                return false;
            for (int dx = 0; dx < 5; ++dx) // a grid dot may sit on the centre
                if (screen.Rgb(centre.x + dx, centre.y) == std::array<int, 3>{255, 255, 255})
                    return true;
            return false;
        });
        return painted ? window : nullptr;
    }
    // Where the view puts the window's pixel.
    static WorldPoint World(const Point& pixel)
    {
        WorldPoint world;
        EngineApi::kxWndCoordToDrw(CurrentView()->GetWindow(), pixel.x, pixel.y, &world.x, &world.y);
        return world;
    }
    static double UnitsPerPixel() { return std::abs(World({100, 0}).x - World({0, 0}).x) / 100; }
    // The window's pixel at fractions of its client area.
    static Point FractionOf(Window* window, double fx, double fy)
    {
        const Rect client = GetClientRect(window);
        return {int(client.Width() * fx), int(client.Height() * fy)};
    }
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
    // The xdotool step that puts the pointer on the window's pixel.
    static std::string MoveStep(Window* window, const Point& pixel)
    {
        const Point at = ClientToScreen(window, pixel);
        return " mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y);
    }
    // xdotool steps that press the button at each of the window's pixels.
    static std::string ClickSteps(Window* window, const std::vector<Point>& pixels, int button = 1)
    {
        std::string steps;
        for (const Point& pixel : pixels)
            steps += MoveStep(window, pixel) + " click " + std::to_string(button);
        return steps;
    }
    // The xdotool steps queued in the server by a background xdotool, the window having the focus:
    // they wait there until the command run next reads them.
    bool SendLater(Window* window, const std::string& steps)
    {
        SetFocus(window);
        return SendStepsLater(steps);
    }
    // The xdotool steps sent by a background xdotool, the focus left where it is.
    bool SendStepsLater(const std::string& steps) const
    {
        return std::system(("DISPLAY=" + name + " xdotool" + steps + " &").c_str()) == 0;
    }
    // An idle driver that sends the steps once the condition holds, as the program's loop idles
    // (a pop-up it opened is then on the server): the steps wait for what they need, not for a time.
    // sent tells whether they went.
    IdleDriver SendOnceReady(std::function<bool()> ready, std::string steps, bool& sent) const
    {
        return [this, ready = std::move(ready), steps = std::move(steps), &sent] {
            if (sent || !ready())
                return false;
            sent = SendStepsLater(steps);
            return true;
        };
    }
    // A left click at a screen point, sent without waiting: a click into a menu that a modal loop
    // shows meanwhile.
    bool ClickScreenLater(Point at) const
    {
        return SendStepsLater(" mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
    }
    // Runs open; once a visible dialog of that title is on the server, hands it to read and presses its
    // Cancel button, as the user closes it. False when no such dialog came.
    bool ReadDialogThenCancel(const std::u16string& title, const std::function<void(Window*)>& read,
                              const std::function<void()>& open)
    {
        // The server's window list is searched with the title's start up to its first non-ASCII
        // character.
        std::string pattern;
        for (char16_t c : title) {
            if (c >= 0x80)
                break;
            pattern += char(c);
        }
        pattern += ".*";
        bool done = false;
        // Asked while a modal loop is idle: busy until the server shows the dialog.
        const ScopedIdleDriver readDialog([&] {
            if (done)
                return false;
            for (Window* top : GetTopLevelWindows())
                if (IsVisible(top) && GetWindowText(top) == title) {
                    if (ShownOnServer(pattern) != true)
                        return true;
                    read(top);
                    DialogDriver(top).Click(kIdCancel);
                    done = true;
                    return true;
                }
            return false;
        });
        open();
        RunUntil(done);
        return done;
    }
    // Left clicks at the window's pixels, then the keys.
    bool ClickLater(Window* window, const std::vector<Point>& pixels, const std::string& keys = "")
    {
        return SendLater(window, ClickSteps(window, pixels) + (keys.empty() ? "" : " key " + keys));
    }
    // The tool bar action's command, run until it ends.
    void RunTool(std::u16string_view action)
    {
        Workspace()->FindAction(action).Execute();
        const bool shown = true;
        RunUntil(shown);
    }
    // Save As in the program's own format under the name; the saved file's path.
    static std::u16string SaveAs(const std::filesystem::path& stem)
    {
        shell_test::SaveDrawingAs(stem.u16string());
        return stem.u16string() + u".kxd";
    }

    // Save As under the name, a new drawing that isEmpty must find empty, then the saved file opened
    // again; a failed step is a fatal failure.
    static void SaveThenReopen(const std::filesystem::path& stem, const std::function<bool()>& isEmpty)
    {
        const std::u16string saved = SaveAs(stem);
        EXPECT_EQ(PendingDialogScripts(), 0);
        ASSERT_TRUE(std::filesystem::exists(saved));
        Workspace()->FindAction(u"fNew").Execute();
        EXPECT_TRUE(isEmpty()) << "a new drawing is empty";
        ASSERT_EQ(Workspace()->OpenDrawing(saved), saved);
    }
    // Whether the command line shows the text (the drawing shows typed letters in capitals).
    static bool CommandLineShows(std::u16string_view text)
    {
        for (const std::u16string& shown : window_texts::WindowTexts(Workspace()->PanCmd.Handle()))
            if (shown.find(text) != std::u16string::npos)
                return true;
        return false;
    }
    // Types the letters and Return on the server wherever the keyboard is, as a user types after an
    // action without clicking first; answers whether the command line took them (its history then
    // shows the line typed).
    bool TypedReachesCommandLine(const std::string& letters)
    {
        std::u16string capitals = Utf8ToUtf16(letters);
        for (char16_t& c : capitals)
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - u'a' + u'A');
        const auto shown = [&] { return CommandLineShows(capitals); };
        std::string keys;
        for (char c : letters)
            keys += std::string(" ") + c;
        return !shown() && SendStepsLater(" key" + keys + " Return") &&
            RunUntil(shown, "the typed letters on the command line");
    }

    // The property window, shown from its status-bar panel as the user shows it; null when it did not
    // show.
    Window* ShowPropertyWindow()
    {
        constexpr int kPropertyPanePanel = 4;
        if (!Workspace()->PanProp.Visible() && !ClickScreenLater(StatusPanelPoint(kPropertyPanePanel)))
            return nullptr;
        if (!RunUntil([&] { return IsShownOnScreen(Workspace()->PanProp.Handle()); }, "the property pane shown"))
            return nullptr;
        Window* properties =
            FindDescendant(Workspace()->PanProp.Handle(), [](Window* w) { return GetClassName(w) == u"KxPropWnd"; });
        return properties && RunUntil([&] { return IsShownOnScreen(properties); }) ? properties : nullptr;
    }

    ScriptedMessageBoxes boxes;
    MessageBoxes* previous = nullptr;
};

} // namespace drawing_session_x11
