#pragma once
// A straight line through two points, kept both as origin and direction and as slope and intercept
// (a vertical line gets a huge slope rather than a division by zero), and its crossings with a circle.
#include "app/model/plane_geometry.h"

class gDroite {
public:
    gDroite() = default;
    gDroite(double x1, double y1, double z1, double x2, double y2, double z2);

    void CopyFrom(const gDroite& other);
    void Set(double x1, double y1, double z1, double x2, double y2, double z2);
    void UpdateSlope();
    double DirLength() const;
    // Moves the line by d, positive to the right of its direction; a line of no length stays.
    void Offset(double d);
    // Turns the line into its perpendicular through (x, y, z).
    void MakePerpendicular(double x, double y, double z);
    // Positive to the right of the direction (but negative for an exactly vertical line).
    double SignedDistance(double x, double y, double z) const;
    // SegmentIntersection of this line's segment (origin to origin + direction) with the other's.
    double Intersect(const gDroite& other, double& x, double& y) const;
    // The foot of the perpendicular from (px, py); the intersection code.
    int Foot(double& x, double& y, double px, double py) const;
    // The point at abscissa along the direction and ordinate to its right; 0 for a zero direction.
    int PointAt(double& x, double& y, double abscissa, double ordinate) const;

    double dx = 0, dy = 0, dz = 0;
    double ox = 0, oy = 0, oz = 0;
    double slope = 0, intercept = 0;
    double sense = 0;
    int defined = 0;
};

// Through the line's slope and intercept: 0, 1 (tangent, pa) or 2 points.
int CircleLineIntersection(const gCircle& c, const gDroite& line, double pa[2], double pb[2]);
