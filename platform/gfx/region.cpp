/*
 * Wraps a Cairo region in a value type that owns its handle. Handles from Cairo's constructors
 * pass through Checked, which turns a failed one into an exception, so a stored handle starts out
 * usable. Polygons go through ScanFigures, whose runs become the rectangles of the region. Moving
 * leaves the source with a null handle, which the queries treat as empty.
 */
#include "platform/gfx/region.h"

#include <cairo.h>

#include <new>

namespace platform {

namespace region_detail {

// Rect holds its right and bottom edges, exclusive, while Cairo holds a size: left 2 and right 5
// become x 2 and width 3. FromCairo is the inverse.
cairo_rectangle_int_t ToCairo(const Rect& r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}
Rect FromCairo(const cairo_rectangle_int_t& r)
{
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// Cairo reports a failed creation through an error object rather than null, so the status has to
// be asked for. Takes ownership of region: on failure it is released before the throw.
cairo_region_t* Checked(cairo_region_t* region)
{
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        throw std::bad_alloc();
    }
    return region;
}

} // namespace region_detail

Region::Region() : region_(region_detail::Checked(cairo_region_create())) {}

Region::Region(const Rect& rect) : Region()
{
    // A rectangle with nothing inside the limits keeps the empty region made by the delegated
    // constructor.
    const Rect limited = Intersection(rect, kRegionLimits);
    if (!limited.IsEmpty()) {
        cairo_region_destroy(region_);
        const cairo_rectangle_int_t r = region_detail::ToCairo(limited);
        region_ = region_detail::Checked(cairo_region_create_rectangle(&r));
    }
}

// Takes over the caller's reference, which the caller must not destroy afterwards.
Region::Region(cairo_region_t* adopted) : region_(region_detail::Checked(adopted)) {}

Region Region::FromPolygon(std::span<const Point> points, PolyFillMode mode)
{
    Figures figures(1);
    figures[0].reserve(points.size());
    for (const Point& p : points)
        figures[0].push_back({double(p.x), double(p.y)});
    return FromFigures(figures, mode);
}

Region Region::FromFigures(const Figures& figures, PolyFillMode mode)
{
    // Each run becomes a rectangle one pixel high, and Cairo unites them. Figures that cover no
    // pixel centre give no runs and so an empty region.
    std::vector<cairo_rectangle_int_t> spans;
    ScanFigures(figures, mode, kRegionLimits, [&spans](int y, int x0, int x1) {
        spans.push_back({x0, y, x1 - x0, 1});
    });
    return Region(cairo_region_create_rectangles(spans.data(), static_cast<int>(spans.size())));
}

Region::Region(const Region& other) : region_(region_detail::Checked(cairo_region_copy(other.region_))) {}

Region::Region(Region&& other) noexcept : region_(other.region_)
{
    // Without this both destructors would release the same handle.
    other.region_ = nullptr;
}

Region& Region::operator=(const Region& other)
{
    if (this != &other) {
        // The copy is made and checked before the old handle is released, so a throw leaves this
        // region unchanged.
        cairo_region_t* copy = region_detail::Checked(cairo_region_copy(other.region_));
        if (region_)
            cairo_region_destroy(region_);
        region_ = copy;
    }
    return *this;
}

Region& Region::operator=(Region&& other) noexcept
{
    // Moving a region onto itself would otherwise destroy the handle and then lose it.
    if (this != &other) {
        if (region_)
            cairo_region_destroy(region_);
        region_ = other.region_;
        other.region_ = nullptr;
    }
    return *this;
}

Region::~Region()
{
    if (region_)
        cairo_region_destroy(region_);
}

bool Region::IsEmpty() const
{
    return !region_ || cairo_region_is_empty(region_);
}

Rect Region::Bounds() const
{
    if (IsEmpty())
        return {};
    cairo_rectangle_int_t r;
    cairo_region_get_extents(region_, &r);
    return region_detail::FromCairo(r);
}

bool Region::Contains(Point p) const
{
    return region_ && cairo_region_contains_point(region_, p.x, p.y);
}

bool Region::IsRectangle() const
{
    return !region_ || cairo_region_num_rectangles(region_) <= 1;
}

std::vector<Rect> Region::Rectangles() const
{
    std::vector<Rect> out;
    if (!region_)
        return out;
    const int n = cairo_region_num_rectangles(region_);
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region_, i, &r);
        out.push_back(region_detail::FromCairo(r));
    }
    return out;
}

void Region::Intersect(const Region& other)
{
    if (!region_ || !other.region_)
        return;
    if (cairo_region_intersect(region_, other.region_) != CAIRO_STATUS_SUCCESS)
        throw std::bad_alloc();
}

bool operator==(const Region& a, const Region& b)
{
    // Settles the case of a null handle as well: a moved-from region equals one that is empty.
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() == b.IsEmpty();
    return cairo_region_equal(a.region_, b.region_);
}

} // namespace platform
