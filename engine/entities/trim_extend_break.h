#pragma once
// TRIM, EXTEND and BREAK: one picked entity of a block is replaced by one or two new entities of the
// same block with its common properties. Trim and extend cut at the crossings with the entities of
// the block's selection. The old entity is erased (the host may veto: it then stays beside the new
// ones) and, while the block gathers undo data, the replacement is one undo step. Lines keep their
// heights: the new ends take the heights of the old line at their place. False, with nothing
// changed, when the kind has no worker, the entity is not the block's or no usable cut is found.
namespace kx {

class CGePoint;
class KxDbBlock;
class KxDbEntity;

// Removes the piece between the cuts on either side of the pick (lines, polylines, circles, arcs,
// ellipses, rectangles).
bool TrimEntity(KxDbEntity& entity, const CGePoint& pick, KxDbBlock& block);
// Lengthens the end nearer the pick to the nearest crossing beyond it (lines, open polylines of
// lines and arcs, arcs, elliptic arcs); the polyline end is found within the pick tolerance of its end segments.
bool ExtendEntity(KxDbBlock& block, double pickTolerance, KxDbEntity& entity, const CGePoint& pick);
// Removes the piece between the two points, or with single cuts the entity at the first point
// (lines, polylines, circles, arcs, ellipses).
bool BreakEntity(KxDbEntity& entity, const CGePoint& second, KxDbBlock& block, const CGePoint& first, bool single);

// Cut records order by their position along the entity (qsort order: -1, 0, 1).
int CompareCutParams(const void* a, const void* b);

} // namespace kx
