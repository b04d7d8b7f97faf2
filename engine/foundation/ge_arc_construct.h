#pragma once
// Constructions of arcs from points, tangents, bulges, radii, sweeps and chords. Each fills the arc
// and answers true, or answers false for degenerate input, the arc then not to be used.
#include "foundation/ge_arc.h"
#include "foundation/ge_point.h"

namespace kx {

// The arc from start through middle to end; false for collinear points.
bool ArcFrom3Points(const CGePoint& start, const CGePoint& middle, const CGePoint& end, CGeArc& arc);
// The centre and radius of the circle through three points.
bool CircleFrom3Points(const CGePoint& start, const CGePoint& middle, const CGePoint& end, CGePoint& centre,
                       double& radius);
// The arc leaving the start in the direction `tangentAngle` and ending at the end point; false when
// the direction is within 0.001 of the chord's line.
bool ArcFromTangent(const CGePoint& start, const CGePoint& end, double tangentAngle, CGeArc& arc);
// The arc of a polyline segment with bulge = tan(sweep/4); false for |bulge| ≤ 0.001.
bool ArcFromBulge(const CGePoint& start, const CGePoint& end, double bulge, CGeArc& arc);
// The shorter arc of the radius (raised to half the chord) between two points.
bool ArcFromRadius(const CGePoint& start, const CGePoint& end, double radius, bool clockwise, CGeArc& arc);
// The arc of the sweep from start to end; false for a zero sweep or one of a full turn or more.
bool ArcFromStartEndSweep(const CGePoint& start, const CGePoint& end, double sweep, CGeArc& arc);
bool ArcFromCenterStartSweep(const CGePoint& start, const CGePoint& centre, double sweep, CGeArc& arc);
// From the start round to the direction of the end point.
bool ArcFromCenterStartEnd(const CGePoint& centre, const CGePoint& start, const CGePoint& end, bool clockwise,
                           CGeArc& arc);
// The counter-clockwise arc whose chord has the given length (a half circle for 0 or a chord above the
// diameter).
bool ArcFromCenterStartChord(const CGePoint& start, const CGePoint& centre, double chord, CGeArc& arc);

} // namespace kx
