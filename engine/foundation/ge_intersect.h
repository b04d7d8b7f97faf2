#pragma once
// Curve intersection primitives: for each pair of curve kinds (segment, construction line, circle,
// arc, ellipse, vertex list) the points where they cross. Most routines deliver into the shared
// intersection buffer (buffer mode: emptied on entry, read with GetIntersectPoint until the next
// routine writes it); a few can fill a small array of the caller's instead (array mode: the buffer is
// left alone). Each answers the number of points it delivered.
//
// Extend bits: bit 0 and bit 1 of `flags` ask for one operand each to be taken extended, as each
// routine says: a segment becomes its unbounded line, an arc its full circle, an ellipse its full
// ellipse, an open vertex list gets its first and last segments as unbounded lines (a closed list
// never changes). Circles and construction lines ignore the bits.
#include "foundation/ge_arc.h"
#include "foundation/ge_circle.h"
#include "foundation/ge_ellipse.h"
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/ge_xline.h"

#include <cstdint>

namespace kx {

constexpr uint32_t kIntersectBufferPoints = 1000;

// The width of the tangency band of the circle routines (1e-7 at start); kept for every later call.
void SetIntersectTolerance(double value);
double GetIntersectTolerance();
// The number of points of the last buffer-mode result.
uint32_t GetIntersectCount();
// Entry `index` of the last result; false past the count.
bool GetIntersectPoint(uint32_t index, CGePoint& out);

// Segments and construction lines (flags as GeIntersectSegments: bit 0 frees b, bit 1 frees a).
int GeIntersectSegSeg(const CGeLine& a, const CGeLine& b, int flags);
// Bit 0 takes the segment as a line; the construction line keeps its own extent (a ray stays a ray).
int GeIntersectXlineSeg(const CGeXline& xline, const CGeLine& segment, int flags);
int GeIntersectXlines(const CGeXline& x1, const CGeXline& x2);

// Bit 0 takes the segment as a line, bit 1 extends the list. Points in the order of the list's
// segments, a point equal to the one delivered just before dropped. Buffer mode without `out`;
// otherwise at most `capacity` points into out.
int GeIntersectSegVertexList(const CGeLine& segment, const CGeVertexList& list, int flags, CGePoint* out = nullptr,
                             int capacity = 0);
// Bit 0 extends the list.
int GeIntersectXlineVertexList(const CGeXline& xline, const CGeVertexList& list, int flags);
// Bit 0 extends a, bit 1 extends b; points in the order of a's segments, then b's.
int GeIntersectVertexLists(const CGeVertexList& a, const CGeVertexList& b, int flags);

// 0, 1 (touching within the tolerance) or 2 points in the order of travel along the segment; a
// non-zero lineFlag takes the segment as a line. Buffer mode without `out` (an array of 2).
int GeIntersectCircleSeg(const CGeCircle& circle, const CGeLine& segment, CGePoint* out, int lineFlag);
// Bit 0 takes the segment as a line, bit 1 the arc as its full circle.
int GeIntersectArcSeg(int flags, const CGeLine& segment, const CGeArc& arc, CGePoint* out);
// Bit 0 extends the list.
int GeIntersectCircleVertexList(const CGeVertexList& list, const CGeCircle& circle, int flags);
// Bit 0 extends the list, bit 1 takes the arc as its full circle.
int GeIntersectArcVertexList(int flags, const CGeVertexList& list, const CGeArc& arc);
int GeIntersectCircles(const CGeCircle& p, const CGeCircle& q);
// Bit 1 takes the arc as its full circle.
int GeIntersectCircleArc(const CGeCircle& circle, const CGeArc& arc, int flags);
// Bit 0 takes a1, bit 1 takes a2 as its full circle.
int GeIntersectArcs(const CGeArc& a1, const CGeArc& a2, int flags);

// Ellipses are intersected as point lists on them (720 points when full, else one per degree of
// sweep and at least 5), so crossings lie on the ellipse to that precision.
// Bit 0 takes the segment as a line, bit 1 makes the ellipse full; at most 2 points.
int GeIntersectEllipseSeg(const CGeEllipse& ellipse, const CGeLine& segment, int flags);
// Bit 0 makes the ellipse full.
int GeIntersectEllipseXline(const CGeXline& xline, const CGeEllipse& ellipse, int flags);
// Bit 0 extends the list, bit 1 makes the ellipse full.
int GeIntersectEllipseVertexList(const CGeEllipse& ellipse, const CGeVertexList& list, int flags);
// Bit 1 makes the ellipse full.
int GeIntersectEllipseCircle(const CGeEllipse& ellipse, const CGeCircle& circle, int flags);
// Bit 1 makes the ellipse full, bit 0 takes the arc as its full circle.
int GeIntersectEllipseArc(const CGeEllipse& ellipse, const CGeArc& arc, int flags);
// Bit 0 makes e1 full, bit 1 makes e2 full.
int GeIntersectEllipses(const CGeEllipse& e1, const CGeEllipse& e2, int flags);

} // namespace kx
