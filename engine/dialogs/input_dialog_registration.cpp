// Running commands open the value and coordinate dialogs through their registration.
#include "commands/input_dialog_hook.h"
#include "dialogs/input_coord_dialog.h"
#include "dialogs/input_value_dialog.h"

namespace kx {

namespace input_dialog_registration_detail {

const bool kInputDialogsRegistered = [] {
    KxDialogSlot<KxInputValueDialog>::Register(InputValueDialog);
    KxDialogSlot<KxInputCoordDialog>::Register(InputCoordDialog);
    return true;
}();

} // namespace input_dialog_registration_detail

} // namespace kx
