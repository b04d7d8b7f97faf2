#include "display/disp_line.h"

#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_vertex_list.h"
#include "platform/gfx/canvas.h"

namespace kx {

CDispLine::CDispLine(CDispDbEnt* entity, CDispGroup* ownerGroup) : CDispObj(kDispLine, entity, ownerGroup) {}

void CDispLine::UpdateExtents()
{
    // The base CGeLine's coordinates share their names with the extents: reach them through the ends.
    CGeRect box;
    box.SetFromPoints(Start(), dot ? Start() : End());
    SetExtents(box);
}

void CDispLine::Draw(platform::Canvas& dc, CDispList& list)
{
    const platform::Point start = list.PointToPixel(Start());
    const platform::Point line[2] = {start, dot ? platform::Point{start.x + 1, start.y + 1} : list.PointToPixel(End())};
    dc.Polyline(line);
}

bool CDispLine::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    return !dot && SegmentCrossesRect(*this, rect);
}

bool CDispLine::CrossesPolygon(const CGeVertexList& polygon) const
{
    return !dot && polygon.CrossesSegment(*this);
}

bool CDispLine::IsInsidePolygon(const CGeVertexList& polygon) const
{
    return PointInPolygon(Start(), polygon) != kGeOutside && PointInPolygon(End(), polygon) != kGeOutside;
}

CDispLine* DispAddLine(CDispList& list, CDispDbEnt* entity, const CGePoint& point)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto line = std::make_unique<CDispLine>(entity, list.CurrentGroup());
    line->SetPoints(point, point);
    line->dot = true;
    TakeEntityColors(*line, list, KxObjectColors::PenOnly, false);
    return JoinCurrentGroup(list, std::move(line));
}

CDispObj* DispAddSegment(CDispList& list, CDispDbEnt* entity, const CGePoint& start, const CGePoint& end, bool solid)
{
    if (!list.CurrentGroup())
        return nullptr;
    if (!solid) {
        double scale = 1;
        if (const KxLinetypePattern* pattern = TakeEntityLinetype(entity, scale)) {
            CDispShape* shape = DispAddShape(list, entity, 2, 1, false, scale, pattern, false);
            shape->SetVertex(start, 0);
            shape->SetVertex(end, 1);
            return shape;
        }
    }
    auto line = std::make_unique<CDispLine>(entity, list.CurrentGroup());
    line->SetPoints(start, end);
    TakeEntityColors(*line, list, KxObjectColors::PenOnly, true);
    return JoinCurrentGroup(list, std::move(line));
}

} // namespace kx
