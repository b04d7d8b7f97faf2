/*
 * Computes bearings, distances, crossings, extents and rotations from plain coordinates and keeps
 * no state between calls. Results with several values leave through reference parameters, while
 * return codes tell which case applied. Exact comparisons choose the formula so that divisors stay
 * non-zero, and the tolerant comparison serves to classify a crossing once it is computed.
 */
#include "app/model/plane_geometry.h"

#include "app/model/plane_points.h"
#include "app/model/shared_functions.h"

#include <cmath>
#include <numbers>

int SignEps(double v)
{
    if (std::fabs(v) < 1e-10)
        return 0;
    return v < 0 ? -1 : 1;
}

// The sign follows b relative to a, so CompareEps(5, 3) is -1, the reverse of the usual comparator
// order.
int CompareEps(double a, double b)
{
    if (std::fabs(b - a) < 1e-5)
        return 0;
    return b < a ? -1 : 1;
}

double Hypot(double a, double b)
{
    return std::sqrt(a * a + b * b);
}

double GradBearing(double dy, double dx)
{
    double b;
    if (dy != 0) {
        // The factor turns radians into grades. The arctangent covers only (-100, 100), so
        // directions with negative dy are moved on by half a turn: dx = 1, dy = -1 gives -50 + 200
        // = 150.
        b = std::atan(dx / dy) * 63.661978;
        if (dy < 0)
            b += 200;
    } else {
        b = dx >= 0 ? 100 : 300;
    }
    // fmod keeps the sign of its dividend, so a turn is added first: -50 becomes 350.
    return std::fmod(b + 400, 400);
}

double GradBearingEps(double dy, double dx)
{
    constexpr double pi = std::numbers::pi;
    double a;
    if (dy != 0) {
        a = std::atan(dx / dy);
        if (dy < 0)
            a += pi;
    } else {
        a = SignEps(dx) * pi / 2;
    }
    return std::fmod(a + 2 * pi, 2 * pi) * 200 / pi;
}

double DistanceToLine(double u1, double w1, double u2, double w2, double up, double wp)
{
    const double length = Hypot(u2 - u1, w2 - w1);
    if (length == 0)
        return Hypot(up - u2, wp - w2);
    // Cross product over length: for (0,0) -> (0,10) and P = (3,5) this is 30 / 10 = 3, to the
    // right.
    return ((u2 - up) * (w1 - w2) - (w2 - wp) * (u1 - u2)) / length;
}

int SegmentIntersection(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4)
{
    if ((x1 == x2 && x3 == x4) || (y1 == y2 && y3 == y4))
        return 6;
    // The test above has ruled out two verticals and two horizontals, so the divisor in each
    // axis-aligned branch below is non-zero.
    if (x1 == x2) {
        x = x1;
        y = y3 + (y4 - y3) / (x4 - x3) * (x1 - x3);
    } else if (y1 != y2) {
        if (x3 == x4) {
            x = x3;
            y = y1 + (y2 - y1) / (x2 - x1) * (x3 - x1);
        } else if (y3 != y4) {
            const double mA = (y2 - y1) / (x2 - x1), mB = (y4 - y3) / (x4 - x3);
            const double bA = y1 - x1 * mA, bB = y3 - x3 * mB;
            // The tiny term avoids a zero divisor for equal slopes; with distinct intercepts x
            // then becomes huge.
            x = (bB - bA) / (mA - mB + 1e-20);
            y = bA + mA * x;
        } else {
            y = y3;
            x = x1 + (x2 - x1) / (y2 - y1) * (y3 - y1);
        }
    } else {
        y = y1;
        x = x3 + (x4 - x3) / (y4 - y3) * (y1 - y3);
    }
    // A's ends are tested before the boxes, so 1 or 2 says nothing about B: A (0,0)-(4,0) with B
    // (4,5)-(4,9) gives 2.
    if (CompareEps(x, x1) == 0 && CompareEps(y, y1) == 0)
        return 1;
    if (CompareEps(x, x2) == 0 && CompareEps(y, y2) == 0)
        return 2;
    const bool inA = InRange(x1, x2, x) && InRange(y1, y2, y);
    const bool inB = InRange(x3, x4, x) && InRange(y3, y4, y);
    if (inA && inB)
        return 3;
    if (inA)
        return 7;
    return inB ? 8 : 4;
}

