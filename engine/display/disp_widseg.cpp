/*
 * Draws and hit-tests one wide polyline segment, which holds both its centre line and the four
 * corners of its band. Draw picks one of three forms: the centre line, the band's outline or the
 * filled band. The crossing tests try the centre line first and then the four sides, in world
 * units and whatever form was drawn.
 */
#include "display/disp_widseg.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "display/outline_draw.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_vertex_list.h"
#include "platform/gfx/canvas.h"

#include <algorithm>

namespace kx {

CDispWidseg::CDispWidseg(CDispDbEnt* entity) : CDispObj(kDispWidseg, entity) {}

void CDispWidseg::UpdateExtents()
{
    CGeRect box;
    box.SetFromPoints(corners[0], corners[0]);
    for (int k = 1; k < 4; ++k)
        box.AddPoint(corners[k]);
    SetExtents(box);
}

void CDispWidseg::Draw(platform::Canvas& dc, CDispList& list)
{
    // Panning with panPlineWidth off, or a width that WideWidth turns into 0, leaves just the
    // centre line.
    const bool thin = (list.state.pan && !DrawSettings().panPlineWidth) || WideWidth(width, list.unitsPerPixel) == 0;
    if (thin) {
        const platform::Point line[2] = {list.PointToPixel(Start()), list.PointToPixel(End())};
        dc.Polyline(line);
        return;
    }
    platform::Point band[5];
    for (int k = 0; k < 4; ++k)
        band[k] = list.PointToPixel(corners[k]);
    // Polyline needs the first corner again to close the outline; Polygon closes itself and so
    // gets four points.
    band[4] = band[0];
    if (list.state.pass == kPassDrag) {
        dc.Polyline(band);
        return;
    }
    // Filling a path paints the inside with the brush alone, without the pen border that Polygon
    // would add.
    dc.BeginPath();
    dc.Polygon({band, 4});
    dc.EndPath();
    dc.FillPath();
}

bool CDispWidseg::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    if (SegmentCrossesRect(*this, rect))
        return true;
    for (int k = 0; k < 4; ++k)
        if (SegmentCrossesRect(CGeLine(corners[k], corners[(k + 1) % 4]), rect))
            return true;
    return false;
}

bool CDispWidseg::CrossesPolygon(const CGeVertexList& polygon) const
{
    if (polygon.CrossesSegment(*this))
        return true;
    for (int k = 0; k < 4; ++k)
        if (polygon.CrossesSegment(CGeLine(corners[k], corners[(k + 1) % 4])))
            return true;
    return false;
}

bool CDispWidseg::IsInsidePolygon(const CGeVertexList& polygon) const
{
    return PointInPolygon(Start(), polygon) != kGeOutside && PointInPolygon(End(), polygon) != kGeOutside;
}

CDispWidseg* DispAddWidseg(CDispList& list, CDispDbEnt* entity, const CGePoint& start, const CGePoint& end,
                           const CGePoint corners[4], double width)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto segment = std::make_unique<CDispWidseg>(entity);
    segment->SetPoints(start, end);
    std::copy_n(corners, 4, segment->corners);
    segment->width = width;
    TakeEntityColors(*segment, list, KxObjectColors::Entity, false);
    // One whatever the entity's lineweight is, since the band itself carries the width.
    segment->lineweight = 1;
    return JoinCurrentGroup(list, std::move(segment));
}

} // namespace kx
