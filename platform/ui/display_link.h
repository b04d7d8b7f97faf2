#pragma once
// How the window system reaches the display that shows its top-level windows (platform/display):
// the display feeds input through the Inject* functions of input.h and presents windows when the
// window system says they changed. Without a display the system is headless.
#include "platform/ui/message.h"

namespace platform {

class DisplayLink {
public:
    virtual ~DisplayLink() = default;
    // A top-level window was created, moved, shown, hidden, repainted or destroyed.
    virtual void WindowChanged(Window* topLevel) = 0;
    // Turns waiting display events into input without blocking; true when there were any.
    virtual bool Poll() = 0;
    // Blocks until a display event arrives or the time runs out (-1: no limit); true on an event.
    virtual bool Wait(int timeoutMs) = 0;
    // Shows what changed since the last call; called whenever the queue runs dry.
    virtual void Flush() = 0;
    // Puts the top-level window just shown on the display, waits at most waitMs for the display to
    // show it and presents it at once; the other windows wait for the next Flush.
    virtual void ShowNow(Window* /*topLevel*/, int /*waitMs*/) { Flush(); }
    // The program brought a top-level window to the front with the keys: the display asks its
    // window manager for that.
    virtual void WindowActivated(Window* /*topLevel*/) {}
};

// Installs the display (none: headless) and returns the one it replaces.
DisplayLink* InstallDisplayLink(DisplayLink* link);
DisplayLink* CurrentDisplayLink();

} // namespace platform
