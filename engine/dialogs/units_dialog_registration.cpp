// The drawing window's one-step command UNITS opens the drawing units dialog through its registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "dialogs/units_dialog.h"

namespace kx {

namespace units_dialog_registration_detail {

const bool kUnitsDialogRegistered = [] {
    RegisterOneStepAction(kCmdUnits, [](KxWindow& window, int) {
        if (KxDbDrawing* drawing = window.GetDrawing())
            UnitsDialog(*drawing, window.Hwnd());
    });
    return true;
}();

} // namespace units_dialog_registration_detail

} // namespace kx
