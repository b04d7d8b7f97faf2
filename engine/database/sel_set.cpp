/*
 * Maintains a block's selection as three lists: entries for the selected entities, the grips
 * derived from them, and stretch windows that filter those grips. Membership is held twice, in the
 * entry list and in each entity's selected flag, and the counts are kept by hand, so each change
 * has to update them together. Changing the membership leaves the grips alone; the caller rebuilds
 * them.
 */
#include "database/sel_set.h"

#include "database/block.h"
#include "database/entity.h"
#include "foundation/engine_options.h"
#include "foundation/fixed_size_pool.h"
#include "foundation/ge_point.h"
#include "foundation/ge_transform.h"

namespace kx {

KxEntPtr::KxEntPtr(KxDbEntity& selected) : entity(&selected)
{
    id = selected.id;
}

void* KxEntPtr::operator new(size_t size)
{
    return PooledStorage<KxEntPtr>::Allocate(size);
}

void KxEntPtr::operator delete(void* entry, size_t size)
{
    PooledStorage<KxEntPtr>::Free(entry, size);
}

void KxSelSet::Clear()
{
    // The flags go first, because the entries are the only way to reach the entities.
    for (KxEntPtr* entry = First(); entry; entry = entry->NextPtr())
        entry->entity->SetFlagBits(kEntFlagSelected | kEntFlagHighlight, false);
    entities_.Clear();
    count_ = 0;
    ClearGrips();
    stretchRects_.Clear();
}

bool KxSelSet::SetEntitySelected(KxDbEntity& entity, bool select)
{
    if (select) {
        if (!entity.IsSelectable())
            return false;
        entities_.Emplace<KxEntPtr>(entity);
        entity.SetFlagBits(kEntFlagSelected, true);
        ++count_;
        return true;
    }
    if (!entity.IsSelected())
        return false;
    // Found by the entity itself: its identifier may have changed since it joined (a broken file's 0
    // is replaced when the block next deletes entities).
    const KxDbEntity* leaving = &entity;
    // The flag and the count change only once an entry has really been deleted.
    if (entities_.DeleteWhere([leaving](const CVyObject* entry) { return AsEntPtr(entry).entity == leaving; }) == 0)
        return false;
    entity.SetFlagBits(kEntFlagSelected, false);
    --count_;
    return true;
}

int KxSelSet::DeselectMarked(KxDbEntity*& last)
{
    last = nullptr;
    // The test also does the work: it clears the flag and records the entity, so last ends as the
    // final match of the walk.
    const int removed = entities_.DeleteWhere([&last](const CVyObject* member) {
        KxDbEntity* entity = AsEntPtr(member).entity;
        if (!entity->HasFlag(kEntFlagPickMark))
            return false;
        entity->SetFlagBits(kEntFlagSelected, false);
        last = entity;
        return true;
    });
    count_ -= removed;
    return removed;
}

void KxSelSet::ClearGrips()
{
    grips_.Clear();
    gripCount_ = 0;
}

void KxSelSet::BuildGrips()
{
    ClearGrips();
    const EngineOptions& options = CurrentOptions();
    // A selection exactly as large as the limit still gets grips.
    if (!options.grips || count_ == 0 || count_ > options.gripObjectLimit)
        return;

    const bool stretching = !stretchRects_.IsEmpty();
    // One working record for the whole build: an entity that leaves a grip's angle alone shows the
    // angle of the grip before it.
    KxGrip working;
    for (KxEntPtr* entry = First(); entry; entry = entry->NextPtr()) {
        // Slots are asked for from 0 upwards until the entity answers false.
        for (int index = 0; entry->entity->GetGrip(index, working); ++index) {
            working.entity = entry->entity;
            working.index = index;
            // A skipped grip still uses up its index, so the kept ones carry the entity's own
            // numbering: if slots 0 and 2 pass, they are stored as 0 and 2.
            if (stretching && (working.gripKind != kGripPoint || !InStretchRects(working.point)))
                continue;
            grips_.Emplace<KxGrip>(working);
            ++gripCount_;
        }
    }
}

void KxSelSet::AddStretchRect(double minX, double minY, double maxX, double maxY)
{
    stretchRects_.Emplace<KxStretchRect>(minX, minY, maxX, maxY);
    BuildGrips();
}

bool KxSelSet::InStretchRects(const CGePoint& point) const
{
    // Edges are outside: for a window from 0 to 10, x = 10 fails and x = 9.9 passes. Minima and
    // maxima given in reverse match no point.
    for (const KxStretchRect* rect = FirstStretchRect(); rect; rect = rect->NextRect())
        if (point.x > rect->minX && point.x < rect->maxX && point.y > rect->minY && point.y < rect->maxY)
            return true;
    return false;
}

void KxSelSet::ForgetDeleted()
{
    // Both walks read the identifier through the entity pointer, so this must run while the
    // entities still exist. Grips go as well as entries, since each holds a pointer of its own.
    gripCount_ -=
        grips_.DeleteWhere([](const CVyObject* grip) { return static_cast<const KxGrip*>(grip)->entity->id == 0; });
    count_ -= entities_.DeleteWhere([](const CVyObject* entry) { return AsEntPtr(entry).entity->id == 0; });
}

bool StretchPoint(const KxDbEntity& entity, CGePoint& point, const CGePoint& displacement)
{
    const KxDbBlock* block = entity.Block();
    // Without stretch windows no point qualifies, so the point stays where it is.
    if (!block || !block->Selection().InStretchRects(point))
        return false;
    MovePoint(point, displacement.x, displacement.y);
    return true;
}

} // namespace kx
