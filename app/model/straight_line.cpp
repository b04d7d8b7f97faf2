/*
 * Holds a line in two forms at once: origin with direction, and slope with intercept. Distances
 * and circle crossings read the slope form, while moves along or beside the line and segment
 * crossings read the direction. Whatever changes one form must bring the other up to date, as Set
 * does through UpdateSlope.
 */
#include "app/model/straight_line.h"

#include <cmath>

gDroite::gDroite(double x1, double y1, double z1, double x2, double y2, double z2)
{
    Set(x1, y1, z1, x2, y2, z2);
    defined = 1;
}

void gDroite::CopyFrom(const gDroite& other)
{
    dx = other.dx, dy = other.dy, dz = other.dz;
    ox = other.ox, oy = other.oy, oz = other.oz;
    slope = other.slope, intercept = other.intercept, sense = other.sense;
}

void gDroite::Set(double x1, double y1, double z1, double x2, double y2, double z2)
{
    ox = x1, oy = y1, oz = z1;
    dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    UpdateSlope();
}

void gDroite::UpdateSlope()
{
    // The slope is the same for both directions of travel; sense keeps the direction, so that
    // SignedDistance can tell right from left.
    sense = dx > 0 ? 1.0 : -1.0;
    // The tiny term replaces a zero dx: dy 5 gives a slope of 5e20. For ordinary dx it is lost in
    // rounding.
    slope = dy / (dx + 1e-20);
    intercept = oy - slope * ox;
}

double gDroite::DirLength() const
{
    return std::sqrt(dx * dx + dy * dy);
}

void gDroite::Offset(double d)
{
    const double length = DirLength();
    // A line of no length has no side to move to.
    if (d == 0 || length == 0)
        return;
    // (dy, -dx) / length is the unit vector to the right. For direction (10, 0) and d = 2 the
    // origin drops by 2 in y. The slope is unchanged, so only the intercept needs recomputing.
    ox += d * dy / length;
    oy -= d * dx / length;
    intercept = oy - slope * ox;
}

void gDroite::MakePerpendicular(double x, double y, double z)
{
    // Slope 2 becomes -0.5 with direction (100, -50); a horizontal line gets a huge slope in place
    // of a division by zero.
    slope = slope == 0 ? -9e99 : -1 / slope;
    ox = x, oy = y, oz = z;
    intercept = oy - slope * ox;
    dx = 100;
    dy = 100 * slope;
}

double gDroite::SignedDistance(double x, double y, double /*z*/) const
{
    // From (0, 0) to (10, 0), point (3, 4) gives -4, being on the left; with the ends swapped,
    // sense turns it into 4.
    return (slope * x - y + intercept) / std::sqrt(slope * slope + 1) * sense;
}

double gDroite::Intersect(const gDroite& other, double& x, double& y) const
{
    return SegmentIntersection(x, y, ox, oy, ox + dx, oy + dy, other.ox, other.oy, other.ox + other.dx,
                               other.oy + other.dy);
}

int gDroite::Foot(double& x, double& y, double px, double py) const
{
    // Works on a copy, because MakePerpendicular overwrites the line it is called on.
    gDroite perpendicular;
    perpendicular.CopyFrom(*this);
    perpendicular.MakePerpendicular(px, py, 0);
    return static_cast<int>(Intersect(perpendicular, x, y));
}

int gDroite::PointAt(double& x, double& y, double abscissa, double ordinate) const
{
    const double length = DirLength();
    if (length == 0)
        return 0;
    const double ux = dx / length, uy = dy / length;
    // With origin (0, 0), direction (0, 5), abscissa 2 and ordinate 1, the unit vector is (0, 1)
    // and the point is (1, 2).
    x = ox + abscissa * ux + ordinate * uy;
    y = oy + abscissa * uy - ordinate * ux;
    return 1;
}

int CircleLineIntersection(const gCircle& c, const gDroite& line, double pa[2], double pb[2])
{
    const double m = line.slope, b = line.intercept;
    // k is the line's height above the centre at x = c.x. For radius 5 about (0, 0) and the line y
    // = 3, k = 3 and d = 25 - 9 = 16, giving (4, 3) and (-4, 3). pb is written only when there are
    // two points.
    const double k = (line.oy - c.y) - m * (line.ox - c.x);
    const double d = (m * m + 1) * c.r * c.r - k * k;
    if (d < 0)
        return 0;
    pa[0] = (std::sqrt(d) - m * k) / (m * m + 1) + c.x;
    pa[1] = m * pa[0] + b;
    if (d == 0)
        return 1;
    pb[0] = (-m * k - std::sqrt(d)) / (m * m + 1) + c.x;
    pb[1] = m * pb[0] + b;
    return 2;
}
