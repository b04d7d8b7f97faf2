// The two cursor searches of a view: object snap over the entities drawn near the cursor, and polar
// tracking from the rubber band's base point along the tracking angles.
#include "database/entity.h"
#include "database/entity_crossings.h"
#include "database/snap_query.h"
#include "database/view_state.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"

#include <array>
#include <cmath>

namespace kx {

namespace view_snap_detail {

// Farther than any snap point: an answer must be nearer to count.
constexpr double kNoSnapDistance = 1e14;

} // namespace view_snap_detail

bool KxViewState::ObjectSnap(CGePoint& point, double tolerance, uint32_t& kind, bool& within)
{
    kind = 0;
    within = false;
    if (!display_)
        return false;
    const CGeRect square = MakeRectAround(point, tolerance);
    std::array<CDispDbEnt*, KxViewDisplay::kSnapCandidates> found{};
    const int count = display_->FindSnapCandidates(square, found.data(), int(found.size()));
    if (count == 0)
        return false;

    KxSnapQuery query;
    query.modes = snap.oneShot != 0 ? snap.oneShot : snap.modes;
    query.point = point;
    query.hasReference = snap.hasReference;
    query.reference = snap.reference;
    query.tolerance = tolerance;
    query.view = this;

    // Every display group of a view belongs to an entity of the drawing.
    const auto entityAt = [&found](int i) { return static_cast<KxDbEntity*>(found[size_t(i)]); };
    const auto byGeometry = [&](int i, int j, CGePoint& at) {
        return NearestEntityCrossing(*entityAt(i), *entityAt(j), square, at);
    };
    CGePoint crossing;
    if (count >= 2 && (query.modes & kSnapIntersection) &&
        display_->FindCrossingPair(found.data(), count, square, byGeometry, crossing)) {
        point = crossing;
        kind = kSnapIntersection;
        within = true;
        return true;
    }

    double best = view_snap_detail::kNoSnapDistance;
    bool answered = false;
    for (int i = 0; i < count; ++i) {
        KxDbEntity* entity = entityAt(i);
        if (!entity->HitTest(query))
            continue;
        answered = true;
        if (query.distance < best) {
            best = query.distance;
            point = query.result;
            kind = query.kind;
            within = query.distance <= tolerance;
        }
    }
    if (!answered && query.pendingEntity) {
        snap.resultEntity = query.pendingEntity;
        snap.resultKind = query.kind;
        snap.resultPoint = query.result;
    }
    return answered;
}

bool KxViewState::PolarSnap(CGePoint& point, double tolerance, bool& intersect)
{
    const bool crossingAsked = intersect;
    intersect = false;
    if (!polar.IsOn())
        return false;
    const CGePoint base = basePoint;
    const double baseAngle = polar.IsRelative() && hasPreviousBase ? AngleFromPoints(base, previousBasePoint) : 0.0;

    // In the frame of the first tracking direction the point lies ahead of the base and near to.
    double direction = 0;
    CGePoint local;
    bool tracked = false;
    for (const double angle : polar.AngleTable()) {
        direction = baseAngle + angle;
        local = point;
        RotatePoint(local, base, -direction);
        if (local.x > base.x && std::fabs(local.y - base.y) < tolerance) {
            tracked = true;
            break;
        }
    }
    if (!tracked)
        return false;
    local.y = base.y;

    if (crossingAsked && display_) {
        CGeLine track(local.x - 2 * tolerance, base.y, local.x + 2 * tolerance, base.y);
        track.Rotate(base, direction);
        CGePoint onTrack = local;
        RotatePoint(onTrack, base, direction);
        CGePoint crossing;
        if (display_->AnyDrawnIntersects(track, MakeRectAround(onTrack, tolerance), crossing)) {
            polar.SetTrackLine(&base, &crossing);
            point = crossing;
            intersect = true;
            return true;
        }
    }
    // A zero step (switched on before a step was given) leaves the distance as it is.
    const double step = polar.GetDistStep();
    if (polar.IsDistStepOn() && step > 0)
        local.x = base.x + std::floor((local.x - base.x) / step + 0.5) * step;
    RotatePoint(local, base, direction);
    point = local;
    polar.SetTrackLine(&base, &point);
    return true;
}

} // namespace kx
