/*
 * Draws an infinite line or a ray by cutting it down to a finite piece around the view, and
 * hit-tests it with a much longer fixed piece. Draw works in a turned frame where the line is
 * horizontal, which reduces the clipping to comparing x and y, and then turns the two ends back.
 * The hit tests do not depend on the view.
 */
#include "display/disp_xline.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace kx {

CDispXline::CDispXline(CDispDbEnt* entity) : CDispObj(kDispXline, entity) {}

void CDispXline::UpdateExtents()
{
    CGeRect box;
    box.SetFromPoints(basePoint, basePoint);
    SetExtents(box);
}

void CDispXline::Draw(platform::Canvas& dc, CDispList& list)
{
    // In a frame turned so that the line runs along x through the base point, keep the part within
    // twice the view's larger side of the view's centre.
    const double reach = 2 * std::max(list.visibleBox.Width(), list.visibleBox.Height());
    // With base (0, 0), angle 90 degrees, view centre (30, 100) and a larger side of 80, reach is
    // 160. The centre turns to (100, -30), 30 off the line; x runs from -60 (0 for a ray) to 260,
    // and turning back gives (0, -60) to (0, 260).
    CGePoint centre;
    GetRotatedPoint(CGePoint(list.centerX, list.centerY), basePoint, -angle, centre);
    if (std::fabs(basePoint.y - centre.y) > reach)
        return;
    double from = centre.x - reach;
    if (ray) {
        // A ray based beyond the right end would have its start past its end, so it is dropped.
        if (basePoint.x - centre.x > reach)
            return;
        from = std::max(from, basePoint.x);
    }
    CGePoint start;
    CGePoint end;
    GetRotatedPoint(CGePoint(from, basePoint.y), basePoint, angle, start);
    GetRotatedPoint(CGePoint(centre.x + reach, basePoint.y), basePoint, angle, end);
    const platform::Point line[2] = {list.PointToPixel(start), list.PointToPixel(end)};
    const platform::BackgroundMode replacedMode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // Only the normal pass selects a pen of its own; the others draw with the one already
    // selected.
    if (list.state.pass == kPassNormal) {
        const platform::Pen replacedPen = dc.SelectPen(platform::Pen{platform::PenStyle::Dot, 1, PaintColor(penColor)});
        dc.Polyline(line);
        dc.SelectPen(replacedPen);
    } else {
        dc.Polyline(line);
    }
    dc.SetBackgroundMode(replacedMode);
}

CGeLine CDispXline::HitSegment() const
{
    const double dx = std::cos(angle) * kHitReach;
    const double dy = std::sin(angle) * kHitReach;
    const CGePoint from = ray ? basePoint : CGePoint(basePoint.x - dx, basePoint.y - dy);
    return CGeLine(from, CGePoint(basePoint.x + dx, basePoint.y + dy));
}

bool CDispXline::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    return SegmentCrossesRect(HitSegment(), rect);
}

bool CDispXline::CrossesPolygon(const CGeVertexList& polygon) const
{
    return polygon.CrossesSegment(HitSegment());
}

CDispXline* DispAddXline(CDispList& list, CDispDbEnt* entity, const CGePoint& base, double angle, bool ray)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto xline = std::make_unique<CDispXline>(entity);
    xline->basePoint = base;
    xline->angle = angle;
    xline->ray = ray;
    TakeEntityColors(*xline, list, KxObjectColors::PenOnly, false);
    return JoinCurrentGroup(list, std::move(xline));
}

} // namespace kx
