// The drawing window's one-step command PLUGIN opens the plug-ins dialog through its registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "dialogs/plugins_dialog.h"

namespace kx {

namespace plugins_dialog_registration_detail {

const bool kPluginsDialogRegistered = [] {
    RegisterOneStepAction(kCmdPlugin, [](KxWindow& window, int) { PluginsDialog(window.Hwnd()); });
    return true;
}();

} // namespace plugins_dialog_registration_detail

} // namespace kx
