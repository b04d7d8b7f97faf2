#pragma once

namespace kx {

class KxCmdWindow;

// No export deletes a command window a host made: the engine keeps them and deletes those still
// alive when it shuts down.
void KeepHostCommandWindow(KxCmdWindow* window);
void DeleteHostCommandWindows();

} // namespace kx
