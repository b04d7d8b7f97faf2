// The drawing window's one-step command OPTIONS opens the options dialog through its registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "dialogs/options_dialog.h"

namespace kx {

namespace options_dialog_registration_detail {

const bool kOptionsDialogRegistered = [] {
    RegisterOneStepAction(kCmdOptions, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            OptionsDialog(*drawing, window.Hwnd());
    });
    return true;
}();

} // namespace options_dialog_registration_detail

} // namespace kx
