#pragma once
// The HATCH command asks for the pattern, angle and scale in the "Hatch" dialog, which lives with the
// dialogs above this folder; it registers itself as the engine loads.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
struct KxHatchParams;

// True when the parameters were confirmed.
using KxHatchParamsEditor = bool (*)(platform::Window* parent, KxHatchParams& params, KxDbDrawing* drawing);

// A later registration replaces an earlier one; null removes it.
void RegisterHatchDialog(KxHatchParamsEditor editor);
// The registered dialog's answer; false when none is registered.
bool AskHatchParams(platform::Window* parent, KxHatchParams& params, KxDbDrawing* drawing);

} // namespace kx