namespace plane_geometry_detail {

// Circles whose centres differ in y: the radical line y = f - e x put into the second circle.
int CrossingWithDistinctY(const gCircle& c1, const gCircle& c2, double& xa, double& ya, double& xb, double& yb)
{
    // Callers must ensure that h is not zero. Centres (0,0) and (0,6) with radii 5 give e = 0, f =
    // 3, d = 64 and the points (4,3) and (-4,3).
    const double h = c2.y - c1.y;
    const double e = (c2.x - c1.x) / h;
    const double f = (c1.r * c1.r - c2.r * c2.r - c1.x * c1.x + c2.x * c2.x - c1.y * c1.y + c2.y * c2.y) * 0.5 / h;
    const double a2 = e * e + 1;
    const double a1 = 2 * e * c2.y - 2 * e * f - 2 * c2.x;
    const double a0 = c2.x * c2.x + c2.y * c2.y + f * f - c2.r * c2.r - 2 * c2.y * f;
    const double d = a1 * a1 - 4 * a2 * a0;
    // The output coordinates stay unwritten here.
    if (d < 0)
        return 0;
    const double s = std::sqrt(d);
    xa = (s - a1) / (2 * a2);
    ya = f - e * xa;
    xb = (-a1 - s) / (2 * a2);
    yb = f - e * xb;
    return s == 0 ? 1 : 2;
}

} // namespace plane_geometry_detail

int CircleCircleIntersection(const gCircle& c1, const gCircle& c2, double& xa, double& ya, double& xb, double& yb)
{
    if (c2.y != c1.y)
        return plane_geometry_detail::CrossingWithDistinctY(c1, c2, xa, ya, xb, yb);
    if (c2.x == c1.x)
        return 0; // concentric: no point or every point
    // Centres on one horizontal: the same computation with x and y exchanged.
    const gCircle s1(c1.y, c1.x, c1.z, c1.r), s2(c2.y, c2.x, c2.z, c2.r);
    // The outputs are passed in exchanged order too, which puts x and y back in place.
    return plane_geometry_detail::CrossingWithDistinctY(s1, s2, ya, xa, yb, xb);
}

void ResetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    xmin = ymin = 9e99;
    xmax = ymax = -9e99;
}

// Needs ResetExtents first, so that the first point replaces all four limits.
void WidenExtents(double x, double y, double& xmin, double& ymin, double& xmax, double& ymax)
{
    xmin = MinOf(xmin, x);
    ymin = MinOf(ymin, y);
    xmax = MaxOf(xmax, x);
    ymax = MaxOf(ymax, y);
}

void RotateAboutAxis(gPoint& p, int axis, double cx, double cy, double cz, double angle)
{
    double* u;
    double* v;
    double cu, cv;
    switch (axis) {
    case 1:
        u = &p.x, v = &p.y, cu = cx, cv = cy;
        break;
    case 2:
        u = &p.x, v = &p.z, cu = cx, cv = cz;
        break;
    case 3:
        u = &p.y, v = &p.z, cu = cy, cv = cz;
        break;
    default:
        return;
    }
    const double c = std::cos(angle), s = std::sin(angle);
    // Both offsets are taken before either coordinate is overwritten, since the second result
    // needs the old first one.
    const double du = *u - cu, dv = *v - cv;
    *u = cu + c * du - s * dv;
    *v = cv + s * du + c * dv;
}

void RotatePoint3D(double& x, double& y, double& z, double cx, double cy, double cz, double angle, int axis)
{
    gPoint p(x, y, z);
    RotateAboutAxis(p, axis, cx, cy, cz, angle);
    x = p.x, y = p.y, z = p.z;
}
