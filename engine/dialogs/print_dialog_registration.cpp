// PRINT opens the print dialog through its registration.
#include "commands/print_dialog_hook.h"
#include "dialogs/print_dialog.h"

namespace kx {

namespace print_dialog_registration_detail {

const bool kPrintDialogRegistered = [] {
    KxDialogSlot<KxPrintDialog>::Register(PrintDialog);
    return true;
}();

} // namespace print_dialog_registration_detail

} // namespace kx
