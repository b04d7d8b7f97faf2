#include "entities/vertex_undo.h"

#include "database/block.h"
#include "entities/mline.h"
#include "entities/polyline.h"

#include <memory>

namespace kx {

namespace vertex_undo_detail {

// Calls the action with the entity as the vertex-list owner it is.
template <class Action>
void WithVertexList(KxDbEntity& entity, Action action)
{
    if (auto* polyline = dynamic_cast<KxDbPolyline*>(&entity))
        action(*polyline);
    else if (auto* mline = dynamic_cast<KxDbMline*>(&entity))
        action(*mline);
}

void Record(KxDbEntity& entity, KxVertex* vertex, bool inserted)
{
    KxDbBlock* block = entity.Block();
    if (!block || !block->GathersUndo() || !vertex || vertex->Owner() != &entity || vertex->GetIndex() < 0)
        return;
    block->UndoStack().Push(std::make_unique<KxUndoVertex>(entity, *vertex, inserted));
}

} // namespace vertex_undo_detail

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
    if (redo == inserted_)
        PutBack();
    else
        TakeAway();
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
