#pragma once
// Undo steps of polyline and multiline vertex insertions and deletions. A step keeps the entity, a
// copy of the vertex and its place in the list by position: undoing two deletions puts back copies,
// so a neighbour's old address would name nothing.
#include "database/undo_stack.h"
#include "database/vertex.h"

#include <memory>
#include <vector>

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

// What a run continuing a polyline or multiline may change of it: the vertices after the first `kept`,
// the value of the last kept vertex (an arc drawn from it), the closed and filled flags and which
// vertex is current.
struct KxVertexTail {
    int kept = 0;
    double keptLastValue = 0;
    bool closed = false;
    bool filled = false;
    int current = -1;
    std::vector<std::unique_ptr<KxVertex>> vertices;
};

// The tail of the entity as it stands now, after its first `kept` vertices.
KxVertexTail TakeVertexTail(KxDbEntity& entity, int kept);
// Whether two tails hold the same values and vertices.
bool SameVertexTail(const KxVertexTail& a, const KxVertexTail& b);
// Gives the entity that tail back; its first `kept` vertices stay the same objects.
void PutVertexTail(KxDbEntity& entity, const KxVertexTail& tail);

// A whole continuing run as one step: undo gives back the tail taken before it, redo the one after.
class KxUndoVertexRun : public KxUndoCmd {
public:
    KxUndoVertexRun(KxDbEntity& entity, KxVertexTail before, KxVertexTail after);
    void Apply(KxDbBlock& block, bool redo) override;

private:
    KxDbEntity& entity_;
    KxVertexTail before_;
    KxVertexTail after_;
};

// Pushes the step of a run that started from the `before` tail, while the entity's block gathers undo
// data.
void UndoRecordVertexRun(KxDbEntity& entity, KxVertexTail before);

// Pushes a step for a vertex just inserted into a polyline or multiline, while its block gathers
// undo data.
void UndoRecordVerIns(KxDbEntity& entity, KxVertex* vertex);
// Pushes a step for a vertex about to be deleted, while its block gathers undo data.
void UndoRecordVerDel(KxDbEntity& entity, KxVertex* vertex);

} // namespace kx
