#pragma once
// The one-step actions ECW and TIN: a file asked for, then an ECW or JPEG 2000 picture, or a terrain
// model, added to the block the window shows and zoomed to. Both start in one folder, kept while
// the engine runs.
namespace platform {
class Window;
}

namespace kx {

class KxWindow;

// True when an image entity was added. A file the reader cannot open is named in a message; without
// a reader nothing is said.
bool InsertEcwDialog(KxWindow& window);
// True when a terrain model entity was added; a file that does not load is named in a message and
// leaves no entity.
bool InsertTinDialog(KxWindow& window);

} // namespace kx
