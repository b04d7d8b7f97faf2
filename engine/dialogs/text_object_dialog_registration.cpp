// The text commands open the "Add Text Object" and "Add WinText Object" dialogs through their
// registration.
#include "commands/text_dialog_hook.h"
#include "dialogs/text_object_dialog.h"

namespace kx {

namespace text_object_dialog_registration_detail {

const bool kTextObjectDialogRegistered = [] {
    KxDialogSlot<KxTextObjectDialog>::Register(TextObjectDialog);
    return true;
}();

} // namespace text_object_dialog_registration_detail

} // namespace kx
