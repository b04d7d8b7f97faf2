#pragma once
// BLOCKS opens the "Blocks" manager, from which the user inserts or edits a block.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

// True once the manager has run; result is 214 to insert the table's current block, 1 to edit it,
// 0 when it was closed.
struct KxBlocksDialog {
    using Fn = bool (*)(KxDbDrawing& drawing, bool browse, platform::Window* parent, int& result);
};

} // namespace kx
