#include "platform/forms/string_grid_view.h"

#include "platform/forms/menus.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace platform::forms {

namespace string_grid_view_detail {

constexpr Color kGridLine = Rgb(192, 192, 192);
constexpr Color kSelectedFill = Rgb(204, 232, 255);
constexpr Color kCellFill = Rgb(255, 255, 255);
constexpr Color kGroupFill = Rgb(224, 224, 224);

const char16_t* RegisteredClass()
{
    RegisterWindowClass({kStringGridClass, &StringGridProc, 0, Cursor::Arrow, static_cast<std::int64_t>(kCellFill)});
    return kStringGridClass;
}

// Menu entries showing the texts as they are ("&" otherwise marks a key).
std::vector<MenuEntry> MenuEntriesOf(const std::vector<std::u16string>& texts)
{
    std::vector<MenuEntry> entries;
    for (std::u16string text : texts) {
        for (size_t at = text.find(u'&'); at != std::u16string::npos; at = text.find(u'&', at + 2))
            text.insert(at, 1, u'&');
        entries.push_back({.caption = text});
    }
    return entries;
}

} // namespace string_grid_view_detail

std::intptr_t StringGridProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    auto* view = dynamic_cast<StringGridView*>(Control::FromHandle(window));
    if (view && kind == Message::LButtonDown) {
        view->Clicked(ParamX(lparam), ParamY(lparam));
        return 0;
    }
    if (view && (kind == Message::RButtonDown || kind == Message::RButtonUp)) {
        view->RightClicked(ParamX(lparam), ParamY(lparam), kind == Message::RButtonUp);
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

void StringGridView::SetColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    if (column >= static_cast<int>(widths_.size()))
        widths_.resize(column + 1, kColumnWidth);
    widths_[column] = std::max(0, width);
    Repaint();
}

int StringGridView::ColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(widths_.size()) ? widths_[column] : kColumnWidth;
}

Rect StringGridView::CellBox(int column, int line) const
{
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += ColumnWidth(c);
    return {left, line * kRowHeight, left + ColumnWidth(column), (line + 1) * kRowHeight};
}

bool StringGridView::CellAt(int x, int y, int& column, int& row) const
{
    if (x < 0 || y < 0)
        return false;
    column = 0;
    while (column < grid_.ColumnCount() && x >= CellBox(column, 0).right)
        ++column;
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
    Repaint();
}

void StringGridView::SelectCell(int column, int row)
{
    editing_ = false;
    currentColumn_ = column;
    SelectRow(row);
}

void StringGridView::Clicked(int x, int y)
{
    int column = 0, row = 0;
    if (!CellAt(x, y, column, row))
        return;
    if (grid_.IsGroupHeader(row)) {
        grid_.ExpandGroup(row, !grid_.IsGroupExpanded(row));
        Repaint();
    } else if (row == 0 && column >= grid_.FixedColumns() && filterDropDowns_ &&
               x >= CellBox(column, 0).right - kFilterButtonWidth) {
        DropFilter(column, ClientToScreen(Handle(), {x, y}));
    } else if (row == 0 && column >= grid_.FixedColumns()) {
        ascending_ = grid_.SortColumn() == column ? !ascending_ : true;
        grid_.SortByColumn(column, ascending_);
        Repaint();
    } else if (row < grid_.FixedRows() || column < grid_.FixedColumns()) {
        if (OnFixedCellClick)
            OnFixedCellClick(column, row);
    } else {
        const bool again = row == selectedRow_ && column == currentColumn_;
        SelectCell(column, row);
        if (again && grid_.EditorOf(column, row) == CellEditor::List)
            DropList(column, row, ClientToScreen(Handle(), {x, y}));
        if (OnClickCell)
            OnClickCell(column, row);
    }
}

