#pragma once
// Distances and projections of points against segments and their lines.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"

namespace kx {

// |p − q|, negative when p lies behind q along the direction `angle`.
double SignedDistanceByAngle(const CGePoint& p, const CGePoint& q, double angle);
// Perpendicular distance, positive to the right of the travel start → end; for a zero-length segment
// the distance to its start.
double SignedDistanceToLine(const CGeLine& line, const CGePoint& p);
// Distance from p to the segment, with the nearest point.
double DistanceToSegment(const CGeLine& line, const CGePoint& p, CGePoint* nearest = nullptr);
// The foot on the segment's line, the signed distance of the foot from the start, and the
// perpendicular distance; each output optional.
void ProjectPointOnLine(const CGeLine& line, const CGePoint& p, CGePoint* foot, double* along, double* across);

// Position codes of a point on a segment's line.
enum GeLinePosition : int {
    kGeBehindStart = 2,
    kGeBeyondEnd = 3,
    kGeBetween = 4,
    kGeAtStart = 5,
    kGeAtEnd = 6,
};

// The foot of the perpendicular from p on the segment's line and where it lies; a segment without a
// direction gives (0, 0) and kGeBetween.
int PerpendicularFoot(const CGeLine& line, const CGePoint& p, CGePoint* foot = nullptr);
// |p − foot| with the foot of PerpendicularFoot.
double DistancePointToLine(const CGeLine& line, const CGePoint& p);

} // namespace kx
