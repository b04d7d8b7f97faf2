#pragma once
// One segment between two points, with the projection of a point onto it, and the chain of points
// that one polyline path becomes for the polygon writers.
#include "app/model/plane_points.h"

class gUnSeg {
public:
    void Set(double x1, double y1, double z1, double x2, double y2, double z2);
    double Length() const;
    // offset := the signed distance of (px, py) from the segment's line, positive to the right;
    // (fx, fy) := the foot of the perpendicular. Answers |start-foot| when the foot lies on the
    // segment, minus that distance when it lies beyond either end, and |start-point| for a point on
    // the line itself; -1 on a numerical failure or a segment of no length.
    double Project(double& fx, double& fy, double& offset, double px, double py) const;

    gPoint start, end;
};

// One path of a polyline, its points in vertex order.
class gPolyline : public gNodes {};
