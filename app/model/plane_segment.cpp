/*
 * Measures a segment in plan and drops a point onto it; z is stored but plays no part in the
 * results. The projection builds the infinite line through both ends for the sideways offset,
 * derives the distance along it by Pythagoras, then checks the foot against the segment's bounds.
 */
#include "app/model/plane_segment.h"

#include "app/model/plane_geometry.h"
#include "app/model/shared_functions.h"
#include "app/model/straight_line.h"

#include <cmath>

void gUnSeg::Set(double x1, double y1, double z1, double x2, double y2, double z2)
{
    start = gPoint(x1, y1, z1);
    end = gPoint(x2, y2, z2);
}

double gUnSeg::Length() const
{
    return Hypot(end.x - start.x, end.y - start.y);
}

double gUnSeg::Project(double& fx, double& fy, double& offset, double px, double py) const
{
    const gDroite line(start.x, start.y, start.z, end.x, end.y, end.z);
    offset = line.SignedDistance(px, py, 0);
    const double toPoint = Hypot(px - start.x, py - start.y);
    if (std::fabs(offset) < 1e-10) {
        fx = px, fy = py;
        return toPoint;
    }
    // Point (3, 4) against (0, 0)-(10, 0): offset -4, toPoint 5, along2 25 - 16 = 9, foot (3, 0),
    // answer 3. Point (13, 4) has its foot at (13, 0), past the end, and answers -13.
    const double along2 = toPoint * toPoint - offset * offset;
    const double length = Length();
    if (along2 < 0 || length == 0)
        return -1;
    // The foot lies behind the start when the point does: the sign comes from the dot product.
    const double dot = (px - start.x) * (end.x - start.x) + (py - start.y) * (end.y - start.y);
    const double along = dot < 0 ? -std::sqrt(along2) : std::sqrt(along2);
    fx = start.x + along * (end.x - start.x) / length;
    fy = start.y + along * (end.y - start.y) / length;
    const double distance = std::fabs(along);
    return InRange(start.x, end.x, fx) && InRange(start.y, end.y, fy) ? distance : -distance;
}
