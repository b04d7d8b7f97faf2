#include "app/model/terrain_entities.h"

#include "app/model/engine_properties.h"

KxHandle cTin::FirstPoint()
{
    point = EngineApi::kxTinPointGetFirst(handle);
    return point;
}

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
