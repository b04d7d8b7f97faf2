#pragma once
// Polygon tests on vertex lists: area, point in polygon, containment, signed offset from a chain.
// They run inside selection and hit testing over every entity: one walk, no allocation.
#include "foundation/ge_rect.h"
#include "foundation/ge_vertex_list.h"

namespace kx {

// Half the shoelace sum over the ring (the list is always taken as closed): positive for a clockwise
// ring, negative for a counter-clockwise one (y up); the magnitude when `absolute` is set. 0 below 3
// vertices.
double PolygonArea(const CGeVertexList& list, bool absolute);

enum GePolygonPlace : int {
    kGeOutside = 0,
    kGeInside = 1,
    kGeOnBoundary = 2,
};

// Ray cast towards +x with a tolerance band on the crossing; the list is always taken as closed.
int PointInPolygon(const CGePoint& p, const CGeVertexList& list);
// Every vertex of the chain inside or on the polygon and no segment of it crossing the polygon.
bool PolygonContainsPolyline(const CGeVertexList& polygon, const CGeVertexList& chain);
// The rectangle's corners inside or on the polygon and none of its sides crossing it.
bool PolygonContainsRect(const CGeVertexList& polygon, const CGeRect& rect);

// The signed perpendicular offset of p (positive to the right) from the nearest segment whose extent
// covers p; 0 when none does.
double PolylineSignedOffset(const CGeVertexList& list, const CGePoint& p);

} // namespace kx
