#pragma once
// Polylines and points drawn on a layer of a block, as the KML tests draw their plans.
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"

#include <array>
#include <vector>

// A polyline on the layer; each path is one list of points (x, y, z), the end of each path flagged
// when there are several.
inline KxHandle DrawPolyline(KxHandle block, KxHandle layer, bool closed,
                             const std::vector<std::vector<std::array<double, 3>>>& paths)
{
    cPline polyline;
    polyline.AddToBlock(block, 0, closed ? 1 : 0, 0);
    int count = 0;
    for (const auto& path : paths) {
        for (const auto& [x, y, z] : path)
            polyline.AddVertex(nullptr, x, y, z);
        count += static_cast<int>(path.size());
        if (paths.size() > 1)
            polyline.SetVertexPathEnd(count - 1, true);
    }
    polyline.SetLayer(layer);
    polyline.Update();
    return polyline.GetHandle();
}

inline KxHandle DrawPoint(KxHandle block, KxHandle layer, double x, double y)
{
    cPoint point;
    point.Create(block, x, y, 0);
    point.SetLayer(layer);
    return point.GetHandle();
}
