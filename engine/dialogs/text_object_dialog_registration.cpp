// The text commands open the "Add Text Object", "Add WinText Object", "Add Arc Text Object",
// "Attribute Definition" and multi-line text dialogs through their registration.
#include "commands/text_dialog_hook.h"
#include "dialogs/arc_text_dialog.h"
#include "dialogs/attdef_dialog.h"
#include "dialogs/text_input_dialog.h"
#include "dialogs/text_object_dialog.h"

namespace kx {

namespace text_object_dialog_registration_detail {

const bool kTextObjectDialogRegistered = [] {
    KxDialogSlot<KxTextObjectDialog>::Register(TextObjectDialog);
    KxDialogSlot<KxMultiLineTextDialog>::Register(TextInputDialog);
    KxDialogSlot<KxAttDefDialog>::Register(AttDefDialog);
    KxDialogSlot<KxArcTextDialog>::Register(ArcTextDialog);
    return true;
}();

} // namespace text_object_dialog_registration_detail

} // namespace kx
