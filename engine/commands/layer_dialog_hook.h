#pragma once
// LAYER opens the layer manager, which answers how it was closed.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxViewState;

// result: the dialog's own answer (972 and 973 ask the command to wait with the dialog closed).
struct KxLayerManagerDialog {
    using Fn = bool (*)(platform::Window* parent, KxViewState* view, int& result);
};

} // namespace kx
