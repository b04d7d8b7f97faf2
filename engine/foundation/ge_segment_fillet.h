#pragma once
// The fillet of the corner where the lines of two segments cross: the far ends of both segments, the
// fillet arc's start, middle and end, for a radius given directly or through the gap from the corner
// to the arc or the tangent length.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"

namespace kx {

class CGeSegmentFillet {
public:
    // Result points: 0 the first segment's end farther from the crossing, 1 the arc's start on the
    // first segment, 2 its middle, 3 its end on the second segment, 4 the second segment's far end;
    // 5 and 6 stay at the crossing. All of 1 to 6 start at the crossing.
    static constexpr int kPointCount = 7;

    // False, and no computation held, when the segments' lines do not cross.
    bool SetLines(const CGeLine& first, const CGeLine& second);
    // A radius above 0 is taken as it is, else a gap above 0, else a tangent length above 0 gives
    // it; with none of the three the points stay at the crossing and the answer is true. False
    // without segments, or when the arc does not fit on the legs.
    bool Run(double radius, double gap, double tangentLength);
    // False past the last point or without segments.
    bool GetPoint(int index, CGePoint& point) const;

private:
    bool valid_ = false;
    CGePoint points_[kPointCount];
};

} // namespace kx
