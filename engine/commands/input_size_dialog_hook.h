#pragma once
// RECT asks for a rectangle's width and height in the "Input Size" dialog.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

// width and height are shown and, when confirmed, replaced by what was typed (unchecked: the caller
// uses them only when both are above 0). The previous size is shown for reference.
struct KxInputSizeDialog {
    using Fn = bool (*)(double& width, double& height, double previousWidth, double previousHeight,
                        platform::Window* parent);
};

} // namespace kx
