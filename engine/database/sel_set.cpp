#include "database/sel_set.h"

#include "api/engine_options.h"
#include "database/block.h"
#include "database/entity.h"
#include "foundation/ge_point.h"
#include "foundation/ge_transform.h"

namespace kx {

namespace sel_set_detail {

// Deletes the members of the list (all of type Member) that the predicate picks; answers how many.
template <class Member, class Pick>
int DeleteMembers(CVyList& list, Pick pick)
{
    int count = 0;
    for (CVyObject* member = list.Head(); member;) {
        CVyObject* next = member->Next();
        if (pick(*static_cast<Member*>(member))) {
            list.Delete(member);
            ++count;
        }
        member = next;
    }
    return count;
}

} // namespace sel_set_detail

KxEntPtr::KxEntPtr(KxDbEntity& selected) : entity(&selected)
{
    id = selected.id;
}

void KxSelSet::Clear()
{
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
        entities_.Append(new KxEntPtr(entity));
        entity.SetFlagBits(kEntFlagSelected, true);
        ++count_;
        return true;
    }
    if (!entity.IsSelected())
        return false;
    // Found by the entity itself: its identifier may have changed since it joined (a broken file's 0
    // is replaced when the block next deletes entities).
    const KxDbEntity* leaving = &entity;
    if (sel_set_detail::DeleteMembers<KxEntPtr>(entities_, [leaving](const KxEntPtr& entry) { return entry.entity == leaving; }) == 0)
        return false;
    entity.SetFlagBits(kEntFlagSelected, false);
    --count_;
    return true;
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
    if (!options.grips || count_ == 0 || count_ > options.gripObjectLimit)
        return;

    const bool stretching = !stretchRects_.IsEmpty();
    // One working record for the whole build: an entity that leaves a grip's angle alone shows the
    // angle of the grip before it.
    KxGrip working;
    for (KxEntPtr* entry = First(); entry; entry = entry->NextPtr()) {
        for (int index = 0; entry->entity->GetGrip(index, working); ++index) {
            working.entity = entry->entity;
            working.index = index;
            if (stretching && (working.gripKind != kGripPoint || !InStretchRects(working.point)))
                continue;
            grips_.Append(new KxGrip(working));
            ++gripCount_;
        }
    }
}

void KxSelSet::AddStretchRect(double minX, double minY, double maxX, double maxY)
{
    stretchRects_.Append(new KxStretchRect(minX, minY, maxX, maxY));
    BuildGrips();
}

bool KxSelSet::InStretchRects(const CGePoint& point) const
{
    for (const KxStretchRect* rect = FirstStretchRect(); rect; rect = rect->NextRect())
        if (point.x > rect->minX && point.x < rect->maxX && point.y > rect->minY && point.y < rect->maxY)
            return true;
    return false;
}

void KxSelSet::ForgetDeleted()
{
    gripCount_ -= sel_set_detail::DeleteMembers<KxGrip>(grips_, [](const KxGrip& grip) { return grip.entity->id == 0; });
    count_ -= sel_set_detail::DeleteMembers<KxEntPtr>(entities_,
                                                      [](const KxEntPtr& entry) { return entry.entity->id == 0; });
}

bool StretchPoint(const KxDbEntity& entity, CGePoint& point, const CGePoint& displacement)
{
    const KxDbBlock* block = entity.Block();
    if (!block || !block->Selection().InStretchRects(point))
        return false;
    MovePoint(point, displacement.x, displacement.y);
    return true;
}

} // namespace kx
