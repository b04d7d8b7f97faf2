// Walking a block's undo history.
#include "database/block.h"

#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"

#include <vector>

namespace kx {

namespace block_undo_detail {

// A view of the block and the content it showed.
struct ContentSeen {
    KxDbView* view;
    CGeRect extents;
};

std::vector<ContentSeen> ContentSeenIn(const KxDbDrawing& drawing, const KxDbBlock& block)
{
    std::vector<ContentSeen> seen;
    for (KxDbView* view = drawing.Views().FirstView(); view; view = view->NextView()) {
        const KxViewState& state = view->State();
        if (view->Block() == &block && state.contentExtents.IsNonZero() &&
            state.contentExtents.Intersects(state.visibleWindow))
            seen.push_back({view, state.contentExtents});
    }
    return seen;
}

// A step that carried the whole content elsewhere (a conversion undone or redone) takes along each
// view that showed it: the view shows the content where it now lies rather than empty paper.
void FollowMovedContent(const std::vector<ContentSeen>& seen)
{
    for (const auto& [view, before] : seen) {
        KxViewState& state = view->State();
        const CGeRect& after = state.contentExtents;
        if (after.IsNonZero() && !after.Intersects(before) && !after.Intersects(state.visibleWindow))
            state.ZoomExtents(false);
    }
}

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
        const std::vector<ContentSeen> seen = ContentSeenIn(*drawing, block);
        drawing->RegenViews(nullptr);
        FollowMovedContent(seen);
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
