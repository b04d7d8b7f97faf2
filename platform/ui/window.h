#pragma once
// Windows with classes and procedures: our stand-in for the window manager of the Windows design
// (window classes, creation and destruction, the parent/child tree, styles, per-window user data,
// show/hide, move/size, client rectangles, window text, enabling). Focus, capture and input are in
// input.h, painting in paint.h, the queue in message_queue.h.
#include "platform/ui/message.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using WindowProc = std::intptr_t (*)(Window*, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam);

// Cursor handles: the built-in shapes below, or one made from a picture (LoadCursorImage,
// cursor_image.h). The shapes are numbered from 0x100, apart from the small numbers that callers
// give kinds of cursors of their own.
enum class Cursor : std::uintptr_t {
    None = 0,
    Arrow = 0x100,
    Cross,
    Hand,
    IBeam,
    Wait,
    No,
    SizeWE,
    SizeNS,
    SizeAll,
    Help,
};

// Window* styles. The low 16 bits belong to each control class (controls.h).
namespace style {
inline constexpr std::uint32_t Popup = 0x80000000u, Child = 0x40000000u, Disabled = 0x08000000u, Visible = 0x10000000u,
                               Caption = 0x00C00000u, Border = 0x00800000u, VScroll = 0x00200000u,
                               HScroll = 0x00100000u, SizeFrame = 0x00040000u, Group = 0x00020000u,
                               TabStop = 0x00010000u;
// A top-level window that fills the screen's work area: the display asks the window manager for that.
inline constexpr std::uint32_t Maximize = 0x01000000u;
}
namespace ex_style {
// Transparent: the pointer passes through the window (tooltips). NoActivate: a click on the window
// leaves the active window and the keyboard focus where they are (a pop-up keyboard).
inline constexpr std::uint32_t ClientEdge = 0x200, StaticEdge = 0x20000, TopMost = 0x8, Transparent = 0x20,
                               NoActivate = 0x08000000;
} // namespace ex_style
// Class styles.
namespace class_style {
inline constexpr std::uint32_t VRedraw = 0x1, HRedraw = 0x2, DoubleClicks = 0x8;
}

struct WindowClass {
    std::u16string name;
    WindowProc procedure = nullptr;
    std::uint32_t style = 0;
    Cursor cursor = Cursor::None; // shown over the client area; None leaves it to the window
    std::int64_t background = -1; // RGB colour the default erase fills with, -1 for none
};

// Registering a name twice keeps the first registration and answers false.
bool RegisterWindowClass(const WindowClass& windowClass);
bool IsWindowClassRegistered(std::u16string_view name);
// Forgets every class whose procedure lies in the module (a library about to be unloaded), so that a
// later load registers its classes afresh instead of finding procedures that no longer exist.
void UnregisterModuleWindowClasses(const void* module);

struct WindowSpec {
    std::u16string_view className;
    std::u16string_view text;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0; // parent client coordinates, screen for top-levels
    Window* parent = kNoWindow;              // for a top-level window: its owner (or none)
    int id = 0;                              // control id of a child window
    std::intptr_t createParam = 0;
};

// Sends Create, then Size and Move; none when the class is unknown, the parent is dead, or the
// procedure answers -1 to Create.
Window* CreateWindow(const WindowSpec& spec);
// Destroys the window, the windows it owns and its children (Destroy reaches each once, parents
// first). Answers false for a dead handle.
bool DestroyWindow(Window* window);
bool IsWindow(Window* window);

Window* GetParent(Window* window); // none for top-level windows
// Moves a child window under another parent, keeping its position in parent client coordinates; it
// goes on top of its new siblings. False for a top-level window, a dead handle, or a parent that is
// the window itself or one of its descendants.
bool SetParent(Window* child, Window* newParent);
Window* GetOwner(Window* window);                 // the owner of a top-level window
Window* GetTopLevel(Window* window);              // the window itself when it is top-level
std::vector<Window*> GetChildren(Window* window); // in z-order, bottom first
std::vector<Window*> GetTopLevelWindows();
Window* GetDialogItem(Window* parent, int id); // first child with the id
int GetControlId(Window* window);
std::u16string GetClassName(Window* window);

std::uint32_t GetStyle(Window* window);
std::uint32_t GetExStyle(Window* window);
void SetStyle(Window* window, std::uint32_t style);

std::uintptr_t GetUserData(Window* window);
void SetUserData(Window* window, std::uintptr_t value);

// Window* text. SetWindowText sends SetText, so controls may react (an edit notifies a change).
void SetWindowText(Window* window, std::u16string_view text);
std::u16string GetWindowText(Window* window);

// Showing. A window is seen only when it and all its ancestors are visible.
void ShowWindow(Window* window, bool show);
bool IsVisible(Window* window);
bool IsShownOnScreen(Window* window);
void EnableWindow(Window* window, bool enable);
bool IsEnabled(Window* window);

// Geometry. MoveWindow takes parent client coordinates (screen ones for top-levels) and sends
// Move and Size when they change.
void MoveWindow(Window* window, int x, int y, int width, int height);
Rect GetWindowRect(Window* window); // screen coordinates, the whole window
Rect GetClientRect(Window* window); // (0, 0, width, height) of the client area
Point ClientToScreen(Window* window, Point p);
Point ScreenToClient(Window* window, Point p);
inline constexpr int kScrollBarSize = 16;
// Pixels that borders and edges take on each side (scroll bars apart).
int GetFrameWidth(Window* window);
// The deepest visible window under a screen point, topmost top-level first; none when nothing. A
// disabled child window is passed over: its parent is under the point.
Window* WindowFromPoint(Point screen);
void BringToTop(Window* window);
// Whether another shown top-level window with a caption stands in front of the top-level window over
// part of it (the windows it owns apart).
bool IsCoveredByAnother(Window* top);

Size GetScreenSize();
void SetScreenSize(Size size); // the headless screen; the X11 display sets its own

// Dispatches straight to the window's procedure; answers 0 for a dead window.
std::intptr_t SendMessage(Window* window, std::uint32_t kind, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
// What a procedure returns for messages it does not handle itself.
std::intptr_t DefaultWindowProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam);

// Forgets every window, class, timer and queued message: a clean window system for each test.
void ResetWindowSystem();

} // namespace platform
