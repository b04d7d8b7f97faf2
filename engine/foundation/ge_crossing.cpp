/*
 * Crosses lines and segments through the cross product of their directions, which shows whether
 * they are parallel and divides into the parameter of the crossing. LineIntersectParam is the base
 * for IntersectLines and SegmentsCrossStrictly, while GeIntersectSegments calls the same helpers
 * directly because it treats parallel segments differently. No state is kept between calls.
 */
#include "foundation/ge_crossing.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_line_measure.h"

#include <cmath>

namespace kx {

namespace ge_crossing_detail {
// Denominator of the crossing of l2's line with l1's; 0 for parallel lines.
double CrossingDenominator(const CGeLine& l1, const CGeLine& l2)
{
    // This is the cross product of the two directions, so swapping the lines only changes its
    // sign.
    return (l2.y2 - l2.y1) * (l1.x2 - l1.x1) + (l2.x1 - l2.x2) * (l1.y2 - l1.y1);
}

// Parameter along l1 where l2's line crosses it, given their denominator.
double CrossingParam(const CGeLine& l1, const CGeLine& l2, double denominator)
{
    // For l1 from (0, 0) to (4, 0) and l2 from (1, −1) to (1, 1) the denominator is 8 and the
    // numerator −2, giving t = 0.25. Callers must rule out parallel lines first, since the
    // division is unguarded.
    double numerator = (l2.y2 - l2.y1) * (l1.x1 - l2.x1) + (l2.x1 - l2.x2) * (l1.y1 - l2.y1);
    return -numerator / denominator;
}

bool IsParallel(double denominator)
{
    // The value grows with both lengths, so short segments count as parallel at larger angles than
    // long ones.
    return -kGeTolerance <= denominator && denominator <= kGeTolerance;
}

CGePoint PointAtParam(const CGeLine& line, double t)
{
    // The parameter is not clamped; values outside 0 to 1 give points on the line's extension.
    return {line.x1 + t * (line.x2 - line.x1), line.y1 + t * (line.y2 - line.y1)};
}

// Two collinear segments meeting at a's end count as crossing there only when the second continues
// straight on (the turn g is within 0.01 of a half turn).
int JointResult(int lineRelation, double turn)
{
    if (lineRelation == kGeCrossing)
        return 3;
    return kPi - 0.01 < turn && turn < kPi + 0.01 ? 3 : 0;
}
} // namespace ge_crossing_detail

int ClassifyPointToSegment(const CGeLine& line, const CGePoint& p)
{
    double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    double wx = p.x - line.x1, wy = p.y - line.y1;
    // Positive when p lies to the left of the direction from start to end, in y-up coordinates.
    double cross = dx * wy - dy * wx;
    if (cross > kGeTolerance)
        return kGeLeft;
    if (cross < -kGeTolerance)
        return kGeRight;
    if (dx * wx < kGeTolerance || dy * wy < kGeTolerance)
        return kGeBehindStart;
    if (p.EqualsTol(line.Start(), kGeTolerance))
        return kGeAtStart;
    if (p.EqualsTol(line.End(), kGeTolerance))
        return kGeAtEnd;
    return std::hypot(wx, wy) > std::hypot(dx, dy) ? kGeBeyondEnd : kGeBetween;
}

int LineIntersectParam(const CGeLine& l1, const CGeLine& l2, double* t)
{
    using namespace ge_crossing_detail;
    double den = CrossingDenominator(l1, l2);
    if (IsParallel(den)) {
        // One point of l1 stands for the whole line, as the two are parallel. Only left or right
        // matters here; every on-line code means the same line.
        int side = ClassifyPointToSegment(l2, l1.Start());
        return side == kGeLeft || side == kGeRight ? kGeParallel : kGeSameLine;
    }
    // For parallel lines t is not written, so callers set it beforehand.
    if (t)
        *t = CrossingParam(l1, l2, den);
    return kGeCrossing;
}

int IntersectLines(const CGeLine& a, const CGeLine& b, double aMin, double aMax, double bMin, double bMax,
                   CGePoint* out)
{
    using namespace ge_crossing_detail;
    double t = 0;
    int relation = LineIntersectParam(a, b, &t);
    if (relation == kGeParallel) {
        if (out)
            out->Clear();
        return 1;
    }
    // Joints are tested before the same-line exit, because collinear segments that share this
    // point can still count as crossing. The parameter ranges play no part here, and the joint is
    // stored even when the result is 0.
    if (b.Start().EqualsTol(a.End(), kGeTolerance)) {
        double turn = AngleFromPoints(b.End(), a.End()) - AngleFromPoints(a.Start(), a.End());
        if (out)
            *out = a.End();
        return JointResult(relation, PositiveTurn(turn));
    }
    if (b.End().EqualsTol(a.End(), kGeTolerance)) {
        if (out)
            *out = a.End();
        return JointResult(relation, AngleBetweenPoints(b.Start(), a.End(), a.Start()));
    }
    if (relation == kGeSameLine)
        return 0;
    // Stored before the range checks, so result 4 also delivers the point where the extended lines
    // meet.
    if (out)
        *out = PointAtParam(a, t);
    if (t < aMin || t > aMax)
        return 4;
    double s = 0;
    LineIntersectParam(b, a, &s);
    return s < bMin || s > bMax ? 4 : 3;
}

bool GeIntersectSegments(const CGeLine& a, const CGeLine& b, int flags, CGePoint& out)
{
    using namespace ge_crossing_detail;
    double den = CrossingDenominator(a, b);
    if (IsParallel(den)) {
        // Equal or reversed segments share more than one point, so there is no single crossing to
        // report. Other parallel pairs meet only at a shared end, whatever the flags.
        if (a.EqualsTol(b) || a.EqualsReversedTol(b))
            return false;
        if (PointsEqual(a.Start(), b.Start()) || PointsEqual(a.End(), b.Start())) {
            out = b.Start();
            return true;
        }
        if (PointsEqual(a.Start(), b.End()) || PointsEqual(a.End(), b.End())) {
            out = b.End();
            return true;
        }
        return false;
    }
    double sa = CrossingParam(a, b, den);
    // The negated denominator fits the swapped arguments and saves computing it again.
    double sb = CrossingParam(b, a, -den);
    // The margin scales with the segment: at length 100 it lets a crossing lie about 0.001 beyond
    // an end.
    auto inBand = [](double s) { return -1e-5 <= s && s <= 1.00001; };
    // A set bit drops the check on one segment: 1 tests only the position on a, 2 only that on b.
    // On failure the output point is left as it was.
    switch (flags & 3) {
    case 3:
        out = PointAtParam(b, sb);
        return true;
    case 2:
        if (!inBand(sb))
            return false;
        out = PointAtParam(b, sb);
        return true;
    case 1:
        if (!inBand(sa))
            return false;
        out = PointAtParam(a, sa);
        return true;
    default:
        if (!inBand(sb) || !inBand(sa))
            return false;
        out = PointAtParam(a, sa);
        return true;
    }
}

bool SegmentsCrossStrictly(const CGeLine& a, const CGeLine& b)
{
    double ta = 0, tb = 0;
    // Parameters of exactly 0 or 1 fail, and parallel segments fail even when they overlap.
    return LineIntersectParam(b, a, &tb) == kGeCrossing && 0 < tb && tb < 1 &&
        LineIntersectParam(a, b, &ta) == kGeCrossing && 0 < ta && ta < 1;
}

bool SegmentCrossesAnyOf4(const CGeLine& segment, const CGeLine& s1, const CGeLine& s2, const CGeLine& s3,
                          const CGeLine& s4)
{
    // A segment lying wholly inside the four sides crosses none of them and gives false.
    return SegmentsCrossStrictly(segment, s1) || SegmentsCrossStrictly(segment, s2) ||
        SegmentsCrossStrictly(segment, s3) || SegmentsCrossStrictly(segment, s4);
}

} // namespace kx
