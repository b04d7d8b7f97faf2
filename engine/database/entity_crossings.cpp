/*
 * Finds the point where two entities cross that lies nearest to the centre of a window. The pair
 * is crossed by one registered function, which leaves its points in the shared intersection
 * buffer; the search reads them back by index straight afterwards, before another intersection can
 * overwrite them. Registering again replaces the function, and until one is registered each search
 * answers -1.
 */
#include "database/entity_crossings.h"

#include "database/entity.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_rect.h"

#include <cstdint>

namespace kx {

namespace entity_crossings_detail {

KxEntityPairCrossings& Registered()
{
    static KxEntityPairCrossings cross = nullptr;
    return cross;
}

} // namespace entity_crossings_detail

void RegisterEntityPairCrossings(KxEntityPairCrossings cross)
{
    entity_crossings_detail::Registered() = cross;
}

int NearestEntityCrossing(const KxDbEntity& a, const KxDbEntity& b, const CGeRect& window, CGePoint& point)
{
    const KxEntityPairCrossings cross = entity_crossings_detail::Registered();
    const int count = cross ? cross(a, b, 0) : -1;
    if (count < 0)
        return -1;
    const CGePoint centre = window.GetCenter();
    bool found = false;
    double best = 0;
    CGePoint crossing;
    for (int i = 0; i < count; ++i) {
        if (!GetIntersectPoint(uint32_t(i), crossing) || !window.ContainsStrict(crossing))
            continue;
        const double dx = crossing.x - centre.x;
        const double dy = crossing.y - centre.y;
        // The squared distance is enough for comparing. Around centre (5,5), crossing (6,5) gives
        // 1 and beats (5,8) with 9; on a tie the earlier one stays.
        const double distance = dx * dx + dy * dy;
        if (!found || distance < best) {
            found = true;
            best = distance;
            point = crossing;
        }
    }
    return found ? 1 : 0;
}

bool KxDbEntity::NearestIntersection(const KxDbEntity& a, const KxDbEntity& b, const CGeRect& window, CGePoint& point)
{
    return NearestEntityCrossing(a, b, window, point) == 1;
}

} // namespace kx
