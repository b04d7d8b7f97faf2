// The angular dimension's layout: which angle between the legs the arc point picks, the arc's ends,
// the extension targets on the legs, the text point and angle, and whether the arrowheads fit inside.
#include "entities/dim_angular.h"
#include "entities/dim_display.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_transform.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace dim_angular_layout_detail {

// Sectors are tested with arcs through points this far out on their bounding rays.
constexpr double kSectorReach = 1000.0;
constexpr double kArrowRoom = 2.5;

CGePoint Polar(const CGePoint& base, double angle, double distance)
{
    CGePoint point;
    GetPolarPoint(base, angle, distance, point);
    return point;
}

// Points read from a damaged file may be no numbers at all.
bool Finite(const CGePoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// A radius the arc can be drawn with: above 0, and not beyond the doubles.
bool HasRadius(double radius)
{
    return radius > 0 && std::isfinite(radius);
}

// A ray bounding a sector: along one of the two lines, forwards (the direction of the line's first
// point seen from the centre) or backwards.
struct Ray {
    int line; // 0 the first line, 1 the second
    bool forwards;
};

// The counter-clockwise arc about the centre from one ray to the other contains the point.
bool SectorContains(const CGePoint& centre, const double (&directions)[2], Ray from, Ray to, const CGePoint& point)
{
    const auto out = [&](Ray ray) {
        return Polar(centre, directions[ray.line], ray.forwards ? kSectorReach : -kSectorReach);
    };
    CGeArc arc;
    return ArcFromCenterStartEnd(centre, out(from), out(to), false, arc) && arc.ContainsAngleOf(point);
}

} // namespace dim_angular_layout_detail

bool KxDbDimAng::LayOutCentreForm()
{
    using dim_angular_layout_detail::HasRadius;
    const double a1 = AngleFromPoints(defPoint1, center);
    const double a2 = AngleFromPoints(defPoint2, center);
    radius_ = center.DistanceTo(arcPoint);
    CGeArc legs;
    if (a1 == a2 || !HasRadius(radius_) || !ArcFromCenterStartEnd(center, defPoint1, defPoint2, false, legs))
        return false;
    const bool between = legs.ContainsAngleOf(arcPoint);
    extTarget1 = between ? defPoint1 : defPoint2;
    extTarget2 = between ? defPoint2 : defPoint1;
    arcEnd1 = dim_angular_layout_detail::Polar(center, between ? a1 : a2, radius_);
    arcEnd2 = dim_angular_layout_detail::Polar(center, between ? a2 : a1, radius_);
    return true;
}

bool KxDbDimAng::LayOutFourPointForm()
{
    using namespace dim_angular_layout_detail;
    CGePoint crossing;
    const int found =
        IntersectLines(CGeLine(defPoint1, defPoint3), CGeLine(defPoint2, defPoint4), 0, 1, 0, 1, &crossing);
    if (found != 3 && found != 4) {
        center = CGePoint();
        return false;
    }
    center = crossing;
    radius_ = center.DistanceTo(arcPoint);
    if (!HasRadius(radius_))
        return false;
    const double directions[2] = {AngleFromPoints(defPoint1, center), AngleFromPoints(defPoint2, center)};
    const double reach[2][2] = {
        {SignedDistanceByAngle(defPoint1, center, directions[0]),
         SignedDistanceByAngle(defPoint3, center, directions[0])},
        {SignedDistanceByAngle(defPoint2, center, directions[1]),
         SignedDistanceByAngle(defPoint4, center, directions[1])},
    };
    const Ray first{0, true}, second{1, true}, firstBack{0, false}, secondBack{1, false};
    struct Sector {
        Ray from, to;
    };
    const bool narrow = PositiveTurn(directions[1] - directions[0]) < kPi;
    const Sector narrowOrder[4] = {{first, second}, {second, firstBack}, {firstBack, secondBack}, {secondBack, first}};
    const Sector wideOrder[4] = {{second, first}, {first, secondBack}, {secondBack, firstBack}, {firstBack, second}};
    const Sector* order = narrow ? narrowOrder : wideOrder;
    Sector chosen = order[3];
    for (int i = 0; i < 3; ++i) {
        if (SectorContains(center, directions, order[i].from, order[i].to, arcPoint)) {
            chosen = order[i];
            break;
        }
    }
    // On a forward ray the line's point reaching furthest forwards, on a backward ray furthest back.
    const auto target = [&](Ray ray) {
        const double* d = reach[ray.line];
        return Polar(center, directions[ray.line], ray.forwards ? std::max(d[0], d[1]) : std::min(d[0], d[1]));
    };
    const auto end = [&](Ray ray) { return Polar(center, directions[ray.line], ray.forwards ? radius_ : -radius_); };
    extTarget1 = target(chosen.from);
    extTarget2 = target(chosen.to);
    arcEnd1 = end(chosen.from);
    arcEnd2 = end(chosen.to);
    return true;
}

