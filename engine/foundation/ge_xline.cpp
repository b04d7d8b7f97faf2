/*
 * Turns a construction line or ray into a long finite segment, and tells whether a point lies
 * ahead of a ray's base.
 */
#include "foundation/ge_xline.h"

#include "foundation/ge_transform.h"

namespace kx {

CGeLine CGeXline::ToSegment() const
{
    constexpr double kReach = 1e9;
    CGePoint start = basePoint, end;
    if (!ray)
        GetPolarPoint(basePoint, angle, -kReach, start);
    GetPolarPoint(basePoint, angle, kReach, end);
    return CGeLine(start, end);
}

bool CGeXline::Reaches(const CGePoint& p) const
{
    constexpr double kBehindTolerance = 1e-5;
    if (!ray)
        return true;
    const CGePoint direction = MakeUnitVector(angle);
    // The dot product is the signed distance along the ray, negative behind its base.
    return (p.x - basePoint.x) * direction.x + (p.y - basePoint.y) * direction.y >= -kBehindTolerance;
}

} // namespace kx
