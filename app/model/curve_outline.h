#pragma once
// The outline of a polyline, line, arc, circle, ellipse or rectangle as the vertices a polyline drawn
// over it would have, read from the entity alone: the drawing is not changed. Curves become chords
// that stay within 1 mm of the curve and within 1/50 000 of its radius, whichever is closer: areas and
// lengths so read stay within 0.003 % of the curve's own.
#include "engine/api/Kadrix.h"

#include <array>
#include <vector>

using OutlinePoint = std::array<double, 3>; // x, y, z
using OutlinePath = std::vector<OutlinePoint>;

struct CurveOutline {
    std::vector<OutlinePath> paths; // one for every kind but a polyline of several paths
    bool closed = false;            // each path's last point joins its first, which is not repeated
    bool curved = false;            // an arc or a curve was divided into chords
};

// The number of chords that follow an arc of that radius over that turn (radians, either sign).
int ChordCount(double radius, double turn);

// The points after `from` up to `to` of the polyline segment between them bulged so (the tangent of a
// quarter of its turn, positive counter-clockwise); `to` alone for a straight one. Answers whether an
// arc was divided. Heights go evenly from one end to the other.
bool AppendBulgedSegment(const OutlinePoint& from, const OutlinePoint& to, double bulge, OutlinePath& points);

// A polyline's paths (a vertex marked as its path's end ends one when pathEndsSplit), each arc divided.
// False, with the outline empty, for an entity of another kind; so is OutlineOf's for any kind but the
// six above.
bool PolylineOutline(KxHandle polyline, bool pathEndsSplit, CurveOutline& outline);
bool OutlineOf(KxHandle entity, CurveOutline& outline);
// The entity's outline divides an arc or a curve into chords: every arc, circle and ellipse, and a
// polyline with a bulged segment.
bool HasCurves(KxHandle entity);
