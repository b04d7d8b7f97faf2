/*
 * Derives points, lengths, areas and hit tests of an arc from its centre, radius, start angle and
 * signed sweep, and edits those values in place. Nothing is cached, so each query reflects the
 * fields as they stand, and an edit that moves the centre must first take the points it still
 * needs. Tests along the arc share TurnFromStart, which measures in the sense of the sweep so that
 * both signs compare alike.
 */
#include "foundation/ge_arc.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_circle.h"
#include "foundation/ge_transform.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace ge_arc_detail {
// Brings an angle into [0, 2π] with one turn added or taken away.
double OneTurnInto(double angle)
{
    // One turn is enough because a start in [0, 2π) plus a sweep of at most one turn either way
    // stays between −2π and 4π. Exactly 2π is kept and does not become 0.
    if (angle < 0)
        return angle + kTwoPi;
    return angle > kTwoPi ? angle - kTwoPi : angle;
}
} // namespace ge_arc_detail

CGePoint CGeArc::GetStartPoint() const
{
    CGePoint p;
    GetPolarPoint(center, startAngle, radius, p);
    return p;
}

CGePoint CGeArc::GetMidPoint() const
{
    CGePoint p;
    GetPolarPoint(center, startAngle + sweep / 2, radius, p);
    return p;
}

CGePoint CGeArc::GetEndPoint() const
{
    CGePoint p;
    GetPolarPoint(center, startAngle + sweep, radius, p);
    return p;
}

double CGeArc::GetEndAngle() const
{
    return ge_arc_detail::OneTurnInto(startAngle + sweep);
}

double CGeArc::GetEndDirection() const
{
    return ge_arc_detail::OneTurnInto(GetEndAngle() + (sweep < 0 ? -kHalfPi : kHalfPi));
}

double CGeArc::GetBulge() const
{
    if (sweep == 0)
        return 0;
    double half = sweep / 2;
    // (1 − cos h) / sin h equals tan(h/2), which is tan(sweep/4) here; a half circle gives (1 − 0)
    // / 1 = 1.
    double magnitude = std::fabs((1 - std::cos(half)) / std::sin(half));
    return sweep < 0 ? -magnitude : magnitude;
}

double CGeArc::GetChordLength() const
{
    double b = std::fabs(sweep);
    if (b > kTwoPi)
        b -= kTwoPi;
    if (b == 0)
        return 0;
    if (b == kPi)
        return 2 * radius;
    // Beyond a half turn the chord is that of the remaining arc: radius 1 and sweep 3π/2 use π/2,
    // giving 2·sin(π/4), about 1.414.
    return 2 * radius * std::sin((b > kPi ? kTwoPi - b : b) / 2);
}

double CGeArc::GetSegmentArea() const
{
    double theta = std::fabs(sweep) / 2;
    double r2 = radius * radius;
    if (theta < kHalfPi)
        return r2 * (theta - std::sin(theta) * std::cos(theta));
    // Past a half turn the centre lies inside the segment, so the triangle is added to the pie
    // instead of taken off: radius 1 and sweep 3π/2 give 3π/4 + 1/2.
    double rest = (kTwoPi - std::fabs(sweep)) / 2;
    return r2 * (theta + std::sin(rest) * std::cos(rest));
}

void CGeArc::PointAtLength(double length, CGePoint* point, double* angle) const
{
    // The length is not limited to the arc: a negative one lands before the start, a long one
    // beyond the end.
    double theta = sweep > 0 ? startAngle + length / radius : startAngle - length / radius;
    if (angle)
        *angle = NormalizeAngle(theta);
    if (point)
        point->Set(center.x + radius * std::cos(theta), center.y + radius * std::sin(theta));
}

namespace ge_arc_detail {
// Angle from the arc's start direction to the direction of p, taken in the sense of the sweep.
double TurnFromStart(const CGeArc& arc, const CGePoint& p)
{
    // Both directions come from AngleFromPoints, so a p equal to the start point gives a turn of
    // exactly 0 and not one just under 2π.
    double towardsP = AngleFromPoints(p, arc.center);
    double towardsStart = AngleFromPoints(arc.GetStartPoint(), arc.center);
    return PositiveTurn(arc.sweep > 0 ? towardsP - towardsStart : towardsStart - towardsP);
}
} // namespace ge_arc_detail

double CGeArc::LengthToPoint(const CGePoint& p) const
{
    return radius * ge_arc_detail::TurnFromStart(*this, p);
}

bool CGeArc::ContainsAngleOf(const CGePoint& p) const
{
    return ge_arc_detail::TurnFromStart(*this, p) < std::fabs(sweep);
}

int CGeArc::TangentPoints(const CGePoint& p, CGePoint out[2]) const
{
    if (p.DistanceTo(center) <= radius)
        return 0;
    // Just inside the true circle, so that the points count as on the arc.
    CGeCircle inner(0.9999 * radius, center);
    CGePoint touching[2];
    if (!inner.TangentPoints(p, touching))
        return 0;
    int kept = 0;
    for (const CGePoint& t : touching)
        if (ContainsAngleOf(t))
            out[kept++] = t;
    return kept;
}

