/*
 * Saves and switches off shared editing aids for a picking run and puts them back at its end.
 * BeginPickEdit must come before Finish, and once per run, since a second call would save the
 * values already switched off.
 */
#include "commands/pick_edit_command.h"

#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "display/pixel_markers.h"
#include "foundation/engine_options.h"
#include "platform/gfx/canvas.h"

namespace kx {

void KxCmdPickEdit::BeginPickEdit(bool keepCrossHair)
{
    EngineOptions& options = CurrentOptions();
    savedGrips_ = options.grips;
    savedCross_ = options.cursorCross;
    options.grips = false;
    if (!keepCrossHair)
        options.cursorCross = false;
    SuspendSnap();
    if (KxDbBlock* block = GetBlock())
        block->Unselect();
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmdPickEdit::RestoreCrossHair()
{
    // The saved value is kept, so Finish can write it again without harm.
    CurrentOptions().cursorCross = savedCross_;
}

void KxCmdPickEdit::Finish()
{
    EngineOptions& options = CurrentOptions();
    options.grips = savedGrips_;
    options.cursorCross = savedCross_;
    // Unselected before the final redraw, so the entities are no longer drawn as selected.
    if (KxDbBlock* block = GetBlock())
        block->Unselect();
    ResumeSnap();
    FinishRedraw();
}

void KxCmdPickEdit::DrawPickBox(platform::Canvas& dc, const CGePoint& point)
{
    if (KxDbView* view = GetView()) {
        dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
        DrawSquareMark(dc, view->State().WorldToPixel(point), CurrentOptions().pickBox, false);
    }
}

} // namespace kx
