// RECT opens the "Input Size" dialog through its registration.
#include "commands/input_size_dialog_hook.h"
#include "dialogs/input_size_dialog.h"

namespace kx {

namespace input_size_registration_detail {

const bool kInputSizeRegistered = [] {
    KxDialogSlot<KxInputSizeDialog>::Register(InputSizeDialog);
    return true;
}();

} // namespace input_size_registration_detail

} // namespace kx
