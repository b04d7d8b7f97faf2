/*
 * Builds, grows and scales axis-aligned rectangles and tests segments against them. Set and
 * Normalize put the minima into the first corner, and the growing and testing code counts on that
 * order without checking it. SegmentCrossesRect handles axis-parallel segments as span overlaps
 * and passes slanted ones to EdgeHit, once for each side.
 */
#include "foundation/ge_rect.h"

#include "foundation/ge_line.h"

#include <algorithm>
#include <utility>

namespace kx {

void CGeRect::Set(double ax, double ay, double bx, double by)
{
    x1 = std::min(ax, bx);
    y1 = std::min(ay, by);
    x2 = std::max(ax, bx);
    y2 = std::max(ay, by);
}

void CGeRect::SetFromPoints(const CGePoint& a, const CGePoint& b)
{
    Set(a.x, a.y, b.x, b.y);
}

void CGeRect::AddPoint(const CGePoint& p)
{
    // A cleared rectangle counts as the point (0, 0) here, so adding (5, 7) to it gives (0, 0)–(5,
    // 7); Unite is the one that treats it as empty.
    x1 = std::min(x1, p.x);
    y1 = std::min(y1, p.y);
    x2 = std::max(x2, p.x);
    y2 = std::max(y2, p.y);
}

void CGeRect::Unite(const CGeRect& other)
{
    if (!IsNonZero()) {
        *this = other;
        return;
    }
    x1 = std::min(x1, other.x1);
    y1 = std::min(y1, other.y1);
    x2 = std::max(x2, other.x2);
    y2 = std::max(y2, other.y2);
}

void CGeRect::Normalize()
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
}

void CGeRect::SetWidth(double width)
{
    // The first corner stays put and only x2 moves.
    if (width > 0)
        x2 = x1 + width;
}

void CGeRect::SetHeight(double height)
{
    if (height > 0)
        y2 = y1 + height;
}

void CGeRect::GetCorners(CGePoint corners[4]) const
{
    // Neighbouring entries differ in one coordinate only, so joining each corner to the next, and
    // the last to the first, walks the four sides.
    corners[0] = {x1, y1};
    corners[1] = {x1, y2};
    corners[2] = {x2, y2};
    corners[3] = {x2, y1};
}

CGeRect MakePickRect(const CGePoint& centre, double width, double height)
{
    CGeRect rect;
    // Written without ordering, so the minima come first only for sizes that are not negative.
    rect.x1 = centre.x - width / 2;
    rect.y1 = centre.y - height / 2;
    rect.x2 = centre.x + width / 2;
    rect.y2 = centre.y + height / 2;
    return rect;
}

CGeRect MakeRectAround(const CGePoint& p, double d)
{
    return MakePickRect(p, 2 * d, 2 * d);
}

void ScaleRect(CGeRect& rect, double factor, bool aboutCentre)
{
    // Written as a negation so that a NaN factor is turned away along with zero and negative ones.
    if (!(factor > 0))
        return;
    if (aboutCentre) {
        CGePoint c = rect.GetCenter();
        double halfWidth = factor * rect.Width() / 2, halfHeight = factor * rect.Height() / 2;
        // Set sorts the coordinates, so the order of the y arguments does not matter. Factor 2
        // turns (2, 2)–(6, 4), with centre (4, 3), into (0, 1)–(8, 5).
        rect.Set(c.x - halfWidth, c.y + halfHeight, c.x + halfWidth, c.y - halfHeight);
    } else {
        rect.x1 *= factor, rect.y1 *= factor;
        rect.x2 *= factor, rect.y2 *= factor;
    }
}

namespace ge_rect_detail {
// Where the segment's coordinate a (running from a1 to a2) reaches the edge line a = edge, its other
// coordinate c (c1 at a1, changing by `slope` per unit of a) must lie within [low, high].
bool EdgeHit(double edge, double a1, double a2, double c1, double slope, double low, double high)
{
    if (edge < std::min(a1, a2) || edge > std::max(a1, a2))
        return false;
    double c = c1 + (edge - a1) * slope;
    return low <= c && c <= high;
}

bool SpanOverlaps(double a, double b, double low, double high)
{
    return std::max(a, b) >= low && std::min(a, b) <= high;
}
} // namespace ge_rect_detail

bool SegmentCrossesRect(const CGeLine& s, const CGeRect& r)
{
    using namespace ge_rect_detail;
    double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    // Both axis-parallel cases must come before the slopes below, which divide by dy and dx. A
    // zero-length segment ends here too and is tested as a point, edges included.
    if (dy == 0)
        return s.y1 >= r.y1 && s.y1 <= r.y2 && SpanOverlaps(s.x1, s.x2, r.x1, r.x2);
    if (dx == 0)
        return s.x1 >= r.x1 && s.x1 <= r.x2 && SpanOverlaps(s.y1, s.y2, r.y1, r.y2);
    // The first two calls run along y with x as the other coordinate, the last two along x. For
    // (−2, 1)–(2, 3) and the rectangle (0, 0)–(4, 4), the side x = 0 is met at y = 1 + 2 · 0.5 =
    // 2, a hit.
    return EdgeHit(r.y1, s.y1, s.y2, s.x1, dx / dy, r.x1, r.x2) ||
        EdgeHit(r.y2, s.y1, s.y2, s.x1, dx / dy, r.x1, r.x2) || EdgeHit(r.x1, s.x1, s.x2, s.y1, dy / dx, r.y1, r.y2) ||
        EdgeHit(r.x2, s.x1, s.x2, s.y1, dy / dx, r.y1, r.y2);
}

} // namespace kx
