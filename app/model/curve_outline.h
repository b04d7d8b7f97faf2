#pragma once
// The outline of a line, arc, circle, ellipse or rectangle as the vertices a polyline drawn over it
// would have, read from the entity alone: the drawing is not changed. Curves become vertices no more
// than 1/64 of a turn apart.
#include "engine/api/Kadrix.h"

#include <array>
#include <vector>

struct CurveOutline {
    std::vector<std::array<double, 3>> points; // x, y, z
    bool closed = false;                       // circles and rectangles: the last point joins the first
};

// False, with the outline empty, for an entity of another kind.
bool OutlineOf(KxHandle entity, CurveOutline& outline);
