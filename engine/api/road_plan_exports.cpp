// The road plan family: making a plan, building and editing its vertex list, walking it, and asking
// the alignment for the point at a chainage or the chainage of a point. Vertex handles are checked
// by their marker and must belong to the plan named with them.
#include "database/block.h"
#include "engine/api/export_frame.h"
#include "terrain/road_plan.h"

using namespace kx;

namespace road_plan_exports_detail {

// static_cast checks nothing at run time, so the kind given to AsEntity is what ties the handle to
// a road plan. Every caller tests the result for null.
KxDbRPlan* AsRoadPlan(KxHandle handle)
{
    return static_cast<KxDbRPlan*>(AsEntity(handle, kEntRPlan));
}

// The marker shows only that the handle is a road plan vertex, not whose it is. Callers that are
// also given a plan go through OwnVertex; the two that are not use the vertex's Owner().
KxRPlanRec* AsRoadPlanVertex(KxHandle handle)
{
    return static_cast<KxRPlanRec*>(AsMarkedObject(handle, kRPlanVertexMarker));
}

// The plan with its alignment brought up to date: vertices added or read since the last display
// have no chainages yet.
KxDbRPlan* RefreshedRoadPlan(KxHandle handle)
{
    // The plan is not const here, unlike in the walking functions, because RefreshGeometry works
    // on the plan itself.
    KxDbRPlan* plan = AsRoadPlan(handle);
    if (plan)
        plan->RefreshGeometry();
    return plan;
}

// A vertex of the plan's own list.
KxRPlanRec* OwnVertex(const KxDbRPlan& plan, KxHandle handle)
{
    // A handle that is no vertex reaches Owns as null. Whatever Owns answers then, the result here
    // is null, so callers need a single test for both a wrong handle and a vertex of another plan.
    KxRPlanRec* vertex = AsRoadPlanVertex(handle);
    return plan.Owns(vertex) ? vertex : nullptr;
}

// The shared step of the next and previous functions: both handles are resolved first, and pick
// runs only on a vertex the plan owns. Pick can therefore take a reference and read its links
// without a test of its own.
template <class Pick>
KxHandle Walk(KxHandle planHandle, KxHandle vertexHandle, Pick pick)
{
    const KxDbRPlan* plan = AsRoadPlan(planHandle);
    if (!plan)
        return nullptr;
    const KxRPlanRec* vertex = OwnVertex(*plan, vertexHandle);
    return vertex ? ToHandle(pick(*vertex)) : nullptr;
}

} // namespace road_plan_exports_detail

extern "C" {

KxHandle kxBlockAddRPlan(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(NewRoadPlan(*owner)) : nullptr;
}

// Only the position comes from the host; the three values before it start at 0. Curve values are
// given afterwards, through kxRPlanSetCurve with the handle returned here.
KxHandle kxRPlanAddVer(KxHandle roadPlan, double x, double y)
{
    KxDbRPlan* plan = road_plan_exports_detail::AsRoadPlan(roadPlan);
    return plan ? ToHandle(plan->AddVertex(0, 0, 0, CGePoint(x, y))) : nullptr;
}

// No plan handle is passed, so the plan is found through the vertex's owner and the change is made
// by that plan. A vertex without an owner is refused with 0.
int kxRPlanSetCurve(KxHandle vertex, double radius, double entryClothoid, double exitClothoid)
{
    KxRPlanRec* v = road_plan_exports_detail::AsRoadPlanVertex(vertex);
    // The order of the tests matters: the vertex must be known to be non-null before Owner() is
    // called, and the owner before SetCurve.
    return v && v->Owner() && v->Owner()->SetCurve(v, radius, entryClothoid, exitClothoid) ? 1 : 0;
}

int kxRPlanSetPos(KxHandle vertex, double x, double y)
{
    KxRPlanRec* v = road_plan_exports_detail::AsRoadPlanVertex(vertex);
    return v && v->Owner() && v->Owner()->SetVertexPos(v, CGePoint(x, y)) ? 1 : 0;
}

int kxRPlanDeleteVer(KxHandle roadPlan, KxHandle vertex)
{
    using namespace road_plan_exports_detail;
    KxDbRPlan* plan = AsRoadPlan(roadPlan);
    if (!plan)
        return 0;
    // The raw handle is tested, not the resolved vertex: a null handle asks for the whole list to
    // be deleted. A non-null handle that is no vertex of this plan must not end up here, so it is
    // resolved further down and answered with 0, deleting nothing.
    if (!vertex) {
        plan->DeleteAllVertices();
        return 1;
    }
    KxRPlanRec* own = OwnVertex(*plan, vertex);
    return own && plan->DeleteVertex(own) ? 1 : 0;
}

KxHandle kxRPlanGetFirstVer(KxHandle roadPlan)
{
    const KxDbRPlan* plan = road_plan_exports_detail::AsRoadPlan(roadPlan);
    return plan ? ToHandle(plan->FirstVertex()) : nullptr;
}

KxHandle kxRPlanGetLastVer(KxHandle roadPlan)
{
    const KxDbRPlan* plan = road_plan_exports_detail::AsRoadPlan(roadPlan);
    return plan ? ToHandle(plan->LastVertex()) : nullptr;
}

KxHandle kxRPlanGetNextVer(KxHandle roadPlan, KxHandle vertex)
{
    return road_plan_exports_detail::Walk(roadPlan, vertex, [](const KxRPlanRec& v) { return v.NextVertex(); });
}

KxHandle kxRPlanGetPrevVer(KxHandle roadPlan, KxHandle vertex)
{
    return road_plan_exports_detail::Walk(roadPlan, vertex, [](const KxRPlanRec& v) { return v.PrevVertex(); });
}

// The index is passed on as it is, negative values included; the range check is left to GetVertex.
KxHandle kxRPlanGetVer(KxHandle roadPlan, int index)
{
    const KxDbRPlan* plan = road_plan_exports_detail::AsRoadPlan(roadPlan);
    return plan ? ToHandle(plan->GetVertex(index)) : nullptr;
}

// The alignment is refreshed before the question, and the answers are collected in locals. A
// refused chainage thus leaves the host's variables as they were, and each output pointer may be
// null on its own.
int kxRPlanGetPoint(KxHandle roadPlan, double chainage, double* x, double* y, double* direction, int* sense)
{
    KxDbRPlan* plan = road_plan_exports_detail::RefreshedRoadPlan(roadPlan);
    CGePoint point;
    double angle = 0;
    int side = 0;
    if (!plan || !plan->GetPoint(chainage, &point, &angle, &side))
        return 0;
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    if (direction)
        *direction = angle;
    if (sense)
        *sense = side;
    return 1;
}

// The reverse question of kxRPlanGetPoint, with the same refresh and the same handling of outputs.
// A host that wants only the chainage passes null for nearestX, nearestY and distance.
int kxRPlanGetDist(KxHandle roadPlan, double x, double y, double* nearestX, double* nearestY, double* chainage,
                   double* distance)
{
    KxDbRPlan* plan = road_plan_exports_detail::RefreshedRoadPlan(roadPlan);
    CGePoint nearest;
    double station = 0, offset = 0;
    if (!plan || !plan->GetDist(CGePoint(x, y), &nearest, &station, &offset))
        return 0;
    if (nearestX)
        *nearestX = nearest.x;
    if (nearestY)
        *nearestY = nearest.y;
    if (chainage)
        *chainage = station;
    if (distance)
        *distance = offset;
    return 1;
}

} // extern "C"
