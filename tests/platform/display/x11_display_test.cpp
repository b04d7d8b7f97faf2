// The X11 back end on a private Xvfb server: a window with a button appears on the server (read
// back with xwd), a click made on the server (xdotool) reaches the button's procedure, and a scripted
// dialog runs as it does without a server.
#include "command_output.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/ui_fixture.h"
#include "x11_window_property.h"
#include "xvfb_fixture.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace x11_display_test {

using namespace platform;
using xvfb_test::XwdImage;

namespace {

bool clicked = false;

std::intptr_t ParentProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Command && CommandId(wp) == 7 && CommandCode(wp) == notify::Clicked)
        clicked = true;
    return DefaultWindowProc(w, kind, wp, lp);
}

using X11DisplayTest = xvfb_test::XvfbTest;

// A visible captioned window of a class registered here.
Window* CaptionedWindow(std::u16string_view className, WindowProc procedure, std::u16string_view text, Rect r,
                        std::uint32_t classStyle = 0)
{
    RegisterWindowClass({std::u16string(className), procedure, classStyle, Cursor::Arrow, 0xFFFFFF});
    WindowSpec spec;
    spec.className = className;
    spec.text = text;
    spec.style = style::Visible | style::Caption;
    spec.x = r.left;
    spec.y = r.top;
    spec.width = r.Width();
    spec.height = r.Height();
    return CreateWindow(spec);
}

// The ui tests' way of making a window, used outside their fixture.
struct WindowMaker : ui_test::UiTest {
    using UiTest::Make;
};

// A visible control inside a window.
Window* ChildControl(std::u16string_view className, Window* parent, std::uint32_t controlStyle, int id, Rect r)
{
    return WindowMaker::Make(className, style::Child | style::Visible | controlStyle, r, parent, id);
}

TEST_F(X11DisplayTest, AWindowWithAButtonAppearsAndAServerClickReachesTheButton)
{
    Window* top = CaptionedWindow(u"XParent", &ParentProc, u"Veldra", {50, 40, 350, 240});
    Window* button = ChildControl(control_class::Button, top, button_style::PushButton, 7, {100, 80, 200, 110});
    ASSERT_TRUE(button);
    SetWindowText(button, u"Cliquer");
    // Painted, presented, and mapped by the window manager around its frame.
    XwdImage shot;
    const auto buttonShown = [&] {
        shot = XwdImage{};
        const Rect r = GetWindowRect(button);
        return ReadScreen(shot) &&
            shot.Rgb(r.left + 5, r.top + 5) == std::array<int, 3>{240, 240, 240};
    };
    ASSERT_TRUE(RunUntil(buttonShown, "the button to be shown")) << "the button is not shown";
    ASSERT_EQ(shot.width, 1366);
    const Rect r = GetWindowRect(button);
    const Rect t = GetWindowRect(top);
    auto face = shot.Rgb(r.left + 5, r.top + 5);
    EXPECT_EQ(face, (std::array<int, 3>{240, 240, 240})) << "button face at " << r.left + 5 << "," << r.top + 5;
    EXPECT_EQ(shot.Rgb(t.left + 10, t.top + 10), (std::array<int, 3>{255, 255, 255})); // the class background
    EXPECT_EQ(shot.Rgb(1360, 760), (std::array<int, 3>{0, 0, 0}));                     // the bare root window

    clicked = false;
    const Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const std::string click = "DISPLAY=" + name + " timeout 30 xdotool mousemove --sync " + std::to_string(centre.x) +
        " " + std::to_string(centre.y) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(RunUntil([&] { return clicked; }, "the click on the button")) << "the click did not reach the button";
}

std::intptr_t MinimumSizeProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Sizing) {
        auto* r = reinterpret_cast<Rect*>(lp);
        r->right = std::max(r->right, r->left + 200);
        r->bottom = std::max(r->bottom, r->top + 150);
        return 1;
    }
    return DefaultWindowProc(w, kind, wp, lp);
}

