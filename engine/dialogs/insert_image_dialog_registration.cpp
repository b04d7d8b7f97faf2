// The IMAGE command opens the "Insert Image" dialog through its registration.
#include "dialogs/insert_image_dialog.h"

namespace kx {

namespace insert_image_dialog_registration_detail {

const bool kInsertImageDialogRegistered = [] {
    KxDialogSlot<KxInsertImageDialog>::Register(InsertImageDialog);
    return true;
}();

} // namespace insert_image_dialog_registration_detail

} // namespace kx
