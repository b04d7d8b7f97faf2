// The running command's property table: what the host reads of a command, its window and view, and
// the values a host-driven command keeps for it.
#include "commands/command.h"

#include "commands/host_command.h"
#include "commands/window.h"
#include "database/prop_table.h"
#include "database/view.h"

#include <cmath>

namespace kx {

namespace command_properties_detail {

enum : int {
    kPropCmdId = 5102,
    kPropCmdStep = 5103,
    kPropCmdWindow = 5104,
    kPropCmdNativeWindow = 5105,
    kPropCmdDrawing = 5106,
    kPropCmdBlock = 5107,
    kPropCmdView = 5108,
    kPropCmdCursorX = 5109,
    kPropCmdCursorY = 5110,
    kPropCmdUnitsPerPixel = 5111,
    kPropCmdPickTolerance = 5112,
    kPropCmdPickLeft = 5113,
    kPropCmdPickBottom = 5114,
    kPropCmdPickRight = 5115,
    kPropCmdPickTop = 5116,
    kPropCmdSnapModes = 5117,
    kPropCmdOneShotSnap = 5118,
    kPropCmdPointCount = 5119,
    kPropCmdUserInt1 = 5120,
    kPropCmdUserReal1 = 5130,
    kPropCmdUserHandle1 = 5140,
    kPropCmdUserText = 5150,
    kPropCmdLastText = 5151,
};

using Cmd = KxCommand;
using Host = KxCmd_CUSTOM;
using Cells = PropertyCells;
using Cell = PropCellKind;

// The cursor in drawing units in the float cell and in the view's pixels in the integer cell.
template <int Id, bool ForY>
constexpr KxPropSpec<Cmd> CursorRow(const char* name)
{
    return {{Id, 0, 0, nullptr}, name, KxPropValue::Float, [](const Cmd& o, Cells& cells) {
                const KxWindow* window = o.Window();
                const KxDbView* view = o.GetView();
                const CGePoint cursor = window ? window->Cursor() : CGePoint();
                const platform::Point pixel = view ? view->State().WorldToPixel(cursor) : platform::Point{};
                cells.floatValue = ForY ? cursor.y : cursor.x;
                cells.intValue = ForY ? pixel.y : pixel.x;
                return true;
            }};
}

// A side of the window's pick box: left, bottom, right or top.
template <int Id, double CGeRect::*Side>
constexpr KxPropSpec<Cmd> PickRow(const char* name)
{
    return {{Id, 0, 0, nullptr}, name, KxPropValue::Float, [](const Cmd& o, Cells& cells) {
                return (cells.floatValue = o.Window() ? o.Window()->GetPickRect().*Side : 0, true);
            }};
}

// The values a host-driven command keeps; an engine command has none.
template <int Id, KxPropValue Value, void (*Read)(const Host&, Cells&)>
constexpr KxPropSpec<Cmd> HostRow(const char* name)
{
    return {{Id, 0, 0, nullptr}, name, Value, [](const Cmd& o, Cells& cells) {
                return o.IsHostDriven() && (Read(static_cast<const Host&>(o), cells), true);
            }};
}

constexpr KxPropSpec<Cmd> kProps[] = {
    {{kPropCmdId, 0, 0, nullptr},
     "kxPropCmdId",
     KxPropValue::Int,
     [](const Cmd& o, Cells& cells) { return (cells.intValue = o.Id(), true); }},
    {{kPropCmdStep, 0, 0, nullptr},
     "kxPropCmdStep",
     KxPropValue::Int,
     [](const Cmd& o, Cells& cells) { return (cells.intValue = o.step, true); },
     [](Cmd& o, const Cells& cells, Cell) { return (o.step = cells.intValue, true); }},
    {{kPropCmdWindow, 0, 0, nullptr},
     "kxPropCmdWindow",
     KxPropValue::Handle,
     [](const Cmd& o, Cells& cells) { return (cells.handle = o.Window(), true); }},
    {{kPropCmdNativeWindow, 0, 0, nullptr},
     "kxPropCmdNativeWindow",
     KxPropValue::Handle,
     [](const Cmd& o, Cells& cells) { return (cells.handle = o.Window() ? o.Window()->Hwnd() : nullptr, true); }},
    {{kPropCmdDrawing, 0, 0, nullptr},
     "kxPropCmdDrawing",
     KxPropValue::Handle,
     [](const Cmd& o, Cells& cells) { return (cells.handle = o.GetDrawing(), true); }},
    {{kPropCmdBlock, 0, 0, nullptr},
     "kxPropCmdBlock",
     KxPropValue::Handle,
     [](const Cmd& o, Cells& cells) { return (cells.handle = o.GetBlock(), true); }},
    {{kPropCmdView, 0, 0, nullptr},
     "kxPropCmdView",
     KxPropValue::Handle,
     [](const Cmd& o, Cells& cells) { return (cells.handle = o.GetView(), true); }},
    CursorRow<kPropCmdCursorX, false>("kxPropCmdCursorX"),
    CursorRow<kPropCmdCursorY, true>("kxPropCmdCursorY"),
    {{kPropCmdUnitsPerPixel, 0, 0, nullptr},
     "kxPropCmdUnitsPerPixel",
     KxPropValue::Float,
     [](const Cmd& o, Cells& cells) {
         return (cells.floatValue = o.GetView() ? o.GetView()->State().unitsPerPixel : 0, true);
     }},
    {{kPropCmdPickTolerance, 0, 0, nullptr},
     "kxPropCmdPickTolerance",
     KxPropValue::Float,
     [](const Cmd& o, Cells& cells) {
         return (cells.floatValue = o.Window() ? o.Window()->GetPickTolerance() : 0, true);
     }},
    PickRow<kPropCmdPickLeft, &CGeRect::x1>("kxPropCmdPickLeft"),
    PickRow<kPropCmdPickBottom, &CGeRect::y1>("kxPropCmdPickBottom"),
    PickRow<kPropCmdPickRight, &CGeRect::x2>("kxPropCmdPickRight"),
    PickRow<kPropCmdPickTop, &CGeRect::y2>("kxPropCmdPickTop"),
    // The view's running object-snap modes in the integer cell and whether snapping is on in the
    // switch cell; put as a switch, snapping goes on or off, else the modes are replaced.
    {{kPropCmdSnapModes, 0, 0, nullptr},
     "kxPropCmdSnapModes",
     KxPropValue::Int,
     [](const Cmd& o, Cells& cells) {
         const KxDbView* view = o.GetView();
         cells.intValue = view ? int32_t(view->State().snap.modes) : 0;
         cells.boolValue = view && view->State().snap.IsActive();
         return true;
     },
     [](Cmd& o, const Cells& cells, Cell cell) {
         KxDbView* view = o.GetView();
         if (view && cell == PropCellKind::Bool)
             view->State().snap.SetOn(cells.boolValue);
         else if (view)
             view->State().snap.modes = uint32_t(cells.intValue);
         return view != nullptr;
     }},
    {{kPropCmdOneShotSnap, 0, 0, nullptr},
     "kxPropCmdOneShotSnap",
     KxPropValue::Int,
     [](const Cmd& o, Cells& cells) {
         return (cells.intValue = o.GetView() ? int32_t(o.GetView()->State().snap.oneShot) : 0, true);
     },
     [](Cmd& o, const Cells& cells, Cell) {
         KxDbView* view = o.GetView();
         return view && (view->State().snap.oneShot = uint32_t(cells.intValue), true);
     }},
    HostRow<kPropCmdPointCount, KxPropValue::Int,
            [](const Host& host, Cells& cells) { cells.intValue = host.PointCount(); }>("kxPropCmdPointCount"),
    // The first of each run of ten values the host keeps; CommandUserValue serves them all.
    {{kPropCmdUserInt1, 0, 0, nullptr}, "kxPropCmdUserInt1", KxPropValue::Int},
    {{kPropCmdUserReal1, 0, 0, nullptr}, "kxPropCmdUserReal1", KxPropValue::Float},
    {{kPropCmdUserHandle1, 0, 0, nullptr}, "kxPropCmdUserHandle1", KxPropValue::Handle},
    {{kPropCmdUserText, 0, 0, nullptr},
     "kxPropCmdUserText",
     KxPropValue::Text,
     HostRow<kPropCmdUserText, KxPropValue::Text, [](const Host& host, Cells&) { SetTextCell(host.userText); }>(nullptr)
         .read,
     [](Cmd& o, const Cells&, Cell) {
         return o.IsHostDriven() && (static_cast<Host&>(o).SetUserText(TextCell()), true);
     }},
    HostRow<kPropCmdLastText, KxPropValue::Text, [](const Host& host, Cells&) { SetTextCell(host.lastText); }>(
        "kxPropCmdLastText"),
};

// Hands one of the host's user values and its cell to take; false for another identifier.
template <class HostRef, class Take>
bool CommandUserValue(HostRef& host, int id, Take take)
{
    const auto in = [id](int first) { return id >= first && id < first + Host::kUserValues; };
    PropertyCells& cells = ValueCells();
    if (in(kPropCmdUserInt1))
        return take(host.userInts[size_t(id - kPropCmdUserInt1)], cells.intValue);
    if (in(kPropCmdUserReal1))
        return take(host.userDoubles[size_t(id - kPropCmdUserReal1)], cells.floatValue);
    if (in(kPropCmdUserHandle1))
        return take(host.userHandles[size_t(id - kPropCmdUserHandle1)], cells.handle);
    return false;
}

} // namespace command_properties_detail

std::span<const KxPropSpec<KxCommand>> KxCommand::PropTable()
{
    return command_properties_detail::kProps;
}

bool KxCommand::GetProp(int propertyId) const
{
    using namespace command_properties_detail;
    if (marker != kBuiltInTag && marker != kHostTag)
        return false;
    if (IsHostDriven() && CommandUserValue(static_cast<const Host&>(*this), propertyId, [](const auto& value, auto& valueCell) {
            valueCell = value;
            return true;
        }))
        return true;
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxCommand::PutProp(int propertyId, PropCellKind cellKind)
{
    using namespace command_properties_detail;
    if (marker != kBuiltInTag && marker != kHostTag)
        return false;
    if (IsHostDriven() && CommandUserValue(static_cast<Host&>(*this), propertyId, [](auto& value, const auto& valueCell) {
            value = valueCell;
            return true;
        }))
        return true;
    return WriteByTable(PropTable(), *this, propertyId, cellKind);
}

bool KxCommand::EqualPoints(const CGePoint& a, const CGePoint& b, double n) const
{
    KxDbView* view = GetView();
    if (!view)
        return false;
    const double tolerance = n * view->State().unitsPerPixel;
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

} // namespace kx
