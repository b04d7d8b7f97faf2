#pragma once
// The construction line (unbounded both ways) and ray (from its base point) of the geometry kernel.
// Every intersection with one is computed on the long segment ToSegment gives.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"

namespace kx {

class CGeXline {
public:
    constexpr CGeXline() = default;
    constexpr CGeXline(const CGePoint& base, double direction, bool isRay)
        : basePoint(base),
          angle(direction),
          ray(isRay)
    {
    }

    // From 1e9 behind the base point (or the base point itself for a ray) to 1e9 ahead of it.
    CGeLine ToSegment() const;
    // False for a point behind a ray's base point (beyond rounding): crossings found on the long
    // segment pass this test too, since the end tolerance of segment crossings, relative to the
    // segment's length, would otherwise accept points up to 1e4 behind the base.
    bool Reaches(const CGePoint& p) const;

    CGePoint basePoint;
    double angle = 0;
    bool ray = false;
};

} // namespace kx
