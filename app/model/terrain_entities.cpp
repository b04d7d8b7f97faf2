/*
 * Reads, writes and converts the vertices of two terrain entities through engine calls. The
 * triangulated model is walked with a cursor kept in the wrapper, and access by index replays that
 * walk from the first point. The road plan has its current vertex inside the engine, which the
 * readers borrow and put back; its conversion collects the vertices first and then lays the plan
 * anew.
 */
#include "app/model/terrain_entities.h"

#include "app/model/engine_properties.h"

KxHandle cTin::FirstPoint()
{
    point = EngineApi::kxTinPointGetFirst(handle);
    return point;
}

// A given p moves the cursor too: it ends on the point after p, and a later call with null
// continues from there.
KxHandle cTin::NextPoint(KxHandle p)
{
    point = EngineApi::kxTinPointGetNext(handle, p ? p : point);
    return point;
}

int cTin::GetPointCount() const
{
    return PropInt(handle, kxPropTinPointCount);
}
double cTin::GetPointX() const
{
    return PropFloat(point, kxPropTinPointX);
}
double cTin::GetPointY() const
{
    return PropFloat(point, kxPropTinPointY);
}
double cTin::GetPointZ() const
{
    return PropFloat(point, kxPropTinPointZ);
}
void cTin::SetPointX(double x)
{
    PutFloat(point, kxPropTinPointX, x);
}
void cTin::SetPointY(double y)
{
    PutFloat(point, kxPropTinPointY, y);
}
void cTin::SetPointZ(double z)
{
    PutFloat(point, kxPropTinPointZ, z);
}

// Restarts on each call, so point 3 costs three steps and reading a whole model by index grows
// with the square of its size; FirstPoint and NextPoint suit a full pass. On false the cursor is
// null.
bool cTin::SeekPoint(int i)
{
    FirstPoint();
    for (int k = 0; point && k < i; ++k)
        NextPoint(nullptr);
    return point != nullptr;
}

int cTin::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntTin) || i < 0 || i >= GetPointCount() || !SeekPoint(i))
        return -1;
    x = GetPointX(), y = GetPointY();
    if (z)
        *z = GetPointZ();
    return i + 1;
}

int cTin::SetVertex(int i, int /*pathEnd*/, double x, double y, double z)
{
    // The upper bound is inclusive, unlike in GetVertex: with 5 points, i = 4 moves the last one,
    // i = 5 adds a sixth and i = 6 is refused.
    if (!IsOfType(kxEntTin) || i < 0 || i > GetPointCount())
        return -1;
    if (i == GetPointCount()) {
        EngineApi::kxTinAddPoint(handle, pointKind, x, y, z);
        return -1;
    }
    if (!SeekPoint(i))
        return -1;
    SetPointX(x), SetPointY(y), SetPointZ(z);
    return i;
}

double cRoadPlan::Length()
{
    return PropFloat(handle, kxPropRPlanLength);
}

std::vector<RoadPlanVertex> cRoadPlan::GetVertices() const
{
    std::vector<RoadPlanVertex> vertices;
    if (!IsOfType(kxEntRPlan))
        return vertices;
    // The values are read through the current vertex, which is the user's again afterwards.
    const int current = PropInt(handle, kxPropRPlanVertexIndex);
    // The PutInt in the condition selects vertex i before the body reads it, and a 0 from it ends
    // the loop.
    for (int i = 0, count = PropInt(handle, kxPropRPlanVertexCount);
         i < count && PutInt(handle, kxPropRPlanVertexIndex, i); ++i)
        vertices.push_back({PropFloat(handle, kxPropRPlanVertexX), PropFloat(handle, kxPropRPlanVertexY),
                            PropFloat(handle, kxPropRPlanRadius), PropFloat(handle, kxPropRPlanEntryLength),
                            PropFloat(handle, kxPropRPlanExitLength)});
    PutInt(handle, kxPropRPlanVertexIndex, current);
    return vertices;
}

int cRoadPlan::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntRPlan) || i < 0 || i >= PropInt(handle, kxPropRPlanVertexCount))
        return -1;
    const int current = PropInt(handle, kxPropRPlanVertexIndex);
    PutInt(handle, kxPropRPlanVertexIndex, i);
    x = PropFloat(handle, kxPropRPlanVertexX), y = PropFloat(handle, kxPropRPlanVertexY);
    PutInt(handle, kxPropRPlanVertexIndex, current);
    if (z)
        *z = 0;
    return i + 1;
}

bool cRoadPlan::PutVertices(const std::vector<RoadPlanVertex>& vertices)
{
    // Moved one by one, a vertex far from its neighbours would leave no room for their curves: the
    // plan is laid again, the vertices first, then the curves from the first on.
    EngineApi::kxRPlanDeleteVer(handle, nullptr);
    // Filled in the order of vertices, so added[i] is the engine vertex that takes the curve of
    // vertices[i].
    std::vector<KxHandle> added;
    for (const RoadPlanVertex& v : vertices)
        added.push_back(EngineApi::kxRPlanAddVer(handle, v.x, v.y));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RoadPlanVertex& v = vertices[i];
        // A vertex with all three values at 0 is a plain corner and needs no curve call.
        if ((v.radius != 0 || v.entryLength != 0 || v.exitLength != 0) &&
            !EngineApi::kxRPlanSetCurve(added[i], v.radius, v.entryLength, v.exitLength))
            return false;
    }
    Update();
    return true;
}

int cRoadPlan::TransformPoints(PointTransformFn fn)
{
    const std::vector<RoadPlanVertex> before = GetVertices();
    std::vector<RoadPlanVertex> after;
    for (const RoadPlanVertex& v : before) {
        RoadPlanVertex& moved = after.emplace_back();
        DirectionChange change;
        // Nothing has been written to the plan yet, so this exit leaves it as it was.
        if (!ConvertPlacement(fn, v.x, v.y, 0, moved.x, moved.y, change))
            return 0;
        // Lengths follow the local scale: radius 100 and entry length 20 at scale 2 become 200 and
        // 40. A 0 stays 0, so a plain corner remains one.
        moved.radius = v.radius * change.scale;
        moved.entryLength = v.entryLength * change.scale;
        moved.exitLength = v.exitLength * change.scale;
    }
    if (PutVertices(after))
        return 1;
    // The failed attempt has already deleted the old vertices, so they are laid again from the
    // copy.
    PutVertices(before);
    return 0;
}
