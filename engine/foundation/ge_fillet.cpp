#include "foundation/ge_fillet.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace ge_fillet_detail {

constexpr double kMiterLimit = 10;
constexpr double kMiterHardCap = 100;

// Brings an angle difference into (−π, π] with one turn added or taken away.
double WithinHalfTurn(double a)
{
    if (a < -kPi)
        return a + kTwoPi;
    if (a > kPi)
        return a - kTwoPi;
    return a;
}

// Length d along the direction turned a quarter turn counter-clockwise.
CGePoint QuarterTurned(double direction, double d)
{
    return {d * std::cos(direction + kHalfPi), d * std::sin(direction + kHalfPi)};
}

// The offset vector of V towards the right of the travel A → V → B (its negation points left). The
// perpendicular cases turn the direction from V towards A, or from B towards V, a quarter turn.
CGePoint RightOffsetVector(const CGePoint& V, const CGePoint* A, const CGePoint* B, double d)
{
    if (A == nullptr && B == nullptr)
        return {0, 0};
    if (B == nullptr)
        return QuarterTurned(AngleFromPoints(*A, V), d);
    if (A == nullptr)
        return QuarterTurned(AngleFromPoints(V, *B), d);
    const double towardsA = AngleFromPoints(*A, V);
    const double towardsB = AngleFromPoints(*B, V);
    double sweep = towardsB - towardsA;
    if (sweep < 0)
        sweep += kTwoPi;
    const double half = sweep / 2;
    const double sine = std::cos(std::fabs(half - kHalfPi));
    // Legs folding back on each other, or a corner so sharp that even the capped miter would be
    // meaningless, take the perpendicular of the outgoing leg.
    if (sine == 0 || 1 / sine > kMiterHardCap)
        return QuarterTurned(AngleFromPoints(V, *B), d);
    const double length = d * std::min(1 / sine, kMiterLimit);
    const double bisector = towardsA + half;
    return {length * std::cos(bisector), length * std::sin(bisector)};
}

} // namespace ge_fillet_detail

double CornerDeflection(const CGePoint& P, const CGePoint& V, const CGePoint& N)
{
    return ge_fillet_detail::WithinHalfTurn(AngleFromPoints(N, V) - AngleFromPoints(V, P));
}

bool FilletDistances(const CGePoint& P, const CGePoint& V, const CGePoint& N, double r, double* tangent, double* gap)
{
    if (r <= 0)
        return false;
    const double T = r * std::tan(std::fabs(CornerDeflection(P, V, N)) / 2);
    if (tangent)
        *tangent = T;
    if (gap)
        *gap = std::sqrt(T * T + r * r) - r;
    return true;
}

double FilletRadiusForTangent(const CGePoint& P, const CGePoint& V, const CGePoint& N, double T)
{
    const double t = std::tan(std::fabs(CornerDeflection(P, V, N)) / 2);
    // A straight corner has no fillet: its radius would be infinite.
    if (T <= 0 || t == 0)
        return 0;
    return T / t;
}

double FilletRadiusForGap(const CGePoint& P, const CGePoint& V, const CGePoint& N, double g)
{
    const double t = std::tan(std::fabs(CornerDeflection(P, V, N)) / 2);
    const double denominator = std::sqrt(t * t + 1) - 1;
    if (g <= 0 || denominator == 0)
        return 0;
    return g / denominator;
}

bool FilletLines(const CGePoint& P, const CGePoint& V, const CGePoint& N, double r, double* bulge, CGePoint* midpoint,
                 CGePoint* T1, CGePoint* T2)
{
    if (r <= 0)
        return false;
    const double in = AngleFromPoints(V, P);
    const double out = AngleFromPoints(N, V);
    const double legs = std::min(V.DistanceTo(P), N.DistanceTo(V));
    double e = out - in;
    if (e == 0)
        return false;
    e = ge_fillet_detail::WithinHalfTurn(e);
    const double T = r * std::tan(std::fabs(e) / 2);
    if (legs < T)
        return false;
    CGePoint t1, t2;
    GetPolarPoint(V, in - kPi, T, t1);
    GetPolarPoint(V, out, T, t2);
    const double sagitta = r * (1 - std::cos(std::fabs(e) / 2));
    if (bulge) {
        const double b = sagitta / (t1.DistanceTo(t2) / 2);
        *bulge = e < 0 ? -b : b;
    }
    if (midpoint) {
        midpoint->SetMidpoint(t1, t2);
        MovePolar(*midpoint, AngleFromPoints(t2, t1) - kHalfPi, e < 0 ? -sagitta : sagitta);
    }
    if (T1)
        *T1 = t1;
    if (T2)
        *T2 = t2;
    return true;
}

void OffsetVertexBothSides(const CGePoint& V, const CGePoint* A, const CGePoint* B, double d, CGePoint* right,
                           CGePoint* left)
{
    const CGePoint offset = ge_fillet_detail::RightOffsetVector(V, A, B, d);
    if (right)
        right->Set(V.x + offset.x, V.y + offset.y);
    if (left)
        left->Set(V.x - offset.x, V.y - offset.y);
}

void OffsetVertexLeftSide(const CGePoint& V, const CGePoint* A, const CGePoint* B, double d, CGePoint& left)
{
    OffsetVertexBothSides(V, A, B, d, nullptr, &left);
}

} // namespace kx
