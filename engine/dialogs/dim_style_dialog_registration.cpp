// The drawing window's one-step command DIMS opens the dimension style sheet through its
// registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "dialogs/dim_style_dialog.h"

namespace kx {

namespace dim_style_dialog_registration_detail {

const bool kDimStyleDialogRegistered = [] {
    RegisterOneStepAction(kCmdDims, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            DimStyleDialog(window.Hwnd(), *drawing);
    });
    return true;
}();

} // namespace dim_style_dialog_registration_detail

} // namespace kx
