// The TIN family: a host fills and questions the terrain model of a TIN entity (loading and saving
// its files, adding points and triangles, heights, line crossings, deletions and walks), and the
// block functions that add a TIN entity and find one. Point types and the progress indicator are not
// supported: their functions answer 0 and do nothing.
#include "database/block.h"
#include "engine/api/export_frame.h"
#include "terrain/tin_entity.h"

using namespace kx;

namespace tin_exports_detail {

// Used directly where the entity itself is needed, as in kxTinLoad; the other functions work on
// the model and go through ModelOf.
KxDbTIN* AsTin(KxHandle handle)
{
    return static_cast<KxDbTIN*>(AsEntity(handle, kEntTin));
}

// The pointer leads into the entity and is not owned by the caller, so it must not be kept beyond
// the call: it is good only while the entity lives.
CVyTIN* ModelOf(KxHandle handle)
{
    KxDbTIN* tin = AsTin(handle);
    return tin ? &tin->model : nullptr;
}

} // namespace tin_exports_detail

extern "C" {

KxHandle kxBlockAddTIN(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(NewTin(*owner)) : nullptr;
}

// A negative index is refused before GetTIN sees it; an index past the last TIN is left for GetTIN
// to answer.
KxHandle kxBlockGetTIN(KxHandle block, int indexFrom0)
{
    KxDbBlock* owner = AsBlock(block);
    return owner && indexFrom0 >= 0 ? ToHandle(owner->GetTIN(indexFrom0)) : nullptr;
}

// Any non-zero flag empties the triangle list alone, so that a host can triangulate again over the
// points it has already added. With 0 the whole model is cleared.
int kxTinClear(KxHandle tin, int trianglesOnlyFlag)
{
    return ApplyTo(tin_exports_detail::ModelOf(tin), [&](CVyTIN& model) {
        if (trianglesOnlyFlag)
            model.triangles.Clear();
        else
            model.Clear();
    });
}

// Loading goes through the entity, which takes the embedded flag, while kxTinSave writes straight
// from the model. A null file name is refused before either is called.
int kxTinLoad(KxHandle tin, const KxChar* fileName, int embeddedFlag)
{
    KxDbTIN* entity = tin_exports_detail::AsTin(tin);
    return entity && fileName && entity->LoadFile(fileName, embeddedFlag != 0) ? 1 : 0;
}

int kxTinSave(KxHandle tin, const KxChar* fileName, int /*unused*/)
{
    CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model && fileName && model->SaveFile(fileName) ? 1 : 0;
}

// The host's number is ignored and the model gets an empty text in its place, so a point cannot be
// found again by that number. The host keeps the returned handle or searches with
// kxTinPointGetByPos.
KxHandle kxTinAddPoint(KxHandle tin, int /*number*/, double x, double y, double z)
{
    CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model ? ToHandle(model->AddPoint(u"", x, y, z)) : nullptr;
}

KxHandle kxTinAddTrian(KxHandle tin, KxHandle point1, KxHandle point2, KxHandle point3)
{
    CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model ? ToHandle(model->AddTrian(AsTinPoint(point1), AsTinPoint(point2), AsTinPoint(point3))) : nullptr;
}

int kxTinNormalize(KxHandle tin)
{
    return ApplyTo(tin_exports_detail::ModelOf(tin), [](CVyTIN& model) { model.Normalize(); });
}

// z is handed straight to the model, without the local copy kxSurfGetZ uses, so what happens to it
// on a miss is decided by GetZ.
int kxTinGetZ(KxHandle tin, double x, double y, double* z)
{
    const CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model && model->GetZ(x, y, z) ? 1 : 0;
}

// The answer is the model's own number, not a yes or no. A handle that is no TIN also gives 0, so
// 0 alone does not prove that the line misses the model.
int kxTinInterLine(KxHandle tin, double x1, double y1, double x2, double y2)
{
    CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model ? model->InterLine(x1, y1, x2, y2) : 0;
}

// Only an index is passed, no line: the points come from what an earlier kxTinInterLine left in
// the same model, so that call has to come first.
int kxTinInterGetPoint(KxHandle tin, int index, double* x, double* y, double* z)
{
    const CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model && model->GetInterPoint(index, x, y, z) ? 1 : 0;
}

// The point is erased through the model and not through its point list, whereas kxTinDelTrian
// deletes from the triangle list directly. Triangles are built on points, so removing a point
// concerns more than one list.
int kxTinDelPoint(KxHandle tin, KxHandle point)
{
    CVyTIN* model = tin_exports_detail::ModelOf(tin);
    CTinPoint* member = AsTinPoint(point);
    return model && member && model->ErasePoint(member) ? 1 : 0;
}

int kxTinDelTrian(KxHandle tin, KxHandle triangle)
{
    CVyTIN* model = tin_exports_detail::ModelOf(tin);
    CTinTrian* member = AsTinTriangle(triangle);
    return model && member && model->triangles.Delete(member) ? 1 : 0;
}

KxHandle kxTinPointGetFirst(KxHandle tin)
{
    const CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model ? ToHandle(model->points.Head()) : nullptr;
}

// The step follows the point's own link; the TIN handle is only checked to be a TIN. The walk
// therefore stays in the list the point belongs to, whichever TIN is named.
KxHandle kxTinPointGetNext(KxHandle tin, KxHandle point)
{
    CTinPoint* member = AsTinPoint(point);
    return tin_exports_detail::ModelOf(tin) && member ? ToHandle(member->Next()) : nullptr;
}

KxHandle kxTinPointGetByPos(KxHandle tin, double x, double y, double tolerance)
{
    const CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model ? ToHandle(model->GetPointByPos(x, y, tolerance)) : nullptr;
}

KxHandle kxTinTrianGetFirst(KxHandle tin)
{
    const CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model ? ToHandle(model->triangles.Head()) : nullptr;
}

// Works as kxTinPointGetNext does: the triangle's own link decides the next one, and the TIN
// handle only has to be valid.
KxHandle kxTinTrianGetNext(KxHandle tin, KxHandle triangle)
{
    CTinTrian* member = AsTinTriangle(triangle);
    return tin_exports_detail::ModelOf(tin) && member ? ToHandle(member->Next()) : nullptr;
}

KxHandle kxTinTrianGetByPos(KxHandle tin, double x, double y)
{
    const CVyTIN* model = tin_exports_detail::ModelOf(tin);
    return model ? ToHandle(model->TrianAtPoint(x, y)) : nullptr;
}

// The arguments are never read, hence their commented-out names. The function still exists under
// its exported name, so a host that refers to it can link and gets 0.
int kxTinAddPtype(int /*a*/, int /*b*/, int /*c*/, int /*d*/)
{
    return 0;
}

int kxTinDelPtype(int /*a*/, int /*b*/)
{
    return 0;
}

// With 0 from both the first and the next function, a host's loop over point types ends before its
// first pass.
int kxTinPtypeGetFirst(int /*a*/)
{
    return 0;
}

int kxTinPtypeGetNext(int /*a*/, int /*b*/)
{
    return 0;
}

int kxTinPtypeGetByName(int /*a*/, int /*b*/)
{
    return 0;
}

int kxTinPtypeDialog(int /*a*/, int /*b*/, int /*c*/)
{
    return 0;
}

// The 0 is the same for every argument, so a host can tell from this first call that no indicator
// will appear. The calls that follow may still be made and change nothing.
int kxIndicCreate(int /*a*/, int /*b*/)
{
    return 0;
}

int kxIndicDestroy(void)
{
    return 0;
}

int kxIndicSetPos(int /*position*/)
{
    return 0;
}

int kxIndicSetRange(int /*minimum*/, int /*maximum*/)
{
    return 0;
}

int kxIndicSetText(const KxChar* /*text*/)
{
    return 0;
}

int kxIndicStep(void)
{
    return 0;
}

} // extern "C"
