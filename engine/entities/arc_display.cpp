// How the arc shows itself: its curve (a sector closed through the centre, filled and bordered as the
// entity says) on the display, and where a segment the display asks about crosses it.
#include "entities/arc.h"

#include "display/disp_arc.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_intersect.h"

#include <vector>

namespace kx {

void KxDbArc::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const bool filled = HasFlag(kEntFlagFilled);
    const bool border = HasFlag(kEntFlagBorder);
    const bool interiorPick = filled && CurrentOptions().selectInsidePolygons;
    if (!chain) {
        if (CDispArc* arc = DispAddArc(*list, this, center, radius, startAngle, sweep, sector, filled, border))
            arc->interiorPick = interiorPick;
        return;
    }
    const CGePoint start = TransformByInsertChain(GetStartPoint(), chain);
    const CGePoint end = TransformByInsertChain(GetEndPoint(), chain);
    const CGePoint middle = TransformByInsertChain(GetMidPoint(), chain);
    const CGePoint centre = TransformByInsertChain(center, chain);
    const double shownRadius = centre.DistanceTo(start);
    if (RadiiAgree(shownRadius, centre.DistanceTo(end))) {
        // A mirroring reference turns the arc clockwise.
        const bool counterClockwise = TwiceTriangleArea(end, start, middle) > 0;
        const double shownSweep =
            counterClockwise ? AngleBetweenPoints(end, centre, start) : -AngleBetweenPoints(start, centre, end);
        if (CDispArc* arc = DispAddArc(*list, this, centre, shownRadius, AngleFromPoints(start, centre), shownSweep,
                                       sector, filled, border))
            arc->interiorPick = interiorPick;
        return;
    }
    // Stretched unevenly the arc is no longer one: its points, carried over one by one.
    const int count = CGeArc::PointCount(SegmentCount(sweep));
    std::vector<CGePoint> points(static_cast<size_t>(count));
    ToPoints(count, points.data());
    for (CGePoint& point : points)
        TransformByInsertChainInPlace(chain, point);
    const bool filledSector = filled && sector;
    if (CDispShape* shape = DispAddShape(*list, this, count, 1, border, 1, nullptr, filledSector)) {
        shape->SetVertices(points, std::span<const int>(&count, 1));
        shape->interiorPick = filledSector && interiorPick;
    }
}

int KxDbArc::IntersectSegment(const CGeLine& segment) const
{
    return GeIntersectArcSeg(0, segment, *this, nullptr);
}

} // namespace kx
