/*
 * Opens a modal dialog and hands its messages to the callbacks of the box: opening, frame,
 * preview, then close and commands.
 */
#include "dialogs/preview_dialog_box.h"

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

namespace kx {

std::intptr_t RunPreviewDialog(platform::Window* parent, const PreviewDialogBox& box)
{
    return platform::DialogBox(
        box.templateName, parent,
        [&box](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                box.init(dialog);
                return 1;
            }
            // Windows expects TRUE for a handled Sizing message; a handled move or size answers 0.
            if (box.frame && box.frame(dialog, kind, w, l))
                return kind == platform::Message::Sizing;
            if (kind == platform::Message::DrawItem) {
                // Drawing of another item is reported as not handled.
                if (int(w) != box.previewItem)
                    return 0;
                box.paint(*reinterpret_cast<const platform::DrawItemInfo*>(l));
                return 1;
            }
            return RouteCloseAndCommand(dialog, kind, w, box.guard, box.closedResult, box.command) ? 1 : 0;
        });
}

} // namespace kx
