/*
 * Shows a StringGrid in a window and turns mouse and keyboard input into changes of the grid.
 * StringGridProc hands each message to a StringGridView method, which updates the selection, the
 * typed text or the grid and asks for a repaint; Paint then draws from that state. Screen lines
 * and grid rows are different numbers: RowOfLine maps one to the other through topRow_ and the
 * hidden rows, for painting and hit testing alike. Typed text stays in editText_ while editing_ is
 * set and reaches the grid only through StoreTypedText, so a path that clears editing_ itself
 * drops it.
 */
#include "platform/forms/string_grid_view.h"

#include "platform/core/number_text.h"
#include "platform/forms/menus.h"

#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstdlib>

namespace platform::forms {

namespace string_grid_view_detail {

constexpr Color kGridLine = Rgb(192, 192, 192);
constexpr Color kSelectedFill = Rgb(204, 232, 255);
constexpr Color kCellFill = Rgb(255, 255, 255);
// How near a title cell's right edge a press takes the edge.
constexpr int kEdgeReach = 3;
// The lower limit of a drag only: SetColumnWidth itself accepts 0, which hides the column, and a
// column dragged to nothing could not be grabbed again.
constexpr int kNarrowestColumn = 8;
// The tooltip calls in MouseMoved must all use this same number to reach the one tool covering the
// window.
constexpr std::uintptr_t kHintTool = 1;
constexpr Color kGroupFill = Rgb(224, 224, 224);

// Called while the constructor prepares its base class, so the window class is registered before
// the window is created.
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
        // The search resumes two characters on, past the pair just made; one step would find the
        // new "&" again and never end. "A&B" becomes "A&&B" at index 1 and the search goes on from
        // 3.
        for (size_t at = text.find(u'&'); at != std::u16string::npos; at = text.find(u'&', at + 2))
            text.insert(at, 1, u'&');
        entries.push_back({.caption = text});
    }
    return entries;
}

} // namespace string_grid_view_detail

std::intptr_t StringGridProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    // Null when no StringGridView stands behind the handle. Each branch that uses the view tests
    // it, and the message then falls through to the default handling.
    auto* view = dynamic_cast<StringGridView*>(Control::FromHandle(window));
    if (view && kind == Message::LButtonDown) {
        SetFocus(window); // typed values come to the grid clicked
        view->Clicked(ParamX(lparam), ParamY(lparam), static_cast<std::uint32_t>(wparam));
        return 0;
    }
    // Claims the keys for the grid while a cell is being typed into, and Return also when it moves
    // on to the next cell. Otherwise the surrounding dialog keeps them.
    if (view && kind == Message::DialogKeys)
        return view->editing_ || (wparam == key::Return && view->options.enterMovesOn) ? 1 : 0;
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
    // The focus going elsewhere (a button of the window) leaves the cell being typed into.
    if (view && kind == Message::KillFocus)
        view->LeaveEditedCell();
    if (view && kind == Message::Paint) {
        view->Paint();
        return 0;
    }
    if (view && kind == Message::MouseMove) {
        view->MouseMoved(ParamX(lparam), ParamY(lparam));
        return 0;
    }
    if (view && kind == Message::LButtonUp) {
        view->Released();
        return 0;
    }
    // Has to come before the general Notify branch below, which would pass the tooltip's request
    // for its text to ContainerProc.
    if (view && kind == Message::Notify &&
        reinterpret_cast<const NotifyHeader*>(lparam)->code == tooltip_notify::NeedText) {
        reinterpret_cast<ToolTipNotify*>(lparam)->text = view->HintUnderPointer();
        return 0;
    }
    // A control placed over a cell (a colour chooser) hears its own notifications, as in a panel.
    if (kind == Message::Command || kind == Message::Notify)
        return ContainerProc(window, kind, wparam, lparam);
    return DefaultWindowProc(window, kind, wparam, lparam);
}

// The view keeps a reference to the grid, so the grid must outlive it. Scrolling starts at the
// first row after the fixed ones.
StringGridView::StringGridView(std::u16string_view name, Window* parent, StringGrid& grid)
    : Control(name, string_grid_view_detail::RegisteredClass(), style::Child | style::Visible, parent),
      grid_(grid),
      topRow_(grid.FixedRows())
{
}

