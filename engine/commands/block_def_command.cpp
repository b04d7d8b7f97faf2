/*
 * Turns selected entities into a block definition by looping between a dialog and the screen.
 * DialogPass opens the dialog and acts on its answer: it makes the block, waits for a base point
 * or objects, or lets the run end. A click or right click brings control back to DialogPass, and
 * the request object keeps the entries between passes.
 */
#include "commands/block_def_command.h"

#include "commands/block_def_dialog_hook.h"
#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "entities/block_ref.h"

namespace kx {

namespace block_def_command_detail {

constexpr int kBasePointStep = 1;
constexpr int kObjectsStep = 2;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_BLOCK::kId, &MakeBuiltIn<KxCmd_BLOCK>);
    return true;
}();

} // namespace block_def_command_detail

bool KxCmd_BLOCK::DialogPass()
{
    using namespace block_def_command_detail;
    // Picking ends before the dialog opens again; Finish does the same for a run that stops while
    // still picking.
    if (IsPicking())
        RestoreSnap();
    step = kIdleStep;
    KxDbBlock* block = GetBlock();
    KxBlockDefAnswer answer = KxBlockDefAnswer::Cancelled;
    // Without a block the answer stays Cancelled, so the pass only redraws and returns false.
    if (block)
        KxDialogSlot<KxBlockDefDialog>::Ask(*block, GetDrawing(), Window()->Hwnd(), request, answer);
    bool waiting = false;
    if (answer == KxBlockDefAnswer::Confirmed) {
        KxDbBlockRef* made = nullptr;
        MakeBlockFromSelection(*block, request, GetView(), &made);
        if (made && made->Block())
            made->Block()->NotifyEntAdded(made);
    } else if (answer == KxBlockDefAnswer::PickPoint) {
        step = kBasePointStep;
        PromptLine(u"BLK_BASEPNT");
        waiting = true;
    } else if (answer == KxBlockDefAnswer::SelectObjects) {
        step = kObjectsStep;
        PromptSelect();
        waiting = true;
    }
    FinishRedraw();
    return waiting;
}

void KxCmd_BLOCK::OnLButtonDown(const CGePoint& point)
{
    if (step != block_def_command_detail::kBasePointStep)
        return;
    request.basePoint = CGePoint3{point.x, point.y, 0};
    // The click was the base point's: it must not also start picking objects.
    Window()->skipNextClick = true;
    // False means nothing more is awaited, so the run must be ended here; after Start, the
    // returned false says so instead.
    if (!DialogPass())
        Cancel();
}

void KxCmd_BLOCK::OnRButtonDown(const CGePoint&)
{
    if (!DialogPass())
        Cancel();
}

void KxCmd_BLOCK::DrawPreview(platform::Canvas&, int, const CGePoint&)
{
    if (step == block_def_command_detail::kBasePointStep)
        Prompt(u"BLK_CUR_BASEPNT");
}

void KxCmd_BLOCK::Finish()
{
    if (IsPicking())
        RestoreSnap();
    if (KxDbBlock* block = GetBlock())
        block->Unselect();
    FinishRedraw();
}

} // namespace kx
