/*
 * Carries one entity from its creation to the end of a run. StartShape makes it once, Reshape
 * changes it under a TrialChange, and Complete only marks it as wanted. Finish then reads that
 * mark to commit the entity or delete it from its block.
 */
#include "commands/point_sequence_command.h"

#include "commands/window.h"
#include "database/block.h"
#include "database/entity.h"
#include "database/view.h"
#include "display/selection_previews.h"
#include "display/view_paint.h"
#include "platform/gfx/canvas.h"

namespace kx {

KxCmdPointSequence::KxCmdPointSequence(std::u16string_view name, int commandId, KxWindow& window)
    : KxCmdPointInput(name, commandId, window)
{
}

bool KxCmdPointSequence::StartShape()
{
    // A repeated Start reuses the entity already made, so reopening a dialog does not leave a
    // second one in the block.
    completed_ = false;
    if (shape_)
        return true;
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    // Not yet part of the drawing: making it changes nothing the user would save.
    TrialChange trial(GetDrawing());
    shape_ = NewShape(*block);
    return shape_ != nullptr;
}

void KxCmdPointSequence::Complete()
{
    completed_ = true;
    done = true;
}

bool KxCmdPointSequence::PickAfterDialog(bool confirmed, bool anyPending, const CGePoint* rubberBase)
{
    if (!confirmed) {
        Cancel();
        return false;
    }
    if (!anyPending) {
        Complete();
        return false;
    }
    step = kFirstPickStep;
    if (rubberBase)
        SetRubberBase(rubberBase);
    PromptLine(StepPrompt());
    FinishRedraw();
    return true;
}

void KxCmdPointSequence::KeepShape()
{
    if (shape_) {
        CommitEntity(*shape_);
        Kept(*shape_);
    }
    shape_ = nullptr;
    // With the pointer and the mark both cleared, a Finish that follows finds nothing to commit or
    // delete, and the entity just kept stays.
    completed_ = false;
}

void KxCmdPointSequence::Finish()
{
    if (completed_) {
        KeepShape();
    } else if (shape_) {
        TrialChange trial(GetDrawing());
        if (KxDbBlock* block = shape_->Block())
            block->DeleteEntity(*shape_);
        shape_ = nullptr;
    }
    FinishRedraw();
}

void KxCmdPointSequence::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    Prompt(StepPrompt());
    PreviewStep(dc, point);
}

void KxCmdPointSequence::DrawShape(platform::Canvas& dc)
{
    KxDbView* view = GetView();
    if (!view || !shape_)
        return;
    // The entity is built into a view state of its own and painted from there, so the preview
    // shows this entity alone.
    KxViewState work(view->State());
    {
        TrialChange trial(GetDrawing());
        BuildInto(*shape_, work);
    }
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    PaintPreview(work, dc);
}

} // namespace kx
