#include "foundation/ge_clothoid.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"

#include <cmath>

namespace kx {

namespace ge_clothoid_detail {

struct ClothoidArea {
    int seriesOrder = 1;
};

// +1 for a left turn, −1 for a right one.
double TurnSign(const KxRPlanCurve& element)
{
    return element.turnLeft ? 1.0 : -1.0;
}

// The point at distance t from one end of the element in that side's frame: on the clothoid of
// length L while t < L, then on the circle shifted by (k, p).
CGePoint SidePoint(const KxRPlanCurve& element, double L, double k, double p, double t)
{
    CGePoint point;
    if (t < L) {
        ClothoidSeries(element, L, t, point.x, point.y);
        return point;
    }
    const double R = element.radius;
    const double beta = L / (2 * R) + (t - L) / R;
    return {k + R * std::sin(beta), p + R * (1 - std::cos(beta))};
}

// A point of the exit side's frame (measured backwards from ST) in the element's frame: x back
// from ST along the outgoing tangent, y towards the inside of the turn.
CGePoint PlaceOnExitSide(const KxRPlanCurve& element, const CGePoint& local)
{
    const double sigma = TurnSign(element);
    const double outgoing = sigma * element.deflection;
    CGePoint point = element.ST;
    MovePolar(point, outgoing, -local.x);
    MovePolar(point, outgoing + sigma * kHalfPi, local.y);
    return point;
}

CGePoint PlaceOnEntrySide(const KxRPlanCurve& element, const CGePoint& local)
{
    return {element.TS.x + local.x, element.TS.y + TurnSign(element) * local.y};
}

} // namespace ge_clothoid_detail

int GetClothoidSeriesOrder()
{
    return EngineArea<ge_clothoid_detail::ClothoidArea>().seriesOrder;
}

bool SetClothoidSeriesOrder(int order)
{
    if (order < 0 || order > 2)
        return false;
    EngineArea<ge_clothoid_detail::ClothoidArea>().seriesOrder = order;
    return true;
}

void ClothoidSeries(const KxRPlanCurve& element, double L, double s, double& x, double& y)
{
    // A clothoid reaching no radius has no shape; it is treated like one of no length.
    if (L <= 0 || s == 0 || element.radius <= 0) {
        x = y = 0;
        return;
    }
    if (s < 0 || s > L)
        s = L;
    const double tau = s * s / (2 * element.radius * L);
    const double t2 = tau * tau;
    double xs = 1 - t2 * 0.1;
    double ys = tau * (0.3333333333333333 - t2 * 0.023809523809523808);
    const int order = GetClothoidSeriesOrder();
    if (order >= 1) {
        xs += t2 * t2 * 0.004629629629629629;
        ys += tau * t2 * t2 * 0.0007575757575757576;
    }
    if (order >= 2) {
        xs -= t2 * t2 * t2 * 0.00010683760683760684;
        ys -= tau * t2 * t2 * t2 * 1.3227513227513228e-05;
    }
    x = s * xs;
    y = s * ys;
}

bool RoadPlanComputeCurve(KxRPlanCurve& element, bool turnLeft, double deflection, double radius, double entryLength,
                          double exitLength)
{
    using namespace ge_clothoid_detail;
    element.turnLeft = turnLeft ? 1 : 0;
    element.deflection = deflection;
    element.radius = radius;
    element.entryLength = entryLength;
    element.exitLength = exitLength;
    if (deflection <= 0 || radius <= 0) {
        element = KxRPlanCurve{};
        element.turnLeft = turnLeft ? 1 : 0;
        return true;
    }
    const double R = radius;
    const double tau1 = entryLength / (2 * R);
    const double tau2 = exitLength / (2 * R);
    if (tau1 + tau2 > deflection)
        return false;
    element.entryAngle = tau1;
    element.exitAngle = tau2;
    element.circularAngle = deflection - tau1 - tau2;

    double x1, y1, x2, y2;
    ClothoidSeries(element, entryLength, entryLength, x1, y1);
    ClothoidSeries(element, exitLength, exitLength, x2, y2);
    element.k1 = x1 - R * std::sin(tau1);
    element.p1 = y1 - R * (1 - std::cos(tau1));
    element.k2 = x2 - R * std::sin(tau2);
    element.p2 = y2 - R * (1 - std::cos(tau2));

    const double halfTan = std::tan(deflection / 2);
    const double offsetShift = (element.p2 - element.p1) / std::sin(deflection);
    // The shifted circle's centre lies (R + p1)/cos(Δ/2) from the intersection point along the
    // bisector, and the curve's middle R nearer (exact for equal clothoids).
    element.external = (R + element.p1) / std::cos(deflection / 2) - R;
    element.entryTangent = offsetShift + element.k1 + (R + element.p1) * halfTan;
    element.exitTangent = element.k2 + (R + element.p2) * halfTan - offsetShift;

    element.circularLength = R * element.circularAngle;
    element.totalLength = exitLength + entryLength + element.circularLength;
    element.tangentExcess = element.entryTangent + element.exitTangent - element.totalLength;

    const double sigma = TurnSign(element);
    element.TS = {-element.entryTangent, 0};
    element.ST = {element.exitTangent * std::cos(sigma * deflection),
                  element.exitTangent * std::sin(sigma * deflection)};
    element.SC = entryLength > 0 ? PlaceOnEntrySide(element, {x1, y1}) : element.TS;
    element.CS = exitLength > 0 ? PlaceOnExitSide(element, {x2, y2}) : element.ST;

    CGeArc arc;
    if (ArcFromRadius(element.SC, element.CS, R, !turnLeft, arc))
        element.center = arc.center;
    else // no circular part: SC and CS coincide, the centre lies R across the entry tangent shift
        element.center = PlaceOnEntrySide(element, {element.k1, element.p1 + R});
    return true;
}

void RoadPlanRecalc(KxRPlanCurve& element)
{
    RoadPlanComputeCurve(element, element.turnLeft != 0, 0, 0, 0, 0);
}

bool RoadPlanPointAt(const KxRPlanCurve& element, const CGePoint& origin, double rotation, double s, CGePoint& point,
                     double* direction)
{
    using namespace ge_clothoid_detail;
    if (element.radius == 0) {
        point = origin;
        if (direction)
            *direction = 0;
        return false;
    }
    const double total = element.totalLength;
    bool entrySide = false;
    double t = 0;
    if (s != -1) {
        if (s < 0 || s > total + 1e-5)
            return false;
        entrySide = s < total / 2;
        t = entrySide ? s : total - s;
        if (std::fabs(t) < 1e-5)
            t = 0;
    }
    auto placed = [&](double along) {
        CGePoint p = entrySide
            ? PlaceOnEntrySide(element, SidePoint(element, element.entryLength, element.k1, element.p1, along))
            : PlaceOnExitSide(element, SidePoint(element, element.exitLength, element.k2, element.p2, along));
        RotatePoint(p, CGePoint(0, 0), rotation);
        return CGePoint(p.x + origin.x, p.y + origin.y);
    };
    const CGePoint first = placed(t);
    point = first;
    if (direction) {
        const CGePoint second = placed(t + 0.0001);
        *direction = entrySide ? AngleFromPoints(second, first) : AngleFromPoints(first, second);
    }
    return true;
}

} // namespace kx
