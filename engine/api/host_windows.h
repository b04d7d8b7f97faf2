#pragma once

namespace kx {

class KxCmdWindow;
class KxPropWindow;

// No export deletes a command or property window a host made: the engine keeps them and deletes
// those still alive when it shuts down.
void KeepHostCommandWindow(KxCmdWindow* window);
void KeepHostPropertyWindow(KxPropWindow* window);
void DeleteHostWindows();

} // namespace kx
