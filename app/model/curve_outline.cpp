#include "app/model/curve_outline.h"

#include "app/model/curve_entities.h"
#include "app/model/line_entities.h"
#include "app/model/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace curve_outline_detail {

enum Kind {
    kLine = kxEntLine,
    kPolyline = kxEntPolyline,
    kCircle = kxEntCircle,
    kArc = kxEntArc,
    kEllipse = kxEntEllipse,
    kRectangle = kxEntRect
};

// How far a chord may lie from its curve: 1 mm, and no more than this part of the radius.
constexpr double kChordTolerance = 0.001;
constexpr double kChordToleranceOfRadius = 1.0 / 50000;
// A bound for radii that are no number or near infinite: the segment is then drawn straight.
constexpr int kMostChords = 1 << 20;
// The engine draws and measures a segment of a smaller bulge as straight.
constexpr double kStraightBulge = 0.001;

// The points at angles from start over span (both ends included, the closing one of a whole turn
// left out), a chord for every ChordCount of the radius given.
template <class PointAt>
void Sweep(double start, double span, double radius, bool whole, PointAt pointAt, OutlinePath& path)
{
    const int steps = std::max(2, ChordCount(radius, span));
    for (int k = 0, last = whole ? steps - 1 : steps; k <= last; ++k)
        path.push_back(pointAt(start + span * k / steps));
}

// An ellipse is the image of its larger radius's circle squeezed across its first axis: the same
// chords over the eccentric angle lie no farther from it, and cut the same share of its area.
double EccentricAngle(double polar, double a, double b)
{
    return std::atan2(a * std::sin(polar), b * std::cos(polar));
}

void EllipseOutline(const cEllipse& ellipse, OutlinePath& path, bool& closed)
{
    const double cx = ellipse.GetCenterX(), cy = ellipse.GetCenterY();
    const double a = ellipse.GetRadius1(), b = ellipse.GetRadius2(), turn = ellipse.GetRotation();
    const double span = ellipse.GetArcAngle();
    closed = std::abs(std::abs(span) - 2 * M_PI) < 1e-9;
    const double start = EccentricAngle(ellipse.GetStartAngle(), a, b);
    double sweep = span;
    // The eccentric span turns the same way as the polar one and less than a quarter turn apart from it.
    if (!closed)
        sweep = span + std::remainder(EccentricAngle(ellipse.GetStartAngle() + span, a, b) - start - span, 2 * M_PI);
    Sweep(
        start, sweep, std::max(a, b), closed,
        [&](double angle) {
            const double u = a * std::cos(angle), v = b * std::sin(angle);
            return OutlinePoint{cx + u * std::cos(turn) - v * std::sin(turn),
                                cy + u * std::sin(turn) + v * std::cos(turn), 0};
        },
        path);
}

OutlinePath CirclePoints(double cx, double cy, double r, double start, double span, bool whole)
{
    OutlinePath path;
    Sweep(
        start, span, r, whole,
        [&](double angle) {
            return OutlinePoint{cx + r * std::cos(angle), cy + r * std::sin(angle), 0};
        },
        path);
    return path;
}

} // namespace curve_outline_detail

using namespace curve_outline_detail;

int ChordCount(double radius, double turn)
{
    const double tolerance = std::min(kChordTolerance, std::abs(radius) * kChordToleranceOfRadius);
    // A chord over the angle t lies r (1 - cos(t / 2)) from its arc at most.
    const double step = 2 * std::acos(1 - tolerance / std::abs(radius));
    const double chords = std::ceil(std::abs(turn) / step);
    return chords >= 1 && chords <= kMostChords ? static_cast<int>(chords) : 1;
}

bool AppendBulgedSegment(const OutlinePoint& from, const OutlinePoint& to, double bulge, OutlinePath& points)
{
    const double dx = to[0] - from[0], dy = to[1] - from[1], chord = std::hypot(dx, dy);
    if (std::abs(bulge) <= kStraightBulge || chord == 0) {
        points.push_back(to);
        return false;
    }
    const double turn = 4 * std::atan(bulge);
    // The centre lies off the chord's middle, on its left for a counter-clockwise arc under a half turn.
    const double offset = chord / 2 / std::tan(turn / 2);
    const double cx = (from[0] + to[0]) / 2 - dy / chord * offset, cy = (from[1] + to[1]) / 2 + dx / chord * offset;
    const double radius = chord / 2 / std::abs(std::sin(turn / 2));
    const double start = std::atan2(from[1] - cy, from[0] - cx);
    const int steps = std::max(2, ChordCount(radius, turn));
    for (int k = 1; k < steps; ++k) {
        const double t = static_cast<double>(k) / steps, angle = start + turn * t;
        points.push_back(
            {cx + radius * std::cos(angle), cy + radius * std::sin(angle), from[2] + (to[2] - from[2]) * t});
    }
    points.push_back(to);
    return true;
}

