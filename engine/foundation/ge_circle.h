#pragma once
// The circle of the geometry kernel. Plain value class; the circle entity and display object derive
// from it. The radius is positive whenever it was set through the setters.
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"

namespace kx {

class CGeCircle {
public:
    constexpr CGeCircle() = default;
    // The radius goes through SetRadius: a radius not above 0 leaves the default 1.
    CGeCircle(double radius, const CGePoint& centre);

    double GetRadius() const { return radius; }
    const CGePoint& GetCenter() const { return center; }

    // Each answers false and changes nothing for a value not above 0.
    bool SetRadius(double r);
    bool SetDiameter(double d);
    bool SetCircumference(double length);
    bool SetArea(double area);

    void Move(double dx, double dy);
    void Rotate(const CGePoint& pivot, double angle);
    // Nothing for a zero factor; the radius takes |sx| when sx = sy, else the smaller magnitude.
    void Scale(const CGePoint& base, double sx, double sy);
    void GetExtents(CGeRect& rect) const;

    // n points (at least 8) clockwise in y-up coordinates from the rightmost point.
    void ToPolygon(CGePoint* points, int n) const;
    // Answers the number of points ToPolygon writes for a requested n.
    static int PolygonPointCount(int n) { return n < 8 ? 8 : n; }
    // True when the outline crosses the rectangle.
    bool CrossesRect(const CGeRect& rect) const;
    // The two points where the tangents from p touch the circle; false unless p is strictly outside.
    bool TangentPoints(const CGePoint& p, CGePoint out[2]) const;

    double radius = 1;
    CGePoint center;
};

// The common tangents of two circles as pairs of touching points (the point on b first): 8 points
// when the circles lie apart, 4 when they overlap, false when one contains the other.
bool CircleCommonTangents(const CGeCircle& a, const CGeCircle& b, CGePoint points[8], int& count);

} // namespace kx
