// The drawing window's one-step commands LAYER2 (the plain Layers dialog on the window's view) and
// LINETYPE (the Linetype Manager) and LINEWEIGHT (the lineweight settings); LAYER asks for the layer manager through its slot.
#include "commands/layer_dialog_hook.h"
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/view.h"
#include "dialogs/layer_manager_dialog.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/linetypes_dialog.h"
#include "dialogs/lineweight_dialog.h"

namespace kx {

namespace layer_commands_detail {

KxViewState* ViewOf(KxWindow& window)
{
    return window.View() ? &window.View()->State() : nullptr;
}

const bool kLayerCommandsRegistered = [] {
    RegisterOneStepAction(kCmdLayer2, [](KxWindow& window, int) { LayersDialog(window.Hwnd(), ViewOf(window)); });
    RegisterOneStepAction(kCmdLinetype, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            LinetypesDialog(window.Hwnd(), *drawing);
    });
    RegisterOneStepAction(kCmdLineweight, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            LineweightDialog(*drawing, window.Hwnd());
    });
    KxDialogSlot<KxLayerManagerDialog>::Register([](platform::Window* parent, KxViewState* view, int& result) {
        result = LayerManagerDialog(parent, view);
        return true;
    });
    return true;
}();

} // namespace layer_commands_detail

} // namespace kx
