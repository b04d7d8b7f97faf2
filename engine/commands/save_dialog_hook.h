#pragma once
// The drawing window asks for a file name to save under through the engine's save dialog, which
// lives with the dialogs above this folder; they register it as the engine loads.
#include <string>

namespace platform {
class Window;
}

namespace kx {

// The proposed name in, the confirmed name out; false when the user cancelled.
using KxDrawingSaveChooser = bool (*)(std::u16string& name, platform::Window* owner);

// A second chooser replaces the first; null removes it.
void RegisterDrawingSaveChooser(KxDrawingSaveChooser choose);
// The registered chooser's answer; false, with the name unchanged, when none is registered.
bool AskDrawingSaveName(std::u16string& name, platform::Window* owner);

} // namespace kx
