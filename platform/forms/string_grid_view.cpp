#include "platform/forms/string_grid_view.h"

#include "platform/core/number_text.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace platform::forms {

namespace string_grid_view_detail {

constexpr Color kGridLine = Rgb(192, 192, 192);
constexpr Color kSelectedFill = Rgb(204, 232, 255);
constexpr Color kCellFill = Rgb(255, 255, 255);

const char16_t* RegisteredClass()
{
    RegisterWindowClass({kStringGridClass, &StringGridProc, 0, Cursor::Arrow, static_cast<std::int64_t>(kCellFill)});
    return kStringGridClass;
}

} // namespace string_grid_view_detail

std::intptr_t StringGridProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    auto* view = dynamic_cast<StringGridView*>(Control::FromHandle(window));
    if (view && kind == Message::LButtonDown) {
        view->Clicked(ParamX(lparam), ParamY(lparam), static_cast<std::uint32_t>(wparam));
        return 0;
    }
    if (view && kind == Message::KeyDown) {
        view->KeyPressed(static_cast<std::uint32_t>(wparam));
        return 0;
    }
    if (view && kind == Message::Char) {
        view->CharTyped(static_cast<char16_t>(wparam));
        return 0;
    }
    if (view && kind == Message::Paint) {
        view->Paint();
        return 0;
    }
    return DefaultWindowProc(window, kind, wparam, lparam);
}

StringGridView::StringGridView(std::u16string_view name, Window* parent, StringGrid& grid)
    : Control(name, string_grid_view_detail::RegisteredClass(), style::Child | style::Visible, parent),
      grid_(grid),
      topRow_(grid.FixedRows())
{
}

int StringGridView::VisibleRows() const
{
    return std::max(1, ClientHeight() / kRowHeight - grid_.FixedRows());
}

bool StringGridView::CellAt(int x, int y, int& column, int& row) const
{
    if (x < 0 || y < 0)
        return false;
    column = x / kColumnWidth;
    const int line = y / kRowHeight;
    row = line < grid_.FixedRows() ? line : topRow_ + line - grid_.FixedRows();
    return column < grid_.ColumnCount() && row < grid_.RowCount();
}

void StringGridView::ScrollToMiddle(int row)
{
    const int lastTop = std::max(grid_.FixedRows(), grid_.RowCount() - VisibleRows());
    topRow_ = std::clamp(row - VisibleRows() / 2, grid_.FixedRows(), lastTop);
    Repaint();
}

void StringGridView::SelectRow(int row)
{
    selectedRow_ = row;
    selectedRows_ = {row};
    Repaint();
}

std::vector<int> StringGridView::SelectedRows() const
{
    std::vector<int> rows;
    for (int row : selectedRows_)
        if (row >= grid_.FixedRows() && row < grid_.RowCount())
            rows.push_back(row);
    return rows;
}

void StringGridView::ExtendSelection(int row, std::uint32_t keys)
{
    if (keys & mouse_keys::Shift) {
        const int from = std::min(row, selectedRow_), to = std::max(row, selectedRow_);
        selectedRows_.clear();
        for (int r = std::max(from, grid_.FixedRows()); r <= to; ++r)
            selectedRows_.push_back(r);
        selectedRow_ = row;
    } else if (keys & mouse_keys::Control) {
        const auto found = std::lower_bound(selectedRows_.begin(), selectedRows_.end(), row);
        if (found != selectedRows_.end() && *found == row)
            selectedRows_.erase(found);
        else
            selectedRows_.insert(found, row);
        selectedRow_ = row;
    } else {
        SelectRow(row);
    }
    Repaint();
}

void StringGridView::SelectCell(int column, int row)
{
    editing_ = false;
    currentColumn_ = column;
    SelectRow(row);
}

