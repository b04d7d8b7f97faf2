// The property tables of the host's command and property windows.
#include "engine/api/host_window_properties.h"

#include "commands/cmd_window.h"
#include "database/prop_table.h"
#include "dialogs/prop_window.h"
#include "foundation/property_ids.h"

namespace kx {

namespace host_window_properties_detail {

using Cells = PropertyCells;
using Cell = PropCellKind;

constexpr KxPropSpec<KxCmdWindow> kCmdWindowProps[] = {
    // The frame is shown or hidden only when the flag changes.
    {{kxPropCommandWindowVisible, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const KxCmdWindow& o, Cells& cells) { return (cells.boolValue = o.IsVisible(), true); },
     [](KxCmdWindow& o, const Cells& cells, Cell cell) {
         if (cell != Cell::Bool)
             return false;
         if (o.IsVisible() != cells.boolValue)
             o.SetVisible(cells.boolValue);
         return true;
     }},
};

constexpr KxPropSpec<KxPropWindow> kPropWindowProps[] = {
    {{kxPropPropertyWindowVisible, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const KxPropWindow& o, Cells& cells) { return (cells.boolValue = o.IsVisible(), true); },
     [](KxPropWindow& o, const Cells& cells, Cell cell) {
         return cell == Cell::Bool && (o.SetVisible(cells.boolValue), true);
     }},
    // A refused split still reports success: hosts rely on the put answering for the handle.
    {{kxPropPropertyWindowSplit, 0, 0, nullptr},
     KxPropValue::Float,
     [](const KxPropWindow& o, Cells& cells) { return (cells.floatValue = o.Split(), true); },
     [](KxPropWindow& o, const Cells& cells, Cell cell) {
         return cell == Cell::Float && (o.SetSplit(cells.floatValue), true);
     }},
};

} // namespace host_window_properties_detail

std::span<const KxPropSpec<KxCmdWindow>> CmdWindowPropTable()
{
    return host_window_properties_detail::kCmdWindowProps;
}

std::span<const KxPropSpec<KxPropWindow>> PropWindowPropTable()
{
    return host_window_properties_detail::kPropWindowProps;
}

} // namespace kx
