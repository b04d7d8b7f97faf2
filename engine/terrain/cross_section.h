#pragma once
// Cut and fill areas of a road cross-section, one state for the whole process: the host enters a
// ground line and a design line as profiles over increasing x (x across the road, y the height),
// then asks for the area pieces — every region closed between two places where the lines meet or
// cross, with its signed area (positive where the design lies above the ground: fill; negative:
// cut) and its outline, which runs left to right along the ground and back along the design.
#include "foundation/ge_point.h"

#include <cstdint>

namespace kx {

constexpr int kMaxCrossSectionPieces = 50;

// Empties the point list, both lines and the pieces; the ground line is entered next.
void CSectClear();
// Mode 0: the points that follow belong to the ground line; any other value: to the design line.
// The point list is emptied.
void CSectBegin(int32_t mode);
// False when the point lies within 0.001 of the last point in both x and y.
bool CSectAddPoint(double x, double y);
// Appends the segments between consecutive points of the list to the line of the mode.
void CSectEnd();
// The pieces, trimming the ground line to the design line's x range and splitting both lines at
// each other's vertices; 0 when the lines do not allow it (an empty line, a ground line not
// covering the design line, a segment not running left to right, lines that do not pair up). At
// most kMaxCrossSectionPieces.
int32_t CSectCalcArea();
// The piece's signed area and outline size; false for an index outside the pieces.
bool CSectGetArea(int32_t piece, double& area, int32_t& vertexCount);
bool CSectGetAreaPoint(int32_t piece, int32_t vertex, CGePoint& point);

} // namespace kx
