// The block's side of hatch boundaries: hatches of the block list some of its entities as their
// boundary and must hear when one of them changes or goes.
#include "database/block.h"

#include "database/drawing.h"
#include "database/entity.h"

namespace kx {

bool KxDbBlock::DetachFromHatches(const KxDbEntity& boundary)
{
    bool found = false;
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity()) {
        if (entity->TypeCode() != kEntHatch || !entity->UsesBoundary(boundary))
            continue;
        found = true;
        // An erased boundary can no longer be followed: the hatch keeps its last loops. An erased
        // hatch (undone) keeps its boundary for the redo that brings both back.
        if (boundary.IsErased() && entity->IsLive())
            entity->EndAssociation();
        entity->SetFlagBits(kEntFlagRefresh, true);
        hatchRefreshPending = 1;
    }
    return found;
}

void KxDbBlock::RegenHatchesOf(const KxDbEntity& boundary)
{
    KxDbDrawing* drawing = Drawing();
    if (!drawing || !boundary.HasFlag(kEntFlagHatchBoundary))
        return;
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->TypeCode() == kEntHatch && !entity->IsErased() && entity->UsesBoundary(boundary))
            drawing->RegenViews(entity);
}

bool KxDbBlock::IsHatchBoundary(const KxDbEntity& boundary) const
{
    for (const KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->TypeCode() == kEntHatch && entity->IsLive() && entity->UsesBoundary(boundary))
            return true;
    return false;
}

void KxDbBlock::ForgetDeletedHatchBoundaries()
{
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->TypeCode() == kEntHatch && entity->id != 0)
            entity->ForgetDeletedBoundaries();
}

} // namespace kx
