// The window's property table (301 to 329) through the engine's value cells.
#include "commands/window.h"
#include "database/block.h"
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/view.h"
#include "foundation/ge_angle.h"
#include "foundation/property_ids.h"

namespace kx {

namespace window_properties_detail {

// The cursor in drawing units in the float cell and in the view's pixels in the integer cell.
template <bool ForY>
bool CursorToCells(const KxWindow& window, PropertyCells& cells)
{
    // Both cells are filled whatever kind the row declares, so a reader of the integer cell gets
    // the pixel and one of the float cell the drawing unit. The template argument picks the axis.
    const platform::Point pixel = window.CursorPixel();
    cells.intValue = ForY ? pixel.y : pixel.x;
    cells.floatValue = ForY ? window.Cursor().y : window.Cursor().x;
    return true;
}

// The rubber band's base, the origin while there is none.
CGePoint RubberBaseOf(const KxWindow& window)
{
    CGePoint base;
    // The result can be dropped here: whether there is a base is told by its own row,
    // kxPropWindowHasRubberBase.
    window.GetRubberBase(base);
    return base;
}

// A captureless lambda for each side of the rectangle, so that it can be a template argument of
// ValueRow. The four pick rows share it, and each read asks GetPickRect anew.
template <double CGeRect::*Side>
constexpr auto kPickSide = [](const KxWindow& window) { return window.GetPickRect().*Side; };

} // namespace window_properties_detail

std::span<const KxPropSpec<KxWindow>> KxWindow::PropTable()
{
    using namespace window_properties_detail;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // Each row joins an id and a value kind with a reader and, where the property can be set, a
    // writer. The array is static, so the span returned below stays valid after the call.
    static constexpr KxPropSpec<KxWindow> kProps[] = {
        {{kxPropWindowUserValue, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) { return (cells.intValue = o.userValue, true); },
         [](KxWindow& o, const Cells& cells, Cell cell) {
             // The caller's cell kind tells which cell holds the value. A float loses its
             // fraction: 7.9 is stored as 7. The comma expression assigns and then reports
             // success.
             return (o.userValue = cell == Cell::Float ? int32_t(cells.floatValue) : cells.intValue, true);
         }},
        {{kxPropWindowView, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxWindow& o, Cells&) { return (SetObjectHandleCell(o.view_), true); }},
        {{kxPropWindowBlock, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxWindow& o, Cells&) { return (SetObjectHandleCell(o.GetBlock()), true); }},
        ValueRow<KxWindow, &KxWindow::GetDrawing>(kxPropWindowDrawing),
        ValueRow<KxWindow, &KxWindow::Width>(kxPropWindowWidth),
        ValueRow<KxWindow, &KxWindow::Height>(kxPropWindowHeight),
        ValueRow<KxWindow, &KxWindow::Hwnd>(kxPropWindowNativeWindow),
        ValueRow<KxWindow, &KxWindow::hasFocus>(kxPropWindowHasFocus),
        {{kxPropWindowText, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxWindow& o, Cells&) { return (SetTextCell(o.text_), true); },
         [](KxWindow& o, const Cells&, Cell) {
             // The new text arrives in the shared text cell, not in the cells argument, and the
             // window is redrawn at once.
             o.SetText(TextCell());
             o.Redraw();
             return true;
         }},
        {{kxPropWindowCursorX, 0, 0, nullptr}, KxPropValue::Float, CursorToCells<false>},
        {{kxPropWindowCursorY, 0, 0, nullptr}, KxPropValue::Float, CursorToCells<true>},
        ValueRow<KxWindow,
                 [](const KxWindow& o) {
                     // Only the yes or no matters here; the base itself is read through the two
                     // rows that follow.
                     CGePoint base;
                     return o.GetRubberBase(base);
                 }>(kxPropWindowHasRubberBase),
        ValueRow<KxWindow, kPointX<RubberBaseOf>>(kxPropWindowRubberBaseX),
        ValueRow<KxWindow, kPointY<RubberBaseOf>>(kxPropWindowRubberBaseY),
        ValueRow<KxWindow, &KxWindow::GetRubberDistance>(kxPropWindowRubberDistance),
        {{kxPropWindowRubberAngle, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxWindow& o, Cells& cells) {
             CGePoint base;
             // Without a base the angle is 0, and the read still succeeds. The base is the second
             // argument, as in the grip drag.
             cells.floatValue = o.GetRubberBase(base) ? AngleFromPoints(o.cursor_, base) : 0;
             // The text cell gets the same angle formatted in the drawing's units, so the float
             // cell must be set first.
             SetTextCell(FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, cells.floatValue));
             return true;
         }},
        ValueRow<KxWindow, &KxWindow::userHandle, &KxWindow::userHandle>(kxPropWindowUserHandle),
        {{kxPropWindowShowPickBox, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxWindow& o, Cells& cells) { return (cells.boolValue = o.showPickBox, true); },
         [](KxWindow& o, const Cells& cells, Cell cell) {
             // An integer counts as true unless it is 0; other kinds are taken from the boolean
             // cell.
             return (o.showPickBox = cell == Cell::Int ? cells.intValue != 0 : cells.boolValue, true);
         }},
        {{kxPropWindowRunningCommand, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxWindow& o, Cells& cells) {
             // With no command running the cell is set to 0 and the read reports false, so a
             // caller can tell this from a real id.
             cells.intValue = o.running_ ? o.running_->Id() : 0;
             return o.running_ != nullptr;
         }},
        ValueRow<KxWindow, [](const KxWindow& o) { return o.view_ ? o.view_->State().unitsPerPixel : 0; }>(
            kxPropWindowUnitsPerPixel),
        ValueRow<KxWindow, &KxWindow::GetPickTolerance>(kxPropWindowPickTolerance),
        ValueRow<KxWindow, kPickSide<&CGeRect::x1>>(kxPropWindowPickLeft),
        ValueRow<KxWindow, kPickSide<&CGeRect::y1>>(kxPropWindowPickBottom),
        ValueRow<KxWindow, kPickSide<&CGeRect::x2>>(kxPropWindowPickRight),
        ValueRow<KxWindow, kPickSide<&CGeRect::y2>>(kxPropWindowPickTop),
    };
    return kProps;
}

platform::Point KxWindow::CursorPixel() const
{
    // Without a view there is nothing to convert with, and the result is pixel (0, 0).
    return view_ ? view_->State().WorldToPixel(cursor_) : platform::Point{};
}

bool KxWindow::GetProp(int id) const
{
    // The return value only tells success; the value itself is left in the engine's cells by the
    // row's reader.
    return ReadByTable(PropTable(), *this, id);
}

bool KxWindow::PutProp(int id, PropCellKind cell)
{
    // The cell kind is handed on to the row's writer, which needs it to choose between the cells.
    return WriteByTable(PropTable(), *this, id, cell);
}

} // namespace kx
