// The surface and cross-section functions: each keeps one process-wide state that the host fills,
// asks for results and clears. Outputs are written only on success, except where a refusal names a
// value (a height of 0 off the surface).
#include "engine/api/export_frame.h"
#include "terrain/cross_section.h"
#include "terrain/surface.h"

#include <iterator>

using namespace kx;

extern "C" {

// Both values are passed on unchecked; SurfInitialize decides whether they are acceptable, and its
// refusal becomes 0.
int kxSurfInitialize(int capacity, double arcStep)
{
    return SurfInitialize(capacity, arcStep) ? 1 : 0;
}

int kxSurfUnInitialize(void)
{
    SurfUnInitialize();
    return 1;
}

int kxSurfClearTriangles(void)
{
    SurfClearTriangles();
    return 1;
}

int kxSurfAddTriangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3)
{
    return SurfAddTriangle({x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}) ? 1 : 0;
}

// z is written on a miss too, so a height of 0 may be a real elevation or no surface at all. Only
// the return value tells them apart.
int kxSurfGetZ(double x, double y, double* z)
{
    double height = 0;
    const bool found = SurfGetZ(x, y, height);
    if (z)
        *z = height;
    return found ? 1 : 0;
}

int kxSurfGetZ_dbg(double x, double y, double* z, double* x1, double* y1, double* z1, double* x2, double* y2,
                   double* z2, double* x3, double* y3, double* z3)
{
    double height = 0;
    CGePoint3 corners[3];
    const bool found = SurfGetZ(x, y, height, corners);
    // The two arrays are paired by position, so they must keep the same order and length: index 4,
    // for example, is x2 and corners[1].x. Null outputs are skipped one by one, and the rest are
    // written on a miss as well.
    double* outs[] = {z, x1, y1, z1, x2, y2, z2, x3, y3, z3};
    const double values[] = {height,       corners[0].x, corners[0].y, corners[0].z, corners[1].x,
                             corners[1].y, corners[1].z, corners[2].x, corners[2].y, corners[2].z};
    for (size_t i = 0; i < std::size(outs); ++i)
        if (outs[i])
            *outs[i] = values[i];
    return found ? 1 : 0;
}

int kxSurfClearPlan(void)
{
    SurfClearPlan();
    return 1;
}

int kxSurfAddPlanVer(double x, double y, double bulge)
{
    return SurfAddPlanVer(x, y, bulge) ? 1 : 0;
}

// The number from SurfMakeSection is handed on as it is, not reduced to 0 or 1 as in
// kxSurfAddPlanVer.
int kxSurfMakeSection(void)
{
    return SurfMakeSection();
}

int kxSurfGetSectPoint(int index, double* x, double* y, double* z)
{
    SurfSectPoint point;
    // A refused index sets z to 0 but leaves x and y as they were, so the host must test the
    // return value before using the position.
    if (!SurfGetSectPoint(index, point)) {
        if (z)
            *z = 0;
        return 0;
    }
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    if (z)
        *z = point.z;
    return 1;
}

int kxCSectClear(void)
{
    CSectClear();
    return 1;
}

int kxCSectBegin(int mode)
{
    CSectBegin(mode);
    return 1;
}

// No handle or mode comes with the point; what it belongs to depends on the state left by the
// earlier calls.
int kxCSectAddPoint(double x, double y)
{
    return CSectAddPoint(x, y) ? 1 : 0;
}

int kxCSectEnd(void)
{
    CSectEnd();
    return 1;
}

int kxCSectCalcArea(void)
{
    return CSectCalcArea();
}

// The vertex count tells the host how many points of the piece it can ask kxCSectGetAreaPoint for.
// On refusal neither output is touched.
int kxCSectGetArea(int pieceIndex, double* area, int* vertexCount)
{
    double value = 0;
    int32_t count = 0;
    if (!CSectGetArea(pieceIndex, value, count))
        return 0;
    if (area)
        *area = value;
    if (vertexCount)
        *vertexCount = count;
    return 1;
}

// Neither index is checked here; CSectGetAreaPoint refuses a bad pair, and x and y then keep their
// values.
int kxCSectGetAreaPoint(int pieceIndex, int vertexIndex, double* x, double* y)
{
    CGePoint point;
    if (!CSectGetAreaPoint(pieceIndex, vertexIndex, point))
        return 0;
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    return 1;
}

} // extern "C"