void KxDbDimAng::LayOutArcAndText()
{
    using namespace dim_angular_layout_detail;
    const double s = AngleFromPoints(arcEnd1, center);
    const double e = AngleFromPoints(arcEnd2, center);
    measured_ = AngleBetweenPoints(arcEnd2, center, arcEnd1);
    arcLength = measured_ * radius_;
    arcPoint = Polar(center, s + measured_ * 0.25, radius_);

    SetDimFlagBits(kDimAngTextOnArc, false);
    double direction = s;
    if (textPosition_ < 0) {
        textPoint = Polar(arcEnd1, s - kHalfPi, -textPosition_ * arcLength);
    } else if (textPosition_ > 1) {
        direction = e;
        textPoint = Polar(arcEnd2, e + kHalfPi, (textPosition_ - 1) * arcLength);
    } else {
        SetDimFlagBits(kDimAngTextOnArc, true);
        direction = s + textPosition_ * measured_;
        textPoint = Polar(center, direction, radius_);
    }
    textAngle = NormalizeAngle(direction + kHalfPi);

    // Whether the text's top faces away from the centre: the point half a radius below the text
    // (against its upright direction) lies inside the arc's circle.
    double up = direction;
    if (direction != 0 && DimTextUpsideDownAt(textAngle))
        up += kPi;
    SetDimFlagBits(kDimAngTextOutward, Polar(textPoint, up, -radius_ / 2).DistanceTo(center) < radius_);

    const KxDimStyleValues& style = StyleValues();
    const double l1 = DimArrowExtent(style, KxDimArrow::first).extent;
    const double l2 = DimArrowExtent(style, KxDimArrow::second).extent;
    arrowsOutside = (l1 + l2) * kArrowRoom > arcLength;
    if (arrowsOutside) {
        arrowTail1 = Polar(arcEnd1, s - kHalfPi, l1);
        arrowTail2 = Polar(arcEnd2, e + kHalfPi, l2);
    } else {
        CGeArc arc;
        arc.center = center;
        arc.radius = radius_;
        arc.startAngle = s;
        arc.sweep = measured_;
        arc.PointAtLength(l1, &arrowTail1, nullptr);
        arc.PointAtLength(arcLength - l2, &arrowTail2, nullptr);
    }
}

void KxDbDimAng::UpdateGeometry()
{
    using dim_angular_layout_detail::Finite;
    SetDimFlagBits(kDimAngInvalid, false);
    const bool given = Finite(defPoint1) && Finite(defPoint2) && Finite(arcPoint) &&
        (IsFourPoint() ? Finite(defPoint3) && Finite(defPoint4) : Finite(center));
    if (!given || !(IsFourPoint() ? LayOutFourPointForm() : LayOutCentreForm())) {
        SetDimFlagBits(kDimAngInvalid, true);
        return;
    }
    LayOutArcAndText();
}

} // namespace kx
