// The drawing window's one-step command PSTYLE: the point style dialog on the window's drawing.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "dialogs/point_style_dialog.h"

namespace kx {

namespace point_style_command_detail {

// Points read the drawing's style as they are painted: the window's redraw after the dialog shows
// the new style without a regeneration.
void RunPointStyle(KxWindow& window, int)
{
    if (KxDbDrawing* drawing = window.GetDrawing())
        PointStyleDialog(*drawing, window.Hwnd());
}

const bool kPointStyleCommandRegistered = [] {
    RegisterOneStepAction(kCmdPstyle, RunPointStyle);
    return true;
}();

} // namespace point_style_command_detail

} // namespace kx