// Columns never given a width have no entry in widths_ and get the default, so the vector may be
// shorter than the grid's column count.
int StringGridView::ColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(widths_.size()) ? widths_[column] : kColumnWidth;
}

void StringGridView::SetColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    if (column >= static_cast<int>(widths_.size()))
        widths_.resize(column + 1, kColumnWidth);
    // A negative width is stored as 0, and Paint skips such a column.
    widths_[column] = std::max(0, width);
    Repaint();
}

int StringGridView::ColumnLeft(int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += ColumnWidth(c);
    return left;
}

// Counts whole rows below the fixed ones, and at least one, so that the scrolling sums still work
// in a very low window. Room for ten rows with two fixed gives 8.
int StringGridView::VisibleRows() const
{
    return std::max(1, ClientHeight() / kRowHeight - grid_.FixedRows());
}

void StringGridView::SetRowHidden(int row, bool hidden)
{
    if (row < 0)
        return;
    if (row >= static_cast<int>(hiddenRows_.size()))
        hiddenRows_.resize(row + 1, 0);
    hiddenRows_[row] = hidden ? 1 : 0;
    Repaint();
}

// A fixed row is never hidden, even if SetRowHidden marked it. Rows beyond the vector's end were
// never marked and count as shown.
bool StringGridView::RowHidden(int row) const
{
    return row >= grid_.FixedRows() && row < static_cast<int>(hiddenRows_.size()) && hiddenRows_[row] != 0;
}

int StringGridView::RowOfLine(int line) const
{
    if (line < grid_.FixedRows())
        return line;
    int row = topRow_;
    for (int shown = grid_.FixedRows();; ++row) {
        while (row < grid_.RowCount() && RowHidden(row))
            ++row;
        if (row >= grid_.RowCount())
            return -1;
        if (shown++ == line)
            return row;
    }
}

// Takes a screen line, not a grid row; the two differ once the view is scrolled or rows are
// hidden.
Rect StringGridView::CellBox(int column, int line) const
{
    const int left = ColumnLeft(column);
    return {left, line * kRowHeight, left + ColumnWidth(column), (line + 1) * kRowHeight};
}

// The outputs may be written even when the result is false, so callers must test the result before
// using them. A column of width 0 is never hit, as it does not move the left edge past x.
bool StringGridView::CellAt(int x, int y, int& column, int& row) const
{
    if (x < 0 || y < 0)
        return false;
    column = 0;
    for (int left = 0; column < grid_.ColumnCount(); ++column) {
        left += ColumnWidth(column);
        if (x < left)
            break;
    }
    row = RowOfLine(y / kRowHeight);
    return column < grid_.ColumnCount() && row >= 0 && row < grid_.RowCount();
}

void StringGridView::ScrollToMiddle(int row)
{
    // The last top row still fills the window. With 100 rows, one fixed and 10 visible it is 90:
    // row 50 puts the top at 45, row 98 is held at 90 and row 3 at 1. The outer max keeps the
    // clamp's limits in order for a short grid.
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

// The selection is kept as plain row numbers, which can outlast the rows they named, so those
// outside the normal rows are left out here.
std::vector<int> StringGridView::SelectedRows() const
{
    std::vector<int> rows;
    for (int row : selectedRows_)
        if (row >= grid_.FixedRows() && row < grid_.RowCount())
            rows.push_back(row);
    return rows;
}

// Keeps selectedRows_ sorted, as the binary searches here and in Paint need. Shift selects from
// the last clicked row to this one, which then becomes the next starting point: from row 3, Shift
// on 6 selects 3 to 6, and Shift on 2 then selects 2 to 6. Control adds the row or takes it out.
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
    // Typed text is dropped here without being stored, so a caller that wants to keep it must call
    // LeaveEditedCell first.
    editing_ = false;
    currentColumn_ = column;
    // The owner may preset an empty cell as its editor is asked for.
    if (row >= grid_.FixedRows() && column >= grid_.FixedColumns())
        grid_.EditorOf(column, row);
    SelectRow(row);
}

