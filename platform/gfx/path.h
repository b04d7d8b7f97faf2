#pragma once
// A recorded path: the figures drawn between BeginPath and EndPath, in device coordinates. Stands in
// for the Windows path as GetPath reads it back: points with their types, numbered as the PT_ values.
#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/polygon_scan.h"

namespace platform {

enum PathPointType : std::uint8_t {
    kPathCloseFigure = 0x01, // flag on the last point of a closed figure
    kPathLineTo = 0x02,
    kPathBezierTo = 0x04, // three in a row: two control points and the end point
    kPathMoveTo = 0x06,
};

struct Path {
    std::vector<Point> points;
    std::vector<std::uint8_t> types;

    bool IsEmpty() const { return points.empty(); }
    void MoveTo(Point p);
    // Both continue the open figure; the caller starts one with MoveTo first.
    void LineTo(Point p);
    void BezierTo(Point c1, Point c2, Point end);
    bool HasOpenFigure() const { return !types.empty() && !(types.back() & kPathCloseFigure); }
    void CloseFigure();

    // The figures as polylines, Bézier curves flattened; each figure's flag tells whether it was
    // closed. Coordinates are shifted by offset (0.5 puts them on pixel centres).
    struct Figure {
        std::vector<PointF> points;
        bool closed = false;
    };
    std::vector<Figure> Flatten(double offset) const;
};

// Figures for filling: every figure closed.
Figures ToFillFigures(const std::vector<Path::Figure>& figures);

} // namespace platform
