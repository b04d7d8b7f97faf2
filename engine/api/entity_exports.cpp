// The entity family: one entity whatever its kind, erased or restored, transformed, exploded or
// offset, moved in its block's drawing order, its grips read and moved, kept for the undo step a host
// has open, and its common attributes copied from another entity. None of these records an error code.
#include "database/block.h"
#include "database/entity.h"
#include "database/grip.h"
#include "engine/api/export_frame.h"
#include "entities/offset_worker.h"
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/host_events.h"

using namespace kx;

extern "C" {

int kxEntErase(KxHandle handle, int eraseFlag)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity)
        return 0;
    entity->Erase(eraseFlag != 0);
    return 1;
}

int kxEntMove(KxHandle handle, double dx, double dy)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity)
        return 0;
    entity->Move(CGePoint(dx, dy));
    FireHostEvent<HostEvent::EntMove>(handle, dx, dy, 0);
    return 1;
}

int kxEntScale(KxHandle handle, double baseX, double baseY, double factor)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity)
        return 0;
    const CGePoint base(baseX, baseY);
    entity->Scale(&base, factor, factor);
    FireHostEvent<HostEvent::EntScale>(handle, baseX, baseY, factor, 0);
    return 1;
}

int kxEntRotate(KxHandle handle, double baseX, double baseY, double angle)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity)
        return 0;
    const CGePoint base(baseX, baseY);
    entity->Rotate(&base, angle);
    FireHostEvent<HostEvent::EntRotate>(handle, baseX, baseY, angle, 0);
    return 1;
}

int kxEntMirror(KxHandle handle, double x1, double y1, double x2, double y2)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity)
        return 0;
    entity->Mirror(CGeLine(x1, y1, x2, y2));
    FireHostEvent<HostEvent::EntMirror>(handle, x1, y1, x2, y2, 0);
    return 1;
}

int kxEntExplode(KxHandle handle, int /*unused*/)
{
    KxDbEntity* entity = AsEntity(handle);
    return entity && entity->Explode(nullptr, nullptr) ? 1 : 0;
}

int kxEntOffset(KxHandle handle, double distance)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity || !entity->Block())
        return 0;
    return OffsetEntity(*entity, distance, nullptr, nullptr, *entity->Block()) ? 1 : 0;
}

int kxEntToTop(KxHandle handle)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity || !entity->Block())
        return 0;
    entity->Block()->MoveToTop(*entity);
    return 1;
}

int kxEntToBottom(KxHandle handle)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity || !entity->Block())
        return 0;
    entity->Block()->MoveToBottom(*entity);
    return 1;
}

int kxEntToAbove(KxHandle handle, KxHandle otherHandle)
{
    KxDbEntity* entity = AsEntity(handle);
    KxDbEntity* other = AsEntity(otherHandle);
    return entity && other && entity->Block() && entity->Block()->MoveAbove(*entity, *other) ? 1 : 0;
}

int kxEntToUnder(KxHandle handle, KxHandle otherHandle)
{
    KxDbEntity* entity = AsEntity(handle);
    KxDbEntity* other = AsEntity(otherHandle);
    return entity && other && entity->Block() && entity->Block()->MoveUnder(*entity, *other) ? 1 : 0;
}

int kxEntGetGrip(KxHandle handle, int gripIndex, double* x, double* y)
{
    CGePoint point;
    KxDbEntity* entity = AsEntity(handle);
    KxGrip grip;
    const bool found = entity && entity->GetGrip(gripIndex, grip);
    if (found)
        point = grip.GetPoint(0);
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    return found ? 1 : 0;
}

int kxEntPutGrip(KxHandle handle, int gripIndex, double x, double y)
{
    KxDbEntity* entity = AsEntity(handle);
    return entity && entity->MoveGrip(gripIndex, CGePoint(x, y), 0, true) ? 1 : 0;
}

int kxEntUndoKeep(KxHandle handle)
{
    KxDbEntity* entity = AsEntity(handle);
    KxDbBlock* block = entity ? entity->Block() : nullptr;
    return block && block->UndoKeep(entity) ? 1 : 0;
}

int kxEntUpdate(KxHandle handle)
{
    KxDbEntity* entity = AsEntity(handle);
    if (!entity)
        return 0;
    // Rebuilt now: the next display build need not rebuild it again.
    entity->UpdateGeometry();
    entity->SetFlagBits(kEntFlagRefresh, false);
    return 1;
}

int kxEntCopyBase(KxHandle destinationHandle, KxHandle sourceHandle)
{
    KxDbEntity* destination = AsEntity(destinationHandle);
    KxDbEntity* source = AsEntity(sourceHandle);
    // Layer and linetype are records of the source's drawing: a destination in another drawing would
    // keep them after that drawing is gone.
    if (!destination || !source || destination->GetDrawing() != source->GetDrawing())
        return 0;
    const bool wasSelected = destination->IsSelected();
    KxDbEntity::CopyProps(*destination, *source, true);
    // A selected destination stays in its block's selection, so it keeps its mark.
    destination->SetFlagBits(kEntFlagSelected, wasSelected);
    return 1;
}

} // extern "C"
