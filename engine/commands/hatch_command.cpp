/*
 * Turns the block's selection into one hatch, either straight from Start or after a picking phase
 * that a right click closes. Both routes go through HatchSelection, whose answer tells Start
 * whether the run is over, and params carries the dialog's values over to the next dialog. Finish
 * empties the selection, so the hatch has to be made before the command ends.
 */
#include "commands/hatch_command.h"

#include "commands/builtin_commands.h"
#include "commands/hatch_dialog_hook.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "entities/entity_creation.h"
#include "entities/hatch.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"

namespace kx {

namespace hatch_command_detail {

constexpr int kPickingStep = 101;
constexpr int kWaitingStep = 1;

// Initialising this constant at start-up enters the command's factory under its number; the value
// itself is not read.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_HATCH::kId, &MakeBuiltIn<KxCmd_HATCH>);
    return true;
}();

} // namespace hatch_command_detail

bool KxCmd_HATCH::Start(int)
{
    using namespace hatch_command_detail;
    step = kIdleStep;
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    if (block->Selection().Count() == 0) {
        step = kPickingStep;
        PromptSelect();
        return true;
    }
    // True covers a refusal and a cancelled dialog as well as a finished hatch, so Start ends in
    // all three cases. Only a selection with empty extents goes on to wait for a right click.
    if (HatchSelection(*block))
        return false;
    step = kWaitingStep;
    return true;
}

void KxCmd_HATCH::OnRButtonDown(const CGePoint&)
{
    using namespace hatch_command_detail;
    KxDbBlock* block = GetBlock();
    if (step == kPickingStep && block && block->Selection().Count() > 0) {
        // The answer is not needed here, because Cancel follows either way.
        HatchSelection(*block);
        step = kWaitingStep;
    }
    Cancel();
}

bool KxCmd_HATCH::HatchSelection(KxDbBlock& block)
{
    KxDbView* view = GetView();
    CGeRect extents;
    block.SelBoundaryExtents(&extents, view ? &view->State() : nullptr);
    if (!extents.IsNonZero())
        return false;
    // Open polylines, arcs and ellipses are of the boundary kinds but enclose nothing: a hatch of
    // them alone would draw nothing.
    bool closed = false;
    for (const KxEntPtr* entry = block.Selection().First(); entry && !closed; entry = entry->NextPtr())
        closed = KxDbHatch::CanBound(*entry->entity);
    if (!closed) {
        ShowWarningBox(std::u16string(GetLangText(u"HATCH_NOT_CLOSED")));
        return true;
    }
    params.boundaryExtents = extents;
    if (!KxDialogSlot<KxHatchDialog>::Ask(Window()->Hwnd(), params, GetDrawing()))
        return true;
    // The density warning is only advice: by then the hatch has been added, and it stays.
    if (KxDbHatch* hatch = AddHatchFromSel(block, params)) {
        block.NotifyEntAdded(hatch);
        if (KxDbDrawing* drawing = GetDrawing())
            drawing->RegenViews(hatch);
        if (hatch->IsTooDense())
            ShowWarningBox(std::u16string(GetLangText(u"HATCH_TOO_DENSE")));
    }
    return true;
}

void KxCmd_HATCH::Finish()
{
    if (KxDbBlock* block = GetBlock())
        block->Unselect();
    FinishRedraw();
}

} // namespace kx
