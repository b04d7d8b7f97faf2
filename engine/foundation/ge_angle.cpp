/*
 * Turns coordinate differences into directions and combines directions into angles at a vertex.
 * The point and vector forms all go through DirectionOf; a vertex angle is the difference of two
 * such directions put right by PositiveTurn, which adds at most one turn and so relies on both
 * lying in [0, 2π).
 */
#include "foundation/ge_angle.h"

#include <cmath>

namespace kx {

namespace ge_angle_detail {
double DirectionOf(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    if (dx == 0)
        return dy > 0 ? kHalfPi : 3 * kHalfPi;
    if (dy == 0)
        return dx > 0 ? 0 : kPi;
    // atan only covers −π/2 to π/2, so the signs of dx and dy pick the quadrant: (−1, −1) gives
    // π/4, then 5π/4.
    double a = std::atan(dy / dx);
    if (dx > 0)
        return dy > 0 ? a : a + kTwoPi;
    return a + kPi;
}
} // namespace ge_angle_detail

double NormalizeAngle(double angle)
{
    // This limit also keeps the loops below to about 160,000 turns.
    if (angle < -1e6 || angle > 1e6)
        return 0;
    while (angle < 0)
        angle += kTwoPi;
    while (angle > kTwoPi)
        angle -= kTwoPi;
    if (angle < 1e-6 || angle > kTwoPi - 1e-6)
        return 0;
    return angle;
}

double PositiveTurn(double difference)
{
    return difference < 0 ? difference + kTwoPi : difference;
}

double AngleFromPoints(const CGePoint& p, const CGePoint& origin)
{
    return ge_angle_detail::DirectionOf(p.x - origin.x, p.y - origin.y);
}

double AngleOfVector(const CGePoint& v)
{
    return ge_angle_detail::DirectionOf(v.x, v.y);
}

double AngleFromPoints3D(const CGePoint3& p, const CGePoint3& origin)
{
    return ge_angle_detail::DirectionOf(p.x - origin.x, p.y - origin.y);
}

double AngleOfVector3D(const CGePoint3& v)
{
    return ge_angle_detail::DirectionOf(v.x, v.y);
}

double AngleBetweenPoints(const CGePoint& a, const CGePoint& vertex, const CGePoint& b)
{
    return PositiveTurn(AngleFromPoints(a, vertex) - AngleFromPoints(b, vertex));
}

double DeflectionAngle(const CGePoint& a, const CGePoint& vertex, const CGePoint& b)
{
    return kPi - AngleBetweenPoints(a, vertex, b);
}

} // namespace kx
