#pragma once
// Fillets of the FILLET command: one polyline corner at a picked vertex, or two lines joined through
// an arc.
namespace kx {

class CGePoint;
class KxDbBlock;
class KxDbEntity;
class KxDbLine;

// A line: true, nothing done (lines are filleted in pairs). A lines-and-arcs polyline: the corner at
// the first vertex within the tolerance of the point is filleted (vertexHit set); a radius not above
// 0 changes nothing; no vertex there answers true with vertexHit clear. False for other entities.
bool FilletPolylineVertexAt(KxDbEntity& entity, bool& vertexHit, const CGePoint& point, double tolerance,
                            double radius);
// Two lines: FilletTwoLines; false for any other pair.
bool FilletEntities(KxDbEntity& first, KxDbEntity& second, KxDbBlock& block, double radius);
// The lines' far ends joined through the fillet arc of the radius (straight to their crossing for a
// radius not above 0) by new lines and arc in the block, which take the source lines' properties; the
// source lines are erased. False, nothing changed, for parallel lines or an arc that does not fit.
bool FilletTwoLines(KxDbLine& first, KxDbBlock& block, KxDbLine& second, double radius);

} // namespace kx
