/*
 * Records vertex edits as undo steps and replays them. KxUndoVertex handles one inserted or
 * deleted vertex by its index, while KxUndoVertexRun swaps the whole tail behind the kept vertices
 * between its state before and after a run. Both work through WithVertexList, which gives
 * polylines and multilines the same code path. Steps hold copies and positions, so they must be
 * replayed in stack order for the indexes to fit.
 */
#include "entities/vertex_undo.h"

#include "database/block.h"
#include "entities/mline.h"
#include "entities/polyline.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace kx {

namespace vertex_undo_detail {

// Calls the action with the entity as the vertex-list owner it is.
template <class Action>
void WithVertexList(KxDbEntity& entity, Action action)
{
    // An entity that is neither kind is left alone: the action is not called.
    if (auto* polyline = dynamic_cast<KxDbPolyline*>(&entity))
        action(*polyline);
    else if (auto* mline = dynamic_cast<KxDbMline*>(&entity))
        action(*mline);
}

void Record(KxDbEntity& entity, KxVertex* vertex, bool inserted)
{
    KxDbBlock* block = entity.Block();
    // The vertex must still be in the entity's list, because the step stores its index. An
    // insertion is therefore recorded after it is done, a deletion before.
    if (!block || !block->GathersUndo() || !vertex || vertex->Owner() != &entity || vertex->GetIndex() < 0)
        return;
    block->UndoStack().Push(std::make_unique<KxUndoVertex>(entity, *vertex, inserted));
}

} // namespace vertex_undo_detail

// The copy belongs to the step, so it outlives the vertex in the list.
KxUndoVertex::KxUndoVertex(KxDbEntity& entity, const KxVertex& vertex, bool inserted)
    : entity_(entity),
      saved_(&entity, vertex),
      index_(vertex.GetIndex()),
      inserted_(inserted)
{
    entities_.push_back(&entity);
}

void KxUndoVertex::PutBack()
{
    vertex_undo_detail::WithVertexList(entity_, [this](auto& owner) {
        // The copy goes in front of the vertex now at that index. After deleting index 3 of a list
        // 0 to 3 nothing is there, so the copy is appended.
        if (KxVertex* before = owner.VertexAt(index_))
            owner.InsertVertexCopy(before, saved_);
        else
            owner.AppendVertexCopy(saved_);
    });
}

void KxUndoVertex::TakeAway()
{
    vertex_undo_detail::WithVertexList(entity_, [this](auto& owner) { owner.DeleteVertex(owner.VertexAt(index_)); });
}

void KxUndoVertex::Apply(KxDbBlock& /*block*/, bool redo)
{
    // Redoing an insertion and undoing a deletion both put the vertex back; the other two cases
    // take it away.
    if (redo == inserted_)
        PutBack();
    else
        TakeAway();
}

KxVertexTail TakeVertexTail(KxDbEntity& entity, int kept)
{
    KxVertexTail tail;
    tail.kept = kept;
    tail.filled = entity.HasFlag(kEntFlagFilled);
    vertex_undo_detail::WithVertexList(entity, [&](auto& owner) {
        tail.closed = owner.IsClosed();
        if (const KxVertex* current = owner.CurrentVertex())
            tail.current = current->GetIndex();
        // With five vertices and kept at 3, the value comes from vertex 2, and vertices 3 and 4
        // are copied below.
        if (const KxVertex* last = owner.VertexAt(kept - 1))
            tail.keptLastValue = last->bulge;
        for (const KxVertex* vertex = owner.VertexAt(kept); vertex; vertex = vertex->NextVertex())
            tail.vertices.push_back(std::make_unique<KxVertex>(&entity, *vertex));
    });
    return tail;
}

// Coordinates and values are compared exactly. The current vertex is left out, so tails that
// differ only in it count as the same.
bool SameVertexTail(const KxVertexTail& a, const KxVertexTail& b)
{
    auto same = [](const auto& p, const auto& q) {
        return p->point.x == q->point.x && p->point.y == q->point.y && p->z == q->z && p->bulge == q->bulge &&
            p->flags == q->flags && p->startWidth == q->startWidth && p->endWidth == q->endWidth;
    };
    return a.kept == b.kept && a.keptLastValue == b.keptLastValue && a.closed == b.closed && a.filled == b.filled &&
        std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), same);
}

void PutVertexTail(KxDbEntity& entity, const KxVertexTail& tail)
{
    vertex_undo_detail::WithVertexList(entity, [&](auto& owner) {
        // Opened first: opening straightens the segment from whatever vertex is last then.
        if (!tail.closed)
            owner.SetClosed(false);
        // A refused deletion ends the loop, which would otherwise never finish.
        while (owner.VertexCount() > tail.kept && owner.DeleteVertex(owner.LastVertex())) {}
        // Copies are appended and the tail keeps its own vertices, so the same step can be applied
        // again and again.
        for (const auto& vertex : tail.vertices)
            owner.AppendVertexCopy(*vertex);
        KxVertex* last = owner.VertexAt(tail.kept - 1);
        if (last && last->bulge != tail.keptLastValue)
            last->SetBulge(tail.keptLastValue, true);
        // Closed only once the tail and the last kept value are in place, so the closing segment
        // starts from the final last vertex.
        if (tail.closed)
            owner.SetClosed(true);
        // Looked up by index in the rebuilt list, since the vertex that was current may have been
        // deleted above.
        owner.SetCurrentVertex(owner.VertexAt(tail.current));
    });
    if (entity.HasFlag(kEntFlagFilled) != tail.filled)
        entity.SetFilled(tail.filled);
}

KxUndoVertexRun::KxUndoVertexRun(KxDbEntity& entity, KxVertexTail before, KxVertexTail after)
    : entity_(entity),
      before_(std::move(before)),
      after_(std::move(after))
{
    entities_.push_back(&entity);
}

void KxUndoVertexRun::Apply(KxDbBlock& /*block*/, bool redo)
{
    PutVertexTail(entity_, redo ? after_ : before_);
}

void UndoRecordVertexRun(KxDbEntity& entity, KxVertexTail before)
{
    KxDbBlock* block = entity.Block();
    if (!block || !block->GathersUndo())
        return;
    // Taken with the same kept count, so both tails start at the same vertex, and before the next
    // line moves the earlier tail away.
    KxVertexTail after = TakeVertexTail(entity, before.kept);
    block->UndoStack().Push(std::make_unique<KxUndoVertexRun>(entity, std::move(before), std::move(after)));
}

void UndoRecordVerIns(KxDbEntity& entity, KxVertex* vertex)
{
    vertex_undo_detail::Record(entity, vertex, true);
}

void UndoRecordVerDel(KxDbEntity& entity, KxVertex* vertex)
{
    vertex_undo_detail::Record(entity, vertex, false);
}

} // namespace kx
