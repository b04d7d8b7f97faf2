#pragma once
// The crossing points of two drawing entities: lines, polylines, circles, arcs, construction lines
// and rectangles, in every order. The points land in the shared intersection buffer (read them with
// GetIntersectPoint before the next intersection call).
namespace kx {

class KxDbEntity;

// Extend bits: bit 0 takes the first entity extended, bit 1 the second (a line becomes its unbounded
// line, an arc its full circle, an open polyline path gets unbounded end segments); circles,
// construction lines, rectangles and closed paths do not change, and a rectangle as the first entity
// ignores the bits. The order of the operands decides the order of the points. An unsupported pair
// answers 0 and leaves the buffer as it was.
int IntersectEntities(const KxDbEntity& a, const KxDbEntity& b, int flags);

} // namespace kx
