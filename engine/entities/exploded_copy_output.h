#pragma once
// The pieces the kinds give an exploded copy of a drawing (points, lines, arcs and circles), each
// carried through the copy's insertion chain and handed to the copy, which gives it its layer and
// colour.
#include "foundation/ge_point.h"

#include <span>

namespace kx {

class CGeArc;
class CGeCircle;
class CVyList;
class KxExplodedCopy;

void AddExplodedPoint(KxExplodedCopy& copy, const CGePoint& position);
void AddExplodedLine(KxExplodedCopy& copy, const CGePoint& start, const CGePoint& end);
// A line from each point to the next.
void AddExplodedChain(KxExplodedCopy& copy, std::span<const CGePoint> points);
// A line from each point of a drawn path (KxGenVer) to the next.
void AddExplodedPath(KxExplodedCopy& copy, const CVyList& path);
// The circle where the chain keeps circles; otherwise lines along 4 × SPLINESEGS points of it.
void AddExplodedCircle(KxExplodedCopy& copy, const CGeCircle& circle);
// The arc where the chain keeps circles (a mirroring chain turns its sweep); otherwise lines along
// |sweep| / 2π × 4 × SPLINESEGS segments, at least two. The sector flag is not taken.
void AddExplodedArc(KxExplodedCopy& copy, const CGeArc& arc);

} // namespace kx
