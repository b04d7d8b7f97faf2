/*
 * Turns the untyped handles a host passes back into engine objects. Each lookup first asks whether
 * the address is a live object of the expected kind, and only then casts it. Records, blocks,
 * entities, vertices and terrain parts all go through AsMarkedObject, which compares a marker as
 * well; drawings compare their own tag, while windows rely on the live kind alone. ToHandle goes
 * the other way, and DialogOwner picks a parent window.
 */
#include "engine/api/export_frame.h"

#include "commands/cmd_window.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/table_record.h"
#include "database/vertex.h"
#include "foundation/live_objects.h"
#include "foundation/vy_object.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

namespace kx {

// List objects are handed out as the address of their list-object part, so a handle is checked as
// that part before it is turned into the class its tag names.
CVyObject* AsMarkedObject(KxHandle handle, uint16_t marker)
{
    // This has to come before the marker is read: a stale handle may point at freed memory, where
    // even that read would be undefined.
    if (!IsLiveObject(handle, LiveObjectKind::ListObject))
        return nullptr;
    auto* object = static_cast<CVyObject*>(handle);
    return object->marker == marker ? object : nullptr;
}

KxDbDrawing* AsDrawing(KxHandle handle)
{
    if (!IsLiveObject(handle, LiveObjectKind::Drawing))
        return nullptr;
    auto* drawing = static_cast<KxDbDrawing*>(handle);
    return drawing->tag == kDrawingTag ? drawing : nullptr;
}

KxDbTableRecord* AsTableRecord(KxHandle handle, int kind)
{
    CVyObject* object = AsMarkedObject(handle, kTableRecordMarker);
    if (!object || (kind != 0 && object->kind != kind))
        return nullptr;
    return static_cast<KxDbTableRecord*>(object);
}

KxDbEntity* AsEntity(KxHandle handle, int type)
{
    CVyObject* object = AsMarkedObject(handle, kEntityMarker);
    if (!object || (type != 0 && object->kind != type))
        return nullptr;
    return static_cast<KxDbEntity*>(object);
}

CTinPoint* AsTinPoint(KxHandle handle)
{
    return static_cast<CTinPoint*>(AsMarkedObject(handle, CTinPoint::kMarker));
}

CTinTrian* AsTinTriangle(KxHandle handle)
{
    return static_cast<CTinTrian*>(AsMarkedObject(handle, CTinTrian::kMarker));
}

KxDbBlock* AsBlock(KxHandle handle)
{
    // A block is a table record of kind Block, so both the record marker and the kind must match;
    // a live layer record, for example, yields null.
    return static_cast<KxDbBlock*>(AsTableRecord(handle, int(KxObjectType::Block)));
}

KxVertex* AsVertex(KxHandle handle)
{
    return static_cast<KxVertex*>(AsMarkedObject(handle, kVertexMarker));
}

KxWindow* AsWindow(KxHandle handle)
{
    return IsLiveObject(handle, LiveObjectKind::Window) ? static_cast<KxWindow*>(handle) : nullptr;
}

KxCmdWindow* AsCmdWindow(KxHandle handle)
{
    return IsLiveObject(handle, LiveObjectKind::CommandWindow) ? static_cast<KxCmdWindow*>(handle) : nullptr;
}

KxHandle ToHandle(CVyObject* object)
{
    return HandOut(object);
}

KxHandle ToHandle(KxDbDrawing* drawing)
{
    // The drawing's own address is the handle, which is why AsDrawing can cast it straight back to
    // KxDbDrawing without passing through CVyObject.
    return drawing;
}

platform::Window* DialogOwner(KxHandle window)
{
    return window ? static_cast<platform::Window*>(window) : platform::GetTopLevel(platform::GetFocus());
}

} // namespace kx
