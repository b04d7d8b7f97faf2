// The property family: every value a host reads or changes by identifier, through the value cells.
// A null handle addresses the engine-wide settings; otherwise the identifier's range and the handle's
// tag choose the object that answers.
#include "commands/cmd_window.h"
#include "commands/command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/prop_table.h"
#include "database/table_record.h"
#include "database/vertex.h"
#include "dialogs/prop_window.h"
#include "engine/api/export_frame.h"
#include "engine/api/font_properties.h"
#include "engine/api/global_properties.h"
#include "engine/api/host_windows.h"
#include "engine/api/host_window_properties.h"
#include "foundation/font.h"
#include "foundation/property_cells.h"
#include "platform/core/code_page.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace kx;

namespace property_exports_detail {

KxCommand* AsCommand(KxHandle handle)
{
    CVyObject* object = AsMarkedObject(handle, KxCommand::kBuiltInTag);
    if (!object)
        object = AsMarkedObject(handle, KxCommand::kHostTag);
    return static_cast<KxCommand*>(object);
}

KxFont* AsFont(KxHandle handle)
{
    return static_cast<KxFont*>(AsMarkedObject(handle, kFontMarker));
}

KxDbTableRecord* AsAnyRecord(KxHandle handle)
{
    return AsTableRecord(handle);
}

KxDbEntity* AsAnyEntity(KxHandle handle)
{
    return AsEntity(handle);
}

// With nothing selected the property window shows what the next object gets: a current setting the
// host changes (a layer made current in its own panel) shows there at once.
struct DrawingEntry {
    static bool Get(KxDbDrawing& drawing, int id) { return drawing.GetProp(id); }
    static bool Put(KxDbDrawing& drawing, int id, PropCellKind cell)
    {
        if (!drawing.PutProp(id, cell))
            return false;
        RefreshHostPropertyWindows(drawing);
        return true;
    }
};

// Every holder answers through the same get and put: its own entry points, or its table alone.
template <class Holder>
struct OwnEntry {
    static bool Get(Holder& holder, int id) { return holder.GetProp(id); }
    static bool Put(Holder& holder, int id, PropCellKind cell) { return holder.PutProp(id, cell); }
};

template <class Holder, KxPropTable<Holder> (*Table)()>
struct TableEntry {
    static bool Get(Holder& holder, int id) { return ReadByTable(Table(), holder, id); }
    static bool Put(Holder& holder, int id, PropCellKind cell) { return WriteByTable(Table(), holder, id, cell); }
};

// Measures (lengths, areas) are cached geometry, rebuilt before the next display; a host may read
// them sooner (a drawing just read from a file), so a pending rebuild is done first. The entity's
// owners are no geometry: the host's event handlers read them at every event, and a polyline built
// vertex by vertex would be rebuilt whole at each vertex.
struct EntityEntry {
    static bool Get(KxDbEntity& entity, int id)
    {
        if (id != kxPropEntOwnerDrawing && id != kxPropEntOwnerBlock)
            entity.RefreshGeometry();
        return entity.GetProp(id);
    }
    static bool Put(KxDbEntity& entity, int id, PropCellKind cell) { return entity.PutProp(id, cell); }
};

// The identifiers one kind of holder answers, and its get and put on the holder a handle names
// (false when the handle names no such holder).
struct PropertyFamily {
    int first;
    int last;
    bool (*get)(KxHandle handle, int id);
    bool (*put)(KxHandle handle, int id, PropCellKind cell);
};

template <class Holder, Holder* (*Find)(KxHandle), class Entry = OwnEntry<Holder>>
constexpr PropertyFamily Family(int first, int last)
{
    return {first, last,
            [](KxHandle handle, int id) {
                Holder* holder = Find(handle);
                return holder && Entry::Get(*holder, id);
            },
            [](KxHandle handle, int id, PropCellKind cell) {
                Holder* holder = Find(handle);
                return holder && Entry::Put(*holder, id, cell);
            }};
}

constexpr PropertyFamily kFamilies[] = {
    Family<KxFont, AsFont, TableEntry<KxFont, FontPropTable>>(kxFamilyFontFirst, kxFamilyFontLast),
    Family<KxWindow, AsWindow>(kxFamilyWindowFirst, kxFamilyWindowLast),
    Family<KxDbDrawing, AsDrawing, DrawingEntry>(kxFamilyDrawingFirst, kxFamilyDrawingLast),
    Family<KxDbTableRecord, AsAnyRecord>(kxFamilyRecordFirst, kxFamilyRecordLast),
    Family<KxDbEntity, AsAnyEntity, EntityEntry>(kxFamilyEntityFirst, kxFamilyEntityLast),
    Family<KxVertex, AsVertex>(kxFamilyVertexFirst, kxFamilyVertexLast),
    Family<CTinPoint, AsTinPoint, TableEntry<CTinPoint, CTinPoint::PropTable>>(kxFamilyTinPointFirst,
                                                                               kxFamilyTinPointLast),
    Family<CTinTrian, AsTinTriangle, TableEntry<CTinTrian, CTinTrian::PropTable>>(kxFamilyTinTriangleFirst,
                                                                                  kxFamilyTinTriangleLast),
    Family<KxCommand, AsCommand>(kxFamilyCommandFirst, kxFamilyCommandLast),
    Family<KxCmdWindow, AsCmdWindow, TableEntry<KxCmdWindow, CmdWindowPropTable>>(kxFamilyCommandWindowFirst,
                                                                                  kxFamilyCommandWindowLast),
    Family<KxPropWindow, LivePropWindowOf, TableEntry<KxPropWindow, PropWindowPropTable>>(kxFamilyPropertyWindowFirst,
                                                                                          kxFamilyPropertyWindowLast),
};

// The family answering the identifier; null for an identifier no holder serves.
const PropertyFamily* FamilyOf(int id)
{
    for (const PropertyFamily& family : kFamilies)
        if (id >= family.first && id <= family.last)
            return &family;
    return nullptr;
}

// A null handle addresses the engine-wide settings.
bool RouteGet(KxHandle object, int id)
{
    if (!object)
        return GetGlobalProp(id);
    const PropertyFamily* family = FamilyOf(id);
    return family && family->get(object, id);
}

bool RoutePut(KxHandle object, int id, PropCellKind cell)
{
    if (!object)
        return PutGlobalProp(id, cell);
    const PropertyFamily* family = FamilyOf(id);
    return family && family->put(object, id, cell);
}

PropertyCells& Get(KxHandle object, int id)
{
    ClearValueCells();
    RouteGet(object, id);
    return ValueCells();
}

} // namespace property_exports_detail

