#pragma once
// The program's own plane geometry in double precision: tolerant signs and comparisons, bearings in
// grades (400 to a turn, clockwise from +y), intersections of segments and of circles, rotations.
struct gPoint;

struct gCircle {
    gCircle() = default;
    gCircle(double cx, double cy, double cz, double radius) : x(cx), y(cy), z(cz), r(radius) {}
    double x = 0, y = 0, z = 0, r = 0;
};

// 0 within 1e-10 of zero, else the sign.
int SignEps(double v);
// 0 when a and b lie within 1e-5, -1 when b < a, 1 otherwise.
int CompareEps(double a, double b);
double Hypot(double a, double b);

// The bearing of the direction (dx, dy) in grades, in [0, 400); dy = 0 gives 100 for dx >= 0 and
// 300 for dx < 0.
double GradBearing(double dy, double dx);
// The same computed in radians; dy = 0 gives 100, 300 or, for |dx| < 1e-10, 0.
double GradBearingEps(double dy, double dx);
// Signed distance of P from the line P1 -> P2, positive to the right; |P2P| when P1 = P2.
double DistanceToLine(double u1, double w1, double u2, double w2, double up, double wp);

// Crossing of segment A (x1,y1)-(x2,y2) with segment B (x3,y3)-(x4,y4): 6 parallel axis-aligned
// lines (x, y untouched); else 1 at A's first point, 2 at A's second, 3 inside both, 7 inside A's box
// only, 8 inside B's box only, 4 outside both.
int SegmentIntersection(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4);
// 0 no common point (concentric circles included), 1 tangent (both points equal), 2 two points.
int CircleCircleIntersection(const gCircle& c1, const gCircle& c2, double& xa, double& ya, double& xb, double& yb);

// Extents that start empty (minima 9e99, maxima -9e99) and grow by each point added.
void ResetExtents(double& xmin, double& ymin, double& xmax, double& ymax);
void WidenExtents(double x, double y, double& xmin, double& ymin, double& xmax, double& ymax);

// Counter-clockwise by angle (radians) about the centre in the plane named by axis: 1 (x, y), 2 (x, z),
// 3 (y, z); any other axis leaves p alone.
void RotateAboutAxis(gPoint& p, int axis, double cx, double cy, double cz, double angle);
void RotatePoint3D(double& x, double& y, double& z, double cx, double cy, double cz, double angle, int axis);
