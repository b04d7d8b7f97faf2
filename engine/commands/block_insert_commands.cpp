/*
 * Places block references, with or without an insertion dialog, and lets a second dialog choose a
 * block to insert or edit. Both commands settle the block in Start and then share
 * KxCmdBlockPlacement: BeginOnScreen attaches the block to the new reference, and NextStep walks
 * through point, scale and angle, skipping those not asked for. Clicks and the preview change the
 * same reference, so the drawing shows what a click would give. Kept stores the finished placement
 * for the next run, and for INSERT also in the shared insertion settings.
 */
#include "commands/block_insert_commands.h"

#include "commands/block_insertion.h"
#include "commands/blocks_dialog_hook.h"
#include "commands/builtin_commands.h"
#include "commands/insert_block_dialog_hook.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/block_choice.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_state.h"
#include "display/selection_previews.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace block_insert_commands_detail {

constexpr int kPointStep = 1;
constexpr int kScaleStep = 2;
constexpr int kAngleStep = 3;
constexpr double kSamePoint = 1e-7;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_INSERT::kId, &MakeBuiltIn<KxCmd_INSERT>);
    RegisterBuiltInCommand(KxCmd_BLOCKS::kId, &MakeBuiltIn<KxCmd_BLOCKS>);
    return true;
}();

// The live block behind a handle the host may have given, or null.
KxDbBlock* BlockOfHandle(KxDbDrawing& drawing, const void* handle)
{
    // The handle is only compared, not dereferenced, so one whose block has left the table gives
    // null.
    for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
        if (block == handle)
            return block;
    return nullptr;
}

KxDbBlock* FirstInsertable(KxDbDrawing& drawing)
{
    for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
        if (IsInsertableBlock(*block))
            return block;
    return nullptr;
}

// The block the window is editing: an ordinary block shown in place of a space.
const KxDbBlock* EditedBlock(const KxDbBlock& target)
{
    return target.Type() == kBlockOrdinary ? &target : nullptr;
}

} // namespace block_insert_commands_detail

// Starts from the placement kept in the command, so a value that is neither set in the dialog nor
// asked for on screen carries over.
KxDbEntity* KxCmdBlockPlacement::NewShape(KxDbBlock& block)
{
    return AddBlockRefAt(block, position, scaleX, scaleY, rotation, nullptr);
}

KxDbBlockRef* KxCmdBlockPlacement::Reference() const
{
    return static_cast<KxDbBlockRef*>(Shape());
}

const char16_t* KxCmdBlockPlacement::StepPrompt() const
{
    using namespace block_insert_commands_detail;
    switch (step) {
    case kPointStep:
        return u"INS_INSPNT";
    case kScaleStep:
        return u"INS_SCALE";
    default:
        return u"INS_ANGLE";
    }
}

bool KxCmdBlockPlacement::AskInsertDialog()
{
    TrialChange trial(GetDrawing());
    return KxDialogSlot<KxInsertBlockDialog>::Ask(GetDrawing(), *Reference(), Window()->Hwnd());
}

bool KxCmdBlockPlacement::BeginOnScreen()
{
    using namespace block_insert_commands_detail;
    KxDbBlock* chosen = GetDrawing()->Blocks().Current();
    const KxDbBlock* edited = EditedBlock(*GetBlock());
    if (!chosen)
        return false;
    // A block that refers to the edited one would end up containing itself: while A is edited,
    // inserting B, which holds A, would put A inside A.
    if (edited && chosen->RefersTo(*edited)) {
        ShowErrorBox(std::u16string(GetLangText(u"INS_EDITED")));
        return false;
    }
    KxDbBlockRef* reference = Reference();
    Reshape([&] { reference->SetBlock(chosen); });
    const KxBlockInsertion& asked = BlockInsertion();
    // With nothing to pick the reference is finished at once, and false tells the caller that no
    // input is awaited.
    if (!asked.askPoint && !asked.askScale && !asked.askAngle) {
        Complete();
        return false;
    }
    FinishRedraw();
    // Must follow SetBlock, which decides what is measured, and precede the first step, since the
    // scale step divides by this size.
    blockSize_ = MeasureBlock();
    NextStep(0);
    return true;
}

