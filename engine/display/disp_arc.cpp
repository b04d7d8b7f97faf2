/*
 * Draws circular arcs and sectors as point chains and tests them against rectangles, polygons and
 * points. Draw picks a segment count from the size on screen, fills the list's reusable
 * worldPoints buffer and hands it on as a filled path or as a line chain. The crossing tests use
 * the arc's own geometry instead of that chain, so they do not change with the zoom.
 */
#include "display/disp_arc.h"

#include "display/disp_circle.h"
#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "display/outline_draw.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_polygon.h"
#include "platform/gfx/canvas.h"

#include <cmath>

namespace kx {

int ArcSegmentCount(double pixelDiameter, double sweep)
{
    const int full = CircleSegmentCount(pixelDiameter);
    // A quarter circle 100 pixels across has 32 * 0.25 = 8 segments; adding 1.8 and truncating
    // gives 9, and the short-arc rule makes it 11. The absolute value lets a negative sweep count
    // alike, and even a tiny sweep ends with 3.
    int n = static_cast<int>(std::trunc(std::fabs(sweep) / kTwoPi * full + 1.8));
    if (n < 10)
        n += 2;
    return n;
}

CDispArc::CDispArc(CDispDbEnt* entity) : CDispOutlined(kDispArc, entity) {}

void CDispArc::UpdateExtents()
{
    CGeRect box;
    GetExtents(box);
    SetExtents(box);
}

void CDispArc::Draw(platform::Canvas& dc, CDispList& list)
{
    int n = ArcSegmentCount(2 * radius / list.unitsPerPixel, sweep);
    if (list.state.pan && DrawSettings().panLowRes)
        n = PanSegmentCount(n);
    const KxOutlineDraw how = ChooseOutlineDraw(list, filled && sector, pattern, linetypeScale, width);
    std::vector<CGePoint>& chain = list.worldPoints;
    if (how.fill) {
        // A sector's points end with its centre.
        chain.resize(n + 1);
        ToPoints(n + 1, chain.data());
        dc.BeginPath();
        dc.Polygon(ToDevicePoints(list, chain));
        dc.EndPath();
        FillEndedPath(dc, list, fillColor, outline, false);
        return;
    }
    // An outlined sector repeats its first point after the centre, so that both radii are drawn;
    // an open arc ends at its last curve point.
    if (sector) {
        chain.resize(n + 2);
        ToPoints(n + 1, chain.data());
        chain[n + 1] = chain[0];
    } else {
        chain.resize(n);
        ToPoints(n, chain.data());
    }
    DrawChain(dc, list, chain, how, linetypeScale);
}

bool CDispArc::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    return CGeArc::CrossesRect(rect);
}

bool CDispArc::MeetsSide(const CGeLine& side) const
{
    // A straight side can meet a circle twice at most, hence room for two points.
    CGePoint found[2];
    if (GeIntersectArcSeg(0, side, *this, found) > 0)
        return true;
    if (!sector)
        return false;
    constexpr int kWithin = 3; // IntersectLines: a crossing within both segments
    return IntersectLines(side, CGeLine(center, GetStartPoint()), 0, 1, 0, 1, nullptr) == kWithin ||
        IntersectLines(side, CGeLine(center, GetEndPoint()), 0, 1, 0, 1, nullptr) == kWithin;
}

bool CDispArc::CrossesPolygon(const CGeVertexList& polygon) const
{
    return polygon.AnySegment([&](const CGeLine& side) { return MeetsSide(side); });
}

bool CDispArc::IsInsidePolygon(const CGeVertexList& polygon) const
{
    // The figure is connected: starting inside and meeting no side, it stays inside.
    if (PointInPolygon(GetStartPoint(), polygon) == kGeOutside)
        return false;
    if (sector && PointInPolygon(center, polygon) == kGeOutside)
        return false;
    // PointInPolygon accepts the boundary, but a side that meets the figure still rejects it here.
    return !CrossesPolygon(polygon);
}

bool CDispArc::ContainsPoint(const CGePoint& point) const
{
    return HitInside(point);
}

CDispArc* DispAddArc(CDispList& list, CDispDbEnt* entity, const CGePoint& centre, double radius, double startAngle,
                     double sweep, uint8_t arcFlag, bool filled, bool outline)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto arc = std::make_unique<CDispArc>(entity);
    arc->radius = radius;
    arc->center = centre;
    arc->startAngle = startAngle;
    arc->sweep = sweep;
    arc->sector = arcFlag != 0;
    arc->pattern = TakeEntityLinetype(entity, arc->linetypeScale);
    TakeOutlineStyle(*arc, list, filled, outline);
    // The list takes ownership; the pointer returned is only for further use by the caller.
    return JoinCurrentGroup(list, std::move(arc));
}

} // namespace kx
