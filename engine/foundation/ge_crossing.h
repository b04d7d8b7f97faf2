#pragma once
// Classifying points against segments and crossing lines and segments.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"

namespace kx {

enum GePointSide : int {
    kGeLeft = 0,
    kGeRight = 1,
    // 2 to 6: on the line, with the position codes of GeLinePosition.
};

// 0 left, 1 right, or an on-line code 2 to 6 (behind the start, beyond the end, between, at the
// start, at the end). The on-line band is on the unnormalised cross product, so it widens with the
// segment's length.
int ClassifyPointToSegment(const CGeLine& line, const CGePoint& p);

enum GeLineCrossing : int {
    kGeSameLine = 0,
    kGeParallel = 1,
    kGeCrossing = 2,
};

// Where the infinite line of l2 crosses l1, as the parameter t along l1 (kGeCrossing), or
// kGeParallel / kGeSameLine.
int LineIntersectParam(const CGeLine& l1, const CGeLine& l2, double* t);

// 0 none (same line), 1 parallel, 3 a crossing within both parameter ranges (inclusive), 4 a crossing
// outside them. Segments joining end to start, or end to end, report the joint.
int IntersectLines(const CGeLine& a, const CGeLine& b, double aMin, double aMax, double bMin, double bMax,
                   CGePoint* out);

// The crossing of two segments or lines; flags bit 0 takes b as an infinite line, bit 1 takes a.
// Parameters within [−1e-5, 1.00001] count.
bool GeIntersectSegments(const CGeLine& a, const CGeLine& b, int flags, CGePoint& out);

// Both segments cross strictly inside each other (touching at an end point does not count).
bool SegmentsCrossStrictly(const CGeLine& a, const CGeLine& b);
// SegmentsCrossStrictly against any of four segments (the sides of a rotated rectangle).
bool SegmentCrossesAnyOf4(const CGeLine& segment, const CGeLine& s1, const CGeLine& s2, const CGeLine& s3,
                          const CGeLine& s4);

} // namespace kx
