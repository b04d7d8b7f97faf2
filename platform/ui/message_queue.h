#pragma once
// The one message queue of the process: our stand-in for the thread message queue of the Windows
// design (post, send, peek with and without removal, get, dispatch, quit) and for the modal loops
// built on it. Paint and timer messages are made when asked for, as the queue runs dry, so they
// never crowd out input.
#include "platform/ui/message.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

// Queues a message; false when the window is given but dead. A message for no window is a
// message for the loop itself (the caller of GetMessage sees it and dispatches nothing).
bool PostMessage(Window* window, std::uint32_t kind, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
void PostQuitMessage(int exitCode);

// Which messages a peek looks at: one window (none: all) and a range of kinds (0, 0: all).
struct MessageFilter {
    Window* window = nullptr;
    std::uint32_t first = 0, last = 0;
};

// The next message that matches, removed or left in place. Quit is only seen when the filter
// takes every kind.
bool PeekMessage(Message& out, const MessageFilter& filter = {}, bool remove = true);
// Waits for the next message; false when it is Quit (its code in out.wparam).
bool GetMessage(Message& out);
std::intptr_t DispatchMessage(const Message& message);
// Puts the windows as the program has them on the screen now (shown, moved, painted): a loop does it
// before it waits, and work that only peeks at its input does it after answering it.
void ShowWindowsOnScreen();
// Puts the top-level window just shown on the screen, waits at most waitMs for the screen to show it
// (a window manager frames it first) and paints it there at once: work that looks at its input only
// now and then shows its new window painted without waiting for its next look. The other windows
// follow at the next ShowWindowsOnScreen.
void ShowWindowOnScreenNow(Window* topLevel, int waitMs);

// Why a nested loop ended.
enum class LoopEnd { Flag, WindowGone, Quit };
// Gets and dispatches until *done is set (checked after each message), the watched window is
// destroyed, or Quit arrives. A Quit taken here is posted again, so the loops outside end too.
LoopEnd RunNestedLoop(const bool& done, Window* watched = nullptr);
// The application's loop: runs until Quit and answers its exit code.
int RunApplicationLoop();
int NestedLoopDepth();

// Thread keyboard hooks: called as a key message leaves the queue; answering true swallows it.
using KeyboardHook = std::function<bool(std::uint32_t kind, std::uint32_t virtualKey, std::intptr_t keyData)>;
std::uintptr_t InstallKeyboardHook(KeyboardHook hook);
void RemoveKeyboardHook(std::uintptr_t hook);

// Headless input: when the queue is dry, the idle drivers are asked to act, innermost first (a
// dialog's script, a test's driver); each answers false when it has nothing left to do. Drivers are
// called through copies: keep their progress outside the function object.
using IdleDriver = std::function<bool()>;
void PushIdleDriver(IdleDriver driver);
void PopIdleDriver();

// Thrown when a loop waits for input that nothing will ever send (no display, no script, no
// timer on a clock that moves by itself): a test fails instead of hanging.
class NoInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
