#include "entities/offset_worker.h"

#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/ellipse.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "foundation/ge_line_measure.h"

namespace kx {

bool OffsetEntity(KxDbEntity& entity, double distance, int* count, KxDbEntity** made, KxDbBlock& /*block*/)
{
    if (count)
        *count = 0;
    if (made)
        *made = nullptr;
    return entity.Offset(distance, count, made);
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