// Goes right, then to the first normal column of the next row. With four columns, one fixed,
// column 3 leads to column 1 one row down. Past the last row it stops, or adds a row if
// newRowPastLast is set.
void StringGridView::MoveToNextCell()
{
    int column = std::max(currentColumn_, grid_.FixedColumns()) + 1;
    int row = std::max(selectedRow_, grid_.FixedRows());
    if (column >= grid_.ColumnCount()) {
        column = grid_.FixedColumns();
        ++row;
    }
    if (row >= grid_.RowCount()) {
        if (!options.newRowPastLast)
            return;
        grid_.SetRowCount(row + 1);
    }
    SelectCell(column, row);
    // Scrolls just enough to make the new row the last visible one: with topRow_ 1 and 10 visible
    // rows, row 11 moves the top to 2.
    if (row >= topRow_ + VisibleRows())
        topRow_ = row - VisibleRows() + 1;
    Repaint();
}

std::vector<std::u16string> StringGridView::PickListOf(int column, int row) const
{
    return grid_.OnGetEditorItems ? grid_.OnGetEditorItems(column, row) : std::vector<std::u16string>{};
}

// Does nothing for other editors or an empty list. A negative choice means that no entry was
// taken, and a repaint follows only if the grid accepts the text.
void StringGridView::OpenPickList(int column, int row)
{
    if (grid_.EditorOf(column, row) != CellEditor::PickList)
        return;
    const std::vector<std::u16string> items = PickListOf(column, row);
    if (items.empty())
        return;
    const Point below =
        ClientToScreen(Handle(), {ColumnLeft(column), (row - topRow_ + grid_.FixedRows() + 1) * kRowHeight});
    const int chosen = TrackEntries(string_grid_view_detail::MenuEntriesOf(items), below, Handle());
    if (chosen >= 0 && grid_.EditCell(column, row, items[chosen]))
        Repaint();
}

// Does nothing unless a cell is being typed into, so a click and the loss of focus can both call
// it without storing the text twice.
void StringGridView::LeaveEditedCell()
{
    if (!editing_)
        return;
    StoreTypedText();
    Repaint();
}

void StringGridView::StoreTypedText()
{
    // Cleared before the callbacks run: if OnEditRefused moves the focus, the KillFocus that
    // follows finds no edit open and does not store the text again.
    editing_ = false;
    std::u16string text = editText_;
    // A pick list takes the first entry that begins with what was typed.
    if (grid_.EditorOf(currentColumn_, selectedRow_) == CellEditor::PickList && !text.empty())
        for (const std::u16string& item : PickListOf(currentColumn_, selectedRow_))
            if (item.compare(0, text.size(), text) == 0) {
                text = item;
                break;
            }
    // The owner is told the text as typed, not the pick-list entry it was completed to.
    if (!grid_.EditCell(currentColumn_, selectedRow_, text) && OnEditRefused)
        OnEditRefused(currentColumn_, selectedRow_, editText_);
}