TEST_F(X11DisplayTest, AWindowResizedOnTheServerFollowsWithinTheSizeItAllows)
{
    Window* top = CaptionedWindow(u"XSized", &MinimumSizeProc, u"Taille", {20, 20, 320, 220});
    const bool once = true;
    RunUntil(once);
    for (auto [w, h, ew, eh] : {std::array<int, 4>{400, 300, 400, 300}, std::array<int, 4>{100, 100, 200, 150}}) {
        const std::string resize = "DISPLAY=" + name + " xdotool" + OnceShownStep("Taille") + " windowsize $shown " +
            std::to_string(w) + " " + std::to_string(h);
        ASSERT_EQ(std::system(resize.c_str()), 0);
        RunUntil([&] { return GetWindowRect(top).Width() == ew && GetWindowRect(top).Height() == eh; },
                 "the window to follow the size the server gives it");
        EXPECT_EQ(GetWindowRect(top).Width(), ew);
        EXPECT_EQ(GetWindowRect(top).Height(), eh);
    }
}

TEST_F(X11DisplayTest, AWindowsIconsAreOfferedToTheWindowManager)
{
    Window* top = CaptionedWindow(u"XIcon", &DefaultWindowProc, u"Icones", {0, 0, 200, 100});
    const std::uint32_t red = 0xFFFF0000;
    const Icon small = CreateIcon({1, -1, 32, reinterpret_cast<const std::uint8_t*>(&red), 4}, kSmallIconSide);
    const Icon big = CreateIcon({1, -1, 32, reinterpret_cast<const std::uint8_t*>(&red), 4}, kBigIconSide);
    SetWindowIcon(top, IconSize::Small, small);
    SetWindowIcon(top, IconSize::Big, big);
    const bool once = true;
    RunUntil(once);
    const std::vector<std::uint32_t> icons = xvfb_test::ReadWindowCardinals(name, "Icones", "_NET_WM_ICON");
    ASSERT_EQ(icons.size(), 2u + 16 * 16 + 2u + 32 * 32);
    EXPECT_EQ(icons[0], 16u);
    EXPECT_EQ(icons[1], 16u);
    EXPECT_EQ(icons[2], red);
    EXPECT_EQ(icons[2 + 256], 32u);
    EXPECT_EQ(icons.back(), red);

    SetWindowIcon(top, IconSize::Small, Icon::None);
    SetWindowIcon(top, IconSize::Big, Icon::None);
    RunUntil(once);
    // Ours are withdrawn; the window manager may put a default icon of its own in their place.
    const std::vector<std::uint32_t> after = xvfb_test::ReadWindowCardinals(name, "Icones", "_NET_WM_ICON");
    EXPECT_TRUE(after.empty() || std::find(after.begin(), after.end(), red) == after.end());
    DestroyIcon(small);
    DestroyIcon(big);
}

// A pad that takes no activation: the window manager may not give it the keyboard, and a click on
// it made on the server leaves the focus in the edit, where the key it sends arrives.
std::intptr_t PadProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::LButtonDown) {
        InjectKey('Z', true);
        InjectKey('Z', false);
    }
    return DefaultWindowProc(w, kind, wp, lp);
}

