/*
 * Measures and edits a directed segment stored as two pairs of coordinates. Most edits copy out
 * the end points, move them with the shared point helpers and write both back through SetPoints.
 * Direction runs from start to end, and the start stays fixed when length or angle is set.
 */
#include "foundation/ge_line.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"

#include <cmath>
#include <utility>

namespace kx {

void CGeLine::SetPoints(const CGePoint& start, const CGePoint& end)
{
    *this = CGeLine(start, end);
}

void CGeLine::SetUnitX()
{
    *this = CGeLine();
}

double CGeLine::GetAngle() const
{
    return AngleFromPoints(End(), Start());
}

double CGeLine::Length() const
{
    return std::hypot(x1 - x2, y1 - y2);
}

CGePoint CGeLine::GetMidPoint() const
{
    return {(x1 + x2) / 2, (y1 + y2) / 2};
}

bool CGeLine::EqualsTol(const CGeLine& other) const
{
    return Start().EqualsTol(other.Start(), kGeTolerance) && End().EqualsTol(other.End(), kGeTolerance);
}

bool CGeLine::EqualsReversedTol(const CGeLine& other) const
{
    return Start().EqualsTol(other.End(), kGeTolerance) && End().EqualsTol(other.Start(), kGeTolerance);
}

CGePoint CGeLine::PointAtDistance(double d) const
{
    // Needs a segment of non-zero length, as it divides by it. Distances may pass either end: on
    // (0, 0) to (3, 4), d = 10 gives f = 2 and the point (6, 8).
    double f = d / Length();
    return {x1 + f * (x2 - x1), y1 + f * (y2 - y1)};
}

void CGeLine::SetLength(double length)
{
    CGePoint end;
    GetPolarPoint(Start(), GetAngle(), length, end);
    SetPoints(Start(), end);
}

void CGeLine::SetAngle(double angle)
{
    CGePoint end;
    GetPolarPoint(Start(), angle, Length(), end);
    SetPoints(Start(), end);
}

void CGeLine::Move(double dx, double dy)
{
    x1 += dx, y1 += dy;
    x2 += dx, y2 += dy;
}

void CGeLine::Offset(double d)
{
    CGePoint start = Start(), end = End();
    // A positive d shifts to the right of the direction of travel: a segment along +x with d = 2
    // moves down by 2.
    double toRight = GetAngle() - kHalfPi;
    MovePolar(start, toRight, d);
    MovePolar(end, toRight, d);
    SetPoints(start, end);
}

void CGeLine::Rotate(const CGePoint& centre, double angle)
{
    CGePoint start = Start(), end = End();
    RotatePoint(start, centre, angle);
    RotatePoint(end, centre, angle);
    SetPoints(start, end);
}

void CGeLine::Scale(const CGePoint& base, double sx, double sy)
{
    CGePoint start = Start(), end = End();
    ScalePoint(start, base, sx, sy);
    ScalePoint(end, base, sx, sy);
    SetPoints(start, end);
}

void CGeLine::ExtendEnds(double dStart, double dEnd)
{
    // The direction is read once, before either end moves. Positive amounts lengthen the segment
    // and negative ones shorten it.
    double direction = GetAngle();
    CGePoint start = Start(), end = End();
    if (dStart != 0)
        MovePolar(start, direction, -dStart);
    if (dEnd != 0)
        MovePolar(end, direction, dEnd);
    SetPoints(start, end);
}

void CGeLine::Reverse()
{
    std::swap(x1, x2);
    std::swap(y1, y2);
}

void CGeLine::TurnQuarterAboutMid()
{
    CGePoint m = GetMidPoint();
    // The half vector turned a quarter clockwise: (0, 0) to (4, 0) has its middle at (2, 0) and
    // becomes (2, 2) to (2, -2).
    double hx = x2 - m.x, hy = y2 - m.y;
    *this = CGeLine(m.x - hy, m.y + hx, m.x + hy, m.y - hx);
}

} // namespace kx
