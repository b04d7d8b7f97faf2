#pragma once
// Plane and 3D points of the geometry kernel. Plain value classes: display and entity classes derive
// from them, so they carry no virtual operations.

namespace kx {

class CGePoint {
public:
    constexpr CGePoint() = default;
    constexpr CGePoint(double px, double py) : x(px), y(py) {}

    void Clear() { x = y = 0; }
    void Set(double px, double py) { x = px, y = py; }
    void SetMidpoint(const CGePoint& a, const CGePoint& b);
    double DistanceTo(const CGePoint& other) const;
    // True when both coordinates differ by no more than the tolerance.
    bool EqualsTol(const CGePoint& other, double tolerance) const;

    double x = 0;
    double y = 0;
};

// Both coordinates exactly equal.
bool PointsEqual(const CGePoint& a, const CGePoint& b);

// The cross product of b − a and c − a: positive when a → b → c turn counter-clockwise.
double TwiceTriangleArea(const CGePoint& a, const CGePoint& b, const CGePoint& c);

struct CGePoint3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

void Point3Set(CGePoint3& point, double x, double y, double z);
void Point3Clear(CGePoint3& point);
CGePoint3 Point2To3(const CGePoint& p);
double Distance3D(const CGePoint3& a, const CGePoint3& b);

} // namespace kx
