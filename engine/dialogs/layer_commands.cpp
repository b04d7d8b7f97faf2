// The drawing window's one-step command LAYER2 opens the plain Layers dialog on the window's view;
// LAYER asks for the layer manager through its slot.
#include "commands/layer_dialog_hook.h"
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/view.h"
#include "dialogs/layer_manager_dialog.h"
#include "dialogs/layers_dialog.h"

namespace kx {

namespace layer_commands_detail {

constexpr int kLayersCommand = 502;

KxViewState* ViewOf(KxWindow& window)
{
    return window.View() ? &window.View()->State() : nullptr;
}

const bool kLayerCommandsRegistered = [] {
    RegisterOneStepAction(kLayersCommand, [](KxWindow& window, int) { LayersDialog(window.Hwnd(), ViewOf(window)); });
    KxDialogSlot<KxLayerManagerDialog>::Register([](platform::Window* parent, KxViewState* view, int& result) {
        result = LayerManagerDialog(parent, view);
        return true;
    });
    return true;
}();

} // namespace layer_commands_detail

} // namespace kx
