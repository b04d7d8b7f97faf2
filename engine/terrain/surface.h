#pragma once
// A light, stand-alone terrain for road work, one for the whole process: the host pours plane
// triangles into it, gives a plan line of straight and circular segments, and asks for the section
// of the surface along the line — the line's crossings with triangle edges, its own vertices and the
// points dividing its arcs, each with its height on the surface and its station (plan length from
// the start of the line). It is independent of drawings and of the TIN model.
#include "foundation/ge_point.h"

#include <cstdint>

namespace kx {

struct SurfSectPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    double station = 0;
};

// Room for `capacity` zero-filled section points (the points held so far are dropped) and the
// angle in degrees by which arcs of the plan are divided. False, and nothing changed, for a negative
// capacity or a step that is not a positive finite number.
bool SurfInitialize(int32_t capacity, double arcStepDegrees);
// Releases the section points: none can be stored until the next SurfInitialize.
void SurfUnInitialize();

void SurfClearTriangles();
// False when the three corners share one plan position.
bool SurfAddTriangle(const CGePoint3& p1, const CGePoint3& p2, const CGePoint3& p3);
// The height of the first triangle, in the order they were added, that holds the plan position
// (its border included), with its corners when asked; false and z 0 when none does. An upright
// triangle answers 0.
bool SurfGetZ(double x, double y, double& z, CGePoint3* corners = nullptr);

void SurfClearPlan();
// The bulge is that of the segment from this vertex to the next (0: straight). False when the
// position repeats the last vertex exactly.
bool SurfAddPlanVer(double x, double y, double bulge);

// Rebuilds the section along the plan and answers its point count (cut short at the capacity).
int32_t SurfMakeSection();
// The section point at the index, in station order; false outside the section.
bool SurfGetSectPoint(int32_t index, SurfSectPoint& point);

} // namespace kx
