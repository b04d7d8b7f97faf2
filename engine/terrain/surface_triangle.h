#pragma once
// A plane triangle of the process-wide surface: its corners in the order given, its plan box and the
// plane a·x + b·y + c·z = d through the corners.
#include "foundation/ge_point.h"

#include <algorithm>

namespace kx {

struct SurfTriangle {
    CGePoint3 corner[3];
    double minX, minY, maxX, maxY;
    double a, b, c, d;

    SurfTriangle(const CGePoint3& p1, const CGePoint3& p2, const CGePoint3& p3) : corner{p1, p2, p3}
    {
        minX = std::min({p1.x, p2.x, p3.x});
        maxX = std::max({p1.x, p2.x, p3.x});
        minY = std::min({p1.y, p2.y, p3.y});
        maxY = std::max({p1.y, p2.y, p3.y});
        // (a, b, c) = (P2 − P1) × (P3 − P1); d = det(P1, P2, P3).
        a = (p2.y - p1.y) * (p3.z - p1.z) - (p2.z - p1.z) * (p3.y - p1.y);
        b = (p2.z - p1.z) * (p3.x - p1.x) - (p2.x - p1.x) * (p3.z - p1.z);
        c = (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
        d = a * p1.x + b * p1.y + c * p1.z;
    }

    // The box, its sides included. A point merely on the line through a side is outside: it would
    // take the height of a far triangle having an edge on that line.
    bool BoxHolds(double x, double y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }

    // Border points count as inside.
    bool ContainsPoint(double x, double y) const
    {
        if (!BoxHolds(x, y))
            return false;
        auto side = [&](const CGePoint3& p, const CGePoint3& q) {
            return p.x * (q.y - y) + q.x * (y - p.y) + x * (p.y - q.y);
        };
        const double s1 = side(corner[0], corner[1]);
        if (s1 == 0)
            return true;
        const double s2 = side(corner[1], corner[2]);
        if (s2 == 0)
            return true;
        if ((s1 < 0) != (s2 < 0))
            return false;
        const double s3 = side(corner[2], corner[0]);
        return s3 == 0 || (s3 < 0) == (s1 < 0);
    }

    double HeightAt(double x, double y) const { return c == 0 ? 0 : (d - a * x - b * y) / c; }

    bool BoxOverlaps(double x1, double y1, double x2, double y2) const
    {
        return minX <= x2 && maxX >= x1 && maxY >= y1 && minY <= y2;
    }
};

} // namespace kx
