#pragma once
// Horizontal-alignment curves of road plans: at an intersection point of two tangents the road
// turns through an entry clothoid (curvature growing linearly from 0 to 1/R), a circular arc of
// radius R and an exit clothoid. Clothoid coordinates come from a series in the tangent angle whose
// number of terms is an engine-wide setting.
#include "foundation/ge_point.h"

#include <cstdint>

namespace kx {

// The curve element of a road-plan vertex. Key points are in a frame whose origin is the
// intersection point and whose +x axis runs along the incoming tangent.
struct KxRPlanCurve {
    uint8_t turnLeft = 0;  // 1 left (counter-clockwise), 0 right
    double deflection = 0; // Δ, between the incoming and the outgoing tangent
    double radius = 0;
    double entryLength = 0;  // L1
    double exitLength = 0;   // L2
    CGePoint TS, SC, CS, ST; // tangent-spiral, spiral-circle, circle-spiral, spiral-tangent
    CGePoint center;
    double totalLength = 0; // L1 + circular length + L2
    double circularLength = 0;
    double entryAngle = 0;    // τ1 = L1/(2R)
    double exitAngle = 0;     // τ2 = L2/(2R)
    double circularAngle = 0; // Δ − τ1 − τ2
    double entryTangent = 0;  // T1: intersection point to TS
    double exitTangent = 0;   // T2: intersection point to ST
    double k1 = 0, k2 = 0;    // shifts of the circle along the tangents
    double p1 = 0, p2 = 0;    // shifts of the circle across the tangents
    double external = 0;      // E: intersection point to the curve's middle along the bisector
    double tangentExcess = 0; // T1 + T2 − total length
};

// The number of further terms of the clothoid series (0, 1 or 2; 1 at start). The setter refuses
// any other value and answers false.
int GetClothoidSeriesOrder();
bool SetClothoidSeriesOrder(int order);

// The point at arc length s along a clothoid of length L ending with the element's radius, in the
// clothoid's own frame (origin at its start, +x along its start tangent, +y towards its centre of
// curvature). (0, 0) when L ≤ 0 or s = 0; s is taken as L when negative or above L.
void ClothoidSeries(const KxRPlanCurve& element, double L, double s, double& x, double& y);

// Stores the defining values and computes the derived fields and points. True when the element is
// complete (also for no curve: Δ ≤ 0 or R ≤ 0 clears it); false when the clothoids do not fit
// (τ1 + τ2 > Δ), the derived fields then keeping their previous values.
bool RoadPlanComputeCurve(KxRPlanCurve& element, bool turnLeft, double deflection, double radius, double entryLength,
                          double exitLength);
// Resets the element to a vertex without a curve.
void RoadPlanRecalc(KxRPlanCurve& element);

// The point at distance s along the element (s = −1: its end), rotated by `rotation` about the
// intersection point and moved to `origin`, with the direction of travel there. False when the
// element has no curve (the point is then the origin and the direction 0) or s is out of range.
bool RoadPlanPointAt(const KxRPlanCurve& element, const CGePoint& origin, double rotation, double s, CGePoint& point,
                     double* direction);

} // namespace kx