bool PolylineOutline(KxHandle polyline, bool pathEndsSplit, CurveOutline& outline)
{
    outline = {};
    if (EntityTypeOf(polyline) != kPolyline)
        return false;
    outline.closed = cPline(polyline).IsClosed();
    // The vertices of each path with the bulge of the segment that leaves them.
    std::vector<std::vector<std::pair<OutlinePoint, double>>> paths(1);
    ForEachPolylineVertex(polyline, [&](const cVer& vertex) {
        paths.back().push_back({{vertex.GetX(), vertex.GetY(), vertex.GetZ()}, vertex.GetBulge()});
        if (pathEndsSplit && vertex.IsPathEnd())
            paths.emplace_back();
    });
    if (paths.back().empty())
        paths.pop_back();
    for (const auto& vertices : paths) {
        OutlinePath& path = outline.paths.emplace_back();
        path.push_back(vertices[0].first);
        for (size_t i = 0; i + 1 < vertices.size(); ++i)
            outline.curved |= AppendBulgedSegment(vertices[i].first, vertices[i + 1].first, vertices[i].second, path);
        // A closed path comes back to its first vertex, which is not repeated.
        if (outline.closed && vertices.size() > 1) {
            outline.curved |=
                AppendBulgedSegment(vertices.back().first, vertices[0].first, vertices.back().second, path);
            path.pop_back();
        }
    }
    return true;
}

bool OutlineOf(KxHandle entity, CurveOutline& outline)
{
    outline = {};
    switch (EntityTypeOf(entity)) {
    case kPolyline:
        return PolylineOutline(entity, true, outline);
    case kLine: {
        const cLine line(entity);
        outline.paths = {
            {{line.GetStartX(), line.GetStartY(), line.GetStartZ()}, {line.GetEndX(), line.GetEndY(), line.GetEndZ()}}};
        return true;
    }
    case kArc: {
        const cArc arc(entity);
        const double cx = arc.GetCenterX(), cy = arc.GetCenterY();
        outline.paths = {CirclePoints(cx, cy, arc.GetRadius(), std::atan2(arc.GetStartY() - cy, arc.GetStartX() - cx),
                                      arc.GetTotalAngle(), false)};
        outline.curved = true;
        return true;
    }
    case kCircle: {
        const cCercle circle(entity);
        outline.paths = {CirclePoints(circle.GetX(), circle.GetY(), circle.GetRadius(), 0, 2 * M_PI, true)};
        outline.closed = outline.curved = true;
        return true;
    }
    case kEllipse:
        EllipseOutline(cEllipse(entity), outline.paths.emplace_back(), outline.closed);
        outline.curved = true;
        return true;
    case kRectangle: {
        const cRect rectangle(entity);
        const double cx = rectangle.GetX(), cy = rectangle.GetY();
        const double w = rectangle.GetWidth() / 2, h = rectangle.GetHeight() / 2;
        outline.closed = true;
        OutlinePath& path = outline.paths.emplace_back();
        for (const auto& [u, v] : {std::pair{-w, -h}, {-w, h}, {w, h}, {w, -h}}) {
            double x = cx + u, y = cy + v, z = 0;
            RotatePoint3D(x, y, z, cx, cy, 0, rectangle.GetAngle(), 1);
            path.push_back({x, y, 0});
        }
        return true;
    }
    default:
        return false;
    }
}

bool HasCurves(KxHandle entity)
{
    switch (EntityTypeOf(entity)) {
    case kCircle:
    case kArc:
    case kEllipse:
        return true;
    case kPolyline: {
        // The last vertex of an open polyline starts no segment.
        const bool closed = cPline(entity).IsClosed();
        bool bulged = false;
        ForEachPolylineVertex(entity, [&](const cVer& vertex) {
            bulged = bulged ||
                (std::abs(vertex.GetBulge()) > kStraightBulge &&
                 (closed || EngineApi::kxPlineGetNextVer(entity, vertex.handle)));
        });
        return bulged;
    }
    default:
        return false;
    }
}
