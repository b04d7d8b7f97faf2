// The polyline vertex family: building a polyline's vertex list one vertex at a time, walking it in
// both directions, finding vertices by index or position, and asking about its segments and corners.
// While the polyline holds a generated straight-segment path of two or more vertices, the first, last
// and indexed vertices are answered from that path.
#include "database/vertex.h"
#include "engine/api/export_frame.h"
#include "entities/polyline.h"
#include "foundation/ge_point.h"
#include "foundation/ge_transform.h"
#include "foundation/host_events.h"

#include <utility>

using namespace kx;

namespace vertex_exports_detail {

KxDbPolyline* AsPolyline(KxHandle handle)
{
    return static_cast<KxDbPolyline*>(AsEntity(handle, kEntPolyline));
}

// A vertex of the polyline's own list: one of another entity would be relinked into this list.
KxVertex* OwnVertex(const KxDbPolyline& polyline, KxHandle handle)
{
    KxVertex* vertex = AsVertex(handle);
    return vertex && vertex->Owner() == &polyline ? vertex : nullptr;
}

bool UsesGeneratedPath(const KxDbPolyline& polyline)
{
    return polyline.SimplifiedCount() >= 2;
}

KxHandle AddVertex(KxHandle polylineHandle, KxHandle after, const CGePoint& point, double bulge, double startWidth,
                   double endWidth)
{
    KxDbPolyline* polyline = AsPolyline(polylineHandle);
    if (!polyline)
        return nullptr;
    if (!after)
        return ToHandle(polyline->AddVertex(point, bulge, startWidth, endWidth));
    KxVertex* vertex = OwnVertex(*polyline, after);
    if (!vertex)
        return nullptr;
    return ToHandle(polyline->InsertVertex(point, bulge, startWidth, endWidth, vertex->NextVertex()));
}

} // namespace vertex_exports_detail

