#pragma once
// JOIN: the selected lines, arcs and open polylines of a block that meet end to end become one
// polyline; with fewer than two such pieces, every selected polyline that forms a rectangle becomes a
// rectangle entity instead. And the line tangent to two circles or arcs.
namespace kx {

class CGePoint;
class KxDbBlock;
class KxDbEntity;
class KxDbPolyline;

// The polyline made (the sources erased, one undo step while the block gathers undo data) or, after a
// rectangle conversion, none; false when nothing was joined or converted. Two points meet when both
// coordinates differ by at most the tolerance.
bool SelJoin(KxDbBlock& block, double tolerance, KxDbPolyline** made);
// The tangent of the two circles (or the full circles of arcs): kinds 0 and 1 the outer tangents,
// 2 and 3 the ones crossing between circles that lie apart. The start lies on the first entity.
bool AddLineTan(const KxDbEntity& first, const KxDbEntity& second, int kind, CGePoint& start, CGePoint& end);

} // namespace kx
