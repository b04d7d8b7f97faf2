#pragma once
// Curve kernels that turn control points into point sequences: quadratic Bezier segments (Bezier
// curve entities, curve-fitted polylines), uniform cubic B-spline segments (spline-fitted
// polylines) and the quadratic spline of TrueType glyph contours.
#include "foundation/ge_point.h"

namespace kx {

// Points a caller's buffer for QuadBezierPoints holds: segments stop short of index 119.
constexpr int kQuadBezierBufferPoints = 120;

// Appends `count` points of the quadratic Bezier p0 → p2 with control p1 at buffer[index]: p0, then
// t = i/count for i = 1 … count − 1 (p2 itself starts the next segment). The index advances by count
// (by 1 when count ≤ 1, which appends p0 alone). False, and nothing written, when index + count
// exceeds 119.
bool QuadBezierPoints(const CGePoint& p0, const CGePoint& p2, int count, const CGePoint& p1, CGePoint* buffer,
                      int& index);

// n points (n ≥ 2) of the quadratic Bezier p0 → p2 with control p1, both ends included.
void QuadBezierToPoints(CGePoint* points, const CGePoint& p0, const CGePoint& p2, const CGePoint& p1, int n);

// The running total of points that CubicBSplinePoints has placed in its caller's buffer; the path
// builder starts each curve from 0.
void ResetCubicBSplineTotal();

// Appends `count` points of the uniform cubic B-spline segment running near p and pNext at
// buffer[total], for t = i/count, i = 0 … count − 1; the total advances by count and outTotal gets it.
// False, and nothing written, when the points would pass the buffer's capacity.
bool CubicBSplinePoints(const CGePoint& pPrev, const CGePoint& p, const CGePoint& pNext, const CGePoint& pNext2,
                        int count, CGePoint* buffer, int capacity, int& outTotal);

// Turns one TrueType contour of `count` points (first and last on the curve, the ones between
// off-curve controls, with on-curve points implied halfway between consecutive controls) into points
// of the glyph work buffer from `index` on, n steps per quadratic segment; at most 140 points besides
// the last, and never past the buffer's end. The index advances by one per point written.
void QuadSplinePoints(const CGePoint* controls, int& index, int count, int n);

} // namespace kx
