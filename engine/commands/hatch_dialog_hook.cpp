/*
 * Keeps the one dialog function through which hatch parameters are asked for; a later registration
 * replaces the earlier one.
 */
#include "commands/hatch_dialog_hook.h"

namespace kx {

namespace hatch_dialog_hook_detail {

KxHatchParamsEditor& Registered()
{
    static KxHatchParamsEditor editor = nullptr;
    return editor;
}

} // namespace hatch_dialog_hook_detail

void RegisterHatchDialog(KxHatchParamsEditor editor)
{
    hatch_dialog_hook_detail::Registered() = editor;
}

bool AskHatchParams(platform::Window* parent, KxHatchParams& params, KxDbDrawing* drawing)
{
    KxHatchParamsEditor edit = hatch_dialog_hook_detail::Registered();
    // Without a registered editor the answer is false, as for a cancelled dialog.
    return edit && edit(parent, params, drawing);
}

} // namespace kx