// The order of the tests matters: a column edge comes before sorting, a group header before any
// cell, the drop-down button before the rest of its title cell, and the filter row before other
// fixed cells, since each of these would also match a later branch.
void StringGridView::Clicked(int x, int y, std::uint32_t keys)
{
    // A cell left with the mouse keeps what was typed into it, or says why not.
    LeaveEditedCell();
    int column = 0, row = 0;
    if (!CellAt(x, y, column, row))
        return;
    if (y < grid_.FixedRows() * kRowHeight && OnColumnSize) {
        // A press on a title cell's right edge (or the next one's left edge) resizes that column.
        const int edge = x - ColumnLeft(column) <= string_grid_view_detail::kEdgeReach ? column - 1 : column;
        // Near a cell's left edge the column before it is meant. With two columns 50 wide, x = 52
        // lies in column 1 but gives edge 0, whose right edge at 50 is 2 away; x = 48 gives edge 0
        // as well. OnColumnSize may still refuse.
        if (edge >= 0 && std::abs(ColumnLeft(edge + 1) - x) <= string_grid_view_detail::kEdgeReach &&
            OnColumnSize(edge)) {
            sizing_ = edge;
            // Captures the mouse so that the moves and the release reach the grid even outside its
            // window; Released gives it back.
            SetCapture(Handle());
            return;
        }
    }
    if (grid_.IsGroupHeader(row)) {
        grid_.ExpandGroup(row, !grid_.IsGroupExpanded(row));
        Repaint();
    } else if (row == 0 && column >= grid_.FixedColumns() && filterDropDowns_ &&
               x >= CellBox(column, 0).right - kFilterButtonWidth) {
        DropFilter(column, ClientToScreen(Handle(), {x, y}));
    } else if (row == 0 && column >= grid_.FixedColumns()) {
        if (OnCanSort && !OnCanSort(column))
            return;
        // A second click on the sorted column turns the order round; another column starts
        // ascending.
        ascending_ = grid_.SortColumn() == column ? !ascending_ : true;
        grid_.SortByColumn(column, ascending_);
        SelectRow(selectedRow_);
    } else if (row == filterRow_ && column >= grid_.FixedColumns()) {
        if (!filterMenu_) {
            // Made on first use, on the grid's parent window, where the menu's hidden panel lives.
            filterMenu_ = std::make_unique<StringGridFilterMenu>(GetParent(Handle()), grid_);
            // Filtering can change the number of rows, so the view returns to the top and the
            // selected row is held within those left.
            filterMenu_->OnFiltered = [this] {
                topRow_ = grid_.FixedRows();
                SelectRow(std::min(selectedRow_, grid_.RowCount() - 1));
            };
        }
        const Point below = ClientToScreen(Handle(), {ColumnLeft(column), (row + 1) * kRowHeight});
        filterMenu_->Popup(column, below, Handle());
    } else if (row < grid_.FixedRows() || column < grid_.FixedColumns()) {
        // A click on a row's fixed cell selects the row, as the grid's row selection does.
        if (row >= grid_.FixedRows())
            ExtendSelection(row, keys);
        if (OnFixedCellClick)
            OnFixedCellClick(column, row);
    } else {
        // Worked out before the selection changes, as afterwards it would hold for every click.
        // Only a click on the cell that is already current opens its pick list.
        const bool again = row == selectedRow_ && column == currentColumn_;
        editing_ = false;
        currentColumn_ = column;
        ExtendSelection(row, keys);
        if (again)
            OpenPickList(column, row);
        if (OnClickCell)
            OnClickCell(column, row);
    }
}

void StringGridView::MouseMoved(int x, int y)
{
    if (sizing_ >= 0) {
        SetColumnWidth(sizing_, std::max(string_grid_view_detail::kNarrowestColumn, x - ColumnLeft(sizing_)));
        return;
    }
    int column = -1, row = -1, lastColumn = -1, lastRow = -1;
    const bool inside = CellAt(x, y, column, row);
    // CellAt may have written a column or row before failing; -1 for both makes "outside" one
    // single state to compare with.
    if (!inside)
        column = row = -1;
    if (column != pointerColumn_ || row != pointerRow_) {
        pointerColumn_ = column;
        pointerRow_ = row;
        if (row >= 0 && OnPointerOverCell)
            OnPointerOverCell(column, row);
    }
    if (!OnGetHint)
        return;
    // Looks up the previous position before pointer_ is overwritten. One tool covers the whole
    // window, so the tooltip has to be updated by hand when the pointer passes from cell to cell.
    const bool wasInside = CellAt(pointer_.x, pointer_.y, lastColumn, lastRow);
    pointer_ = {x, y};
    if (!hint_) {
        hint_ = CreateToolTip(Handle());
        ToolTipAddTool(hint_, Handle(), string_grid_view_detail::kHintTool, GetClientRect(Handle()), {}, true);
    }
    // Set on each move, since the window may have been resized after the tool was added.
    ToolTipSetToolRect(hint_, Handle(), string_grid_view_detail::kHintTool, GetClientRect(Handle()));
    if (inside != wasInside || column != lastColumn || row != lastRow)
        ToolTipUpdate(hint_);
}

void StringGridView::Released()
{
    if (sizing_ < 0)
        return;
    sizing_ = -1;
    ReleaseCapture();
}

std::u16string StringGridView::HintUnderPointer() const
{
    int column = 0, row = 0;
    return OnGetHint && CellAt(pointer_.x, pointer_.y, column, row) ? OnGetHint(column, row) : std::u16string();
}

