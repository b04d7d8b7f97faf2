/*
 * Runs the edits that act on a whole selection. Start acts at once when StartWithSelection finds
 * one; otherwise the user picks, and the right click hands over what was picked. ERASE, EXPLODE
 * and JOIN share that run and supply just Apply, while ORDER has its own because above and under
 * need a second stage, the click on a reference entity.
 */
#include "commands/selection_edit_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "entities/selection_join.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"

namespace kx {

namespace selection_edit_commands_detail {

constexpr int kReferenceStep = 1;
constexpr double kJoinPixels = 1.5; // ends this close on screen meet

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_ERASE::kId, &MakeBuiltIn<KxCmd_ERASE>);
    RegisterBuiltInCommand(KxCmd_EXPLODE::kId, &MakeBuiltIn<KxCmd_EXPLODE>);
    RegisterBuiltInCommand(KxCmd_ORDER::kId, &MakeBuiltIn<KxCmd_ORDER>);
    RegisterBuiltInCommand(KxCmd_JOIN::kId, &MakeBuiltIn<KxCmd_JOIN>);
    return true;
}();

} // namespace selection_edit_commands_detail

bool KxCmdSelectionEdit::Start(int)
{
    // Reset first, because a kSelectingStep left from an earlier run would make the test below
    // report that picking had begun.
    step = kIdleStep;
    if (!StartWithSelection())
        return step == kSelectingStep;
    Apply(*GetBlock());
    return false;
}

void KxCmdSelectionEdit::OnRButtonDown(const CGePoint&)
{
    KxDbBlock* block = GetBlock();
    if (step == kSelectingStep && block && block->Selection().Count() > 0)
        Apply(*block);
    Cancel();
}

void KxCmd_ERASE::Apply(KxDbBlock& block)
{
    block.SelErase();
}

void KxCmd_EXPLODE::Apply(KxDbBlock& block)
{
    block.SelExplode();
}

void KxCmd_JOIN::Apply(KxDbBlock& block)
{
    KxDbView* view = GetView();
    // The tolerance is in drawing units, so it shrinks as the user zooms in: at 0.2 units per
    // pixel it is 1.5 * 0.2 = 0.3. Without a view it is 1.5 units.
    const double tolerance = selection_edit_commands_detail::kJoinPixels * (view ? view->State().unitsPerPixel : 1);
    if (!SelJoin(block, tolerance, nullptr))
        ShowWarningBox(std::u16string(GetLangText(u"JOIN_FAIL")));
    if (KxWindow* window = Window())
        window->Redraw();
}

bool KxCmd_ORDER::Start(int param)
{
    if (param >= kFront && param <= kUnder)
        mode = param;
    step = kIdleStep;
    static constexpr const char16_t* kModeKeys[] = {u"ORDER_FRONT", u"ORDER_BACK", u"ORDER_ABOVE", u"ORDER_UNDER"};
    // The modes count from 1 and the keys from 0; kAbove, 3, reads kModeKeys[2].
    PromptLine(std::u16string(GetLangText(u"ORDER_MODE")) + u"  " + std::u16string(GetLangText(kModeKeys[mode - 1])));
    if (!StartWithSelection())
        return step == kSelectingStep;
    return ActOnSelection();
}

// Reads the block without a check, so callers must have a selection at hand. True means the run
// must stay open for the reference click.
bool KxCmd_ORDER::ActOnSelection()
{
    KxDbBlock* block = GetBlock();
    if (mode == kFront || mode == kBack) {
        if (mode == kFront)
            block->SelToTop();
        else
            block->SelToBottom();
        return false;
    }
    step = selection_edit_commands_detail::kReferenceStep;
    PromptLine(u"ORDER_REFOBJECT");
    HideCrossCursor();
    return true;
}

void KxCmd_ORDER::OnLButtonDown(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    if (step != selection_edit_commands_detail::kReferenceStep || !block)
        return;
    if (KxDbEntity* reference = PickAt(point)) {
        if (mode == kAbove)
            block->SelAbove(*reference);
        else
            block->SelUnder(*reference);
        Cancel();
    }
    PromptLine(u"ORDER_REFOBJECT");
}

void KxCmd_ORDER::OnRButtonDown(const CGePoint&)
{
    KxDbBlock* block = GetBlock();
    // A true result keeps the command alive for the reference click; in other cases, such as an
    // empty selection, the run ends here.
    if (step == kSelectingStep && block && block->Selection().Count() > 0 && ActOnSelection())
        return;
    Cancel();
}

void KxCmd_ORDER::Finish()
{
    // The cross cursor is hidden just for the reference step, so it is restored just there.
    if (step == selection_edit_commands_detail::kReferenceStep) {
        RestoreCrossCursor();
        if (KxDbBlock* block = GetBlock())
            block->Unselect();
    }
    FinishRedraw();
}

void KxCmd_ORDER::DrawPreview(platform::Canvas&, int, const CGePoint&)
{
    if (step == selection_edit_commands_detail::kReferenceStep)
        Prompt(u"ORDER_REFOBJECT");
}

} // namespace kx