extern "C" {

int kxPropGetBool(KxHandle object, int identifier)
{
    return property_exports_detail::Get(object, identifier).boolValue ? 1 : 0;
}

int kxPropGetInt(KxHandle object, int identifier)
{
    return property_exports_detail::Get(object, identifier).intValue;
}

double kxPropGetFloat(KxHandle object, int identifier)
{
    return property_exports_detail::Get(object, identifier).floatValue;
}

const KxChar* kxPropGetStr(KxHandle object, int identifier)
{
    return property_exports_detail::Get(object, identifier).text.c_str();
}

KxHandle kxPropGetHandle(KxHandle object, int identifier)
{
    return property_exports_detail::Get(object, identifier).handle;
}

int kxPropGetStrA(KxHandle object, int identifier, char* buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    const std::string ansi = platform::Utf16ToAnsi(property_exports_detail::Get(object, identifier).text);
    std::memset(buffer, 0, size_t(bufferSize));
    const size_t length = std::min({ansi.size(), size_t(4094), size_t(bufferSize - 1)});
    std::memcpy(buffer, ansi.data(), length);
    return int(length);
}

int kxPropPutBool(KxHandle object, int identifier, int value)
{
    ValueCells().boolValue = value != 0;
    return property_exports_detail::RoutePut(object, identifier, PropCellKind::Bool) ? 1 : 0;
}

int kxPropPutInt(KxHandle object, int identifier, int value)
{
    ValueCells().intValue = value;
    return property_exports_detail::RoutePut(object, identifier, PropCellKind::Int) ? 1 : 0;
}

int kxPropPutFloat(KxHandle object, int identifier, double value)
{
    ValueCells().floatValue = value;
    return property_exports_detail::RoutePut(object, identifier, PropCellKind::Float) ? 1 : 0;
}

int kxPropPutStr(KxHandle object, int identifier, const KxChar* text)
{
    SetTextCell(TextArg(text));
    return property_exports_detail::RoutePut(object, identifier, PropCellKind::Text) ? 1 : 0;
}

int kxPropPutHandle(KxHandle object, int identifier, KxHandle value)
{
    ValueCells().handle = value;
    return property_exports_detail::RoutePut(object, identifier, PropCellKind::Handle) ? 1 : 0;
}

} // extern "C"
