// Walking a block's undo history.
#include "database/block.h"

#include "database/drawing.h"

namespace kx {

namespace block_undo_detail {

// Nothing gathers undo data while a step runs; the views show the result.
bool ApplyStep(KxDbBlock& block, KxUndoCmd* step, bool redo)
{
    if (!step)
        return false;
    KxUndoStack& stack = block.UndoStack();
    stack.recording = 0;
    step->Apply(block, redo);
    stack.recording = 1;
    if (!redo)
        block.Unselect();
    if (KxDbDrawing* drawing = block.Drawing()) {
        // Every step changes the drawing, a property edit given back included: the host hears of it.
        drawing->MarkModified();
        drawing->RegenViews(nullptr);
    }
    return true;
}

} // namespace block_undo_detail

bool KxDbBlock::Undo()
{
    return block_undo_detail::ApplyStep(*this, undo_.TakeUndo(), false);
}

bool KxDbBlock::Redo()
{
    return block_undo_detail::ApplyStep(*this, undo_.TakeRedo(), true);
}

void KxDbBlock::UndoRecordCreate(KxDbEntity* entity)
{
    if (!undoStepSwitch)
        return;
    if (undo_.recording && entity)
        undo_.Gather(entity);
    undo_.PushCreate();
}

void KxDbBlock::BeginUndoStep()
{
    undoStepSwitch = 1;
    undo_.BeginStep();
}

void KxDbBlock::EndUndoStep()
{
    undo_.EndStep();
    if (!undo_.StepOpen())
        undoStepSwitch = 0;
}

bool KxDbBlock::UndoKeep(KxDbEntity* entity)
{
    return GathersUndo() && undo_.Keep(entity);
}

bool KxDbBlock::UndoKeepLayer(KxDbTableRecord& layer)
{
    return GathersUndo() && layer.Drawing() == Drawing() && undo_.KeepLayerData(layer);
}

} // namespace kx
