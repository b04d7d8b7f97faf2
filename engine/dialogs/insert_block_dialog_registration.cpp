// INSERT and BLOCKS open the "Insert Block" dialog through its registration.
#include "dialogs/insert_block_dialog.h"

namespace kx {

namespace insert_block_dialog_registration_detail {

const bool kInsertBlockDialogRegistered = [] {
    KxDialogSlot<KxInsertBlockDialog>::Register(InsertBlockDialog);
    return true;
}();

} // namespace insert_block_dialog_registration_detail

} // namespace kx
