/*
 * Computes the geometry of one triangle from its three corner points on each call. The containment
 * test works in plan through signed areas, while the plane, normal and box also take in the
 * heights. Contouring has two layers: ContourAt walks the levels over the box's height range, and
 * ContourSegment cuts the triangle at one level by interpolating along its edges.
 */
#include "terrain/tin_triangle.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace tin_triangle_detail {

// Twice the signed area of a, b and the point (x, y).
double SignedArea(const CTinPoint& a, const CTinPoint& b, double x, double y)
{
    // Positive when the point lies left of a→b: with a (0, 0) and b (1, 0), the point (0, 1) gives
    // 1 and (0, -1) gives -1.
    return a.x * (b.y - y) + b.x * (y - a.y) + x * (a.y - b.y);
}

// Zero falls in with the negatives here, so ContainsPoint rejects zero areas before it compares
// signs.
bool SameSign(double s, double t)
{
    return (s > 0) == (t > 0);
}

} // namespace tin_triangle_detail

TinPlane CTinTrian::Plane() const
{
    const CTinPoint& p1 = *corner[0];
    const CTinPoint& p2 = *corner[1];
    const CTinPoint& p3 = *corner[2];
    // Corners (0, 0, 5), (1, 0, 5), (0, 1, 5) give a = 0, b = 0, c = 1, d = 5, the plane z = 5.
    return {p3.y * (p1.z - p2.z) + p1.y * (p2.z - p3.z) + p2.y * (p3.z - p1.z),
            p3.z * (p1.x - p2.x) + p1.z * (p2.x - p3.x) + p2.z * (p3.x - p1.x),
            p3.x * (p1.y - p2.y) + p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y),
            p1.x * (p2.y * p3.z - p2.z * p3.y) + p2.x * (p1.z * p3.y - p1.y * p3.z) +
                p3.x * (p1.y * p2.z - p1.z * p2.y)};
}

CGePoint3 CTinTrian::Normal() const
{
    const TinPlane plane = Plane();
    const double length = std::sqrt(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c);
    return length > 0 ? CGePoint3{plane.a / length, plane.b / length, plane.c / length} : CGePoint3{};
}

TinBox CTinTrian::Box() const
{
    const CTinPoint& p1 = *corner[0];
    const CTinPoint& p2 = *corner[1];
    const CTinPoint& p3 = *corner[2];
    return {{std::min({p1.x, p2.x, p3.x}), std::min({p1.y, p2.y, p3.y}), std::min({p1.z, p2.z, p3.z})},
            {std::max({p1.x, p2.x, p3.x}), std::max({p1.y, p2.y, p3.y}), std::max({p1.z, p2.z, p3.z})}};
}

CGePoint3 CTinTrian::Centroid() const
{
    const CTinPoint& p1 = *corner[0];
    const CTinPoint& p2 = *corner[1];
    const CTinPoint& p3 = *corner[2];
    // Taken with this factor rather than a division by 3, as the centroid has always been.
    constexpr double kThird = 0.3333333333333333;
    return {(p1.x + p2.x + p3.x) * kThird, (p1.y + p2.y + p3.y) * kThird, (p1.z + p2.z + p3.z) * kThird};
}

bool CTinTrian::IsFlat() const
{
    return corner[0]->z == corner[1]->z && corner[0]->z == corner[2]->z;
}

// Inside means on the same side of all three edges. Comparing with s1 rather than with a fixed
// sign accepts corners in either winding.
bool CTinTrian::ContainsPoint(double px, double py) const
{
    using namespace tin_triangle_detail;
    const double s1 = SignedArea(*corner[0], *corner[1], px, py);
    if (s1 == 0)
        return false;
    const double s2 = SignedArea(*corner[1], *corner[2], px, py);
    if (s2 == 0 || !SameSign(s1, s2))
        return false;
    const double s3 = SignedArea(*corner[2], *corner[0], px, py);
    return s3 != 0 && SameSign(s1, s3);
}