void StringGridView::DropFilter(int column, Point screen)
{
    std::vector<std::u16string> choices{kAllRows};
    for (std::u16string& text : grid_.ColumnTexts(column))
        choices.push_back(std::move(text));
    const int chosen = TrackEntries(string_grid_view_detail::MenuEntriesOf(choices), screen, Handle());
    if (chosen < 0)
        return;
    grid_.ClearFilters();
    if (chosen > 0)
        grid_.ApplyFilter({column, FilterKind::Equal, choices[chosen]});
    Repaint();
    if (OnFilterSelect)
        OnFilterSelect(column, choices[chosen]);
}

void StringGridView::DropList(int column, int row, Point screen)
{
    const std::vector<std::u16string> items =
        grid_.OnGetEditorItems ? grid_.OnGetEditorItems(column, row) : std::vector<std::u16string>{};
    const int chosen = TrackEntries(string_grid_view_detail::MenuEntriesOf(items), screen, Handle());
    if (chosen >= 0 && grid_.EditCell(column, row, items[chosen]))
        Repaint();
}

void StringGridView::RightClicked(int x, int y, bool released)
{
    int column = 0, row = 0;
    if (!CellAt(x, y, column, row))
        return;
    if (!released) {
        if (row >= grid_.FixedRows() && column >= grid_.FixedColumns())
            SelectCell(column, row);
        return;
    }
    // The menu comes with the release, as context menus do: the release never reaches the menu.
    if (OnContextPopup)
        OnContextPopup(column, row, ClientToScreen(Handle(), {x, y}));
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
        if (grid_.IsGroupHeader(row)) {
            PaintGroupHeader(canvas, line, row);
            continue;
        }
        for (int column = 0; column < grid_.ColumnCount(); ++column) {
            const Rect box = CellBox(column, line);
            const bool fixed = row < grid_.FixedRows() || column < grid_.FixedColumns();
            const int asked = fixed || !OnGetCellFill ? -1 : OnGetCellFill(column, row);
            const Color fill = fixed  ? kWindowFace
                : asked >= 0          ? static_cast<Color>(asked)
                : row == selectedRow_ ? kSelectedFill
                                      : kCellFill;
            canvas.FillRect(box, Brush::SolidColor(kGridLine));
            canvas.FillRect({box.left, box.top, box.right - 1, box.bottom - 1}, Brush::SolidColor(fill));
            const bool edited = editing_ && column == currentColumn_ && row == selectedRow_;
            const int textColour = fixed || !OnGetCellTextColour ? -1 : OnGetCellTextColour(column, row);
            const unsigned alignment =
                fixed || !OnGetCellAlignment ? draw_text::kLeft : OnGetCellAlignment(column, row);
            DrawTextInBox(canvas, edited ? editText_ : grid_.Cell(column, row),
                          {box.left + 2, box.top, box.right - 2, box.bottom},
                          alignment | draw_text::kVCenter | draw_text::kSingleLine,
                          textColour >= 0 ? static_cast<Color>(textColour) : kText);
            if (!fixed && OnDrawCell)
                OnDrawCell(canvas, column, row, box);
            if (filterDropDowns_ && row == 0 && column >= grid_.FixedColumns())
                DrawTextInBox(canvas, u"▾", {box.right - kFilterButtonWidth, box.top, box.right - 2, box.bottom},
                              draw_text::kVCenter | draw_text::kSingleLine, kText);
        }
    }
}

void StringGridView::PaintGroupHeader(Canvas& canvas, int line, int row)
{
    using namespace string_grid_view_detail;
    // One cell across the row: the group's sign, then its text and count.
    const Rect box{0, line * kRowHeight, CellBox(grid_.ColumnCount() - 1, line).right, (line + 1) * kRowHeight};
    canvas.FillRect(box, Brush::SolidColor(kGridLine));
    canvas.FillRect({box.left, box.top, box.right - 1, box.bottom - 1}, Brush::SolidColor(kGroupFill));
    const std::u16string sign = grid_.IsGroupExpanded(row) ? u"- " : u"+ ";
    DrawTextInBox(canvas, sign + grid_.Cell(grid_.FixedColumns(), row),
                  {box.left + 2, box.top, box.right - 2, box.bottom}, draw_text::kVCenter | draw_text::kSingleLine,
                  kText);
}

} // namespace platform::forms