// Builds the reference at the origin with scale 1 into a scratch view state and returns the
// largest absolute coordinate of its extents. Extents from (-2, -1) to (6, 3) give 6, so a scale
// click 12 units from the insertion point gives scale 2. Without a view the result is 1.
double KxCmdBlockPlacement::MeasureBlock()
{
    KxDbBlockRef* reference = Reference();
    KxDbView* view = GetView();
    if (!view)
        return 1;
    const CGePoint kept = reference->position;
    const double keptX = reference->scaleX;
    const double keptY = reference->scaleY;
    reference->position = CGePoint(0, 0);
    reference->scaleX = reference->scaleY = 1;
    KxViewState work(view->State());
    // The state is copied from the view, so its display is emptied first; otherwise the rest of
    // the drawing would count in the extents.
    work.ClearDisplay();
    {
        TrialChange trial(GetDrawing());
        BuildInto(*reference, work);
    }
    work.UpdateExtents();
    reference->position = kept;
    reference->scaleX = keptX;
    reference->scaleY = keptY;
    const CGeRect& e = work.contentExtents;
    const double size = std::max({std::fabs(e.x1), std::fabs(e.y1), std::fabs(e.x2), std::fabs(e.y2)});
    // An empty block measures nothing: the distance is then the scale itself.
    return size > 0 && std::isfinite(size) ? size : 1;
}

// Takes the number of the step just answered, or 0 to begin, and relies on the step constants
// rising in input order. With only point and angle asked, 0 leads to step 1, 1 leads to step 3,
// and 3 completes the run.
void KxCmdBlockPlacement::NextStep(int after)
{
    using namespace block_insert_commands_detail;
    const KxBlockInsertion& asked = BlockInsertion();
    if (after < kPointStep && asked.askPoint)
        SetStep(kPointStep, u"INS_INSPNT");
    else if (after < kScaleStep && asked.askScale)
        SetStep(kScaleStep, u"INS_SCALE");
    else if (after < kAngleStep && asked.askAngle)
        SetStep(kAngleStep, u"INS_ANGLE");
    else
        Complete();
}

void KxCmdBlockPlacement::TurnToward(KxDbBlockRef& reference, const CGePoint& point)
{
    using namespace block_insert_commands_detail;
    const CGePoint base = reference.position;
    Reshape([&] {
        if (step == kScaleStep)
            reference.SetScale(std::hypot(point.x - base.x, point.y - base.y) / blockSize_);
        else
            reference.SetAngle(std::atan2(point.y - base.y, point.x - base.x));
    });
}

void KxCmdBlockPlacement::OnLButtonDown(const CGePoint& point)
{
    using namespace block_insert_commands_detail;
    KxDbBlockRef* reference = Reference();
    if (!reference || step < kPointStep || step > kAngleStep)
        return;
    // In the scale and angle steps a click too close to the insertion point is ignored and the
    // step stays open, because it gives no usable distance or direction.
    if (step == kPointStep)
        Reshape([&] { reference->position = point; });
    else if (Apart(point, reference->position))
        TurnToward(*reference, point);
    else
        return;
    NextStep(step);
}

void KxCmdBlockPlacement::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    using namespace block_insert_commands_detail;
    KxDbBlockRef* reference = Reference();
    if (!reference)
        return;
    const CGePoint base = reference->position;
    // When the cursor is too near the insertion point, the reference keeps its last scale or angle
    // and is still drawn, without the rubber line.
    const bool turns = step == kScaleStep
        ? Apart(cursor, base)
        : step == kAngleStep && std::hypot(cursor.x - base.x, cursor.y - base.y) > kSamePoint;
    if (step == kPointStep) {
        Reshape([&] { reference->position = cursor; });
    } else if (turns) {
        TurnToward(*reference, cursor);
        DrawRubberLine(dc, base, cursor);
    }
    DrawShape(dc);
}

void KxCmdBlockPlacement::KeepPlacement(const KxDbBlockRef& reference)
{
    position = reference.position;
    scaleX = reference.scaleX;
    scaleY = reference.scaleY;
    rotation = reference.rotation;
}

