// The drawing window's one-step command DRWPRM opens the drawing properties dialog through its
// registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "dialogs/drawing_props_dialog.h"

namespace kx {

namespace drawing_props_dialog_registration_detail {

const bool kDrawingPropsDialogRegistered = [] {
    RegisterOneStepAction(kCmdDrwprm, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            ShowDrawingPropsDialog(*drawing, window.Hwnd());
    });
    return true;
}();

} // namespace drawing_props_dialog_registration_detail

} // namespace kx