TEST_F(X11DisplayTest, AClickOnANoActivatePadTypesIntoTheFocusedEdit)
{
    if (!xvfb_test::HasProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    Window* top = CaptionedWindow(u"XField", &DefaultWindowProc, u"Champ", {100, 100, 500, 300});
    Window* edit = ChildControl(control_class::Edit, top, 0, 1, {20, 20, 320, 44});
    RegisterWindowClass({u"XPad", &PadProc, 0, Cursor::Arrow, 0xC0C0C0});
    WindowSpec spec;
    spec.className = u"XPad";
    spec.text = u"Pave";
    spec.style = style::Visible | style::Popup;
    spec.exStyle = ex_style::NoActivate;
    spec.x = 100;
    spec.y = 400;
    spec.width = 200;
    spec.height = 100;
    ASSERT_TRUE(CreateWindow(spec));
    SetFocus(edit);
    const bool once = true;
    RunUntil(once);
    EXPECT_EQ(xvfb_test::ReadWindowInputHint(name, "Pave"), std::optional<bool>(false));
    EXPECT_NE(xvfb_test::ReadWindowInputHint(name, "Champ"), std::optional<bool>(false));

    ASSERT_EQ(std::system(("DISPLAY=" + name + " timeout 30 xdotool mousemove --sync 150 450 click 1").c_str()), 0);
    EXPECT_TRUE(RunUntil([&] { return GetWindowText(edit) == u"z"; })) << "typed: " << Utf16ToUtf8(GetWindowText(edit));
    EXPECT_EQ(GetFocus(), edit);
}

// Keys typed on the server with a French key map come out as the layout's characters, a dead key
// composing with the next letter; Backspace still edits, and the shifted digit row gives digits.
TEST_F(X11DisplayTest, AFrenchKeyMapTypesAccentedLettersAndSymbolsIntoAnEdit)
{
    if (!xvfb_test::HasProgram("setxkbmap") || !xvfb_test::HasProgram("xdotool"))
        GTEST_SKIP() << "setxkbmap or xdotool is not installed";
    Window* top = CaptionedWindow(u"XTyping", &DefaultWindowProc, u"Saisie", {100, 100, 500, 300});
    Window* edit = ChildControl(control_class::Edit, top, 0, 1, {20, 20, 320, 44});
    ASSERT_TRUE(edit);
    SetFocus(edit);
    // The server's keys go where the window manager put the keyboard.
    RunUntilFocusedOnServer("Saisie");
    const std::string keyboard = "timeout 20 setxkbmap -display " + name + " fr";
    ASSERT_EQ(std::system(keyboard.c_str()), 0);
    const std::string keys = "DISPLAY=" + name +
        " timeout 20 xdotool mousemove --sync 200 200 key eacute egrave agrave ccedilla x BackSpace degree dead_circumflex e 2";
    ASSERT_EQ(std::system(keys.c_str()), 0);
    const std::u16string wanted = u"éèàç°ê2";
    EXPECT_TRUE(RunUntil([&] { return GetWindowText(edit) == wanted; }))
        << "typed: " << Utf16ToUtf8(GetWindowText(edit));
}

// The script acts while the server has nothing to give, instead of the loop waiting on the server
// for input that never comes.
TEST_F(X11DisplayTest, AScriptedDialogAnswersOnTheServer)
{
    ScriptDialog(kMessageBoxTemplate, {[](DialogDriver& d) { d.Click(kIdNo); }});
    DialogMessageBoxes dialogs;
    EXPECT_EQ(dialogs.Show({nullptr, u"Fermer ?", u"Veldra", MessageIcon::Question, MessageButtons::YesNo}),
              MessageAnswer::No);
    EXPECT_EQ(PendingDialogScripts(), 0);
    ResetDialogScripts();
}

// The screen centre of a window.
Point Centre(Window* w)
{
    const Rect r = GetWindowRect(w);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// xdotool run on the test's server with those arguments, until it ends.
bool Xdotool(const std::string& display, const std::string& arguments)
{
    return std::system(("DISPLAY=" + display + " timeout 30 xdotool " + arguments).c_str()) == 0;
}

std::string ClickAt(Point p)
{
    return "mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1";
}

// Titles with accents reach the window manager whole: in UTF-8 as _NET_WM_NAME, in Latin-1 as the
// legacy name, and again when the window's text changes.
TEST_F(X11DisplayTest, AnAccentedTitleReachesTheWindowManagerInUtf8AndLatin1)
{
    Window* top = CaptionedWindow(u"XTitle", &DefaultWindowProc, u"Paramétrage Export KML", {100, 100, 400, 300});
    const bool once = true;
    RunUntil(once);
    EXPECT_EQ(xvfb_test::ReadWindowUtf8Name(name, "Param\xe9trage Export KML"), "Paramétrage Export KML");
    SetWindowText(top, u"Ouverture d’une table");
    RunUntil(once);
    EXPECT_EQ(xvfb_test::ReadWindowUtf8Name(name, "Ouverture d?une table"), "Ouverture d’une table");
}

int buttonClicks[2] = {};

std::intptr_t CountingProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Command && CommandCode(wp) == notify::Clicked && CommandId(wp) >= 1 && CommandId(wp) <= 2)
        ++buttonClicks[CommandId(wp) - 1];
    return DefaultWindowProc(w, kind, wp, lp);
}

