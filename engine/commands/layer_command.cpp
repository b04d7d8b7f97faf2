/*
 * Opens the layer manager from Start and again on each right click, and ends the command unless
 * the manager's answer asks it to wait.
 */
#include "commands/layer_command.h"

#include "commands/builtin_commands.h"
#include "commands/layer_dialog_hook.h"
#include "commands/window.h"
#include "database/view.h"

namespace kx {

namespace layer_command_detail {

constexpr int kAddLayers = 972, kReplaceLayers = 973;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_LAYER::kId, &MakeBuiltIn<KxCmd_LAYER>);
    return true;
}();

} // namespace layer_command_detail

bool KxCmd_LAYER::OpenManager()
{
    using namespace layer_command_detail;
    KxDbView* view = GetView();
    // Clearing the last answer first keeps an old 972 or 973 from holding the command open when
    // the dialog sets nothing.
    lastResult = 0;
    KxDialogSlot<KxLayerManagerDialog>::Ask(Window()->Hwnd(), view ? &view->State() : nullptr, lastResult);
    FinishRedraw();
    return lastResult == kAddLayers || lastResult == kReplaceLayers;
}

bool KxCmd_LAYER::Start(int)
{
    return OpenManager();
}

void KxCmd_LAYER::OnRButtonDown(const CGePoint&)
{
    if (!OpenManager())
        Cancel();
}

} // namespace kx
