// Lines, shapes, pixels and paths: each shape is a fill of figures at pixel edges (so the right column
// and bottom row of a box stay out) and an outline through pixel centres.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/gfx/canvas.h"

namespace platform {

namespace canvas_shapes_detail {

// Turns each line or shape call into either immediate painting or path recording, depending on
// whether a path is open. Painting fills first and outlines second, so the pen covers the edge of
// the fill. Whole coordinates are pixel edges for fills, and adding 0.5 moves them to pixel
// centres for strokes. Recorded paths hold whole pixel positions and get that half pixel only when
// stroked. The order is BeginPath, shape calls, EndPath, then one call that uses the path up
// through TakePath.
Rect Normalized(const Rect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Points along an ellipse, at polar angles (counter-clockwise on screen) from `from` over `sweep`;
// each point is where the ray at that angle meets the ellipse.
std::vector<PointF> EllipsePoints(double cx, double cy, double rx, double ry, double from, double sweep)
{
    // The length is estimated from the mean radius and the share of a full turn, with about one
    // segment for every two pixels. A full circle of radius 50 is about 314 long and gets 157
    // segments.
    const double perimeter = std::numbers::pi * (rx + ry) * std::abs(sweep) / (2 * std::numbers::pi);
    const int n = std::clamp(static_cast<int>(perimeter / 2), 16, 8192);
    std::vector<PointF> out;
    out.reserve(n + 1);
    // Both ends are included, giving n + 1 points. After a full turn the last repeats the first,
    // so closed outlines drop it.
    for (int i = 0; i <= n; ++i) {
        const double a = from + sweep * i / n;
        const double c = std::cos(a), s = std::sin(a);
        // Distance from the centre to the ellipse along the ray: with rx=20 and ry=10, straight up
        // gives d=20 and r=200/20=10. The test below avoids dividing by zero when both radii are
        // zero, as for the outline of a one-pixel box.
        const double d = std::hypot(ry * c, rx * s);
        const double r = d > 0 ? rx * ry / d : 0;
        // Screen y grows downwards, so the sine is subtracted to run counter-clockwise as seen.
        out.push_back({cx + r * c, cy - r * s});
    }
    return out;
}

std::vector<PointF> ToFloat(std::span<const Point> points, double offset)
{
    std::vector<PointF> out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back({p.x + offset, p.y + offset});
    return out;
}

Point Rounded(PointF p)
{
    // The clamp keeps values within the range of int, so the conversion cannot overflow.
    return {static_cast<int>(std::lround(std::clamp(p.x, -2e9, 2e9))),
            static_cast<int>(std::lround(std::clamp(p.y, -2e9, 2e9)))};
}

} // namespace canvas_shapes_detail

Point Canvas::MoveTo(Point p)
{
    if (Recording())
        path_.MoveTo(p);
    return std::exchange(position_, p);
}

void Canvas::LineTo(Point p)
{
    // The current position moves in either mode, so a following LineTo continues from p.
    const Point from = std::exchange(position_, p);
    if (Recording()) {
        // A run of LineTo calls extends one figure. A new one is started only when none is open or
        // the last recorded point is not the current position, which happens after another shape
        // was recorded in between.
        if (!path_.HasOpenFigure() || !(path_.points.back() == from))
            path_.MoveTo(from);
        path_.LineTo(p);
        return;
    }
    const Point line[2] = {from, p};
    // Wide pens are stroked along pixel centres, hence the half-pixel shift; thin ones take the
    // whole pixel positions as they are.
    if (pen_.width > 1)
        StrokeCentres(canvas_shapes_detail::ToFloat(line, 0.5), false, false);
    else
        ThinPolyline(line, false, false, pen_);
}

void Canvas::Polyline(std::span<const Point> points)
{
    if (points.empty())
        return;
    if (Recording()) {
        path_.MoveTo(points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            path_.LineTo(points[i]);
        return;
    }
    if (pen_.width > 1)
        StrokeCentres(canvas_shapes_detail::ToFloat(points, 0.5), false, false);
    else
        ThinPolyline(points, false, false, pen_);
}

void Canvas::Polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    if (Recording()) {
        Polyline(points);
        path_.CloseFigure();
        return;
    }
    // The fill uses unshifted points, as pixel edges; the outline below is closed and so has no
    // end pixel to leave out.
    FillFigures({canvas_shapes_detail::ToFloat(points, 0)}, fillMode_, brush_);
    if (pen_.width > 1)
        StrokeCentres(canvas_shapes_detail::ToFloat(points, 0.5), true, true);
    else
        ThinPolyline(points, true, true, pen_);
}

void Canvas::Rectangle(const Rect& box)
{
    const Rect r = canvas_shapes_detail::Normalized(box);
    if (r.IsEmpty())
        return;
    if (Recording()) {
        // The corners are the last pixels inside the box, so a box from 10 to 20 records 10 and
        // 19. Stroking adds 0.5 and gives 19.5, the same line as the direct outline below.
        const Point corners[4] = {
            {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        Polygon(corners);
        return;
    }
    const double l = r.left, t = r.top, rr = r.right, b = r.bottom;
    FillFigures({{{l, t}, {rr, t}, {rr, b}, {l, b}}}, fillMode_, brush_);
    const PointF outline[4] = {{l + 0.5, t + 0.5}, {rr - 0.5, t + 0.5}, {rr - 0.5, b - 0.5}, {l + 0.5, b - 0.5}};
    StrokeCentres(outline, true, true);
}

void Canvas::Ellipse(const Rect& box)
{
    using namespace canvas_shapes_detail;
    const Rect r = Normalized(box);
    if (r.IsEmpty())
        return;
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    if (Recording()) {
        // Four Bézier quarters through the pixel centres of the box's sides.
        const double rx = (r.Width() - 1) / 2.0, ry = (r.Height() - 1) / 2.0, k = 0.5522847498;
        // Taking off 0.5 turns a pixel centre into a whole pixel position. For a box from 0 to 10,
        // cx is 5 and rx is 4.5, so the rightmost point is 5 - 0.5 + 4.5 = 9, the last column
        // inside.
        auto at = [&](double dx, double dy) { return Rounded({cx - 0.5 + dx, cy - 0.5 + dy}); };
        path_.MoveTo(at(rx, 0));
        path_.BezierTo(at(rx, -ry * k), at(rx * k, -ry), at(0, -ry));
        path_.BezierTo(at(-rx * k, -ry), at(-rx, -ry * k), at(-rx, 0));
        path_.BezierTo(at(-rx, ry * k), at(-rx * k, ry), at(0, ry));
        path_.BezierTo(at(rx * k, ry), at(rx, ry * k), at(rx, 0));
        path_.CloseFigure();
        return;
    }
    std::vector<PointF> fill = EllipsePoints(cx, cy, r.Width() / 2.0, r.Height() / 2.0, 0, 2 * std::numbers::pi);
    fill.pop_back();
    FillFigures({fill}, PolyFillMode::Alternate, brush_);
    // The outline radii are half a pixel shorter than those of the fill, so the line runs through
    // the centres of the outermost pixels: a width of 10 gives 5 for the fill and 4.5 here.
    std::vector<PointF> outline =
        EllipsePoints(cx, cy, (r.Width() - 1) / 2.0, (r.Height() - 1) / 2.0, 0, 2 * std::numbers::pi);
    outline.pop_back();
    StrokeCentres(outline, true, true);
}

void Canvas::Arc(const Rect& box, Point start, Point end)
{
    using namespace canvas_shapes_detail;
    const Rect r = Normalized(box);
    if (r.IsEmpty())
        return;
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    // Only the direction from the centre counts, so start and end need not lie on the ellipse. The
    // y difference is reversed to get counter-clockwise angles.
    const double from = std::atan2(cy - (start.y + 0.5), start.x + 0.5 - cx);
    const double to = std::atan2(cy - (end.y + 0.5), end.x + 0.5 - cx);
    double sweep = to - from;
    // Keeps the sweep above zero and at most a full turn. From 90 degrees to 0 the difference is
    // -90, which becomes 270; equal angles give the whole ellipse.
    if (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    const std::vector<PointF> points =
        EllipsePoints(cx, cy, (r.Width() - 1) / 2.0, (r.Height() - 1) / 2.0, from, sweep);
    if (Recording()) {
        const Point first = Rounded({points[0].x - 0.5, points[0].y - 0.5});
        // The arc joins the open figure only if it begins exactly at that figure's last point;
        // otherwise it starts a new one.
        if (!path_.HasOpenFigure() || !(path_.points.back() == first))
            path_.MoveTo(first);
        for (size_t i = 1; i < points.size(); ++i)
            path_.LineTo(Rounded({points[i].x - 0.5, points[i].y - 0.5}));
        return;
    }
    StrokeCentres(points, false, true);
}

void Canvas::FillRect(const Rect& rect, const Brush& brush)
{
    if (rect.IsEmpty())
        return;
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // A pattern copy: the mix mode does not apply.
    const MixMode mode = std::exchange(mixMode_, MixMode::CopyPen);
    // The mix mode is a member, not an argument, so it is swapped for this call and put back right
    // after.
    FillFigures({{{l, t}, {r, t}, {r, b}, {l, b}}}, PolyFillMode::Alternate, brush);
    mixMode_ = mode;
}

void Canvas::SetPixel(Point p, Color color)
{
    // Going through FillRect on a one-pixel box is what leaves the mix mode out.
    FillRect({p.x, p.y, p.x + 1, p.y + 1}, Brush::SolidColor(color));
}

Color Canvas::GetPixel(Point p) const
{
    // A printer page is never read back, and the bounds are tested before the pixel is fetched.
    if (page_ || !bitmap_ || !DrawableBounds().Contains(p) || !ClipContains(p.x, p.y))
        return kInvalidColor;
    return bitmap_->PixelAt(p.x, p.y);
}

void Canvas::BeginPath()
{
    // Discards any earlier path, whether still being recorded or finished and unused.
    path_ = Path();
    pathState_ = PathState::Recording;
}

void Canvas::EndPath()
{
    if (pathState_ == PathState::Recording)
        pathState_ = PathState::Ready;
}

bool Canvas::TakePath(std::vector<Path::Figure>& figures)
{
    // A path still being recorded is refused and left intact. Taking a finished one resets the
    // state, so a second attempt without a new path answers false.
    if (pathState_ != PathState::Ready)
        return false;
    figures = path_.Flatten(0);
    path_ = Path();
    pathState_ = PathState::None;
    return true;
}

bool Canvas::FillPath()
{
    std::vector<Path::Figure> figures;
    if (!TakePath(figures))
        return false;
    FillFigures(ToFillFigures(figures), fillMode_, brush_);
    return true;
}

bool Canvas::StrokePath()
{
    std::vector<Path::Figure> figures;
    if (!TakePath(figures))
        return false;
    for (auto& f : figures) {
        if (f.points.size() < 2)
            continue; // a lone move paints nothing
        for (PointF& p : f.points)
            p.x += 0.5, p.y += 0.5;
        // Open figures stay open here, unlike in StrokeAndFillPath, which closes each one before
        // stroking.
        StrokeCentres(f.points, f.closed, true);
    }
    return true;
}

bool Canvas::StrokeAndFillPath()
{
    std::vector<Path::Figure> figures;
    if (!TakePath(figures))
        return false;
    // The fill has to come before the loop, which shifts the same points by half a pixel for the
    // stroke.
    FillFigures(ToFillFigures(figures), fillMode_, brush_);
    for (auto& f : figures) {
        if (f.points.size() < 2)
            continue;
        for (PointF& p : f.points)
            p.x += 0.5, p.y += 0.5;
        StrokeCentres(f.points, true, true);
    }
    return true;
}

std::optional<Region> Canvas::PathToRegion()
{
    std::vector<Path::Figure> figures;
    if (!TakePath(figures))
        return std::nullopt;
    // The fill mode in force now decides which areas count as inside, not the one set while the
    // path was recorded.
    return Region::FromFigures(ToFillFigures(figures), fillMode_);
}

bool Canvas::IntersectClipPath()
{
    std::optional<Region> region = PathToRegion();
    if (!region)
        return false;
    IntersectClipRegion(*region);
    return true;
}

} // namespace platform
