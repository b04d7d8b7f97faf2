/*
 * Turns vertex insertions and deletions into steps on the block's undo stack and replays them
 * either way. A step reads the vertex's index and values when it is made, so the vertex must be in
 * the list then: after an insertion, before a deletion.
 */
#include "terrain/road_plan_undo.h"

#include "database/block.h"

#include <memory>

namespace kx {

namespace road_plan_undo_detail {

void Record(KxDbRPlan& plan, KxRPlanRec* vertex, bool inserted)
{
    KxDbBlock* block = plan.Block();
    if (!block || !block->GathersUndo() || !plan.Owns(vertex))
        return;
    block->UndoStack().Push(std::make_unique<KxUndoRPVertex>(plan, vertex, inserted));
}

} // namespace road_plan_undo_detail

KxUndoRPVertex::KxUndoRPVertex(KxDbRPlan& plan, KxRPlanRec* vertex, bool inserted)
    : plan_(plan),
      index_(plan.IndexOf(vertex)),
      inserted_(inserted)
{
    saved_.values = vertex->values;
    entities_.push_back(&plan);
}

void KxUndoRPVertex::PutBack()
{
    // No vertex at the index means the saved one was last, so it is appended.
    if (KxRPlanRec* before = plan_.GetVertex(index_))
        plan_.InsertVertexCopy(before, saved_);
    else
        plan_.AddVertexCopy(saved_);
}

void KxUndoRPVertex::TakeAway()
{
    plan_.DeleteVertex(plan_.GetVertex(index_));
}

void KxUndoRPVertex::Apply(KxDbBlock& /*block*/, bool redo)
{
    // Redoing an insertion and undoing a deletion both put the vertex back; the other two cases
    // remove it.
    if (redo == inserted_)
        PutBack();
    else
        TakeAway();
}

void UndoRecordRPVerIns(KxDbRPlan& plan, KxRPlanRec* vertex)
{
    road_plan_undo_detail::Record(plan, vertex, true);
}

void UndoRecordRPVerDel(KxDbRPlan& plan, KxRPlanRec* vertex)
{
    road_plan_undo_detail::Record(plan, vertex, false);
}

} // namespace kx
