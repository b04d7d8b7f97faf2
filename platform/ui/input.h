#pragma once
// Keyboard focus, mouse capture, mouse-leave tracking, cursors and key state: our stand-in for the
// input facilities of the Windows design. The Inject* functions are how input enters the system:
// the X11 display feeds them from X events, headless tests call them directly. They turn input into
// queued messages for the window that should get it.
#include "platform/ui/message.h"
#include "platform/ui/window.h"

#include <functional>

namespace platform {

// The focus window gets the keys. Sends KillFocus to the old and SetFocus to the new window;
// answers the window that had the focus. A dead or disabled window takes no focus (none then).
Window* SetFocus(Window* window);
Window* GetFocus();
// The top-level window the user works in: the one of the focus, or the last one clicked.
Window* GetActiveWindow();
// Brings a shown top-level window in front of the others (its own windows still above it) with the
// keys, at the control that last had them.
void ActivateWindow(Window* top);

// While a window holds the capture it gets every mouse message, wherever the pointer is.
Window* SetCapture(Window* window);
void ReleaseCapture();
Window* GetCapture();

// Asks for one MouseLeave when the pointer next leaves the window.
void TrackMouseLeave(Window* window);

// Called with the window the pointer comes over whenever that window changes: the class library's
// mouse-enter of its controls.
using PointerEnterHook = std::function<void(Window* entered)>;
std::uintptr_t InstallPointerEnterHook(PointerEnterHook hook);
void RemovePointerEnterHook(std::uintptr_t hook);

void SetCursor(Cursor cursor);
Cursor GetCursor();

// Key state (Shift, Control, Caps Lock...) for the input being handled: as the key events read
// before it left it, whatever key events read since still wait in the queue.
bool IsKeyDown(std::uint32_t virtualKey);
bool IsKeyToggled(std::uint32_t virtualKey); // Caps Lock on
void SetKeyToggled(std::uint32_t virtualKey, bool on);
// MouseKeys flags for Shift and Control, as IsKeyDown has them.
std::uint32_t CurrentModifierKeys();

Point GetPointerPosition(); // screen
// How many presses of one button at one place the last press ended, each within the double-click
// time of the one before: 1 for a single click, 3 for a triple click.
int ClicksInRow();

enum class MouseButton { Left, Right, Middle };

// Input entry points (screen coordinates).
void InjectMouseMove(Point screen);
// A press timed by the clock here: its place and this moment tell whether it makes a double click.
void InjectMouseButton(MouseButton button, bool down, Point screen);
// A press the display timed (X's event time: milliseconds of the server's clock, wrapping at 32 bits):
// a double click goes by that time, however late the press is read.
void InjectMouseButton(MouseButton button, bool down, Point screen, std::uint32_t timeMs);
void InjectMouseWheel(int delta, Point screen);
// A key press or release for the focus window; a press of a key that types a character also
// queues that character (Char), as keyboard translation does.
void InjectKey(std::uint32_t virtualKey, bool down);
// The same for a key whose characters the keyboard layout already gave (the X server's key map and
// input method): a press queues those characters instead of the US key's.
void InjectKey(std::uint32_t virtualKey, bool down, std::u16string_view typed);
// Characters typed without key events (text typed by a script).
void InjectText(std::u16string_view text);
// A script filling one control: characters, or one key's press and release, for that window
// whatever holds the focus when they are taken.
void TypeInto(Window* window, std::u16string_view text);
void PressKeyInto(Window* window, std::uint32_t virtualKey);

// The character a key types on a US keyboard, or 0.
char16_t KeyToCharacter(std::uint32_t virtualKey, bool shift, bool capsLock);

namespace ui_detail {
void ForgetInputState(Window* window);
}

} // namespace platform
