// The drawing window's one-step command LIMITS opens the limits dialog on the view's limits through
// its registration; Zoom Limits also zooms the view to them.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/view.h"
#include "dialogs/limits_dialog.h"

namespace kx {

namespace limits_dialog_registration_detail {

void RunLimits(KxWindow& window, int)
{
    KxDbView* view = window.View();
    if (!view)
        return;
    KxViewState& state = view->State();
    bool use = state.useLimits;
    CGePoint lower = state.limitCorner1;
    CGePoint upper = state.limitCorner2;
    KxDbDrawing* drawing = window.GetDrawing();
    const int answer = LimitsDialog(use, lower, upper, window.Hwnd(), drawing);
    // A locked drawing takes no edits from the dialogs.
    if (answer == 0 || (drawing && drawing->readOnly))
        return;
    const bool changed = use != state.useLimits || lower.x != state.limitCorner1.x || lower.y != state.limitCorner1.y ||
        upper.x != state.limitCorner2.x || upper.y != state.limitCorner2.y;
    state.SetLimits(lower, upper);
    state.SetUseLimits(use);
    // The view's limits are saved with the drawing.
    if (changed && drawing)
        drawing->MarkModified();
    if (answer == kLimitsZoomResult)
        state.ZoomLimits();
}

const bool kLimitsDialogRegistered = [] {
    RegisterOneStepAction(kCmdLimits, RunLimits);
    return true;
}();

} // namespace limits_dialog_registration_detail

} // namespace kx
