#pragma once
// The circular arc of the geometry kernel: radius, start angle, signed sweep (positive
// counter-clockwise, |sweep| ≤ 2π), centre and the sector flag (drawn closed through the centre).
// Plain value class; the arc entity and display object derive from it. The bulge of an arc from its
// start to its end is tan(sweep/4).
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"

namespace kx {

class CGeArc {
public:
    constexpr CGeArc() = default;

    double GetRadius() const { return radius; }
    const CGePoint& GetCenter() const { return center; }

    CGePoint GetStartPoint() const;
    CGePoint GetMidPoint() const;
    CGePoint GetEndPoint() const;
    double GetEndAngle() const;
    // Direction of travel at the end.
    double GetEndDirection() const;
    double GetBulge() const;
    double GetChordLength() const;
    // Area between the arc and its chord.
    double GetSegmentArea() const;
    // The point `length` along the arc from its start and the radial direction there.
    void PointAtLength(double length, CGePoint* point, double* angle) const;
    // Arc length from the start to the direction of p, in the sense of the sweep.
    double LengthToPoint(const CGePoint& p) const;
    // True when the direction of p lies within the sweep (start included, end excluded).
    bool ContainsAngleOf(const CGePoint& p) const;
    // Tangent points from p lying on the arc (0, 1 or 2).
    int TangentPoints(const CGePoint& p, CGePoint out[2]) const;
    // Only a sector arc answers true: p strictly inside the pie.
    bool HitInside(const CGePoint& p) const;
    void GetExtents(CGeRect& rect) const;
    // n (at least 3) points from start to end; a sector arc gives n − 1 arc points and the centre.
    void ToPoints(int n, CGePoint* points) const;
    static int PointCount(int n) { return n < 3 ? 3 : n; }
    bool CrossesRect(const CGeRect& rect) const;

    void SetStartAngle(double angle);
    // Ignores |s| ≤ 0.0001; reduces |s| by whole turns to at most 2π, keeping the sign.
    void SetSweep(double s);
    void Rotate(const CGePoint& pivot, double angle);
    void Scale(const CGePoint& base, double sx, double sy);
    void Mirror(const CGeLine& line);
    // Lengthens (negative: shortens) each end by the length, unless that would close the circle.
    void ExtendBothEnds(double length);

    double radius = 1;
    double startAngle = 0;
    double sweep = 1;
    CGePoint center;
    bool sector = false;
};

} // namespace kx
