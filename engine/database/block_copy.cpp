// Copying a block's entities into another block, of the same drawing or of another one.
#include "database/block.h"

#include "database/block_table.h"
#include "database/drawing.h"
#include "database/entity.h"

namespace kx {

namespace block_copy_detail {

// A reference copied into another drawing brings its block along: the target's block of that name,
// made and filled when new, refilled when the reload mode says so. False when there is no block to
// point the copy at.
bool BringInsertedBlock(KxDbDrawing& target, const KxDbEntity& reference, int reloadMode, void* window)
{
    KxDbBlock* inserted = reference.InsertedBlock();
    if (!inserted)
        return false;
    bool keep = false;
    KxDbBlock* block = target.Blocks().TakeBlockForCopy(inserted->Name(), reloadMode, window, keep);
    if (block && !keep)
        block->CopyEntsFrom(*inserted, false, false, reloadMode, window);
    return block != nullptr;
}

} // namespace block_copy_detail

int KxDbBlock::CopyEntsFrom(KxDbBlock& source, bool clearFirst, bool onlyMarked, int reloadMode, void* window)
{
    KxDbDrawing* drawing = Drawing();
    // Told by the object, not by the identifier: a file loaded twice gives two drawings with one
    // identifier, and a copy that kept the other one's layers would outlive them.
    const bool sameDrawing = drawing && drawing == source.Drawing();
    if (clearFirst)
        Clear(nullptr);

    // A block copied into itself must not copy its copies again.
    KxDbEntity* last = source.LastEntity();
    int count = 0;
    for (KxDbEntity* entity = source.FirstEntity(); entity; entity = entity == last ? nullptr : entity->NextEntity()) {
        if (entity->IsErased() || (onlyMarked && !entity->HasFlag(kEntFlagClipboard)))
            continue;
        if (!sameDrawing && entity->TypeCode() == kEntBlockRef &&
            !(drawing && block_copy_detail::BringInsertedBlock(*drawing, *entity, reloadMode, window)))
            continue;
        KxDbEntity* copy = sameDrawing ? entity->CloneInto(this, nullptr) : entity->CloneToDrawing(this);
        if (!copy)
            continue;
        // A reference whose block would come to insert this one is not kept.
        if (entity->InsertedBlock() && !copy->InsertedBlock()) {
            copy->SetFlagBits(kEntFlagErased, true);
            continue;
        }
        ++count;
        // A paste from another drawing leaves what it brought selected.
        if (onlyMarked && !sameDrawing)
            selection_.SetEntitySelected(*copy, true);
    }

    baseX_ = source.baseX_;
    baseY_ = source.baseY_;
    baseZ_ = source.baseZ_;
    units_ = source.units_;
    SetVportActive(false, nullptr);
    transformSwitch = 0;
    hatchRefreshPending = 0;
    SetFlags((source.Flags() | kBlockFlagCopied | kBlockFlagChanged) & ~kBlockFlag8);
    SetDescription(source.Description());
    CopyUserData(source);
    selection_.ClearGrips();
    for (KxEntPtr* entry = selection_.First(); entry; entry = entry->NextPtr())
        entry->entity->SetFlagBits(kEntFlagClipboard, false);
    return count;
}

} // namespace kx
