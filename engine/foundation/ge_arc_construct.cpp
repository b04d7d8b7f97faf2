/*
 * Builds arcs by finding a centre first, then taking the radius and start angle from the start
 * point and giving the sweep its sign, positive for counter-clockwise. The bulge form reduces to
 * three points and the start-end-sweep form to centre, start and sweep, so the checks of those two
 * also cover them. The results are written straight into the arc's fields, without its setters,
 * and the sector flag is left as the caller had it.
 */
#include "foundation/ge_arc_construct.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"

#include <cmath>

namespace kx {

namespace ge_arc_construct_detail {
// The perpendicular bisector of the chord a–b, as the chord turned a quarter about its midpoint.
CGeLine Bisector(const CGePoint& a, const CGePoint& b)
{
    CGeLine chord(a, b);
    chord.TurnQuarterAboutMid();
    return chord;
}
} // namespace ge_arc_construct_detail

bool ArcFrom3Points(const CGePoint& start, const CGePoint& middle, const CGePoint& end, CGeArc& arc)
{
    using namespace ge_arc_construct_detail;
    CGePoint centre;
    // Only the results 3 and 4 are taken as a usable centre; with any other the arc is left
    // untouched.
    int crossing = IntersectLines(Bisector(middle, end), Bisector(start, middle), 0, 1, 0, 1, &centre);
    if (crossing != 3 && crossing != 4)
        return false;
    arc.center = centre;
    arc.radius = start.DistanceTo(centre);
    double towardsStart = AngleFromPoints(start, centre);
    double towardsEnd = AngleFromPoints(end, centre);
    arc.startAngle = towardsStart;
    // Twice the signed area of the triangle, whose sign tells the sense of travel: (1, 0), (0, 1),
    // (−1, 0) give 2, so the sweep is +π; in reverse order they give −2 and −π.
    double k = (start.y - middle.y) * end.x + (middle.y - end.y) * start.x + (end.y - start.y) * middle.x;
    arc.sweep = k < 0 ? -PositiveTurn(towardsStart - towardsEnd) : PositiveTurn(towardsEnd - towardsStart);
    return true;
}

bool CircleFrom3Points(const CGePoint& start, const CGePoint& middle, const CGePoint& end, CGePoint& centre,
                       double& radius)
{
    CGeArc arc;
    if (!ArcFrom3Points(start, middle, end, arc))
        return false;
    centre = arc.center;
    radius = arc.radius;
    return true;
}

bool ArcFromTangent(const CGePoint& start, const CGePoint& end, double tangentAngle, CGeArc& arc)
{
    // Coincident points would make an arc of radius 0.
    if (PointsEqual(start, end))
        return false;
    double chord = start.DistanceTo(end);
    double direction = AngleFromPoints(end, start);
    if (direction > kPi)
        direction -= kTwoPi;
    // The turn from the tangent to the chord, brought within a half turn either way. A single
    // correction is enough for tangent angles between −π and 2π.
    double h = direction - tangentAngle;
    if (h < -kPi)
        h += kTwoPi;
    else if (h > kPi)
        h -= kTwoPi;
    constexpr double kNearlyHalfTurn = 3.1405926535897932;
    if (!((0.001 < h && h < kNearlyHalfTurn) || (-kNearlyHalfTurn < h && h < -0.001)))
        return false;
    // The angle between tangent and chord is half the sweep. From (0, 0) to (2, 0) with tangent
    // −π/2, h is π/2: the radius is 1, the centre (1, 0) and the sweep π.
    arc.radius = (chord / 2) / std::sin(std::fabs(h));
    GetPolarPoint(start, h > 0 ? tangentAngle + kHalfPi : tangentAngle - kHalfPi, arc.radius, arc.center);
    arc.startAngle = AngleFromPoints(start, arc.center);
    arc.sweep = 2 * h;
    return true;
}

bool ArcFromBulge(const CGePoint& start, const CGePoint& end, double bulge, CGeArc& arc)
{
    if (PointsEqual(start, end) || std::fabs(bulge) <= 0.001)
        return false;
    double chord = start.DistanceTo(end);
    double direction = AngleFromPoints(end, start);
    CGePoint middle;
    GetPolarPoint(start, direction, chord / 2, middle);
    // The arc's height over its chord is bulge · chord / 2, laid off to the right for a positive
    // bulge. From (0, 0) to (2, 0) with bulge 1 the middle is (1, −1), a counter-clockwise half
    // circle.
    MovePolar(middle, direction - kHalfPi, bulge * chord / 2);
    return ArcFrom3Points(start, middle, end, arc);
}

bool ArcFromRadius(const CGePoint& start, const CGePoint& end, double radius, bool clockwise, CGeArc& arc)
{
    double half = start.DistanceTo(end) / 2;
    if (!(half > 0))
        return false;
    if (radius < half)
        radius = half;
    CGePoint midpoint;
    midpoint.SetMidpoint(start, end);
    // With the centre on the chord the sweep is set to exactly half a turn instead of being
    // measured from directions.
    if (radius == half) {
        arc.center = midpoint;
        arc.sweep = clockwise ? -kPi : kPi;
    } else {
        double direction = AngleFromPoints(end, start);
        // A centre to the left of the chord for counter-clockwise, to the right for clockwise,
        // keeps the sweep under a half turn.
        GetPolarPoint(midpoint, clockwise ? direction - kHalfPi : direction + kHalfPi,
                      std::sqrt(radius * radius - half * half), arc.center);
        arc.sweep =
            clockwise ? -AngleBetweenPoints(start, arc.center, end) : AngleBetweenPoints(end, arc.center, start);
    }
    arc.radius = radius;
    arc.startAngle = AngleFromPoints(start, arc.center);
    return true;
}

bool ArcFromStartEndSweep(const CGePoint& start, const CGePoint& end, double sweep, CGeArc& arc)
{
    double magnitude = std::fabs(sweep);
    if (sweep == 0 || !(magnitude < kTwoPi))
        return false;
    CGePoint centre;
    centre.SetMidpoint(start, end);
    if (magnitude != kPi) {
        double halfChord = start.DistanceTo(end) / 2;
        // The centre lies halfChord / tan(sweep/2) from the chord. From (0, 0) to (2, 0) with
        // sweep π/2, d is 1; it is negated because a short counter-clockwise arc has its centre on
        // the left, at (1, 1).
        double d = magnitude < kPi ? halfChord * std::tan(kHalfPi - magnitude / 2)
                                   : halfChord * std::tan(kHalfPi - (kTwoPi - magnitude) / 2);
        if ((sweep > 0 && magnitude < kPi) || (sweep <= 0 && magnitude > kPi))
            d = -d;
        MovePolar(centre, AngleFromPoints(end, start) - kHalfPi, d);
    }
    // Coincident ends leave the centre on the start point, which this call refuses.
    return ArcFromCenterStartSweep(start, centre, sweep, arc);
}

bool ArcFromCenterStartSweep(const CGePoint& start, const CGePoint& centre, double sweep, CGeArc& arc)
{
    if (PointsEqual(start, centre) || sweep == 0)
        return false;
    arc.center = centre;
    arc.radius = start.DistanceTo(centre);
    arc.startAngle = AngleFromPoints(start, centre);
    // Stored as given, so the caller keeps it within one turn.
    arc.sweep = sweep;
    return true;
}

bool ArcFromCenterStartEnd(const CGePoint& centre, const CGePoint& start, const CGePoint& end, bool clockwise,
                           CGeArc& arc)
{
    double radius = start.DistanceTo(centre);
    if (radius == 0)
        return false;
    double towardsStart = AngleFromPoints(start, centre);
    double towardsEnd = AngleFromPoints(end, centre);
    // Only the direction of the end point counts; its distance from the centre may differ from the
    // radius. Equal directions give 0 and are refused, so no full circle comes from here.
    double h = PositiveTurn(clockwise ? towardsStart - towardsEnd : towardsEnd - towardsStart);
    if (!(h > 0.0001))
        return false;
    arc.center = centre;
    arc.radius = radius;
    arc.startAngle = towardsStart;
    arc.sweep = clockwise ? -h : h;
    return true;
}

bool ArcFromCenterStartChord(const CGePoint& start, const CGePoint& centre, double chord, CGeArc& arc)
{
    double radius = start.DistanceTo(centre);
    if (radius == 0)
        return false;
    double c = std::fabs(chord);
    if (c > 2 * radius || c == 0)
        c = 2 * radius;
    arc.center = centre;
    arc.radius = radius;
    arc.startAngle = AngleFromPoints(start, centre);
    double ratio = c / (2 * radius);
    // The ratio is the sine of half the sweep, and acos of the matching cosine gives that half
    // back: radius 1 and chord √2 give π/4, so a sweep of π/2. The sign of the chord plays no
    // part.
    arc.sweep = c == 2 * radius ? kPi : 2 * std::acos(std::sqrt(1 - ratio * ratio));
    return true;
}

} // namespace kx
