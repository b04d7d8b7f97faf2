/*
 * Draws circles as polygons, filled or as a closed chain, and tests them against rectangles,
 * polygons and points. The side count comes from the diameter in pixels, and arcs use the same
 * counts for their share of a circle. Polygon and point tests use the centre and radius instead of
 * the drawn polygon, so the zoom does not affect them.
 */
#include "display/disp_circle.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "display/outline_draw.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_polygon.h"
#include "platform/gfx/canvas.h"

namespace kx {

int CircleSegmentCount(double pixelDiameter)
{
    if (pixelDiameter < 16)
        return 8;
    if (pixelDiameter < 80)
        return 16;
    if (pixelDiameter < 300)
        return 32;
    if (pixelDiameter < 1500)
        return 120;
    return 360;
}

int PanSegmentCount(int segments)
{
    // For example 120 sides become 61 and 32 become 17, while 16 or fewer stay as they are.
    return segments > 16 ? segments / 2 + 1 : segments;
}

CDispCircle::CDispCircle(CDispDbEnt* entity) : CDispOutlined(kDispCircle, entity) {}

void CDispCircle::UpdateExtents()
{
    CGeRect box;
    GetExtents(box);
    SetExtents(box);
}

void CDispCircle::Draw(platform::Canvas& dc, CDispList& list)
{
    int n = CircleSegmentCount(2 * radius / list.unitsPerPixel);
    if (list.state.pan && DrawSettings().panLowRes)
        n = PanSegmentCount(n);
    const KxOutlineDraw how = ChooseOutlineDraw(list, filled, pattern, linetypeScale, width);
    std::vector<CGePoint>& outlinePoints = list.worldPoints;
    // One slot more than the sides: the filled polygon takes only the first n points, while the
    // outline uses the last slot to return to its start.
    outlinePoints.resize(n + 1);
    ToPolygon(outlinePoints.data(), n);
    if (how.fill) {
        dc.BeginPath();
        dc.Polygon(ToDevicePoints(list, {outlinePoints.data(), static_cast<size_t>(n)}));
        dc.EndPath();
        FillEndedPath(dc, list, fillColor, outline, true);
        return;
    }
    outlinePoints[n] = outlinePoints[0];
    DrawChain(dc, list, outlinePoints, how, linetypeScale);
}

bool CDispCircle::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    return CGeCircle::CrossesRect(rect);
}

bool CDispCircle::CrossesPolygon(const CGeVertexList& polygon) const
{
    return polygon.AnySegment([&](const CGeLine& side) {
        CGePoint found[2];
        return GeIntersectCircleSeg(*this, side, found, 0) > 0;
    });
}

bool CDispCircle::IsInsidePolygon(const CGeVertexList& polygon) const
{
    // With the centre strictly inside and no side nearer than the radius, the disc cannot reach
    // outside. The comparison is strict, so a side that just touches the circle still leaves it
    // inside.
    if (PointInPolygon(center, polygon) != kGeInside)
        return false;
    return !polygon.AnySegment([&](const CGeLine& side) { return DistanceToSegment(side, center) < radius; });
}

bool CDispCircle::ContainsPoint(const CGePoint& point) const
{
    // The whole disc counts whether filled or not, but a point exactly on the circle does not.
    return point.DistanceTo(center) < radius;
}

CDispCircle* DispAddCircle(CDispList& list, CDispDbEnt* entity, const CGePoint& centre, double radius, bool filled,
                           bool outline)
{
    // Without an open group nothing is created, and callers must expect null.
    if (!list.CurrentGroup())
        return nullptr;
    auto circle = std::make_unique<CDispCircle>(entity);
    circle->radius = radius;
    circle->center = centre;
    circle->pattern = TakeEntityLinetype(entity, circle->linetypeScale);
    TakeOutlineStyle(*circle, list, filled, outline);
    return JoinCurrentGroup(list, std::move(circle));
}

} // namespace kx