// A pop-up that took the capture and the keyboard (a drop-down list) goes, hidden as Escape hides it
// or destroyed: the next click on the window under it reaches its button, and the keys go back to the
// edit that had them.
TEST_F(X11DisplayTest, InputComesBackToTheWindowUnderAPopUpThatWentHiddenOrDestroyed)
{
    Window* top = CaptionedWindow(u"XUnder", &CountingProc, u"Dessous", {100, 100, 600, 400});
    Window* button = ChildControl(control_class::Button, top, button_style::PushButton, 1, {20, 60, 140, 90});
    Window* edit = ChildControl(control_class::Edit, top, 0, 3, {20, 20, 320, 44});
    ASSERT_TRUE(button && edit);
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
        SetFocus(edit);
        WindowSpec spec;
        spec.className = control_class::ListBox;
        spec.style = style::Popup | style::Visible;
        spec.x = 400;
        spec.y = 450;
        spec.width = 120;
        spec.height = 80;
        Window* popup = CreateWindow(spec);
        ASSERT_TRUE(popup);
        SetCapture(popup);
        SetFocus(popup);
        const bool once = true;
        RunUntil(once);
        if (destroyed)
            DestroyWindow(popup);
        else
            ShowWindow(popup, false);
        RunUntil(once);
        const int before = buttonClicks[0];
        SetWindowText(edit, u"");
        // The server's keyboard on the window first; the key before the click, which would focus the button.
        ASSERT_TRUE(Xdotool(name, OnceShownStep("Dessous") + " windowactivate --sync $shown key x"));
        EXPECT_TRUE(RunUntil([&] { return GetWindowText(edit) == u"x"; }))
            << "typed: " << Utf16ToUtf8(GetWindowText(edit));
        ASSERT_TRUE(Xdotool(name, ClickAt(Centre(button))));
        EXPECT_TRUE(RunUntil([&] { return buttonClicks[0] == before + 1; })) << "clicks " << buttonClicks[0] - before;
        EXPECT_EQ(GetCapture(), nullptr);
        if (!destroyed)
            DestroyWindow(popup);
    }
}

// A window moved by the window manager, or hidden and shown again after the user clicked the window
// under it, takes the clicks made where the server shows it.
TEST_F(X11DisplayTest, AWindowMovedOrShownAgainTakesTheClicksWhereTheServerShowsIt)
{
    Window* under = CaptionedWindow(u"XBelow", &CountingProc, u"Principale", {0, 30, 1000, 700});
    ChildControl(control_class::Button, under, button_style::PushButton, 1, {0, 0, 1000, 670});
    Window* over = CaptionedWindow(u"XAbove", &CountingProc, u"Export", {300, 200, 600, 400});
    Window* overButton = ChildControl(control_class::Button, over, button_style::PushButton, 2, {0, 0, 300, 200});
    const bool once = true;
    RunUntil(once);
    buttonClicks[0] = buttonClicks[1] = 0;
    ASSERT_TRUE(Xdotool(name, OnceShownStep("Export") + " windowmove --sync $shown 500 300"));
    ASSERT_TRUE(RunUntil([&] { return GetWindowRect(over).left >= 450; })) << "the move was not followed";
    ASSERT_TRUE(Xdotool(name, ClickAt(Centre(overButton))));
    EXPECT_TRUE(RunUntil([&] { return buttonClicks[1] == 1; })) << "the moved window's button";
    EXPECT_EQ(buttonClicks[0], 0);

    ASSERT_TRUE(Xdotool(name, ClickAt({50, 100}))); // the window below comes in front
    ASSERT_TRUE(RunUntil([&] { return buttonClicks[0] == 1; }));
    ShowWindow(over, false);
    RunUntil(once);
    ShowWindow(over, true);
    RunUntil(once);
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("Export") == true; })) << "not shown again";
    ASSERT_TRUE(Xdotool(name, ClickAt(Centre(overButton))));
    EXPECT_TRUE(RunUntil([&] { return buttonClicks[1] == 2; })) << "the window shown again";
    EXPECT_EQ(buttonClicks[0], 1) << "the click went to the window below";
}

int presses = 0, doubleClicks = 0;
bool busyAfterPress = false;

// Counts the single presses and the double clicks it gets. While busyAfterPress is set, a single press
// keeps it busy longer than a double click may last, as a program lagging behind the server.
std::intptr_t PressCountingProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::LButtonDown) {
        ++presses;
        if (busyAfterPress)
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    doubleClicks += kind == Message::LButtonDoubleClick;
    return DefaultWindowProc(w, kind, wp, lp);
}

