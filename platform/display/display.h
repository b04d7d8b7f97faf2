#pragma once
// Presents the window system's top-level windows. Headless by default: windows then live only in
// memory, where tests read their canvases. With an X server (the DISPLAY environment variable), the
// X11 back end shows each top-level window in an X window painted from its composed image, turns X
// mouse and keyboard events into queue messages, and message boxes become dialogs on screen.
#include <string>

namespace platform {

// Starts the X11 back end on the server DISPLAY names; false (and headless) without one.
bool StartDisplay();
// Starts the X11 back end on a named server (":1"); false when it cannot be reached.
bool StartX11Display(const std::string& name);
// Closes the X connection and goes back to headless.
void StopDisplay();
bool IsDisplayRunning();

} // namespace platform
