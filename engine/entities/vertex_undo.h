#pragma once
// Undo steps of polyline and multiline vertex insertions and deletions. A step keeps the entity, a
// copy of the vertex and its place in the list by position: undoing two deletions puts back copies,
// so a neighbour's old address would name nothing.
#include "database/undo_stack.h"
#include "database/vertex.h"

namespace kx {

class KxUndoVertex : public KxUndoCmd {
public:
    KxUndoVertex(KxDbEntity& entity, const KxVertex& vertex, bool inserted);
    void Apply(KxDbBlock& block, bool redo) override;

private:
    void PutBack();
    void TakeAway();

    KxDbEntity& entity_;
    KxVertex saved_;
    int index_;
    bool inserted_;
};

// Pushes a step for a vertex just inserted into a polyline or multiline, while its block gathers
// undo data.
void UndoRecordVerIns(KxDbEntity& entity, KxVertex* vertex);
// Pushes a step for a vertex about to be deleted, while its block gathers undo data.
void UndoRecordVerDel(KxDbEntity& entity, KxVertex* vertex);

} // namespace kx
