// BLOCKS opens the "Blocks" manager through its registration.
#include "commands/blocks_dialog_hook.h"
#include "dialogs/blocks_dialog.h"

namespace kx {

namespace blocks_dialog_registration_detail {

bool RunBlocksManager(KxDbDrawing& drawing, bool browse, platform::Window* parent, int& result)
{
    result = BlocksDialog(drawing, browse, parent);
    return true;
}

const bool kBlocksDialogRegistered = [] {
    KxDialogSlot<KxBlocksDialog>::Register(RunBlocksManager);
    return true;
}();

} // namespace blocks_dialog_registration_detail

} // namespace kx
