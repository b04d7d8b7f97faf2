#pragma once
// Polar points, rotation, scaling and mirroring of plane points. Allocation-free; rotations and polar
// points go through the cosine/sine cache.
#include "foundation/ge_point.h"

namespace kx {

class CGeLine;

// (cos angle, sin angle), without the cache.
CGePoint MakeUnitVector(double angle);
// Unit vector from origin towards p; (0, 0) when the points coincide.
CGePoint GetUnitDirection(const CGePoint& p, const CGePoint& origin);

// base + distance·(cos angle, sin angle).
void GetPolarPoint(const CGePoint& base, double angle, double distance, CGePoint& result);
void MovePolar(CGePoint& point, double angle, double distance);

// Counter-clockwise rotation about the centre.
void GetRotatedPoint(const CGePoint& point, const CGePoint& centre, double angle, CGePoint& result);
void RotatePoint(CGePoint& point, const CGePoint& centre, double angle);

void MovePoint(CGePoint& point, double dx, double dy);
// point = base + (point − base)·(sx, sy).
void ScalePoint(CGePoint& point, const CGePoint& base, double sx, double sy);

// Reflects the point across the infinite line through the segment's two points.
void MirrorPoint(CGePoint& point, const CGeLine& line);
// Reflects the point across the line, and the direction at it (radians) with it: the direction
// becomes that of the mirrored point to a mirrored point some way along the old direction.
void MirrorPointAndDirection(CGePoint& point, double& direction, const CGeLine& line);
// Reflects the point across y = m·x + b; m finite and non-zero.
void MirrorPointAboutSlopeLine(CGePoint& point, double m, double b);

} // namespace kx
