#pragma once
// What the drawn-path builders read of a run of polyline vertices, copied once per build so that the
// curve generators can reach a vertex's neighbours by index.
#include "foundation/ge_point.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <vector>

namespace kx {

struct KxPathVertex {
    CGePoint point;
    double value = 0; // bulge, corner radius or fixed mark, by fit type
    double startWidth = 0;
    double endWidth = 0;
};

struct KxPathInput {
    std::vector<KxPathVertex> vertices;
    bool closed = false;
    int fitType = 0;
    uint32_t flags = 0; // the polyline's flags
    double constWidth = 0;
    double startAngle = 0;
    double endAngle = 0;
    // A multiline's centre path: no closing point, round corners never chamfered, and its own arc
    // sampling and end direction.
    bool centreLine = false;

    int Count() const { return int(vertices.size()); }
    // The neighbours by index, wrapping round when closed; null past an open end.
    const KxPathVertex* Previous(int i) const;
    const KxPathVertex* Following(int i) const;
    // Sample points of an arc of bulge v (before the cap of kMaxArcPoints).
    int ArcPoints(double v, int steps) const;
    // Whether a closed path repeats its first point at the end.
    bool RepeatsStart() const { return closed && !centreLine; }
};

// The curve generators: each appends its points to the (empty) path and answers false when it builds
// nothing. Every point takes the constant width on both sides.
bool FitQuadBSpline(const KxPathInput& input, CVyList& path, int steps);
bool FitCubicBSpline(const KxPathInput& input, CVyList& path, int steps);
bool FitSpline(const KxPathInput& input, CVyList& path, int steps);
bool FitRoundVertices(const KxPathInput& input, CVyList& path, int steps);
bool FitLinearQuadratic(const KxPathInput& input, CVyList& path, int steps);

} // namespace kx
