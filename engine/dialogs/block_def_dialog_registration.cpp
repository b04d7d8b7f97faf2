// The BLOCK command opens the "Block Definition" dialog through its registration.
#include "dialogs/block_def_dialog.h"

namespace kx {

namespace block_def_dialog_registration_detail {

bool AskBlockDefinition(KxDbBlock& source, KxDbDrawing* drawing, platform::Window* parent, KxBlockDefRequest& request,
                        KxBlockDefAnswer& answer)
{
    answer = CreateBlockDialog(source, drawing, parent, request);
    return answer != KxBlockDefAnswer::Cancelled;
}

const bool kBlockDefDialogRegistered = [] {
    KxDialogSlot<KxBlockDefDialog>::Register(AskBlockDefinition);
    return true;
}();

} // namespace block_def_dialog_registration_detail

} // namespace kx