extern "C" {

KxHandle kxPlineAddVer(KxHandle polyline, KxHandle vertexToInsert, double x, double y)
{
    return vertex_exports_detail::AddVertex(polyline, vertexToInsert, CGePoint(x, y), 0, 0, 0);
}

KxHandle kxPlineAddVer2(KxHandle polyline, KxHandle vertexToInsert, double x, double y, double bulge, double startWidth,
                        double endWidth)
{
    return vertex_exports_detail::AddVertex(polyline, vertexToInsert, CGePoint(x, y), bulge, startWidth, endWidth);
}

// Appends count points, x, y and z each, as a path of their own, its last vertex marked as the path's
// end (the one change the host hears of); answers the count appended, 0 for a handle that is no
// polyline. No vertex is handed to the host: an import of millions of vertices would otherwise enter
// each in the live set, and the host asks about none of them.
int kxPlineAddPath(KxHandle handle, const double* xyz, int count)
{
    KxDbPolyline* polyline = vertex_exports_detail::AsPolyline(handle);
    if (!polyline || !xyz || count <= 0)
        return 0;
    KxVertex* last = nullptr;
    {
        // Each vertex marks the drawing changed: the host hears of none of them.
        const ScopedEventsOff quiet;
        for (int i = 0; i < count; ++i, xyz += 3) {
            last = polyline->AddVertex(CGePoint(xyz[0], xyz[1]), 0, 0, 0);
            last->z = xyz[2];
        }
    }
    last->SetPathEnd(true);
    return count;
}

KxHandle kxPlineAddVerDir(KxHandle handle, KxHandle vertexToStart, double angle, double distance)
{
    using namespace vertex_exports_detail;
    KxDbPolyline* polyline = AsPolyline(handle);
    if (!polyline)
        return nullptr;
    const KxVertex* start = vertexToStart ? OwnVertex(*polyline, vertexToStart) : polyline->LastVertex();
    if (!start)
        return nullptr;
    CGePoint point;
    GetPolarPoint(start->point, angle, distance, point);
    return ToHandle(polyline->AddVertex(point, 0, 0, 0));
}

int kxPlineDeleteVer(KxHandle handle, KxHandle vertex)
{
    using namespace vertex_exports_detail;
    KxDbPolyline* polyline = AsPolyline(handle);
    if (!polyline)
        return 0;
    if (!vertex) {
        polyline->ClearVertices();
        return 1;
    }
    KxVertex* own = OwnVertex(*polyline, vertex);
    return own && polyline->DeleteVertex(own) ? 1 : 0;
}

KxHandle kxPlineGetFirstVer(KxHandle handle)
{
    using namespace vertex_exports_detail;
    KxDbPolyline* polyline = AsPolyline(handle);
    if (!polyline)
        return nullptr;
    return ToHandle(UsesGeneratedPath(*polyline) ? polyline->FirstSimplifiedVertex() : polyline->FirstVertex());
}

KxHandle kxPlineGetLastVer(KxHandle handle)
{
    using namespace vertex_exports_detail;
    KxDbPolyline* polyline = AsPolyline(handle);
    if (!polyline)
        return nullptr;
    return ToHandle(UsesGeneratedPath(*polyline) ? polyline->LastSimplifiedVertex() : polyline->LastVertex());
}

KxHandle kxPlineGetNextVer(KxHandle polyline, KxHandle vertex)
{
    KxVertex* from = AsVertex(vertex);
    return vertex_exports_detail::AsPolyline(polyline) && from ? ToHandle(from->NextVertex()) : nullptr;
}

KxHandle kxPlineGetPrevVer(KxHandle polyline, KxHandle vertex)
{
    KxVertex* from = AsVertex(vertex);
    return vertex_exports_detail::AsPolyline(polyline) && from ? ToHandle(from->PrevVertex()) : nullptr;
}

KxHandle kxPlineGetVer(KxHandle handle, int indexFrom0)
{
    using namespace vertex_exports_detail;
    KxDbPolyline* polyline = AsPolyline(handle);
    if (!polyline || indexFrom0 < 0)
        return nullptr;
    if (!UsesGeneratedPath(*polyline))
        return ToHandle(polyline->VertexAt(indexFrom0));
    KxVertex* vertex = polyline->FirstSimplifiedVertex();
    for (int i = 0; vertex && i < indexFrom0; ++i)
        vertex = vertex->NextVertex();
    return ToHandle(vertex);
}

KxHandle kxPlineGetVerPt(KxHandle handle, double x, double y, double tolerance)
{
    KxDbPolyline* polyline = vertex_exports_detail::AsPolyline(handle);
    return polyline ? ToHandle(polyline->FindVertexAt(CGePoint(x, y), tolerance)) : nullptr;
}

KxHandle kxPlineGetSeg(KxHandle handle, double x, double y, double tolerance)
{
    KxDbPolyline* polyline = vertex_exports_detail::AsPolyline(handle);
    return polyline ? ToHandle(const_cast<KxVertex*>(polyline->GetSegment(CGePoint(x, y), tolerance))) : nullptr;
}

int kxPlineReverse(KxHandle handle)
{
    KxDbPolyline* polyline = vertex_exports_detail::AsPolyline(handle);
    if (!polyline)
        return 0;
    polyline->Reverse();
    return 1;
}

int kxPlineContainPoint(KxHandle handle, double x, double y)
{
    KxDbPolyline* polyline = vertex_exports_detail::AsPolyline(handle);
    return polyline ? polyline->ContainsPoint(CGePoint(x, y)) : 0;
}

int kxPlineSimple(KxHandle handle, int build, int stepCount)
{
    KxDbPolyline* polyline = vertex_exports_detail::AsPolyline(handle);
    return polyline && polyline->Simplify(build != 0, stepCount) ? 1 : 0;
}

int kxPlineGetRoundPrm(KxHandle handle, KxHandle vertexHandle, double* x1, double* y1, double* bulge, double* x2,
                       double* y2)
{
    KxDbPolyline* polyline = vertex_exports_detail::AsPolyline(handle);
    KxVertex* vertex = polyline ? vertex_exports_detail::OwnVertex(*polyline, vertexHandle) : nullptr;
    if (!vertex)
        return 0;
    CGePoint first, second;
    double arc = 0;
    const bool rounded = polyline->GetRoundParams(*vertex, first, arc, second);
    for (auto [out, value] : {std::pair{x1, first.x}, {y1, first.y}, {bulge, arc}, {x2, second.x}, {y2, second.y}})
        if (out)
            *out = value;
    return rounded ? 1 : 0;
}

} // extern "C"
