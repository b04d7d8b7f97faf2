// The crossing points of two entities, kept in the engine's intersection list for the host to read
// one by one.
#include "engine/api/export_frame.h"
#include "entities/entity_intersections.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_point.h"

using namespace kx;

extern "C" {

int kxIntersection(KxHandle entity, KxHandle entity2)
{
    const KxDbEntity* first = AsEntity(entity);
    const KxDbEntity* second = AsEntity(entity2);
    return first && second ? IntersectEntities(*first, *second, 0) : 0;
}

int kxInterGetPoint(int index, double* x, double* y)
{
    CGePoint point;
    const bool found = index >= 0 && GetIntersectPoint(uint32_t(index), point);
    if (x)
        *x = found ? point.x : 0;
    if (y)
        *y = found ? point.y : 0;
    return found ? 1 : 0;
}

} // extern "C"
