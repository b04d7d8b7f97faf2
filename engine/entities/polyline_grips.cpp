// The polyline's grips (vertices, arc midpoints, fit-spline vectors) and the edits they drive,
// with the stretch that moves only the vertices inside the stretch windows.
#include "entities/polyline.h"

#include "database/grip.h"
#include "database/sel_set.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/property_ids.h"

#include <cmath>

namespace kx {

// Resolves a grip index to a point or direction on the polyline and applies the drag of such a
// grip back to it. Indices run over the vertices first; what follows depends on the fit type: one
// midpoint per bulged vertex, or up to two end vectors of a fit spline. GetGrip and MoveGrip each
// work this numbering out, so a change in one must be made in the other. Both reach the far end of
// an arc through SegmentEnd, which wraps to the first vertex only on a closed polyline and gives
// null for a lone vertex.
const KxVertex* KxDbPolyline::SegmentEnd(const KxVertex& vertex) const
{
    if (vertex.NextVertex())
        return vertex.NextVertex();
    return IsClosed() && FirstVertex() != &vertex ? FirstVertex() : nullptr;
}

bool KxDbPolyline::GetArcMidpoint(const KxVertex& vertex, CGePoint& midpoint) const
{
    const KxVertex* end = SegmentEnd(vertex);
    CGeArc arc;
    if (fitType != kPlineFitBulge || vertex.bulge == 0 || !end ||
        !ArcFromBulge(vertex.point, end->point, vertex.bulge, arc))
        return false;
    midpoint = arc.GetMidPoint();
    return true;
}

// Keeps both ends of the segment and puts the arc through the dragged point; where no arc fits, or
// its bulge is outside the two limits, the segment becomes straight. A straightened vertex drops
// out of NthBulgedVertex, so the midpoint grips behind it move down one index.
bool KxDbPolyline::MoveArcMidpoint(KxVertex& vertex, const CGePoint& point)
{
    const KxVertex* end = SegmentEnd(vertex);
    if (fitType != kPlineFitBulge || vertex.bulge == 0 || !end)
        return false;
    CGeArc arc;
    double bulge = 0;
    if (ArcFrom3Points(vertex.point, point, end->point, arc)) {
        bulge = arc.GetBulge();
        if (std::fabs(bulge) < KxDbPolyline::kSmallestDraggedBulge ||
            std::fabs(bulge) > KxDbPolyline::kLargestDraggedBulge)
            bulge = 0;
    }
    vertex.SetBulge(bulge, false);
    SetFlagBits(kEntFlagRefresh, true);
    return true;
}

// The k-th vertex that starts an arc, for the midpoint grips.
KxVertex* KxDbPolyline::NthBulgedVertex(int k) const
{
    for (KxVertex* v = FirstVertex(); v; v = v->NextVertex())
        if (v->bulge != 0 && k-- == 0)
            return v;
    return nullptr;
}

bool KxDbPolyline::GetGrip(int index, KxGrip& grip)
{
    if (index < 0)
        return false;
    if (index < vertexCount_) {
        grip.SetPoint(kGripPoint, VertexAt(index)->point);
        return true;
    }
    const int extra = index - vertexCount_;
    if (fitType == kPlineFitBulge) {
        const KxVertex* v = NthBulgedVertex(extra);
        CGePoint middle;
        if (!v || !GetArcMidpoint(*v, middle))
            return false;
        grip.SetPoint(kGripPoint, middle);
        return true;
    }
    if (fitType != kPlineFitSpline || !FirstVertex())
        return false;
    const bool startVector = (plineFlags & kPlineStartVector) != 0;
    const bool endVector = !IsClosed() && (plineFlags & kPlineEndVector);
    if (extra == 0 && startVector) {
        grip.SetPoint(kGripVector, FirstVertex()->point);
        // Turned half round from the stored angle; MoveGrip adds kPi again before storing, so the
        // two must change together.
        grip.angle = startAngle - kPi;
        return true;
    }
    // With 5 vertices and both vectors the end grip is index 6; without a start vector it takes
    // index 5.
    if (extra == (startVector ? 1 : 0) && endVector) {
        grip.SetPoint(kGripVector, LastVertex()->point);
        grip.angle = endAngle;
        return true;
    }
    return false;
}

bool KxDbPolyline::MoveGrip(int index, const CGePoint& point, double angle, bool final)
{
    if (index < 0)
        return false;
    bool moved = false;
    if (index < vertexCount_) {
        KxVertex* v = VertexAt(index);
        v->point = point;
        v->NotifyChanged(kPropVertexPoint);
        moved = true;
    } else if (fitType == kPlineFitBulge) {
        KxVertex* v = NthBulgedVertex(index - vertexCount_);
        moved = v && MoveArcMidpoint(*v, point);
    } else if (fitType == kPlineFitSpline) {
        const int extra = index - vertexCount_;
        const bool startVector = (plineFlags & kPlineStartVector) != 0;
        const bool endVector = !IsClosed() && (plineFlags & kPlineEndVector);
        if (extra == 0 && startVector) {
            startAngle = NormalizeAngle(angle + kPi);
            SetterDone(kxPropPlineStartAngle);
            moved = true;
        } else if (extra == (startVector ? 1 : 0) && endVector) {
            endAngle = angle;
            SetterDone(kxPropPlineEndAngle);
            moved = true;
        }
    }
    if (moved && final)
        SetFlagBits(kEntFlagRefresh, true);
    return moved;
}

void KxDbPolyline::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    bool moved = false;
    // StretchPoint stands before the || so that it runs for each vertex; the other way round, the
    // first moved vertex would keep the rest from being stretched.
    for (KxVertex* v = FirstVertex(); v; v = v->NextVertex())
        moved = StretchPoint(*this, v->point, displacement) || moved;
    if (moved)
        SetFlagBits(kEntFlagRefresh, true);
    GeometryChanged();
}

} // namespace kx
