/*
 * Writes the simple pieces of an exploded entity into the copy's target. Callers give
 * untransformed geometry: each position goes through the copy's Map, and each new entity is handed
 * to its Take. Circles and arcs stay such only if the transform chain keeps circles; otherwise
 * they become chains of straight lines.
 */
#include "entities/exploded_copy_output.h"

#include "database/exploded_copy.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/derived_entity.h"
#include "entities/drawn_path.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/point.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_circle.h"

#include <cmath>
#include <vector>

namespace kx {

namespace exploded_copy_output_detail {

// The points carried through the chain, then a line from each to the next.
void AddMappedChain(KxExplodedCopy& copy, std::vector<CGePoint>& points)
{
    // Mapping all points first transforms a shared corner once, so neighbouring lines meet
    // exactly.
    for (CGePoint& point : points)
        point = copy.Map(point);
    // Starting at 1 makes an empty or single-point chain add nothing; 4 points give 3 lines.
    for (size_t k = 1; k < points.size(); ++k)
        copy.Take(AddLinePts(copy.Target(), points[k - 1], points[k]));
}

} // namespace exploded_copy_output_detail

void AddExplodedPoint(KxExplodedCopy& copy, const CGePoint& position)
{
    copy.Take(AddPoint(copy.Target(), copy.Map(position)));
}

void AddExplodedLine(KxExplodedCopy& copy, const CGePoint& start, const CGePoint& end)
{
    copy.Take(AddLinePts(copy.Target(), copy.Map(start), copy.Map(end)));
}

void AddExplodedChain(KxExplodedCopy& copy, std::span<const CGePoint> points)
{
    // A copy, because the chain helper overwrites its points.
    std::vector<CGePoint> mapped(points.begin(), points.end());
    exploded_copy_output_detail::AddMappedChain(copy, mapped);
}

void AddExplodedPath(KxExplodedCopy& copy, const CVyList& path)
{
    std::vector<CGePoint> points;
    for (const KxGenVer* p = KxGenVer::First(path); p; p = p->NextPoint())
        points.push_back(p->point);
    exploded_copy_output_detail::AddMappedChain(copy, points);
}

void AddExplodedCircle(KxExplodedCopy& copy, const CGeCircle& circle)
{
    const CGePoint centre = copy.Map(circle.center);
    if (ChainShape(copy.Chain()).keepsCircles) {
        // The new radius is measured between mapped points, so it follows the scale: radius 5
        // under a scale of 2 gives 10.
        const CGePoint onCircle = copy.Map({circle.center.x + circle.radius, circle.center.y});
        copy.Take(AddCircleAt(copy.Target(), centre, false, centre.DistanceTo(onCircle)));
        return;
    }
    const int count = 4 * ExplodeStepsPerQuarter();
    std::vector<CGePoint> points(size_t(count) + 1);
    circle.ToPolygon(points.data(), count);
    // Repeating the first point closes the ring; 8 steps a quarter give 32 lines from 33 points.
    points.back() = points.front();
    exploded_copy_output_detail::AddMappedChain(copy, points);
}

void AddExplodedArc(KxExplodedCopy& copy, const CGeArc& arc)
{
    const CGeChainShape shape = ChainShape(copy.Chain());
    if (shape.keepsCircles) {
        const CGePoint centre = copy.Map(arc.center);
        const CGePoint start = copy.Map(arc.GetStartPoint());
        // A mirror reverses the turn, so a sweep of +90 degrees becomes -90.
        const double sweep = shape.mirrors ? -arc.sweep : arc.sweep;
        copy.Take(AddArcCenter(copy.Target(), centre, centre.DistanceTo(start), AngleFromPoints(start, centre), sweep));
        return;
    }
    // The arc's share of a full circle's steps: at 8 a quarter, a 90 degree arc gets 8 segments,
    // hence 9 points.
    const double segments = std::round(std::fabs(arc.sweep) / kTwoPi * 4 * ExplodeStepsPerQuarter());
    CGeArc plain = arc;
    // Cleared on a copy so that the points follow the curve alone.
    plain.sector = false;
    const int count = CGeArc::PointCount(int(segments) + 1);
    std::vector<CGePoint> points(static_cast<size_t>(count));
    plain.ToPoints(count, points.data());
    exploded_copy_output_detail::AddMappedChain(copy, points);
}

} // namespace kx
