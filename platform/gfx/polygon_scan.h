#pragma once
// Which pixels a filled polygon covers: the scan conversion behind polygon fills, filled paths and
// polygon regions (the Windows Polygon, FillPath, CreatePolygonRgn and PathToRegion agree on it). A
// pixel belongs to the polygon when its centre does, with the left and top edges inside and the right
// and bottom edges outside, so a polygon through (0,0), (10,0), (10,10), (0,10) covers pixels 0..9.
#include <functional>
#include <vector>

#include "platform/gfx/geometry.h"

namespace platform {

// Stands in for the Windows polygon fill modes (SetPolyFillMode), numbered as there.
enum class PolyFillMode : int { Alternate = 1, Winding = 2 };

struct PointF {
    double x = 0;
    double y = 0;
};

// Closed figures in device coordinates (the closing edge is implied).
using Figures = std::vector<std::vector<PointF>>;

// Calls span(y, x0, x1) for each run of covered pixels [x0, x1) of row y, rows from the top, runs
// from the left, limited to bounds. Costs the rows of bounds times the edges, so callers limit
// bounds to the surface or the clip.
void ScanFigures(const Figures& figures, PolyFillMode mode, const Rect& bounds,
                 const std::function<void(int y, int x0, int x1)>& span);

} // namespace platform
