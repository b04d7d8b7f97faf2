/*
 * Keeps a circle's centre and radius, and derives bounds, outlines and tangent points from them on
 * demand. The size setters all end in SetRadius, so its test for a positive value guards each of
 * them. ToPolygon supplies the outline that CrossesRect tests, taking sines from a table built
 * once for some point counts and computing them for the rest. The tangent functions place their
 * points in a simple frame first, then turn and shift them into the drawing.
 */
#include "foundation/ge_circle.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kx {

CGeCircle::CGeCircle(double r, const CGePoint& centre) : center(centre)
{
    SetRadius(r);
}

bool CGeCircle::SetRadius(double r)
{
    // The negated comparison also refuses NaN, which a test for r <= 0 would let through.
    if (!(r > 0))
        return false;
    radius = r;
    return true;
}

bool CGeCircle::SetDiameter(double d)
{
    return d > 0 && SetRadius(d * 0.5);
}

bool CGeCircle::SetCircumference(double length)
{
    return length > 0 && SetRadius(length * 0.15915494309189535);
}

bool CGeCircle::SetArea(double area)
{
    // The factor is 1/π, so an area of π gives radius 1.
    return area > 0 && SetRadius(std::sqrt(area * 0.3183098861837907));
}

void CGeCircle::Move(double dx, double dy)
{
    MovePoint(center, dx, dy);
}

void CGeCircle::Rotate(const CGePoint& pivot, double angle)
{
    RotatePoint(center, pivot, angle);
}

void CGeCircle::Scale(const CGePoint& base, double sx, double sy)
{
    if (sx == 0 || sy == 0)
        return;
    ScalePoint(center, base, sx, sy);
    // The absolute values keep the radius positive when a negative factor mirrors the circle: sx =
    // 2, sy = −3 doubles it.
    radius *= sx == sy ? std::fabs(sx) : std::min(std::fabs(sx), std::fabs(sy));
}

void CGeCircle::GetExtents(CGeRect& rect) const
{
    rect.Set(center.x - radius, center.y - radius, center.x + radius, center.y + radius);
}

namespace ge_circle_detail {
// Quarter-turn sine tables of the power-of-two point counts the display uses: entry j of the table for
// q steps per quadrant is sin(jπ/(2q)), j = 0 … q, rounded as the tables have always been (13
// decimal places, 14 for 128 points) so that outlines stay the same.
constexpr int kTabledCounts[] = {8, 16, 32, 64, 128};
constexpr int kLargestQuarter = 32;

using QuarterSines = std::array<double, kLargestQuarter + 1>;

const QuarterSines* QuarterSineTable(int n)
{
    // Built on the first call and kept until the program ends, so the returned pointers stay
    // valid.
    static const std::array<QuarterSines, 5> tables = [] {
        std::array<QuarterSines, 5> built{};
        for (int t = 0; t < 5; ++t) {
            int quarter = kTabledCounts[t] / 4;
            double scale = kTabledCounts[t] == 128 ? 1e14 : 1e13;
            for (int j = 0; j < quarter; ++j)
                built[t][j] = std::round(std::sin(j * kPi / (2 * quarter)) * scale) / scale;
            built[t][quarter] = 1;
        }
        return built;
    }();
    for (int t = 0; t < 5; ++t)
        if (kTabledCounts[t] == n)
            return &tables[t];
    return nullptr;
}
} // namespace ge_circle_detail

void CGeCircle::ToPolygon(CGePoint* points, int n) const
{
    // The point buffer must have room for the raised count: a request for 3 still writes 8 points.
    n = PolygonPointCount(n);
    const double cx = center.x, cy = center.y, r = radius;
    if (const auto* table = ge_circle_detail::QuarterSineTable(n)) {
        int q = n / 4;
        for (int j = 0; j < q; ++j) {
            // The cosine is the same table read backwards, cos(jπ/(2q)) = sin((q − j)π/(2q)), so
            // one sine pair serves four points. For j = 0 these are the rightmost, lowest,
            // leftmost and highest points.
            double s = r * (*table)[j], c = r * (*table)[q - j];
            points[j] = {cx + c, cy - s};
            points[q + j] = {cx - s, cy - c};
            points[2 * q + j] = {cx - c, cy + s};
            points[3 * q + j] = {cx + s, cy + c};
        }
        return;
    }
    double step = kTwoPi / n;
    for (int k = 0; k < n; ++k)
        points[k] = {cx + r * std::cos(k * step), cy - r * std::sin(k * step)};
}

