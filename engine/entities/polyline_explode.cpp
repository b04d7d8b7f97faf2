// A polyline taken apart into the lines and arcs of its segments.
#include "entities/arc.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/ge_arc_construct.h"

namespace kx {

namespace polyline_explode_detail {

// A polyline segment: an arc for a bulge, a line otherwise.
KxDbEntity* AddSegment(KxDbBlock& target, const KxVertex& from, const KxVertex& to)
{
    CGeArc arc;
    if (ArcFromBulge(from.point, to.point, from.bulge, arc))
        return AddArcCenter(target, arc.center, arc.radius, arc.startAngle, arc.sweep);
    return AddLinePts(target, from.point, to.point);
}

} // namespace polyline_explode_detail

void KxDbPolyline::AddExplodedPieces(KxDbBlock& target, std::vector<KxDbEntity*>& pieces) const
{
    using polyline_explode_detail::AddSegment;
    if (fitType != kPlineFitBulge)
        return;
    const KxVertex* pathStart = FirstVertex();
    for (const KxVertex* vertex = pathStart; vertex; vertex = vertex->NextVertex()) {
        const KxVertex* next = vertex->NextVertex();
        if (next && !vertex->IsPathEnd()) {
            pieces.push_back(AddSegment(target, *vertex, *next));
            continue;
        }
        if (IsClosed() && vertex != pathStart)
            pieces.push_back(AddSegment(target, *vertex, *pathStart));
        pathStart = next;
    }
}

} // namespace kx
