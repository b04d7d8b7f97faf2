// The multiline's grips (vertices, then arc midpoints), the edits they drive, and the stretch that
// moves only the vertices inside the stretch windows.
#include "entities/mline.h"

#include "database/grip.h"
#include "database/sel_set.h"
#include "entities/polyline.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"

#include <cmath>

namespace kx {

const KxVertex* KxDbMline::SegmentEnd(const KxVertex& vertex) const
{
    if (vertex.NextVertex())
        return vertex.NextVertex();
    // The only vertex of a closed multiline gets null, so no segment runs from a vertex to itself.
    return IsClosed() && FirstVertex() != &vertex ? FirstVertex() : nullptr;
}

const KxVertex* KxDbMline::CornerBefore(const KxVertex& vertex) const
{
    if (vertex.PrevVertex())
        return vertex.PrevVertex();
    // The same exclusion as in SegmentEnd, seen from the other end of the list.
    return IsClosed() && LastVertex() != &vertex ? LastVertex() : nullptr;
}

KxVertex* KxDbMline::NthArcVertex(int k) const
{
    // The count drops only at vertices with a bulge, because the second test is skipped for the
    // others. With bulges 0, 0.5, 0, 1 and k = 1, the second vertex lowers k to 0 and the fourth
    // is returned.
    for (KxVertex* v = FirstVertex(); v; v = v->NextVertex())
        if (v->bulge != 0 && k-- == 0)
            return v;
    return nullptr;
}

bool KxDbMline::GetGrip(int index, KxGrip& grip)
{
    if (index < 0)
        return false;
    if (index < vertexCount_) {
        grip.SetPoint(kGripPoint, VertexAt(index)->point);
        return true;
    }
    // Grip numbers past the vertices count arcs: with 4 vertices, index 5 asks for arc vertex 1,
    // the second one.
    const KxVertex* v = fitType == kPlineFitBulge ? NthArcVertex(index - vertexCount_) : nullptr;
    const KxVertex* end = v ? SegmentEnd(*v) : nullptr;
    CGeArc arc;
    if (!end || !ArcFromBulge(v->point, end->point, v->bulge, arc))
        return false;
    grip.SetPoint(kGripPoint, arc.GetMidPoint());
    return true;
}

bool KxDbMline::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool final)
{
    if (index < 0)
        return false;
    // With other fit types there are no arc grips, so a larger index also comes here and fails on
    // the null from VertexAt.
    if (index < vertexCount_ || fitType != kPlineFitBulge) {
        KxVertex* v = VertexAt(index);
        if (!v)
            return false;
        v->point = point;
    } else {
        KxVertex* v = NthArcVertex(index - vertexCount_);
        const KxVertex* end = v ? SegmentEnd(*v) : nullptr;
        if (!end)
            return false;
        CGeArc arc;
        double bulge = 0;
        // The new arc runs through both segment ends and the dragged point. If no arc can be made,
        // or its bulge is outside the allowed range, the segment becomes straight.
        if (ArcFrom3Points(v->point, point, end->point, arc)) {
            bulge = arc.GetBulge();
            if (!(std::fabs(bulge) >= KxDbPolyline::kSmallestDraggedBulge &&
                  std::fabs(bulge) <= KxDbPolyline::kLargestDraggedBulge))
                bulge = 0;
        }
        v->bulge = bulge;
    }
    // Steps during a drag only notify; the measures are reset once, with the final position.
    if (final)
        GeometryStale();
    NotifyChanged(false, 0);
    return true;
}

void KxDbMline::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    bool moved = false;
    // StretchPoint stands first in the expression so that it runs for each vertex; the other way
    // round, the first moved vertex would stop the rest from being stretched.
    for (KxVertex* v = FirstVertex(); v; v = v->NextVertex())
        moved = StretchPoint(*this, v->point, displacement) || moved;
    if (moved)
        GeometryStale();
    NotifyChanged(false, 0);
}

} // namespace kx
