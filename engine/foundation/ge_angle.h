#pragma once
// Angles of the geometry kernel: radians counter-clockwise from +x, directions in [0, 2π).
#include "foundation/ge_point.h"

namespace kx {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kDegreesPerRadian = 180 / kPi;
inline constexpr double kRadiansPerDegree = kPi / 180;

// The one tolerance of the kernel for point equality and parallel lines.
inline constexpr double kGeTolerance = 1e-7;

// The smallest radius a circle, an arc or a text on an arc is given: a setter refuses any value not
// above it, so that a curve never collapses into its centre.
inline constexpr double kMinRadius = 1e-6;

// Brings an angle into [0, 2π); magnitudes above 1e6 and results within 1e-6 of 0 or 2π give 0.
double NormalizeAngle(double angle);

// A difference of two directions brought into [0, 2π) by adding one turn when it is negative.
double PositiveTurn(double difference);

// Direction of p seen from origin, in [0, 2π), exact on the axes; 0 for coincident points.
double AngleFromPoints(const CGePoint& p, const CGePoint& origin);
double AngleOfVector(const CGePoint& v);
// The same on the x and y of 3D points (z ignored).
double AngleFromPoints3D(const CGePoint3& p, const CGePoint3& origin);
double AngleOfVector3D(const CGePoint3& v);

// Counter-clockwise angle at the vertex from the ray towards b to the ray towards a, in [0, 2π).
double AngleBetweenPoints(const CGePoint& a, const CGePoint& vertex, const CGePoint& b);
// π − AngleBetweenPoints: 0 for three points on a straight line through the vertex.
double DeflectionAngle(const CGePoint& a, const CGePoint& vertex, const CGePoint& b);

} // namespace kx