void StringGridView::Clicked(int x, int y, std::uint32_t keys)
{
    int column = 0, row = 0;
    if (!CellAt(x, y, column, row))
        return;
    if (row == 0 && column >= grid_.FixedColumns()) {
        ascending_ = grid_.SortColumn() == column ? !ascending_ : true;
        grid_.SortByColumn(column, ascending_);
        SelectRow(selectedRow_);
    } else if (row == filterRow_ && column >= grid_.FixedColumns()) {
        if (!filterMenu_) {
            filterMenu_ = std::make_unique<StringGridFilterMenu>(GetParent(Handle()), grid_);
            filterMenu_->OnFiltered = [this] {
                topRow_ = grid_.FixedRows();
                SelectRow(std::min(selectedRow_, grid_.RowCount() - 1));
            };
        }
        const Point below = ClientToScreen(Handle(), {column * kColumnWidth, (row + 1) * kRowHeight});
        filterMenu_->Popup(column, below, Handle());
    } else if (row < grid_.FixedRows() || column < grid_.FixedColumns()) {
        // A click on a row's fixed cell selects the row, as the grid's row selection does.
        if (row >= grid_.FixedRows())
            ExtendSelection(row, keys);
        if (OnFixedCellClick)
            OnFixedCellClick(column, row);
    } else {
        editing_ = false;
        currentColumn_ = column;
        ExtendSelection(row, keys);
        if (OnClickCell)
            OnClickCell(column, row);
    }
}

void StringGridView::KeyPressed(std::uint32_t key)
{
    if (key == key::Escape) {
        editing_ = false;
    } else if (key == key::Back && editing_ && !editText_.empty()) {
        editText_.pop_back();
    } else if (key == key::Return && editing_) {
        editing_ = false;
        if (!grid_.EditCell(currentColumn_, selectedRow_, editText_) && OnEditRefused)
            OnEditRefused(currentColumn_, selectedRow_, editText_);
    } else {
        return;
    }
    Repaint();
}

void StringGridView::CharTyped(char16_t c)
{
    if (c < u' ' || selectedRow_ < grid_.FixedRows() || currentColumn_ < grid_.FixedColumns())
        return;
    if (c == u' ' && !editing_ && grid_.ToggleCheckBox(currentColumn_, selectedRow_)) {
        Repaint();
        return;
    }
    if (!editing_)
        editText_.clear();
    editing_ = true;
    editText_ += c;
    Repaint();
}

std::u16string StringGridView::ShownText(int column, int row) const
{
    if (row == filterRow_ && column >= grid_.FixedColumns())
        return FilterSummary(grid_, column);
    const std::u16string& text = grid_.Cell(column, row);
    if (row < grid_.FixedRows() || column < grid_.FixedColumns() || !OnGetFloatFormat || text.empty())
        return text;
    // "%0.<decimals>f", the only form the owners give.
    const std::u16string format = OnGetFloatFormat(column, row);
    const size_t point = format.find(u'.');
    std::u16string number;
    if (point == std::u16string::npos || format.empty() || format.back() != u'f' ||
        !NormaliseForEditor(CellEditor::Float, text, number))
        return text;
    const int decimals = ParseInt(std::u16string_view(format).substr(point + 1));
    return FormatDoubleW(ParseDouble(number), 'f', std::clamp(decimals, 0, 15));
}

void StringGridView::Paint()
{
    using namespace string_grid_view_detail;
    PaintSession paint(Handle());
    Canvas& canvas = paint.Canvas();
    const int lines = grid_.FixedRows() + VisibleRows() + 1;
    for (int line = 0; line < lines; ++line) {
        const int row = line < grid_.FixedRows() ? line : topRow_ + line - grid_.FixedRows();
        if (row >= grid_.RowCount())
            break;
        for (int column = 0; column < grid_.ColumnCount(); ++column) {
            const Rect box{column * kColumnWidth, line * kRowHeight, (column + 1) * kColumnWidth,
                           (line + 1) * kRowHeight};
            const bool fixed = row < grid_.FixedRows() || column < grid_.FixedColumns();
            const int asked = fixed || !OnGetCellFill ? -1 : OnGetCellFill(column, row);
            const bool selected = std::binary_search(selectedRows_.begin(), selectedRows_.end(), row);
            const Color fill = fixed ? kWindowFace
                : asked >= 0         ? static_cast<Color>(asked)
                : selected           ? kSelectedFill
                                     : kCellFill;
            canvas.FillRect(box, Brush::SolidColor(kGridLine));
            canvas.FillRect({box.left, box.top, box.right - 1, box.bottom - 1}, Brush::SolidColor(fill));
            const bool edited = editing_ && column == currentColumn_ && row == selectedRow_;
            DrawTextInBox(canvas, edited ? editText_ : ShownText(column, row),
                          {box.left + 2, box.top, box.right - 2, box.bottom},
                          draw_text::kVCenter | draw_text::kSingleLine, kText);
        }
    }
}

} // namespace platform::forms