bool KxCmd_INSERT::Start(int param)
{
    using namespace block_insert_commands_detail;
    // 1 selects the dialog run and 2 the run straight from the shared settings; any other value
    // keeps the mode of the last run.
    if (param == 1 || param == 2)
        mode = param - 1;
    step = kIdleStep;
    KxDbDrawing* drawing = GetDrawing();
    KxDbBlock* target = GetBlock();
    if (!drawing || !target)
        return false;
    KxBlockInsertion& last = BlockInsertion();
    KxDbBlockTable& blocks = drawing->Blocks();
    KxDbBlock* block = blocks.Current();
    const KxDbBlock* edited = EditedBlock(*target);
    if (mode == 1) {
        // The shared handle may be out of date, so it is looked up among the drawing's blocks
        // before use; if it is not found, the fallback below chooses a block.
        block = BlockOfHandle(*drawing, last.block);
        if (block && IsInsertableBlock(*block))
            blocks.SetActive(block);
        position = CGePoint(last.x, last.y);
        scaleX = scaleY = last.scale;
        rotation = last.angle;
        // Refused before StartShape, so no reference has been made that would need removing.
        if (edited && block && block->RefersTo(*edited))
            return false;
    }
    if (!block || !IsInsertableBlock(*block)) {
        block = FirstInsertable(*drawing);
        if (!block) {
            ShowErrorBox(std::u16string(GetLangText(u"BLK_NOBLOCKS")));
            return false;
        }
        blocks.SetActive(block);
    }
    if (!StartShape())
        return false;
    if (mode == 1 && !BlockOfHandle(*drawing, last.block))
        last.block = block;
    // The order matters: the dialog must be accepted before BeginOnScreen reads the current block
    // and what is to be asked.
    return (mode == 1 || AskInsertDialog()) && BeginOnScreen();
}

void KxCmd_INSERT::Kept(KxDbEntity& entity)
{
    KxDbBlockRef& reference = static_cast<KxDbBlockRef&>(entity);
    KxBlockInsertion& last = BlockInsertion();
    last.lastReference = HandOut(&reference);
    KeepPlacement(reference);
    last.x = reference.position.x;
    last.y = reference.position.y;
    // The shared settings hold a single scale, so the X scale stands for both axes there;
    // KeepPlacement keeps the two apart for this command.
    last.scale = reference.scaleX;
    last.angle = reference.rotation;
    if (!last.explode)
        return;
    KxDbBlock* block = reference.Block();
    // Noted before exploding, so that the entities added after it can be found and regenerated
    // below.
    KxDbEntity* before = block->LastEntity();
    int count = 0;
    KxDbEntity* first = nullptr;
    // If exploding fails, the reference stays in the drawing and remains the last reference handed
    // out.
    if (!reference.Explode(&count, &first))
        return;
    reference.Erase(true);
    // The handle must not go on naming a reference that has just been erased.
    last.lastReference = nullptr;
    if (KxDbDrawing* drawing = block->Drawing())
        for (KxDbEntity* part = before ? before->NextEntity() : nullptr; part; part = part->NextEntity())
            drawing->RegenViews(part);
}

bool KxCmd_BLOCKS::Start(int)
{
    step = kIdleStep;
    KxDbDrawing* drawing = GetDrawing();
    KxWindow* window = Window();
    if (!drawing || !GetBlock())
        return false;
    int result = 0;
    KxDialogSlot<KxBlocksDialog>::Ask(*drawing, false, window->Hwnd(), result);
    // 214 goes on to insert the current block and 1 opens it for editing. Any other result,
    // including the initial 0, leaves block editing. Only the insertion can return true and wait
    // for input.
    if (result == 214)
        return StartShape() && AskInsertDialog() && BeginOnScreen();
    if (result == 1) {
        if (KxDbBlock* chosen = drawing->Blocks().Current())
            window->EditBlock(chosen);
    } else {
        window->ExitBlockEdit();
    }
    FinishRedraw();
    return false;
}

// Keeps the placement for this command alone; the shared settings that INSERT updates are not
// touched.
void KxCmd_BLOCKS::Kept(KxDbEntity& entity)
{
    KeepPlacement(static_cast<KxDbBlockRef&>(entity));
}

void KxCmd_INSERT::Finish()
{
    // Read before the base Finish, which ends the run. If no shape was there, the earlier handle
    // is put back; if one was there but the run did not complete, the handle stays null.
    const bool made = Shape() != nullptr;
    KxBlockInsertion& last = BlockInsertion();
    void* before = last.lastReference;
    last.lastReference = nullptr;
    KxCmdPointSequence::Finish();
    // Kept names the reference again when the run completed.
    if (!made)
        last.lastReference = before;
}

} // namespace kx