// A double click is told by the server's times of the presses, however late the program reads
// them: two slow clicks read together stay two clicks, and a quick double click whose first press
// kept the program busy is still a double click.
TEST_F(X11DisplayTest, DoubleClicksGoByTheServersTimesOfThePresses)
{
    if (!xvfb_test::HasProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    CaptionedWindow(u"XPresses", &PressCountingProc, u"Clics", {100, 100, 500, 400}, class_style::DoubleClicks);
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("Clics") == true; })) << "the window is not shown";

    presses = doubleClicks = 0;
    // xdotool runs to its end before the loop reads anything: both clicks wait in the queue.
    ASSERT_TRUE(Xdotool(name, "mousemove --sync 200 200 click --repeat 2 --delay 700 1"));
    EXPECT_TRUE(RunUntil([&] { return presses + doubleClicks == 2; }, "the two slow clicks"));
    EXPECT_EQ(doubleClicks, 0) << "two clicks 700 ms apart made a double click";

    presses = doubleClicks = 0;
    busyAfterPress = true;
    // Sent from the background, the first click is read while xdotool waits before the second.
    const std::string quickClicks =
        "DISPLAY=" + name + " timeout 30 xdotool mousemove --sync 300 250 click --repeat 2 --delay 80 1 &";
    ASSERT_EQ(std::system(quickClicks.c_str()), 0);
    EXPECT_TRUE(RunUntil([&] { return doubleClicks == 1; }, "the double click"))
        << presses << " single presses, no double click";
    EXPECT_EQ(presses, 1);
    busyAfterPress = false;
}

// Where the server shows the client area of the window of that title; nothing when no window has it.
std::optional<Point> ServerPlace(const std::string& display, const std::string& title)
{
    const std::string info = CommandOutput("xwininfo -display " + display + " -name '" + title + "' 2>/dev/null");
    std::smatch x, y;
    if (!std::regex_search(info, x, std::regex("Absolute upper-left X: +(-?[0-9]+)")) ||
        !std::regex_search(info, y, std::regex("Absolute upper-left Y: +(-?[0-9]+)")))
        return std::nullopt;
    return Point{std::stoi(x[1]), std::stoi(y[1])};
}

// A window the program moves while the window manager is still placing it (shown on the server, its
// map not yet read) goes where the program put it, on the server as in the program, and takes the
// clicks there.
TEST_F(X11DisplayTest, AWindowMovedWhileTheWindowManagerPlacesItGoesWhereTheProgramPutIt)
{
    Window* top = CaptionedWindow(u"XPlaced", &CountingProc, u"Placee", {100, 100, 400, 300});
    Window* button = ChildControl(control_class::Button, top, button_style::PushButton, 1, {0, 0, 300, 200});
    CurrentDisplayLink()->Flush(); // mapped; the window manager's answer waits in the queue, unread
    ASSERT_TRUE(xvfb_test::PollFor(std::chrono::seconds(30), [&] { return ShownOnServer("Placee") == true; }))
        << "waited 30 s for the window manager to show the window, in vain";
    MoveWindow(top, 600, 350, 300, 200);
    const Rect wanted = GetWindowRect(top);
    EXPECT_TRUE(RunUntil(
        [&] {
            return ServerPlace(name, "Placee") == Point{wanted.left, wanted.top};
        },
        "the server to show the window where the program moved it"))
        << "the server shows it at " << ServerPlace(name, "Placee").value_or(Point{-1, -1}).x << ","
        << ServerPlace(name, "Placee").value_or(Point{-1, -1}).y;
    EXPECT_EQ(GetWindowRect(top), wanted) << "the program's window stays where it was put";
    buttonClicks[0] = 0;
    ASSERT_TRUE(Xdotool(name, ClickAt(Centre(button))));
    EXPECT_TRUE(RunUntil([&] { return buttonClicks[0] == 1; })) << "the click where the window stands";
}

bool closeAsked = false;

std::intptr_t CloseProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Close) {
        closeAsked = true;
        ShowWindow(w, false); // kept for its next showing
        return 0;
    }
    return DefaultWindowProc(w, kind, wp, lp);
}

// The window manager's close (its Alt+F4, as its title bar's button) reaches the window as Close.
TEST_F(X11DisplayTest, TheWindowManagersCloseReachesTheWindow)
{
    Window* top = CaptionedWindow(u"XClose", &CloseProc, u"Fermer moi", {200, 200, 500, 400});
    const bool once = true;
    RunUntil(once);
    closeAsked = false;
    // Once the window manager shows it, it is made the active window, which the key acts on. On a
    // loaded machine the window manager may take the key before the window is its active one: the
    // user would press it again.
    for (int attempt = 0; attempt < 3 && !closeAsked; ++attempt) {
        ASSERT_TRUE(Xdotool(name, OnceShownStep("Fermer moi") + " windowactivate --sync $shown key alt+F4"));
        RunUntil(closeAsked);
    }
    EXPECT_TRUE(closeAsked);
    EXPECT_FALSE(IsVisible(top));
}

} // namespace

} // namespace x11_display_test