// Entry 0 is the "all rows" choice, so an index above 0 is a value to filter on. All the grid's
// filters are cleared first, leaving at most this one; closing the menu without a choice changes
// nothing.
void StringGridView::DropFilter(int column, Point screen)
{
    std::vector<std::u16string> choices{kAllRows};
    for (std::u16string& text : grid_.ColumnValues(column))
        choices.push_back(std::move(text));
    const int chosen = TrackEntries(string_grid_view_detail::MenuEntriesOf(choices), screen, Handle());
    if (chosen < 0)
        return;
    grid_.ClearFilters();
    if (chosen > 0)
        grid_.ApplyFilter({column, FilterKind::Equal, choices[chosen], {}});
    Repaint();
    if (OnFilterSelect)
        OnFilterSelect(column, choices[chosen]);
}

void StringGridView::RightClicked(int x, int y, bool released)
{
    LeaveEditedCell();
    int column = 0, row = 0;
    if (!CellAt(x, y, column, row))
        return;
    // The press selects the cell, so the current cell is already the one clicked when the release
    // asks for the menu.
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
    // Escape only ends the typing: the grid was never changed, so the cell shows its old text
    // again.
    if (key == key::Escape) {
        editing_ = false;
    } else if (key == key::Back && editing_ && !editText_.empty()) {
        editText_.pop_back();
    } else if (key == key::Return && (editing_ || options.enterMovesOn)) {
        if (editing_)
            StoreTypedText();
        if (options.enterMovesOn)
            MoveToNextCell();
    } else if (key == key::Insert && options.editRows && selectedRow_ >= grid_.FixedRows()) {
        // Text being typed is dropped, not stored. The selection keeps its row number, and
        // SelectCell gives the owner the chance to preset the cell.
        editing_ = false;
        grid_.InsertRow(selectedRow_);
        SelectCell(std::max(currentColumn_, grid_.FixedColumns()), selectedRow_);
    } else if (key == key::Delete && options.editRows && IsKeyDown(key::Control) && selectedRow_ >= grid_.FixedRows()) {
        // The last normal row is emptied rather than removed, so there is always a row to type in.
        editing_ = false;
        if (grid_.RowCount() > grid_.FixedRows() + 1)
            grid_.RemoveRow(selectedRow_);
        else
            for (int column = 0; column < grid_.ColumnCount(); ++column)
                grid_.SetCell(column, selectedRow_, u"");
        selectedRow_ = std::min(selectedRow_, grid_.RowCount() - 1);
    } else {
        return;
    }
    Repaint();
}

void StringGridView::CharTyped(char16_t c)
{
    // Return, Back and Escape also arrive as characters below the space; KeyPressed has handled
    // them, so they must not be added to the text. Fixed cells take no typing.
    if (c < u' ' || selectedRow_ < grid_.FixedRows() || currentColumn_ < grid_.FixedColumns())
        return;
    // A space toggles a check box only when no text is being typed; within a text it is an
    // ordinary character.
    if (c == u' ' && !editing_ && grid_.ToggleCheckBox(currentColumn_, selectedRow_)) {
        Repaint();
        return;
    }
    // The first character starts a new text, so typing replaces the cell's content rather than
    // adding to it.
    if (!editing_)
        editText_.clear();
    editing_ = true;
    editText_ += c;
    Repaint();
}

// The grid's own text is left unchanged; only what is drawn gets formatted. A format in another
// form, or a text that is not a number, shows the cell as it is.
std::u16string StringGridView::ShownText(int column, int row) const
{
    if (row == filterRow_ && column >= grid_.FixedColumns())
        return FilterSummary(grid_, column);
    std::u16string text(grid_.Cell(column, row));
    if (row < grid_.FixedRows() || column < grid_.FixedColumns() || !OnGetFloatFormat || text.empty())
        return text;
    // "%0.<decimals>f", the only form the owners give.
    const std::u16string format = OnGetFloatFormat(column, row);
    const size_t point = format.find(u'.');
    std::u16string number;
    if (point == std::u16string::npos || format.empty() || format.back() != u'f' ||
        !NormaliseForEditor(CellEditor::Float, text, number))
        return text;
    // For "%0.2f" the part after the point is "2f", giving 2 decimals; the clamp keeps the count
    // between 0 and 15.
    const int decimals = ParseInt(std::u16string_view(format).substr(point + 1));
    return FormatDoubleW(ParseDouble(number), 'f', std::clamp(decimals, 0, 15));
}

