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
#include "engine/api/host_window_properties.h"
#include "foundation/font.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"
#include "platform/core/code_page.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace kx;

namespace property_exports_detail {

bool Within(int id, int first, int last)
{
    return id >= first && id <= last;
}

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

bool RouteGet(KxHandle object, int id)
{
    if (!object)
        return GetGlobalProp(id);
    if (Within(id, 301, 399)) {
        const KxWindow* window = AsWindow(object);
        return window && window->GetProp(id);
    }
    if (Within(id, 401, 599)) {
        KxDbDrawing* drawing = AsDrawing(object);
        return drawing && drawing->GetProp(id - 401);
    }
    if (Within(id, 1000, 2999)) {
        KxDbTableRecord* record = AsTableRecord(object);
        return record && KxDbTableRecord::GetProp(id, *record);
    }
    if (Within(id, 3001, 4999)) {
        KxDbEntity* entity = AsEntity(object);
        if (!entity)
            return false;
        // Measures (lengths, areas) are cached geometry, rebuilt before the next display; a host may
        // read them sooner (a drawing just read from a file), so a pending rebuild is done first. The
        // entity's owners are no geometry: the host's event handlers read them at every event, and a
        // polyline built vertex by vertex would be rebuilt whole at each vertex.
        if (id != kxPropEntOwnerDrawing && id != kxPropEntOwnerBlock)
            entity->RefreshGeometry();
        return entity->GetProp(id);
    }
    if (Within(id, 5001, 5025)) {
        const auto* vertex = static_cast<const KxVertex*>(AsMarkedObject(object, kVertexMarker));
        return vertex && vertex->GetProp(id);
    }
    if (Within(id, 5051, 5054)) {
        const CTinPoint* point = AsTinPoint(object);
        return point && ReadByTable(CTinPoint::PropTable(), *point, id);
    }
    if (Within(id, 5061, 5064)) {
        const CTinTrian* triangle = AsTinTriangle(object);
        return triangle && ReadByTable(CTinTrian::PropTable(), *triangle, id);
    }
    if (Within(id, 5101, 5160)) {
        const KxCommand* command = AsCommand(object);
        return command && command->GetProp(id);
    }
    if (Within(id, 281, 288)) {
        const KxFont* font = AsFont(object);
        return font && ReadByTable(FontPropTable(), *font, id);
    }
    if (id == 9001) {
        const KxCmdWindow* window = AsCmdWindow(object);
        return window && ReadByTable(CmdWindowPropTable(), *window, id);
    }
    if (Within(id, 9002, 9003)) {
        const KxPropWindow* window = LivePropWindowOf(object);
        return window && ReadByTable(PropWindowPropTable(), *window, id);
    }
    return false;
}

bool RoutePut(KxHandle object, int id, PropCellKind cell)
{
    if (!object)
        return PutGlobalProp(id, cell);
    if (Within(id, 301, 322)) {
        KxWindow* window = AsWindow(object);
        return window && window->SetProp(id, cell);
    }
    if (Within(id, 401, 599)) {
        KxDbDrawing* drawing = AsDrawing(object);
        return drawing && drawing->PutProp(cell, id);
    }
    if (Within(id, 1000, 2999)) {
        KxDbTableRecord* record = AsTableRecord(object);
        return record && KxDbTableRecord::PutProp(id, *record, cell);
    }
    if (Within(id, 3001, 4999)) {
        KxDbEntity* entity = AsEntity(object);
        return entity && entity->PutProp(id, cell);
    }
    if (Within(id, 5001, 5025)) {
        auto* vertex = static_cast<KxVertex*>(AsMarkedObject(object, kVertexMarker));
        return vertex && vertex->PutProp(id);
    }
    if (Within(id, 5051, 5054)) {
        CTinPoint* point = AsTinPoint(object);
        return point && WriteByTable(CTinPoint::PropTable(), *point, id, cell);
    }
    if (Within(id, 5101, 5160)) {
        KxCommand* command = AsCommand(object);
        return command && command->SetProp(id, cell);
    }
    if (Within(id, 281, 288)) {
        KxFont* font = AsFont(object);
        return font && WriteByTable(FontPropTable(), *font, id, cell);
    }
    if (id == 9001) {
        KxCmdWindow* window = AsCmdWindow(object);
        return window && WriteByTable(CmdWindowPropTable(), *window, id, cell);
    }
    if (Within(id, 9002, 9003)) {
        KxPropWindow* window = LivePropWindowOf(object);
        return window && WriteByTable(PropWindowPropTable(), *window, id, cell);
    }
    return false;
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
    SetTextCell(text ? std::u16string_view(text) : std::u16string_view());
    return property_exports_detail::RoutePut(object, identifier, PropCellKind::Text) ? 1 : 0;
}

int kxPropPutHandle(KxHandle object, int identifier, KxHandle value)
{
    ValueCells().handle = value;
    return property_exports_detail::RoutePut(object, identifier, PropCellKind::Handle) ? 1 : 0;
}

} // extern "C"