void CTinTrian::GetCorners(CGePoint corners[3], double* heights) const
{
    for (int i = 0; i < 3; ++i) {
        corners[i].Set(corner[i]->x, corner[i]->y);
        if (heights)
            heights[i] = corner[i]->z;
    }
}

// Both outputs are left untouched when no edge meets the rectangle.
bool CTinTrian::EdgeInRect(const CGeRect& rect, CTinPoint** edgeStart, CTinPoint** edgeEnd) const
{
    for (int i = 0; i < 3; ++i) {
        const CTinPoint* p = corner[i];
        const CTinPoint* q = corner[(i + 1) % 3];
        if (SegmentCrossesRect(CGeLine(p->x, p->y, q->x, q->y), rect)) {
            *edgeStart = corner[i];
            *edgeEnd = corner[(i + 1) % 3];
            return true;
        }
    }
    return false;
}

bool CTinTrian::ContourSegment(double h, CGeLine& segment) const
{
    bool haveStart = false;
    CGePoint start;
    for (int i = 0; i < 3; ++i) {
        const CTinPoint& p = *corner[i];
        const CTinPoint& q = *corner[(i + 1) % 3];
        // Both ends of an edge count, so a level through a corner is found on two edges and
        // PointsEqual drops the repeat. With heights 10, 15, 20 and h = 15, edges 1→2 and 2→3 both
        // give corner 2, and 3→1 gives its midpoint.
        if (!((p.z <= h && h <= q.z) || (q.z <= h && h <= p.z)))
            continue;
        const double rise = q.z - p.z;
        // An edge lying at the level is itself the segment; returning here also keeps the division
        // below from a zero rise.
        if (rise == 0) {
            segment = CGeLine(p.x, p.y, q.x, q.y);
            return true;
        }
        const double t = (h - p.z) / rise;
        const CGePoint found(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
        if (!haveStart) {
            start = found;
            haveStart = true;
        } else if (!PointsEqual(found, start)) {
            segment = CGeLine(start, found);
            return true;
        }
    }
    segment = CGeLine(0, 0, 0, 0);
    return false;
}

int CTinTrian::ContourAt(CGeLine* segments, double* levels, int32_t* flags, double step) const
{
    // Only a positive step walks upwards to an end.
    if (!(step > 0))
        return 0;
    // Corners on one plan position give no segment at any level: walking their height range at a
    // small step would only spend time.
    const TinBox box = Box();
    if (box.min.x == box.max.x && box.min.y == box.max.y)
        return 0;
    // Starts at the multiple at or below the lowest corner: heights 12 to 27 with step 5 start at
    // 10, which is passed over, then give 15, 20 and 25.
    double h = std::floor(box.min.z / step) * step;
    if (h > box.max.z)
        return 0;
    const bool flat = IsFlat();
    int count = 0;
    while (h <= box.max.z) {
        if (h >= box.min.z) {
            // A flat triangle on a level gives its whole outline, as no single cut line exists.
            // The comparison is exact.
            if (flat && h == box.min.z) {
                for (int i = 0; i < 3; ++i) {
                    const CTinPoint& p = *corner[i];
                    const CTinPoint& q = *corner[(i + 1) % 3];
                    segments[i] = CGeLine(p.x, p.y, q.x, q.y);
                    levels[i] = h;
                    flags[i] = 1;
                }
                return 3;
            }
            CGeLine segment;
            if (ContourSegment(h, segment)) {
                // The caller's three arrays need room for this many entries; levels above the last
                // one stored are dropped.
                if (count == kMaxContourSegments)
                    return count;
                segments[count] = segment;
                levels[count] = h;
                flags[count] = 1;
                ++count;
            }
        }
        const double next = h + step;
        // A step too small to move the level at this height would never end the walk.
        if (next == h)
            break;
        h = next;
    }
    return count;
}

} // namespace kx
