// The running command's property table: what the host reads of a command, its window and view, and
// the values a host-driven command keeps for it.
#include "commands/command.h"

#include "commands/host_command.h"
#include "commands/window.h"
#include "database/prop_table.h"
#include "database/view.h"
#include "foundation/property_ids.h"

#include <cmath>

namespace kx {

namespace command_properties_detail {

using Cmd = KxCommand;
using Host = KxCmd_CUSTOM;
using Cells = PropertyCells;
using Cell = PropCellKind;

// The cursor in drawing units in the float cell and in the view's pixels in the integer cell.
template <int Id, bool ForY>
constexpr KxPropSpec<Cmd> CursorRow()
{
    return {{Id, 0, 0, nullptr}, KxPropValue::Float, [](const Cmd& o, Cells& cells) {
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
template <double CGeRect::*Side>
constexpr auto kPickSide = [](const Cmd& o) { return o.Window() ? o.Window()->GetPickRect().*Side : 0; };

// The values a host-driven command keeps; an engine command has none.
template <int Id, KxPropValue Value, void (*Read)(const Host&, Cells&)>
constexpr KxPropSpec<Cmd> HostRow()
{
    return {{Id, 0, 0, nullptr}, Value, [](const Cmd& o, Cells& cells) {
                return o.IsHostDriven() && (Read(static_cast<const Host&>(o), cells), true);
            }};
}

constexpr KxPropSpec<Cmd> kProps[] = {
    ValueRow<Cmd, &Cmd::Id>(kxPropCmdId),
    ValueRow<Cmd, &Cmd::step, &Cmd::step>(kxPropCmdStep),
    ValueRow<Cmd, &Cmd::Window>(kxPropCmdWindow),
    ValueRow<Cmd, [](const Cmd& o) { return o.Window() ? o.Window()->Hwnd() : nullptr; }>(kxPropCmdNativeWindow),
    ValueRow<Cmd, &Cmd::GetDrawing>(kxPropCmdDrawing),
    ValueRow<Cmd, &Cmd::GetBlock>(kxPropCmdBlock),
    ValueRow<Cmd, &Cmd::GetView>(kxPropCmdView),
    CursorRow<kxPropCmdCursorX, false>(),
    CursorRow<kxPropCmdCursorY, true>(),
    ValueRow<Cmd, [](const Cmd& o) { return o.GetView() ? o.GetView()->State().unitsPerPixel : 0; }>(
        kxPropCmdUnitsPerPixel),
    ValueRow<Cmd, [](const Cmd& o) { return o.Window() ? o.Window()->GetPickTolerance() : 0; }>(kxPropCmdPickTolerance),
    ValueRow<Cmd, kPickSide<&CGeRect::x1>>(kxPropCmdPickLeft),
    ValueRow<Cmd, kPickSide<&CGeRect::y1>>(kxPropCmdPickBottom),
    ValueRow<Cmd, kPickSide<&CGeRect::x2>>(kxPropCmdPickRight),
    ValueRow<Cmd, kPickSide<&CGeRect::y2>>(kxPropCmdPickTop),
    // The view's running object-snap modes in the integer cell and whether snapping is on in the
    // switch cell; put as a switch, snapping goes on or off, else the modes are replaced.
    {{kxPropCmdSnapModes, 0, 0, nullptr},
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
    {{kxPropCmdOneShotSnap, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Cmd& o, Cells& cells) {
         return (cells.intValue = o.GetView() ? int32_t(o.GetView()->State().snap.oneShot) : 0, true);
     },
     [](Cmd& o, const Cells& cells, Cell) {
         KxDbView* view = o.GetView();
         return view && (view->State().snap.oneShot = uint32_t(cells.intValue), true);
     }},
    HostRow<kxPropCmdPointCount, KxPropValue::Int,
            [](const Host& host, Cells& cells) { cells.intValue = host.PointCount(); }>(),
    // The first of each run of ten values the host keeps; CommandUserValue serves them all.
    {{kxPropCmdUserInt1, 0, 0, nullptr}, KxPropValue::Int},
    {{kxPropCmdUserReal1, 0, 0, nullptr}, KxPropValue::Float},
    {{kxPropCmdUserHandle1, 0, 0, nullptr}, KxPropValue::Handle},
    {{kxPropCmdUserText, 0, 0, nullptr},
     KxPropValue::Text,
     HostRow<kxPropCmdUserText, KxPropValue::Text, [](const Host& host, Cells&) { SetTextCell(host.userText); }>().read,
     [](Cmd& o, const Cells&, Cell) {
         return o.IsHostDriven() && (static_cast<Host&>(o).SetUserText(TextCell()), true);
     }},
    HostRow<kxPropCmdLastText, KxPropValue::Text, [](const Host& host, Cells&) { SetTextCell(host.lastText); }>(),
};

// Hands one of the host's user values and its cell to take; false for another identifier.
template <class HostRef, class Take>
bool CommandUserValue(HostRef& host, int id, Take take)
{
    const auto in = [id](int first) { return id >= first && id < first + Host::kUserValues; };
    PropertyCells& cells = ValueCells();
    if (in(kxPropCmdUserInt1))
        return take(host.userInts[size_t(id - kxPropCmdUserInt1)], cells.intValue);
    if (in(kxPropCmdUserReal1))
        return take(host.userDoubles[size_t(id - kxPropCmdUserReal1)], cells.floatValue);
    if (in(kxPropCmdUserHandle1))
        return take(host.userHandles[size_t(id - kxPropCmdUserHandle1)], cells.handle);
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
    if (IsHostDriven() &&
        CommandUserValue(static_cast<const Host&>(*this), propertyId, [](const auto& value, auto& valueCell) {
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
    if (IsHostDriven() &&
        CommandUserValue(static_cast<Host&>(*this), propertyId, [](auto& value, const auto& valueCell) {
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
