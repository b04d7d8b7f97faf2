/*
 * Runs an entity's own offset and prepares the signed distance for it. GetOffsetDistance turns a
 * picked point into that distance, and OffsetEntity then makes the copies and records them for
 * undo. The kind switches here decide which entities take part, and any kind they don't list is
 * refused.
 */
#include "entities/offset_worker.h"

#include "database/block.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/ellipse.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "foundation/ge_line_measure.h"

namespace kx {

bool OffsetEntity(KxDbEntity& entity, double distance, int* count, KxDbEntity** made, KxDbBlock& block)
{
    if (count)
        *count = 0;
    if (made)
        *made = nullptr;
    // Every offset slot adds its results at the end of the block: they follow the entity last now.
    KxDbEntity* last = block.LastEntity();
    if (!entity.Offset(distance, count, made))
        return false;
    // Only the entity's own block holds the step: another block's history would outlive the copies.
    if (block.GathersUndo() && entity.Block() == &block) {
        // The walk starts behind the entity that was last before the offset, so just the new
        // copies are gathered. A block that was empty then has no such entity, and the walk starts
        // at its first one.
        for (KxDbEntity* copy = last ? last->NextEntity() : block.FirstEntity(); copy; copy = copy->NextEntity())
            block.UndoStack().Gather(copy);
        block.UndoStack().PushOffset(&entity);
    }
    return true;
}

bool CanOffsetKind(int typeCode)
{
    switch (typeCode) {
    case kEntPolyline:
    case kEntCircle:
    case kEntArc:
    case kEntXline:
    case kEntEllipse:
    case kEntRect:
        return true;
    default:
        return false;
    }
}

bool GetOffsetDistance(const CGePoint& point, const KxDbEntity& entity, double& distance)
{
    distance = 0;
    switch (entity.TypeCode()) {
    case kEntLine:
        distance = SignedDistanceToLine(static_cast<const KxDbLine&>(entity), point);
        // Exactly zero means the point lies on the line, which gives no side to offset to.
        return distance != 0;
    case kEntPolyline:
        return static_cast<const KxDbPolyline&>(entity).GetSignedDistance(point, distance);
    case kEntCircle:
        return static_cast<const KxDbCircle&>(entity).OffsetDistanceTo(point, distance);
    case kEntArc:
        return static_cast<const KxDbArc&>(entity).OffsetDistanceTo(point, distance);
    case kEntEllipse:
        return static_cast<const KxDbEllipse&>(entity).OffsetDistanceTo(point, distance);
    case kEntRect:
        return static_cast<const KxDbRect&>(entity).GetSignedDistance(point, distance);
    default:
        return false;
    }
}

} // namespace kx
