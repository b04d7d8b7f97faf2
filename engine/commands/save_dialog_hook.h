#pragma once
// The drawing window asks for a file name to save under through the engine's save dialog.
#include "commands/dialog_slot.h"

#include <string>

namespace platform {
class Window;
}

namespace kx {

// The proposed name in, the confirmed name out; false when the user cancelled.
struct KxDrawingSaveDialog {
    using Fn = bool (*)(std::u16string& name, platform::Window* owner);
};

} // namespace kx
