/*
 * Keeps a line or dot as its extents box plus flag bits, and draws, moves and picks it from the
 * ends rebuilt out of them. The builders add the object to the list's current group and return
 * null when there is none; a segment not forced solid becomes a two-vertex shape when its entity
 * yields a linetype pattern.
 */
#include "display/disp_line.h"

#include "database/view_display.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "foundation/fixed_size_pool.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_vertex_list.h"
#include "platform/gfx/canvas.h"

namespace kx {

CDispLine::CDispLine(CDispDbEnt* entity) : CDispObj(kDispLine, entity) {}

// Stops the build if a new field no longer fits the base's padding and would make each line
// larger.
static_assert(sizeof(CDispLine) == sizeof(CDispObj));

void* CDispLine::operator new(size_t size)
{
    return PooledStorage<CDispLine>::Allocate(size);
}

void CDispLine::operator delete(void* line, size_t size)
{
    PooledStorage<CDispLine>::Free(line, size);
}

void CDispLine::SetPoints(const CGePoint& start, const CGePoint& end)
{
    CGeRect box;
    box.SetFromPoints(start, end);
    SetExtents(box);
    // The box loses the direction, so the flags restore it: from (5, 1) to (2, 7) the box spans x
    // 2 to 5 and y 1 to 7, only kStartRight is set, and Start() reads x2, y1. The assignment also
    // clears kDot.
    ends_ = uint8_t((start.x > end.x ? kStartRight : 0) | (start.y > end.y ? kStartTop : 0));
}

void CDispLine::SetDot(const CGePoint& point)
{
    SetPoints(point, point);
    // Has to follow SetPoints, which overwrites the flags.
    ends_ = kDot;
}

bool CDispLine::FollowMotion(const KxEntityMotion& motion)
{
    CGeLine segment = Segment();
    motion.Apply(segment);
    // Going through SetPoints would drop kDot and leave a zero-length line.
    if (IsDot())
        SetDot(segment.Start());
    else
        SetPoints(segment.Start(), segment.End());
    return true;
}

void CDispLine::Draw(platform::Canvas& dc, CDispList& list)
{
    const platform::Point start = list.PointToPixel(Start());
    const platform::Point line[2] = {start,
                                     IsDot() ? platform::Point{start.x + 1, start.y + 1} : list.PointToPixel(End())};
    dc.Polyline(line);
}

bool CDispLine::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    return !IsDot() && SegmentCrossesRect(Segment(), rect);
}

bool CDispLine::CrossesPolygon(const CGeVertexList& polygon) const
{
    return !IsDot() && polygon.CrossesSegment(Segment());
}

bool CDispLine::IsInsidePolygon(const CGeVertexList& polygon) const
{
    return PointInPolygon(Start(), polygon) != kGeOutside && PointInPolygon(End(), polygon) != kGeOutside;
}

CDispLine* DispAddLine(CDispList& list, CDispDbEnt* entity, const CGePoint& point)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto line = std::make_unique<CDispLine>(entity);
    line->SetDot(point);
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
            // The constructor has already given the only path size 2. Vertex 0 goes first because
            // setting vertex 1 measures the distance from it.
            shape->SetVertex(start, 0);
            shape->SetVertex(end, 1);
            return shape;
        }
    }
    auto line = std::make_unique<CDispLine>(entity);
    line->SetPoints(start, end);
    TakeEntityColors(*line, list, KxObjectColors::PenOnly, true);
    return JoinCurrentGroup(list, std::move(line));
}

} // namespace kx
