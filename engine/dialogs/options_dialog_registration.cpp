// The drawing window's one-step command OPTIONS opens the options dialog through its registration, and
// the selection-options request opens it at its selection group.
#include "commands/fixed_commands.h"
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
    RegisterOneStepAction(kCmdSelectionOptions, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            OptionsDialog(*drawing, window.Hwnd(), kOptionsSelectionGroup);
    });
    return true;
}();

} // namespace options_dialog_registration_detail

} // namespace kx
