// The drawing window's one-step command MLSTYLE opens the multiline styles dialog through its
// registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "dialogs/mline_styles_dialog.h"

namespace kx {

namespace mline_styles_dialog_registration_detail {

const bool kMlineStylesDialogRegistered = [] {
    RegisterOneStepAction(kCmdMlstyle,
                          [](KxWindow& window, int) { MlineStylesDialog(window.GetDrawing(), window.Hwnd()); });
    return true;
}();

} // namespace mline_styles_dialog_registration_detail

} // namespace kx
