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

} // namespace kx
