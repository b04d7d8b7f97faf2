#pragma once
// The HATCH command asks for the pattern, angle and scale in the "Hatch" dialog.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
struct KxHatchParams;

// True when the parameters were confirmed.
struct KxHatchDialog {
    using Fn = bool (*)(platform::Window* parent, KxHatchParams& params, KxDbDrawing* drawing);
};

} // namespace kx
