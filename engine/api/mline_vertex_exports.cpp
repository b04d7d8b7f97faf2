// The multiline vertex family: building a multiline's vertex list one vertex at a time, walking it in
// both directions, finding vertices by index or position, and reversing it. Every export answers 0
// for a handle that is not a multiline, or a vertex that is not one of its own.
#include "database/vertex.h"
#include "engine/api/export_frame.h"
#include "entities/mline.h"
#include "foundation/ge_point.h"
#include "foundation/ge_transform.h"

using namespace kx;

namespace mline_vertex_exports_detail {

KxDbMline* AsMline(KxHandle handle)
{
    return static_cast<KxDbMline*>(AsEntity(handle, kEntMline));
}

// A vertex of the multiline's own list: one of another entity would be relinked into this list.
KxVertex* OwnVertex(const KxDbMline* mline, KxHandle handle)
{
    KxVertex* vertex = mline ? AsVertex(handle) : nullptr;
    return vertex && vertex->Owner() == mline ? vertex : nullptr;
}

} // namespace mline_vertex_exports_detail

extern "C" {

KxHandle kxMlineAddVer(KxHandle handle, KxHandle vertexToInsert, double x, double y)
{
    using namespace mline_vertex_exports_detail;
    KxDbMline* mline = AsMline(handle);
    if (!mline)
        return nullptr;
    if (!vertexToInsert)
        return ToHandle(mline->AddVertex(CGePoint(x, y), 0));
    KxVertex* before = OwnVertex(mline, vertexToInsert);
    return before ? ToHandle(mline->InsertVertex(CGePoint(x, y), 0, before)) : nullptr;
}

KxHandle kxMlineAddVerDir(KxHandle handle, KxHandle vertexToStart, double angle, double distance)
{
    using namespace mline_vertex_exports_detail;
    KxDbMline* mline = AsMline(handle);
    const KxVertex* start = vertexToStart ? OwnVertex(mline, vertexToStart) : (mline ? mline->LastVertex() : nullptr);
    if (!start)
        return nullptr;
    CGePoint point;
    GetPolarPoint(start->point, angle, distance, point);
    return ToHandle(mline->AddVertex(point, 0));
}

int kxMlineDeleteVer(KxHandle handle, KxHandle vertex)
{
    using namespace mline_vertex_exports_detail;
    KxDbMline* mline = AsMline(handle);
    KxVertex* own = OwnVertex(mline, vertex);
    return own && mline->DeleteVertex(own) ? 1 : 0;
}

KxHandle kxMlineGetFirstVer(KxHandle handle)
{
    KxDbMline* mline = mline_vertex_exports_detail::AsMline(handle);
    return mline ? ToHandle(mline->FirstVertex()) : nullptr;
}

KxHandle kxMlineGetLastVer(KxHandle handle)
{
    KxDbMline* mline = mline_vertex_exports_detail::AsMline(handle);
    return mline ? ToHandle(mline->LastVertex()) : nullptr;
}

KxHandle kxMlineGetNextVer(KxHandle handle, KxHandle vertex)
{
    using namespace mline_vertex_exports_detail;
    KxVertex* from = OwnVertex(AsMline(handle), vertex);
    return from ? ToHandle(from->NextVertex()) : nullptr;
}

KxHandle kxMlineGetPrevVer(KxHandle handle, KxHandle vertex)
{
    using namespace mline_vertex_exports_detail;
    KxVertex* from = OwnVertex(AsMline(handle), vertex);
    return from ? ToHandle(from->PrevVertex()) : nullptr;
}

KxHandle kxMlineGetVer(KxHandle handle, int indexFrom0)
{
    KxDbMline* mline = mline_vertex_exports_detail::AsMline(handle);
    return mline ? ToHandle(mline->VertexAt(indexFrom0)) : nullptr;
}

KxHandle kxMlineGetVerPt(KxHandle handle, double x, double y, double tolerance)
{
    KxDbMline* mline = mline_vertex_exports_detail::AsMline(handle);
    return mline ? ToHandle(mline->FindVertexAt(CGePoint(x, y), tolerance)) : nullptr;
}

// Multilines answer no segment.
int kxMlineGetSeg(KxHandle /*multiline*/, KxHandle /*vertex*/, double* /*x1*/, double* /*y1*/, double* /*x2*/,
                  double* /*y2*/, double* /*width*/)
{
    return 0;
}

int kxMlineReverse(KxHandle handle)
{
    KxDbMline* mline = mline_vertex_exports_detail::AsMline(handle);
    if (!mline)
        return 0;
    mline->Reverse();
    return 1;
}

} // extern "C"
