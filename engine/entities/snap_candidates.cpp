/*
 * Reduces the snap points offered for one query to the nearest and writes it into the query only
 * on request, so a query without candidates keeps its earlier contents.
 */
#include "entities/snap_candidates.h"

namespace kx {

void SnapCandidates::Offer(uint32_t kind, const CGePoint& point)
{
    const double distance = cursor_.DistanceTo(point);
    // The comparison is strict, so the first of two equally near points stays and a NaN distance
    // is refused.
    if (distance < distance_) {
        distance_ = distance;
        kind_ = kind;
        best_ = point;
    }
}

bool SnapCandidates::Answer(KxSnapQuery& query) const
{
    // Kind 0 marks that nothing was taken, so an offer has to carry a nonzero kind to count.
    if (kind_ == 0)
        return false;
    query.kind = kind_;
    query.result = best_;
    query.distance = distance_;
    return true;
}

void DeferSnap(KxSnapQuery& query, uint32_t kind, KxDbEntity* entity)
{
    query.kind = kind;
    query.result = query.point;
    query.pendingEntity = entity;
}

} // namespace kx
