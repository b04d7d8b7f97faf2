// The drawing window's one-step command LAYOUT opens the layouts manager through its registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "dialogs/layouts_dialog.h"

namespace kx {

namespace layouts_dialog_registration_detail {

const bool kLayoutsDialogRegistered = [] {
    RegisterOneStepAction(kCmdLayout, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            LayoutsDialog(window, *drawing);
    });
    return true;
}();

} // namespace layouts_dialog_registration_detail

} // namespace kx
