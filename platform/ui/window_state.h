#pragma once
// The window system's process-wide state, shared by the files of platform/ui and platform/display.
// Not for callers outside the platform layer.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/ui/display_link.h"
#include "platform/ui/icon.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::ui_detail {

struct ScrollBarState {
    int min = 0, max = 0, page = 0, pos = 0, trackPos = 0;
};

// State of a built-in control, owned by its window.
struct ControlData {
    virtual ~ControlData() = default;
};

struct WindowObject {
    Window* handle = kNoWindow;
    std::u16string className;
    WindowProc procedure = nullptr;
    std::uint32_t classStyle = 0;
    Cursor classCursor = Cursor::None;
    std::int64_t background = -1;
    Window* parent = kNoWindow;
    Window* owner = kNoWindow;
    std::vector<Window*> children; // z-order, bottom first
    std::uint32_t style = 0, exStyle = 0;
    int id = 0;
    Rect rect; // parent client coordinates (screen for top-level windows)
    std::u16string text;
    std::uintptr_t userData = 0;
    Icon icons[2] = {Icon::None, Icon::None}; // small, big
    Window* lastFocus = kNoWindow;            // of a top-level: its window that last had the focus (handles are never reused)
    Font font = Font::DefaultGui();
    std::shared_ptr<Bitmap> surface; // client pixels
    ScrollBarState scroll[2];        // horizontal, vertical
    Rect invalid;                    // client coordinates; empty when nothing waits for paint
    bool erase = false;
    std::uint32_t paintsBegun = 0; // paint sessions opened on the window, counted to tell a Paint ignored
    bool destroying = false;
    bool painting = false;
    bool dead = false;
    int callDepth = 0; // procedure calls under way; a dead window is freed at 0
    std::unique_ptr<ControlData> control;
};

struct Timer {
    Window* window = kNoWindow;
    std::uintptr_t id = 0;
    std::uint32_t interval = 0;
    std::uint64_t due = 0;
};

struct UiState {
    // Tooltips watching the pointer. Declared before the windows: a tooltip still alive at exit
    // takes itself off this list as the windows go.
    std::vector<Window*> toolTips;
    std::unordered_map<std::uintptr_t, std::unique_ptr<WindowObject>> windows;
    std::vector<std::unique_ptr<WindowObject>> graveyard; // destroyed, still inside a procedure
    std::vector<Window*> topLevels;                       // z-order, bottom first
    std::uintptr_t nextHandle = 0x10000;
    std::deque<Message> posted;
    bool quitPending = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    Window* focus = nullptr;
    Window* capture = nullptr;
    Window* active = nullptr;
    Window* pointerWindow = kNoWindow;        // window under the pointer at the last move
    std::vector<Window*> leaveTracked;        // windows that asked for MouseLeave
    Point pointer;                            // screen
    std::array<std::uint8_t, 256> keyState{}; // bit 0x80 down, bit 1 toggled
    Size screen{1280, 1024};
    Rect workArea; // empty: the whole screen
    Cursor cursor = Cursor::Arrow;
    std::map<std::uintptr_t, KeyboardHook> keyboardHooks;
    std::map<std::uintptr_t, PointerEnterHook> pointerEnterHooks;
    std::vector<IdleDriver> idleDrivers;
    DisplayLink* display = nullptr;
    std::uintptr_t nextHook = 1;
    std::uint32_t lastClickTime = 0; // of the press, on its own clock
    Window* lastClickWindow = kNoWindow;
    int clicksInRow = 0;
    std::uint32_t lastClickButton = 0;
    Point lastClickPoint;
    struct ScrollDrag {
        Window* window = nullptr;
        int bar = 0;  // 0 horizontal, 1 vertical
        int grab = 0; // pointer offset into the thumb
    } scrollDrag;
};

UiState& Ui();

// The window keyboard input goes to: the focus, or the active window when nothing has the focus.
inline Window* KeyboardTarget()
{
    return Ui().focus ? Ui().focus : Ui().active;
}
// Queues keyboard input for the window that will hold the focus when it is taken (message_queue.cpp).
Message& PostKeyboardMessage(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam);
// Queues mouse input at a screen point for the capture, or the window under the point (input.cpp).
void PostPointerMessage(Window* target, std::uint32_t kind, std::uintptr_t wparam, Point screen);
// Where queued mouse input goes now: to the capture held now; otherwise to the window it was queued
// for, unless that was a capture since released, when to the window under its point. False when
// nothing there takes it.
bool RetargetPointer(Message& m);

// The registered window classes by name. Never destroyed: a module forgets its classes from its own
// unload code, which may run after this library's static destructors at process exit.
std::unordered_map<std::u16string, WindowClass>& Classes();
WindowObject* FindWindow(Window* window);
// Client area in window coordinates (after borders and scroll bars).
Rect ClientAreaInWindow(const WindowObject& w);
// Lets the tooltips see the pointer move over a window (input.cpp calls it).
void ToolTipsSeePointer(Window* under, Point screen);
// A mouse button pressed: the tips shown or about to show go until the pointer leaves their tool.
void ToolTipsSeePress();
// Marks the window's top-level as needing to be shown again (display back end).
void NoteChanged(Window* window);
bool IsInSubtree(Window* candidate, Window* root);
// A window that goes (hidden or destroyed) gives input back: the capture is released when it or one
// of its children held it, and when it is a top-level window that had the focus or was active, the
// window now in front (its owner first) becomes active with the control that last had its focus.
void HandBackInput(Window* leaving);
// The one place the active window changes: the window left hears Activate with 0 (unless it is
// going), the new one Activate with 1.
void ChangeActiveWindow(Window* top);

} // namespace platform::ui_detail