bool CGeCircle::CrossesRect(const CGeRect& rect) const
{
    CGePoint corners[4];
    rect.GetCorners(corners);
    int balance = 0;
    for (const CGePoint& corner : corners)
        balance += corner.DistanceTo(center) >= radius ? 1 : -1;
    // Corners on both sides of the outline mean that it must cut the rectangle's border, as with
    // three outside and one inside (balance 2). With all four alike a side may still be cut, so
    // the outline is tested as a 20-gon.
    if (balance != 4 && balance != -4)
        return true;
    constexpr int kSides = 20;
    CGePoint outline[kSides];
    ToPolygon(outline, kSides);
    for (int k = 0; k < kSides; ++k)
        if (SegmentCrossesRect(CGeLine(outline[k], outline[(k + 1) % kSides]), rect))
            return true;
    return false;
}

bool CGeCircle::TangentPoints(const CGePoint& p, CGePoint out[2]) const
{
    double d = p.DistanceTo(center);
    if (d <= radius)
        return false;
    // Leg of the right triangle p, touching point, centre: d = 5 and radius 3 give 4, then u = 3.2
    // and v = 2.4.
    double along = std::sqrt(d * d - radius * radius);
    double beta = std::atan(radius / along);
    double toCentre = AngleFromPoints(center, p);
    double c = std::cos(toCentre), s = std::sin(toCentre);
    double u = along * std::cos(beta), v = radius * std::cos(beta);
    out[0] = {p.x + c * u - s * v, p.y + s * u + c * v};
    out[1] = {p.x + c * u + s * v, p.y + s * u - c * v};
    return true;
}

bool CircleCommonTangents(const CGeCircle& a, const CGeCircle& b, CGePoint points[8], int& count)
{
    count = 0;
    const double ra = a.radius, rb = b.radius;
    const double e = a.center.DistanceTo(b.center);
    // Equivalent to e > |ra − rb|. It also turns away coinciding centres, so the divisions by e
    // below never meet zero.
    if (!(std::max(ra, rb) < e + std::min(ra, rb)))
        return false;
    count = ra + rb < e ? 8 : 4;
    // In a frame with b at the origin and a at (e, 0), each branch gives cos α = (rb − ra)/e. For
    // ra = 3, rb = 1, e = 4, α is 120°.
    double alpha = ra > rb ? kPi - std::acos((ra - rb) / e) : ra < rb ? std::acos((rb - ra) / e) : kHalfPi;
    double ca = std::cos(alpha), sa = std::sin(alpha);
    points[0] = {rb * ca, rb * sa};
    points[1] = {e + ra * ca, ra * sa};
    points[2] = {rb * ca, -rb * sa};
    points[3] = {e + ra * ca, -ra * sa};
    if (count == 8) {
        // Inner tangents pass between the circles, so the radii to their touching points are
        // opposite, hence the minus signs on a's side.
        double gamma = std::acos((ra + rb) / e);
        double cg = std::cos(gamma), sg = std::sin(gamma);
        points[4] = {rb * cg, rb * sg};
        points[5] = {e - ra * cg, -ra * sg};
        points[6] = {rb * cg, -rb * sg};
        points[7] = {e - ra * cg, ra * sg};
    }
    double phi = AngleFromPoints(a.center, b.center);
    double cp = std::cos(phi), sp = std::sin(phi);
    for (int k = 0; k < count; ++k)
        points[k] = {b.center.x + cp * points[k].x - sp * points[k].y,
                     b.center.y + sp * points[k].x + cp * points[k].y};
    return true;
}

} // namespace kx