bool CGeArc::HitInside(const CGePoint& p) const
{
    if (!sector || !(p.DistanceTo(center) < radius))
        return false;
    if (sweep > 0)
        return AngleBetweenPoints(p, center, GetStartPoint()) < sweep;
    if (sweep < 0)
        return AngleBetweenPoints(GetStartPoint(), center, p) < -sweep;
    return false;
}

void CGeArc::GetExtents(CGeRect& rect) const
{
    // Starts from the box of the two ends and adds each axis extreme the arc passes. For a half
    // circle from angle 0 the steps are 36°; between 72° and 108° x changes side, so the top point
    // is added.
    CGePoint from = GetStartPoint();
    rect.SetFromPoints(from, GetEndPoint());
    const double cx = center.x, cy = center.y;
    const double step = sweep / 5; // under a quarter turn: each step crosses at most one axis line
    for (int k = 0; k < 5; ++k) {
        CGePoint to;
        GetRotatedPoint(from, center, step, to);
        if ((from.y - cy) * (to.y - cy) < 0)
            rect.AddPoint(from.x < cx ? CGePoint(cx - radius, cy) : CGePoint(cx + radius, cy));
        else if ((from.x - cx) * (to.x - cx) < 0)
            rect.AddPoint(from.y < cy ? CGePoint(cx, cy - radius) : CGePoint(cx, cy + radius));
        from = to;
    }
    // From a half turn on, the box of the arc already holds the centre.
    if (sector && std::fabs(sweep) < kPi)
        rect.AddPoint(center);
}

void CGeArc::ToPoints(int n, CGePoint* points) const
{
    // The caller's array needs room for PointCount(n) points, not n. With at least 3 points a
    // sector still has 2 on the arc, so the step never divides by zero.
    n = PointCount(n);
    int onArc = sector ? n - 1 : n;
    double step = sweep / (onArc - 1);
    for (int k = 0; k < onArc; ++k)
        GetPolarPoint(center, startAngle + k * step, radius, points[k]);
    if (sector)
        points[n - 1] = center;
}

bool CGeArc::CrossesRect(const CGeRect& rect) const
{
    constexpr int kPoints = 20;
    CGePoint points[kPoints];
    ToPoints(kPoints, points);
    for (int k = 0; k + 1 < kPoints; ++k)
        if (SegmentCrossesRect(CGeLine(points[k], points[k + 1]), rect))
            return true;
    return false;
}

void CGeArc::SetStartAngle(double angle)
{
    startAngle = NormalizeAngle(angle);
}

void CGeArc::SetSweep(double s)
{
    double magnitude = std::fabs(s);
    // A non-finite sweep would never come down to one turn; it is refused like a tiny one.
    if (magnitude <= 0.0001 || !std::isfinite(magnitude))
        return;
    if (magnitude > kTwoPi) {
        // Whole turns off, a multiple of a turn keeping one full turn.
        magnitude = std::fmod(magnitude, kTwoPi);
        if (magnitude == 0)
            magnitude = kTwoPi;
    }
    sweep = s < 0 ? -magnitude : magnitude;
}

void CGeArc::Rotate(const CGePoint& pivot, double angle)
{
    RotatePoint(center, pivot, angle);
    startAngle = NormalizeAngle(startAngle + angle);
}

void CGeArc::Scale(const CGePoint& base, double sx, double sy)
{
    if (sx == 0 || sy == 0)
        return;
    // Unequal positive factors would make an ellipse; the smaller one is used for the radius so
    // that the arc stays circular, and its angles are unchanged.
    if (sx > 0 && sy > 0) {
        ScalePoint(center, base, sx, sy);
        radius *= std::min(sx, sy);
        return;
    }
    // A negative factor can reverse the arc, so it is rebuilt from moved points. With factors −1
    // and 1, an arc from 0 to π/2 comes to start at π, and the turn of start, middle and end makes
    // its sweep −π/2.
    CGePoint start = GetStartPoint(), middle = GetMidPoint(), end = GetEndPoint();
    for (CGePoint* p : {&start, &middle, &end, &center})
        ScalePoint(*p, base, sx, sy);
    radius = start.DistanceTo(center);
    startAngle = AngleFromPoints(start, center);
    sweep = TwiceTriangleArea(start, middle, end) > 0 ? AngleBetweenPoints(end, center, start)
                                                      : -AngleBetweenPoints(start, center, end);
}

void CGeArc::Mirror(const CGeLine& line)
{
    // Taken before the centre moves, since GetStartPoint reads the centre.
    CGePoint start = GetStartPoint();
    MirrorPoint(center, line);
    MirrorPoint(start, line);
    startAngle = AngleFromPoints(start, center);
    sweep = -sweep;
}

void CGeArc::ExtendBothEnds(double length)
{
    double b = length / radius;
    double magnitude = std::fabs(sweep) + 2 * b;
    if (magnitude >= kTwoPi)
        return;
    // The start moves back against the sense of the sweep, and the sweep grows by both extensions:
    // radius 2, length 1 and sweep 1 move the start by 0.5 and give a sweep of 2.
    SetStartAngle(sweep > 0 ? startAngle - b : startAngle + b);
    SetSweep(sweep > 0 ? magnitude : -magnitude);
}

} // namespace kx
