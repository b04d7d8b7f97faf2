#pragma once
// Regions: sets of pixels, used for clipping. Stands in for the Windows region (HRGN from
// CreateRectRgn, CreatePolygonRgn and PathToRegion, combined with CombineRgn RGN_AND). A region is
// a value; copies are independent.
#include <span>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/polygon_scan.h"

typedef struct _cairo_region cairo_region_t;

namespace platform {

class Region {
public:
    Region(); // empty
    explicit Region(const Rect& rect);
    // The pixels a filled polygon covers (see polygon_scan.h), limited to the 16-bit coordinate
    // range that surfaces can have.
    static Region FromPolygon(std::span<const Point> points, PolyFillMode mode);
    static Region FromFigures(const Figures& figures, PolyFillMode mode);

    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();

    bool IsEmpty() const;
    Rect Bounds() const;
    bool Contains(Point p) const;
    bool IsRectangle() const; // empty or one rectangle
    // The region as disjoint rectangles, top to bottom, then left to right; the rectangles of one
    // band of rows share their top and bottom.
    std::vector<Rect> Rectangles() const;

    void Intersect(const Region& other);

    friend bool operator==(const Region& a, const Region& b);

private:
    explicit Region(cairo_region_t* adopted);
    cairo_region_t* region_;
};

// Device coordinates that any region or surface can hold.
inline constexpr Rect kRegionLimits{-32768, -32768, 32767, 32767};

} // namespace platform
