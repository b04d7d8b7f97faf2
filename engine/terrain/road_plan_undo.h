#pragma once
// Undo steps of road-plan vertex insertions and deletions. A step keeps the plan, a copy of the
// vertex and its place in the list. The place is kept by position, not by the vertex that followed:
// undoing two deletions puts back copies, so a neighbour's old address would name nothing.
#include "database/undo_stack.h"
#include "terrain/road_plan.h"

namespace kx {

class KxUndoRPVertex : public KxUndoCmd {
public:
    KxUndoRPVertex(KxDbRPlan& plan, KxRPlanRec* vertex, bool inserted);
    void Apply(KxDbBlock& block, bool redo) override;

private:
    void PutBack();
    void TakeAway();

    KxDbRPlan& plan_;
    KxRPlanRec saved_;
    int index_;
    bool inserted_;
};

// Pushes a step for a vertex just inserted, while the block gathers undo data.
void UndoRecordRPVerIns(KxDbRPlan& plan, KxRPlanRec* vertex);
// Pushes a step for a vertex about to be deleted, while the block gathers undo data.
void UndoRecordRPVerDel(KxDbRPlan& plan, KxRPlanRec* vertex);

} // namespace kx