void StringGridView::Paint()
{
    using namespace string_grid_view_detail;
    PaintSession paint(Handle());
    Canvas& canvas = paint.Canvas();
    // One line more than fits whole, for the row cut off by the window's bottom edge.
    const int lines = grid_.FixedRows() + VisibleRows() + 1;
    for (int line = 0; line < lines; ++line) {
        const int row = RowOfLine(line);
        if (row < 0 || row >= grid_.RowCount())
            break;
        if (grid_.IsGroupHeader(row)) {
            PaintGroupHeader(canvas, line, row);
            continue;
        }
        // The left edge advances in the loop's header, so the "continue" statements below still
        // move it on.
        for (int column = 0, left = 0; column < grid_.ColumnCount(); left += ColumnWidth(column), ++column) {
            if (ColumnWidth(column) == 0)
                continue;
            const Rect box{left, line * kRowHeight, left + ColumnWidth(column), (line + 1) * kRowHeight};
            const bool fixed = row < grid_.FixedRows() || column < grid_.FixedColumns();
            const int asked = fixed || !OnGetCellFill ? -1 : OnGetCellFill(column, row);
            const bool selected = std::binary_search(selectedRows_.begin(), selectedRows_.end(), row);
            // Fixed cells keep the window's colour, and the owner's colour comes before the
            // selection's, so a cell the owner fills does not show that it is selected.
            const Color fill = fixed ? kWindowFace
                : asked >= 0         ? static_cast<Color>(asked)
                : selected           ? kSelectedFill
                                     : kCellFill;
            // The box is filled with the line colour, then with the cell's colour one pixel short
            // at the right and bottom; what stays uncovered is the grid line.
            canvas.FillRect(box, Brush::SolidColor(kGridLine));
            canvas.FillRect({box.left, box.top, box.right - 1, box.bottom - 1}, Brush::SolidColor(fill));
            const bool edited = editing_ && column == currentColumn_ && row == selectedRow_;
            if (options.checkBoxesDrawn && !fixed && !edited && grid_.EditorOf(column, row) == CellEditor::CheckBox) {
                const int side = std::min(13, kRowHeight - 4);
                const int x = (box.left + box.right - side) / 2, y = (box.top + box.bottom - side) / 2;
                DrawCheckMark(canvas, {x, y, x + side, y + side},
                              grid_.Cell(column, row) == StringGrid::kChecked ? 1 : 0, false, true);
                continue;
            }
            const int picture = OnDrawCellPicture ? OnDrawCellPicture(canvas, column, row, box) : 0;
            // Data rows' fixed cells too: a row's identifier may be coloured.
            const int textColour =
                row < grid_.FixedRows() || !OnGetCellTextColour ? -1 : OnGetCellTextColour(column, row);
            const unsigned alignment =
                fixed || !OnGetCellAlignment ? draw_text::kLeft : OnGetCellAlignment(column, row);
            // The picture's width, as the owner returns it, pushes the text to the right; 0 leaves
            // it at the cell's edge.
            DrawTextInBox(canvas, edited ? editText_ : ShownText(column, row),
                          {box.left + 2 + picture, box.top, box.right - 2, box.bottom},
                          alignment | draw_text::kVCenter | draw_text::kSingleLine,
                          textColour >= 0 ? static_cast<Color>(textColour) : kText);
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
    // The header's text is read from the row's first normal column, so that cell has to hold it.
    std::u16string shown = grid_.IsGroupExpanded(row) ? u"- " : u"+ ";
    shown += grid_.Cell(grid_.FixedColumns(), row);
    DrawTextInBox(canvas, shown, {box.left + 2, box.top, box.right - 2, box.bottom},
                  draw_text::kVCenter | draw_text::kSingleLine, kText);
}

} // namespace platform::forms
