/*
 * Computes midpoints, distances, comparisons and the signed triangle area of plane points, with a
 * few helpers for 3D points; nothing here keeps state.
 */
#include "foundation/ge_point.h"

#include <cmath>

namespace kx {

void CGePoint::SetMidpoint(const CGePoint& a, const CGePoint& b)
{
    x = (a.x + b.x) / 2;
    y = (a.y + b.y) / 2;
}

double CGePoint::DistanceTo(const CGePoint& other) const
{
    return std::hypot(x - other.x, y - other.y);
}

bool CGePoint::EqualsTol(const CGePoint& other, double tolerance) const
{
    // The tolerance bounds each axis by itself, limit included: with 1, points offset by (1, 1)
    // match although they are 1.41 apart.
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
}

bool PointsEqual(const CGePoint& a, const CGePoint& b)
{
    return a.x == b.x && a.y == b.y;
}

double TwiceTriangleArea(const CGePoint& a, const CGePoint& b, const CGePoint& c)
{
    // Counter-clockwise (0, 0), (1, 0), (0, 1) gives 1 · 1 + 0 + 0 = 1.
    return (c.y - a.y) * b.x + (a.y - b.y) * c.x + (b.y - c.y) * a.x;
}

void Point3Set(CGePoint3& point, double x, double y, double z)
{
    point = {x, y, z};
}

void Point3Clear(CGePoint3& point)
{
    point = {};
}

CGePoint3 Point2To3(const CGePoint& p)
{
    return {p.x, p.y, 0};
}

double Distance3D(const CGePoint3& a, const CGePoint3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace kx
