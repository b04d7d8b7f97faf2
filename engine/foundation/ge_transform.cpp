/*
 * Moves, rotates, scales and mirrors plane points. The in-place forms MovePolar and RotatePoint
 * pass the same point as input and result, which works because the results are computed before
 * anything is written. Mirroring picks a formula by the line's orientation, and the direction
 * variant mirrors a second point to recover the angle.
 */
#include "foundation/ge_transform.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_trig_cache.h"

#include <cmath>

namespace kx {

CGePoint MakeUnitVector(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

CGePoint GetUnitDirection(const CGePoint& p, const CGePoint& origin)
{
    CGePoint d{p.x - origin.x, p.y - origin.y};
    double length = std::hypot(d.x, d.y);
    // Coinciding points skip the division and keep the zero vector.
    if (length > 0)
        d.Set(d.x / length, d.y / length);
    return d;
}

void GetPolarPoint(const CGePoint& base, double angle, double distance, CGePoint& result)
{
    const GeTrigCache& cs = CachedCosSin(angle);
    result.Set(base.x + distance * cs.cos, base.y + distance * cs.sin);
}

void MovePolar(CGePoint& point, double angle, double distance)
{
    GetPolarPoint(point, angle, distance, point);
}

void GetRotatedPoint(const CGePoint& point, const CGePoint& centre, double angle, CGePoint& result)
{
    // The reference points at the shared cache entry, so its values must be used before a call for
    // another angle replaces them.
    const GeTrigCache& cs = CachedCosSin(angle);
    double dx = point.x - centre.x;
    double dy = point.y - centre.y;
    result.Set(centre.x + cs.cos * dx - cs.sin * dy, centre.y + cs.cos * dy + cs.sin * dx);
}

void RotatePoint(CGePoint& point, const CGePoint& centre, double angle)
{
    GetRotatedPoint(point, centre, angle, point);
}

void MovePoint(CGePoint& point, double dx, double dy)
{
    point.x += dx;
    point.y += dy;
}

void ScalePoint(CGePoint& point, const CGePoint& base, double sx, double sy)
{
    point.Set(base.x + (point.x - base.x) * sx, base.y + (point.y - base.y) * sy);
}

void MirrorPoint(CGePoint& point, const CGeLine& line)
{
    // Vertical and horizontal lines are split off because the slope form divides by both x2 − x1
    // and m. A line whose two points coincide is taken as vertical.
    if (line.x1 == line.x2) {
        point.x = 2 * line.x1 - point.x;
    } else if (line.y1 != line.y2) {
        double m = (line.y2 - line.y1) / (line.x2 - line.x1);
        MirrorPointAboutSlopeLine(point, m, line.y1 - m * line.x1);
    } else {
        point.y = 2 * line.y1 - point.y;
    }
}

void MirrorPointAndDirection(CGePoint& point, double& direction, const CGeLine& line)
{
    // Far enough from the point for the direction to survive the rounding of the mirror.
    constexpr double kReach = 100;
    CGePoint along;
    // The second point has to be taken before the first is mirrored, as it starts from the old
    // position. Across y = x, direction 0 becomes π/2.
    GetPolarPoint(point, direction, kReach, along);
    MirrorPoint(point, line);
    MirrorPoint(along, line);
    direction = AngleFromPoints(along, point);
}

void MirrorPointAboutSlopeLine(CGePoint& point, double m, double b)
{
    // The perpendicular through the point has slope k and intercept b2; its crossing with the line
    // is the midpoint between the point and its image. For y = x and (3, 1), b2 = 4, the crossing
    // is (2, 2) and the image (1, 3).
    double k = -1 / m;
    double b2 = point.y - k * point.x;
    double crossY = (b2 * m - k * b) / (m - k);
    double crossX = (crossY - b) / m;
    point.Set(2 * crossX - point.x, 2 * crossY - point.y);
}

} // namespace kx
