#pragma once
// INSERT and BLOCKS let the user set up the reference being placed in the "Insert Block" dialog.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbBlockRef;
class KxDbDrawing;

// True when confirmed: the reference holds the dialog's block, point, scales and rotation, the
// table's current block is the chosen one and the on-screen options are set. Cancelled, all of that
// is as it was.
struct KxInsertBlockDialog {
    using Fn = bool (*)(KxDbDrawing* drawing, KxDbBlockRef& reference, platform::Window* parent);
};

} // namespace kx
