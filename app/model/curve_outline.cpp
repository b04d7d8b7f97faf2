#include "app/model/curve_outline.h"

#include "app/model/curve_entities.h"
#include "app/model/line_entities.h"
#include "app/model/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace curve_outline_detail {

enum Kind { kLine = kxEntLine, kCircle = kxEntCircle, kArc = kxEntArc, kEllipse = kxEntEllipse, kRectangle = kxEntRect };

// The points at polar angles from start over span, both ends included.
template <class PointAt>
void Sweep(double start, double span, bool whole, PointAt pointAt, CurveOutline& outline)
{
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(span) / (M_PI / 32))));
    // A whole turn ends where it starts: the closing point is the ring's own.
    for (int k = 0, last = whole ? steps - 1 : steps; k <= last; ++k)
        outline.points.push_back(pointAt(start + span * k / steps));
}

void EllipseOutline(const cEllipse& ellipse, CurveOutline& outline)
{
    const double cx = ellipse.GetCenterX(), cy = ellipse.GetCenterY();
    const double a = ellipse.GetRadius1(), b = ellipse.GetRadius2(), turn = ellipse.GetRotation();
    const double span = ellipse.GetArcAngle();
    outline.closed = std::abs(std::abs(span) - 2 * M_PI) < 1e-9;
    Sweep(ellipse.GetStartAngle(), span, outline.closed, [&](double angle) {
        // The distance from the centre in that direction of the ellipse's own frame.
        const double c = std::cos(angle), s = std::sin(angle);
        const double rho = a * b / std::hypot(b * c, a * s);
        const double u = rho * c, v = rho * s;
        return std::array<double, 3>{cx + u * std::cos(turn) - v * std::sin(turn),
                                     cy + u * std::sin(turn) + v * std::cos(turn), 0};
    }, outline);
}

} // namespace curve_outline_detail

using namespace curve_outline_detail;

bool OutlineOf(KxHandle entity, CurveOutline& outline)
{
    outline = {};
    switch (EntityTypeOf(entity)) {
    case kLine: {
        const cLine line(entity);
        outline.points = {{line.GetStartX(), line.GetStartY(), line.GetStartZ()},
                          {line.GetEndX(), line.GetEndY(), line.GetEndZ()}};
        return true;
    }
    case kArc: {
        const cArc arc(entity);
        const double cx = arc.GetCenterX(), cy = arc.GetCenterY(), r = arc.GetRadius();
        Sweep(std::atan2(arc.GetStartY() - cy, arc.GetStartX() - cx), arc.GetTotalAngle(), false,
              [&](double angle) { return std::array<double, 3>{cx + r * std::cos(angle), cy + r * std::sin(angle), 0}; },
              outline);
        return true;
    }
    case kCircle: {
        const cCercle circle(entity);
        const double cx = circle.GetX(), cy = circle.GetY(), r = circle.GetRadius();
        outline.closed = true;
        Sweep(0, 2 * M_PI, true,
              [&](double angle) { return std::array<double, 3>{cx + r * std::cos(angle), cy + r * std::sin(angle), 0}; },
              outline);
        return true;
    }
    case kEllipse:
        EllipseOutline(cEllipse(entity), outline);
        return true;
    case kRectangle: {
        const cRect rectangle(entity);
        const double cx = rectangle.GetX(), cy = rectangle.GetY();
        const double w = rectangle.GetWidth() / 2, h = rectangle.GetHeight() / 2;
        outline.closed = true;
        for (const auto& [u, v] : {std::pair{-w, -h}, {-w, h}, {w, h}, {w, -h}}) {
            double x = cx + u, y = cy + v, z = 0;
            RotatePoint3D(x, y, z, cx, cy, 0, rectangle.GetAngle(), 1);
            outline.points.push_back({x, y, 0});
        }
        return true;
    }
    default:
        return false;
    }
}
