// Erasing and exploding the selected entities of a block, and changing their place in the drawing
// order.
#include "database/block.h"

#include "database/drawing.h"
#include "database/entity.h"

namespace kx {

void KxDbBlock::SelErase()
{
    for (KxEntPtr* entry = selection_.First(); entry; entry = entry->NextPtr()) {
        entry->entity->Erase(true);
        // A kept boundary still has its hatches refreshed; an erased one told them already.
        if (!entry->entity->IsErased() && entry->entity->HasFlag(kEntFlagHatchBoundary))
            DetachFromHatches(*entry->entity);
        // Recorded also when kept (protected or refused): undoing then restores nothing it did not erase.
        if (GathersUndo())
            undo_.Gather(entry->entity);
    }
    undo_.PushErase();
    Unselect();
}

void KxDbBlock::SelExplode()
{
    for (KxEntPtr* entry = selection_.First(); entry; entry = entry->NextPtr()) {
        KxDbEntity* source = entry->entity;
        KxDbEntity* last = LastEntity();
        int count = 0;
        KxDbEntity* first = nullptr;
        if (!source->Explode(&count, &first))
            continue;
        if (undoStepSwitch) {
            // The mark tells the step the exploded entity from its parts.
            source->SetFlagBits(kEntFlagExploded, true);
            if (undo_.recording)
                undo_.Gather(source);
            for (KxDbEntity* part = last ? last->NextEntity() : FirstEntity(); part; part = part->NextEntity()) {
                part->SetFlagBits(kEntFlagExploded, false);
                if (undo_.recording)
                    undo_.Gather(part);
            }
        }
        source->Erase(true);
    }
    undo_.PushExplode();
    if (Drawing())
        Drawing()->RegenViews(nullptr);
    Unselect();
}

template <class Move>
void KxDbBlock::ReorderSelection(Move move)
{
    for (KxEntPtr* entry = selection_.First(); entry; entry = entry->NextPtr())
        move(entry->entity);
    Unselect();
    // The order is saved with the drawing: a change not marked would be lost on closing.
    MarkDrawingModified();
    if (Drawing())
        Drawing()->RegenViews(nullptr);
}

void KxDbBlock::SelToTop()
{
    ReorderSelection([this](KxDbEntity* entity) { entities_.MoveToTail(entity); });
}

void KxDbBlock::SelToBottom()
{
    ReorderSelection([this](KxDbEntity* entity) { entities_.MoveToHead(entity); });
}

void KxDbBlock::SelAbove(KxDbEntity& reference)
{
    // Linking an entity next to another block's would tie the two lists together.
    if (reference.Block() != this)
        return;
    ReorderSelection([this, &reference](KxDbEntity* entity) { entities_.MoveAfter(entity, &reference); });
}

void KxDbBlock::SelUnder(KxDbEntity& reference)
{
    if (reference.Block() != this)
        return;
    ReorderSelection([this, &reference](KxDbEntity* entity) { entities_.MoveBefore(entity, &reference); });
}

} // namespace kx
