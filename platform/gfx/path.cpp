/*
 * Records a path as parallel lists of points and type bytes, and flattens it into polylines for
 * drawing and filling. The building methods add to both lists together, so index i means the same
 * point in each. Flatten walks them once, starting a figure at each move and replacing curves by
 * short segments.
 */
#include "platform/gfx/path.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace path_detail {

// p0 is not added, as it already ends the figure; the last step has t = 1 and lands exactly on p3.
// The points are passed by value because p0 comes from out itself, which push_back may reallocate.
void AppendBezier(std::vector<PointF>& out, PointF p0, PointF p1, PointF p2, PointF p3)
{
    const double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
        std::hypot(p3.x - p2.x, p3.y - p2.y);
    // About one segment for every 2 pixels of the control polygon: a length of 100 gives 50 steps,
    // and tiny curves still get 4.
    const int steps = std::clamp(static_cast<int>(length / 2), 4, 1000);
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

} // namespace path_detail

void Path::MoveTo(Point p)
{
    points.push_back(p);
    types.push_back(kPathMoveTo);
}

void Path::LineTo(Point p)
{
    points.push_back(p);
    types.push_back(kPathLineTo);
}

void Path::BezierTo(Point c1, Point c2, Point end)
{
    for (Point p : {c1, c2, end}) {
        points.push_back(p);
        types.push_back(kPathBezierTo);
    }
}

void Path::CloseFigure()
{
    // The flag sits on the figure's last point. An empty path or a lone move is left as it is.
    if (!types.empty() && types.back() != kPathMoveTo)
        types.back() |= kPathCloseFigure;
}

std::vector<Path::Figure> Path::Flatten(double offset) const
{
    std::vector<Figure> out;
    auto at = [&](size_t i) { return PointF{points[i].x + offset, points[i].y + offset}; };
    for (size_t i = 0; i < points.size();) {
        const std::uint8_t kind = types[i] & ~kPathCloseFigure;
        if (kind == kPathMoveTo || out.empty()) {
            out.push_back({});
            out.back().points.push_back(at(i));
            out.back().closed = (types[i] & kPathCloseFigure) != 0;
            ++i;
            continue;
        }
        Figure& fig = out.back();
        // A curve uses three entries, and its closing flag is on the third, where CloseFigure puts
        // it. If fewer remain, they are joined as straight lines.
        if (kind == kPathBezierTo && i + 2 < points.size()) {
            path_detail::AppendBezier(fig.points, fig.points.back(), at(i), at(i + 1), at(i + 2));
            fig.closed = fig.closed || (types[i + 2] & kPathCloseFigure) != 0;
            i += 3;
        } else {
            fig.points.push_back(at(i));
            fig.closed = fig.closed || (types[i] & kPathCloseFigure) != 0;
            ++i;
        }
    }
    return out;
}

Figures ToFillFigures(const std::vector<Path::Figure>& figures)
{
    Figures out;
    out.reserve(figures.size());
    for (const auto& f : figures)
        out.push_back(f.points);
    return out;
}

} // namespace platform
