#pragma once

namespace kx {

class KxCmdWindow;
class KxDbDrawing;
class KxPropWindow;

// No export deletes a command or property window a host made: the engine keeps them and deletes
// those still alive when it shuts down.
void KeepHostCommandWindow(KxCmdWindow* window);
void KeepHostPropertyWindow(KxPropWindow* window);
// The values the host's property windows showing the drawing read again (a current setting put).
void RefreshHostPropertyWindows(const KxDbDrawing& drawing);
void DeleteHostWindows();

} // namespace kx
