// The drawing window's one-step command STYLE opens the text styles manager through its registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "dialogs/text_style_dialog.h"

namespace kx {

namespace text_style_dialog_registration_detail {

const bool kTextStyleDialogRegistered = [] {
    RegisterOneStepAction(kCmdStyle,
                          [](KxWindow& window, int) { TextStyleDialog(window.Hwnd(), window.GetDrawing()); });
    return true;
}();

} // namespace text_style_dialog_registration_detail

} // namespace kx
