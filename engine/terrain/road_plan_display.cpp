// How the road plan shows itself: the alignment as one polyline shape sampled a point a degree of
// turning, and, when asked, markers at the key points of every curve, standing on the left of the
// direction of travel.
#include "terrain/road_plan.h"

#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"

#include <cmath>

namespace kx {

namespace road_plan_display_detail {

CGePoint Polar(const CGePoint& from, double angle, double distance)
{
    return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

struct MarkerSink {
    CDispList& list;
    CDispDbEnt* entity;
    const CGeInsertXform* chain;

    void Segment(CGePoint start, CGePoint end) const
    {
        TransformByInsertChainInPlace(chain, start);
        TransformByInsertChainInPlace(chain, end);
        DispAddSegment(list, entity, start, end, true);
    }

    // A stroke across the travel direction, the full size to the left and a fifth to the right, with
    // a crossbar of a fifth along the travel at its short end.
    void EndMarker(const CGePoint& at, double travel, double size) const
    {
        const double across = travel + kHalfPi;
        const CGePoint shortEnd = Polar(at, across, -size / 5);
        Segment(shortEnd, Polar(at, across, size));
        Segment(Polar(shortEnd, travel, -size / 10), Polar(shortEnd, travel, size / 10));
    }

    // A stroke of half the size to the left of the travel.
    void ClothoidMarker(const CGePoint& at, double travel, double size) const
    {
        Segment(at, Polar(at, travel + kHalfPi, size / 2));
    }
};

} // namespace road_plan_display_detail

void KxDbRPlan::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace road_plan_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const std::vector<CGePoint> path = SamplePath(1);
    if (path.empty())
        return;
    if (CDispShape* shape = DispAddShape(*list, this, int(path.size()), 1, false, 1, nullptr, false)) {
        for (size_t i = 0; i < path.size(); ++i) {
            CGePoint point = path[i];
            TransformByInsertChainInPlace(chain, point);
            shape->SetVertex(point, int(i));
        }
    }
    if (!markArcs)
        return;
    const MarkerSink sink{*list, this, chain};
    for (const KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex()) {
        const KxRPlanCurve& e = v->values.curve;
        if (!v->PrevVertex() || !v->NextVertex() || e.radius <= 0)
            continue;
        const double d = IncomingDirection(*v);
        CGePoint point;
        double travel = 0;
        RoadPlanPointAt(e, v->values.position, d, 0, point, nullptr);
        sink.EndMarker(point, d, markerSize);
        if (e.entryLength > 0 && RoadPlanPointAt(e, v->values.position, d, e.entryLength, point, &travel))
            sink.ClothoidMarker(point, travel, markerSize);
        if (e.exitLength > 0 && RoadPlanPointAt(e, v->values.position, d, e.totalLength - e.exitLength, point, &travel))
            sink.ClothoidMarker(point, travel, markerSize);
        RoadPlanPointAt(e, v->values.position, d, -1, point, nullptr);
        sink.EndMarker(point, AngleFromPoints(v->NextVertex()->values.position, v->values.position), markerSize);
    }
}

} // namespace kx
