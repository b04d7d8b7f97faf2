/*
 * Places one block reference interactively: Start creates it at the cursor, Move and MouseMove
 * carry it along, and MouseDown fixes it and exits the command. The placed flag links the steps,
 * since Finish reads it to keep the reference or erase it.
 */
#include "app/commands/symbol_command.h"

#include "app/model/engine_properties.h"

namespace symbol_command_detail {

constexpr char16_t kPrompt[] = u"Placez le symbole";

} // namespace symbol_command_detail

using namespace symbol_command_detail;

int ccBlock::Start(int blockTicket)
{
    placed = 0;
    lastPx = lastPy = 0;
    SnapToEndsAndFocus();
    const double x = PropFloat(handle, kxPropCmdCursorX), y = PropFloat(handle, kxPropCmdCursorY);
    // The ticket is redeemed once per start, and the reference exists before the first mouse move.
    reference.Create(view ? view->FirstBlock() : nullptr, redeem_(blockTicket), x, y, 0, 1, 0);
    EngineApi::kxWndSetFocus(ViewWindow());
    Prompt(kPrompt);
    Move(-1, -1, x, y);
    return 0;
}

void ccBlock::Move(int, int, double x, double y)
{
    if (view) {
        view->SetStatusText(2, u"");
        view->SetStatusText(3, u"");
    }
    reference.SetX(x);
    reference.SetY(y);
    EngineApi::kxCmdRegen(handle, reference.GetHandle());
}

void ccBlock::MouseDown(int button, int, int, int, double x, double y)
{
    // A right click exits with placed still 0, which Finish takes as a cancel.
    if (button != kRightButton) {
        Move(-1, -1, x, y);
        if (view)
            view->Regen(reference.GetHandle());
        placed = 1;
    }
    EngineApi::kxCmdExit();
}

void ccBlock::MouseMove(KxHandle, int, int px, int py, double x, double y)
{
    Prompt(kPrompt);
    // Repeated events for an unchanged pixel cost no regeneration.
    if (px == lastPx && py == lastPy)
        return;
    lastPx = px;
    lastPy = py;
    reference.SetX(x);
    reference.SetY(y);
    EngineApi::kxCmdRegen(handle, reference.GetHandle());
}

void ccBlock::Finish()
{
    if (placed == 0) {
        reference.EraseLinked(1);
        // Clearing the handle keeps the member from naming an erased entity.
        reference.SetHandle(nullptr);
    } else if (view) {
        view->Regen(reference.GetHandle());
    }
}
