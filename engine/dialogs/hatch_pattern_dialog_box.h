#pragma once
// What runs both hatch pattern dialogs: the preview painted on request, the dialog's own commands
// while it is not filling its controls, Cancel, and Help with the hatch topic.
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

class DialogUpdateGuard;
class HatchPatternPreview;
class KxDbDrawing;

struct HatchPatternDialogBox {
    std::u16string_view templateName;
    int previewItem = 0;
    HatchPatternPreview& preview;
    DialogUpdateGuard& guard;
    KxDbDrawing* drawing = nullptr; // the Help context
    std::function<void(platform::Window* dialog)> init;
    // True when the dialog handled the command itself.
    std::function<bool(platform::Window* dialog, int item, std::uint32_t code)> command;
};

// The dialog's result; only OK (1) confirms.
std::intptr_t RunHatchPatternDialog(platform::Window* parent, const HatchPatternDialogBox& box);

} // namespace kx
