// The HATCH command opens the "Hatch" dialog through its registration.
#include "commands/hatch_dialog_hook.h"
#include "dialogs/hatch_dialog.h"

namespace kx {

namespace hatch_dialog_registration_detail {

const bool kHatchDialogRegistered = [] {
    KxDialogSlot<KxHatchDialog>::Register(HatchDialog);
    return true;
}();

} // namespace hatch_dialog_registration_detail

} // namespace kx
