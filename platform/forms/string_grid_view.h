#pragma once
// The string grid on screen: fixed rows and columns in the button-face colour, the selected row
// marked, cells filled in the colours the owner asks for. A click on a title cell of a normal column
// sorts the grid on that column (a second click reverses the order); a click on any other cell is
// handed to the owner. Text typed after a click on a normal cell edits that cell: Enter stores it
// through the cell's editor, Escape drops it; Space flips a check box. A grid may have a filter
// row, whose cells show their column's filter and open its drop-down when clicked.
#include "platform/forms/control.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_filter.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::forms {

inline constexpr char16_t kStringGridClass[] = u"FormsStringGrid";

class StringGridView : public Control {
public:
    StringGridView(std::u16string_view name, Window* parent, StringGrid& grid);

    StringGrid& Grid() { return grid_; }
    static constexpr int kRowHeight = 18;
    static constexpr int kColumnWidth = 64;

    // The cell under a client point: false outside the cells.
    bool CellAt(int x, int y, int& column, int& row) const;
    // The first row drawn under the fixed ones.
    int TopRow() const { return topRow_; }
    // The row is drawn in the middle of the view where the grid allows.
    void ScrollToMiddle(int row);
    // The current row; SelectRow makes it the only selected one.
    int SelectedRow() const { return selectedRow_; }
    void SelectRow(int row);
    // Every selected row, in order: a click selects its row alone, a click with Control adds or
    // removes one, a click with Shift selects the rows from the current one.
    std::vector<int> SelectedRows() const;
    // The normal column last clicked or selected; 0 before any.
    int CurrentColumn() const { return currentColumn_; }
    // The cell becomes the current one: its row selected, its column current.
    void SelectCell(int column, int row);
    void Paint();
    // The fixed row whose cells filter their columns; -1 (the default) for none.
    void SetFilterRow(int row) { filterRow_ = row; }
    // The filter drop-down, made on the first click on a filter cell; none before.
    StringGridFilterMenu* FilterMenu() const { return filterMenu_.get(); }

    std::function<void(int column, int row)> OnClickCell;
    std::function<void(int column, int row)> OnFixedCellClick;
    // The fill of a cell (an RGB value), or -1 for the default.
    std::function<int(int column, int row)> OnGetCellFill;
    // The printf format ("%0.2f") a normal cell's number is shown with; empty: the text as stored.
    std::function<std::u16string(int column, int row)> OnGetFloatFormat;
    // What a cell shows: its text, its number in the cell's float format, or a filter cell's filter.
    std::u16string ShownText(int column, int row) const;
    // Typed text the cell's editor refused; the cell keeps its value.
    std::function<void(int column, int row, const std::u16string& text)> OnEditRefused;

protected:
    int VisibleRows() const;

private:
    friend std::intptr_t StringGridProc(Window*, std::uint32_t, std::uintptr_t, std::intptr_t);
    void Clicked(int x, int y, std::uint32_t keys);
    void ExtendSelection(int row, std::uint32_t keys);
    void KeyPressed(std::uint32_t key);
    void CharTyped(char16_t c);
    StringGrid& grid_;
    int topRow_;
    int selectedRow_ = 0;
    // The selected rows, the current one among them, in order; a sort or a filter leaves the
    // current row alone selected.
    std::vector<int> selectedRows_;
    int currentColumn_ = 0;
    bool editing_ = false;
    std::u16string editText_;
    bool ascending_ = true;
    int filterRow_ = -1;
    std::unique_ptr<StringGridFilterMenu> filterMenu_;
};

std::intptr_t StringGridProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam);

} // namespace platform::forms
