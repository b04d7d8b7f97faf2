#pragma once
// The entities' object-snap answer: every snap point an entity offers for the query's modes is a
// candidate, and the one nearest the cursor wins (the earlier one on equal distances).
#include "database/snap_query.h"

namespace kx {

class SnapCandidates {
public:
    explicit SnapCandidates(const KxSnapQuery& query) : cursor_(query.point) {}

    void Offer(uint32_t kind, const CGePoint& point);
    // Fills the query's answer with the best candidate; false (answer untouched) when there is none.
    bool Answer(KxSnapQuery& query) const;

private:
    CGePoint cursor_;
    uint32_t kind_ = 0;
    CGePoint best_;
    double distance_ = 1e15;
};

// Without a last point a perpendicular or tangent point cannot be found yet: the entity leaves
// itself in the query so that the snap search can come back to it.
void DeferSnap(KxSnapQuery& query, uint32_t kind, KxDbEntity* entity);

} // namespace kx
