#pragma once
// A modal dialog with an owner-drawn preview: the opening, the preview's painting, the close box and
// the user's commands handed to the dialog's own functions.
#include "dialogs/dialog_conventions.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {
class Window;
struct DrawItemInfo;
} // namespace platform

namespace kx {

struct PreviewDialogBox {
    std::u16string_view templateName;
    int previewItem;
    std::intptr_t closedResult; // what the close box answers
    const DialogUpdateGuard& guard;
    std::function<void(platform::Window*)> init;
    std::function<void(const platform::DrawItemInfo&)> paint;
    std::function<void(platform::Window*, int item, std::uint32_t code)> command;
    // A resizable dialog's moves and sizes (DialogPlace::TrackResizing); true when handled.
    std::function<bool(platform::Window*, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)> frame = {};
};

std::intptr_t RunPreviewDialog(platform::Window* parent, const PreviewDialogBox& box);

} // namespace kx
