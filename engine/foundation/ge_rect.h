#pragma once
// Axis-aligned rectangle of the geometry kernel: extents, view windows, pick boxes, selection windows.
// The first corner holds the minima once set through a normalising setter; the cleared rectangle (all
// zeros) reads as having no extents.
#include "foundation/ge_point.h"

namespace kx {

class CGeLine;

class CGeRect {
public:
    constexpr CGeRect() = default;

    // Stores the minima first, whatever the order of the arguments.
    void Set(double ax, double ay, double bx, double by);
    void SetFromPoints(const CGePoint& a, const CGePoint& b);
    // Grows to contain the point.
    void AddPoint(const CGePoint& p);
    // Grows to contain the other rectangle; a cleared rectangle takes it as it is.
    void Unite(const CGeRect& other);
    void Clear() { *this = CGeRect(); }
    // Swaps the coordinates that are out of order.
    void Normalize();
    // Nothing unless the size is above 0.
    void SetWidth(double width);
    void SetHeight(double height);

    CGePoint GetPoint1() const { return {x1, y1}; }
    CGePoint GetPoint2() const { return {x2, y2}; }
    CGePoint GetLeftTop() const { return {x1, y2}; }
    CGePoint GetRightBottom() const { return {x2, y1}; }
    CGePoint GetCenter() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
    double Left() const { return x1; }
    double Width() const { return x2 - x1; }
    double Height() const { return y2 - y1; }
    bool IsNonZero() const { return x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0; }
    // (min x, min y), (min x, max y), (max x, max y), (max x, min y).
    void GetCorners(CGePoint corners[4]) const;
    // The other rectangle lies within this one, edges included.
    bool Contains(const CGeRect& other) const
    {
        return other.x1 >= x1 && other.x2 <= x2 && other.y1 >= y1 && other.y2 <= y2;
    }
    // The two overlap; touching edges count.
    bool Intersects(const CGeRect& other) const
    {
        return other.x1 <= x2 && other.x2 >= x1 && other.y1 <= y2 && other.y2 >= y1;
    }
    // The point lies inside, edges excluded.
    bool ContainsStrict(const CGePoint& p) const { return p.x > x1 && p.x < x2 && p.y > y1 && p.y < y2; }
    friend bool operator==(const CGeRect&, const CGeRect&) = default;

    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// The pick box of width × height centred on the point.
CGeRect MakePickRect(const CGePoint& centre, double width, double height);
// The square of half-side d around the point.
CGeRect MakeRectAround(const CGePoint& p, double d);
// Scales by a factor above 0, about the rectangle's centre or about the origin.
void ScaleRect(CGeRect& rect, double factor, bool aboutCentre);

// True when the segment meets the rectangle's boundary (inclusive) or, being axis-parallel, overlaps
// the rectangle; a slanted segment wholly inside does not count.
bool SegmentCrossesRect(const CGeLine& segment, const CGeRect& rect);

} // namespace kx
