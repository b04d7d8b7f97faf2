// The window's property table (301 to 329) through the engine's value cells.
#include "commands/window.h"
#include "database/block.h"
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/view.h"
#include "foundation/ge_angle.h"
#include "foundation/property_ids.h"

namespace kx {

std::span<const KxPropSpec<KxWindow>> KxWindow::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<KxWindow> kProps[] = {
        {{kxPropWindowUserValue, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) { return (cells.intValue = o.userValue, true); },
         [](KxWindow& o, const Cells& cells, Cell cell) {
             return (o.userValue = cell == Cell::Float ? int32_t(cells.floatValue) : cells.intValue, true);
         }},
        {{kxPropWindowView, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxWindow& o, Cells&) { return (SetObjectHandleCell(o.view_), true); }},
        {{kxPropWindowBlock, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxWindow& o, Cells&) { return (SetObjectHandleCell(o.GetBlock()), true); }},
        {{kxPropWindowDrawing, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxWindow& o, Cells& cells) { return (cells.handle = o.GetDrawing(), true); }},
        {{kxPropWindowWidth, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) { return (cells.intValue = o.width_, true); }},
        {{kxPropWindowHeight, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) { return (cells.intValue = o.height_, true); }},
        {{kxPropWindowNativeWindow, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxWindow& o, Cells& cells) { return (cells.handle = o.hwnd_, true); }},
        {{kxPropWindowHasFocus, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxWindow& o, Cells& cells) { return (cells.boolValue = o.hasFocus, true); }},
        {{kxPropWindowText, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxWindow& o, Cells&) { return (SetTextCell(o.text_), true); },
         [](KxWindow& o, const Cells&, Cell) {
             o.SetText(TextCell());
             o.Redraw();
             return true;
         }},
        {{kxPropWindowCursorX, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             cells.intValue = o.CursorPixel().x;
             cells.floatValue = o.cursor_.x;
             return true;
         }},
        {{kxPropWindowCursorY, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             cells.intValue = o.CursorPixel().y;
             cells.floatValue = o.cursor_.y;
             return true;
         }},
        {{kxPropWindowHasRubberBase, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             cells.boolValue = o.GetRubberBase(base);
             return true;
         }},
        {{kxPropWindowRubberBaseX, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             o.GetRubberBase(base);
             cells.floatValue = base.x;
             return true;
         }},
        {{kxPropWindowRubberBaseY, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             o.GetRubberBase(base);
             cells.floatValue = base.y;
             return true;
         }},
        {{kxPropWindowRubberDistance, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetRubberDistance(), true); }},
        {{kxPropWindowRubberAngle, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             cells.floatValue = o.GetRubberBase(base) ? AngleFromPoints(o.cursor_, base) : 0;
             SetTextCell(FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, cells.floatValue));
             return true;
         }},
        {{kxPropWindowUserHandle, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxWindow& o, Cells& cells) { return (cells.handle = o.userHandle, true); },
         [](KxWindow& o, const Cells& cells, Cell) { return (o.userHandle = cells.handle, true); }},
        {{kxPropWindowShowPickBox, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxWindow& o, Cells& cells) { return (cells.boolValue = o.showPickBox, true); },
         [](KxWindow& o, const Cells& cells, Cell cell) {
             return (o.showPickBox = cell == Cell::Int ? cells.intValue != 0 : cells.boolValue, true);
         }},
        {{kxPropWindowRunningCommand, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) {
             cells.intValue = o.running_ ? o.running_->Id() : 0;
             return o.running_ != nullptr;
         }},
        {{kxPropWindowUnitsPerPixel, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             return (cells.floatValue = o.view_ ? o.view_->State().unitsPerPixel : 0, true);
         }},
        {{kxPropWindowPickTolerance, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickTolerance(), true); }},
        {{kxPropWindowPickLeft, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickRect().x1, true); }},
        {{kxPropWindowPickBottom, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickRect().y1, true); }},
        {{kxPropWindowPickRight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) { return (cells.floatValue = o.GetPickRect().x2, true); }},
        {{kxPropWindowPickTop, 0, 0, nullptr},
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
