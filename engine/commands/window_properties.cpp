// The window's property table (301 to 329) through the engine's value cells.
#include "commands/window.h"
#include "database/block.h"
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/view.h"
#include "foundation/ge_angle.h"

namespace kx {

std::span<const KxPropSpec<KxWindow>> KxWindow::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<KxWindow> kProps[] = {
        {{301, 0, 0, nullptr},
         "kxPropWindowUserValue",
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) { return (cells.intValue = o.userValue, true); },
         [](KxWindow& o, const Cells& cells, Cell cell) {
             return (o.userValue = cell == Cell::Float ? int32_t(cells.floatValue) : cells.intValue, true);
         }},
        {{302, 0, 0, nullptr},
         "kxPropWindowView",
         KxPropValue::Handle,
         [](const KxWindow& o, Cells&) { return (SetObjectHandleCell(o.view_), true); }},
        {{303, 0, 0, nullptr},
         "kxPropWindowBlock",
         KxPropValue::Handle,
         [](const KxWindow& o, Cells&) { return (SetObjectHandleCell(o.GetBlock()), true); }},
        {{304, 0, 0, nullptr},
         "kxPropWindowDrawing",
         KxPropValue::Handle,
         [](const KxWindow& o, Cells& cells) { return (cells.handle = o.GetDrawing(), true); }},
        {{306, 0, 0, nullptr},
         "kxPropWindowWidth",
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) { return (cells.intValue = o.width_, true); }},
        {{307, 0, 0, nullptr},
         "kxPropWindowHeight",
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) { return (cells.intValue = o.height_, true); }},
        {{308, 0, 0, nullptr},
         "kxPropWindowNativeWindow",
         KxPropValue::Handle,
         [](const KxWindow& o, Cells& cells) { return (cells.handle = o.hwnd_, true); }},
        {{309, 0, 0, nullptr},
         "kxPropWindowHasFocus",
         KxPropValue::Bool,
         [](const KxWindow& o, Cells& cells) { return (cells.boolValue = o.hasFocus, true); }},
        {{310, 0, 0, nullptr},
         "kxPropWindowText",
         KxPropValue::Text,
         [](const KxWindow& o, Cells&) { return (SetTextCell(o.text_), true); },
         [](KxWindow& o, const Cells&, Cell) {
             o.SetText(TextCell());
             o.Redraw();
             return true;
         }},
        {{311, 0, 0, nullptr},
         "kxPropWindowCursorX",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             cells.intValue = o.CursorPixel().x;
             cells.floatValue = o.cursor_.x;
             return true;
         }},
        {{312, 0, 0, nullptr},
         "kxPropWindowCursorY",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             cells.intValue = o.CursorPixel().y;
             cells.floatValue = o.cursor_.y;
             return true;
         }},
        {{314, 0, 0, nullptr},
         "kxPropWindowHasRubberBase",
         KxPropValue::Bool,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             cells.boolValue = o.GetRubberBase(base);
             return true;
         }},
        {{315, 0, 0, nullptr},
         "kxPropWindowRubberBaseX",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             o.GetRubberBase(base);
             cells.floatValue = base.x;
             return true;
         }},
        {{316, 0, 0, nullptr},
         "kxPropWindowRubberBaseY",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             o.GetRubberBase(base);
             cells.floatValue = base.y;
             return true;
         }},
        {{318, 0, 0, nullptr},
         "kxPropWindowRubberDistance",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetRubberDistance(), true); }},
        {{319, 0, 0, nullptr},
         "kxPropWindowRubberAngle",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             cells.floatValue = o.GetRubberBase(base) ? AngleFromPoints(o.cursor_, base) : 0;
             SetTextCell(FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, cells.floatValue));
             return true;
         }},
        {{321, 0, 0, nullptr},
         "kxPropWindowUserHandle",
         KxPropValue::Handle,
         [](const KxWindow& o, Cells& cells) { return (cells.handle = o.userHandle, true); },
         [](KxWindow& o, const Cells& cells, Cell) { return (o.userHandle = cells.handle, true); }},
        {{322, 0, 0, nullptr},
         "kxPropWindowShowPickBox",
         KxPropValue::Bool,
         [](const KxWindow& o, Cells& cells) { return (cells.boolValue = o.showPickBox, true); },
         [](KxWindow& o, const Cells& cells, Cell cell) {
             return (o.showPickBox = cell == Cell::Int ? cells.intValue != 0 : cells.boolValue, true);
         }},
        {{323, 0, 0, nullptr},
         "kxPropWindowRunningCommand",
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) {
             cells.intValue = o.running_ ? o.running_->Id() : 0;
             return o.running_ != nullptr;
         }},
        {{324, 0, 0, nullptr},
         "kxPropWindowUnitsPerPixel",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             return (cells.floatValue = o.view_ ? o.view_->State().unitsPerPixel : 0, true);
         }},
        {{325, 0, 0, nullptr},
         "kxPropWindowPickTolerance",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickTolerance(), true); }},
        {{326, 0, 0, nullptr},
         "kxPropWindowPickLeft",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickRect().x1, true); }},
        {{327, 0, 0, nullptr},
         "kxPropWindowPickBottom",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickRect().y1, true); }},
        {{328, 0, 0, nullptr},
         "kxPropWindowPickRight",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickRect().x2, true); }},
        {{329, 0, 0, nullptr},
         "kxPropWindowPickTop",
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickRect().y2, true); }},
    };
    return kProps;
}

platform::Point KxWindow::CursorPixel() const
{
    return view_ ? view_->State().WorldToPixel(cursor_) : platform::Point{};
}

bool KxWindow::GetProp(int id) const
{
    return ReadByTable(PropTable(), *this, id);
}

bool KxWindow::PutProp(int id, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, id, cell);
}

} // namespace kx
