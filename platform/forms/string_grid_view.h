#pragma once
// The string grid on screen: fixed rows and columns in the button-face colour, the selected row
// marked, cells filled in the colours the owner asks for, a group's header drawn across its row (a
// click on it collapses or expands the group). With filter drop-downs, the right end of a title
// cell opens the list of the column's texts under "<Tout>": a text keeps only its rows, "<Tout>"
// brings every row back. A click on a title cell of a normal column
// sorts the grid on that column (a second click reverses the order); a click on any other cell is
// handed to the owner; a second click on a pick-list cell drops its list down, whose choice is
// typed into the cell, and text typed there chooses the first entry it begins. A right click makes
// its cell current and, once released, asks the owner for a pop-up menu. Text typed after a click
// on a normal cell edits that cell: Enter stores it through the cell's editor, Escape drops it;
// Space flips a check box. Columns the owner allows are resized by dragging the right edge of their
// title cell; a cell may show a picture before its text, and a hint while the pointer rests on it.
//
// Options let Enter move on to the next cell (and past the last row make a new one), and let the
// user insert (Insert) and delete (Ctrl+Delete) rows; the grid then keeps Enter inside a dialog.
// Columns may be given widths (0 hides one) and normal rows may be hidden, which leaves them in the
// grid; check box cells may be drawn as boxes. A grid may have a filter row, whose cells show their
// column's filter and open its drop-down when clicked.
#include "platform/forms/control.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_filter.h"
#include "platform/gfx/canvas.h"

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
    struct Options {
        bool enterMovesOn = false;
        bool newRowPastLast = false;
        bool editRows = false;
        // Check box cells drawn as boxes. Off, no cell's editor is asked while painting: some
        // owners fill a cell when its editor is asked for.
        bool checkBoxesDrawn = false;
    };
    Options options;
    // The next normal cell, row by row; past the last row a new row when the options ask for one.
    void MoveToNextCell();

    // Columns are kColumnWidth wide until given a width of their own; 0 hides one.
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // The x of the column's left edge.
    int ColumnLeft(int column) const;

    void SetRowHidden(int row, bool hidden);
    bool RowHidden(int row) const;

    // A cell's box in client pixels, for a line drawn from the top (fixed rows first).
    Rect CellBox(int column, int line) const;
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
    void SetFilterDropDowns(bool on) { filterDropDowns_ = on; }
    static constexpr int kFilterButtonWidth = 14;
    static constexpr char16_t kAllRows[] = u"<Tout>";
    // The fixed row whose cells filter their columns; -1 (the default) for none.
    void SetFilterRow(int row) { filterRow_ = row; }
    // The filter drop-down, made on the first click on a filter cell; none before.
    StringGridFilterMenu* FilterMenu() const { return filterMenu_.get(); }

    std::function<void(int column, int row)> OnClickCell;
    std::function<void(int column, int row)> OnFixedCellClick;
    // The pointer came over another cell (the owner's hint for it).
    std::function<void(int column, int row)> OnPointerOverCell;
    // Asked before a title click sorts on a column; sorting goes ahead when unset.
    std::function<bool(int column)> OnCanSort;
    // A choice in a column's filter drop-down ("<Tout>" or a text), once the rows follow it.
    std::function<void(int column, const std::u16string& text)> OnFilterSelect;
    // The right button released on a cell: the screen point for a pop-up menu.
    std::function<void(int column, int row, Point screen)> OnContextPopup;
    // The fill of a cell (an RGB value), or -1 for the default.
    std::function<int(int column, int row)> OnGetCellFill;
    // Where a normal cell's text stands: draw_text::kLeft (unset), kCenter or kRight.
    std::function<unsigned(int column, int row)> OnGetCellAlignment;
    // The colour of the text of a data row's cell, fixed columns included (an RGB value), or -1 for
    // the default.
    std::function<int(int column, int row)> OnGetCellTextColour;
    // The printf format ("%0.2f") a normal cell's number is shown with; empty: the text as stored.
    std::function<std::u16string(int column, int row)> OnGetFloatFormat;
    // What a cell shows: its text, its number in the cell's float format, or a filter cell's filter.
    std::u16string ShownText(int column, int row) const;
    // Typed text the cell's editor refused; the cell keeps its value.
    std::function<void(int column, int row, const std::u16string& text)> OnEditRefused;
    // Whether the user may resize the column; none: no column.
    std::function<bool(int column)> OnColumnSize;
    // Draws the cell's picture at the top left of its box (or over a cell without text) and answers
    // the width it took.
    std::function<int(Canvas& canvas, int column, int row, const Rect& box)> OnDrawCellPicture;
    // The hint of a cell; empty for none.
    std::function<std::u16string(int column, int row)> OnGetHint;

protected:
    int VisibleRows() const;
    // The row drawn on a line of the view, -1 below the last.
    int RowOfLine(int line) const;

private:
    friend std::intptr_t StringGridProc(Window*, std::uint32_t, std::uintptr_t, std::intptr_t);
    void Clicked(int x, int y, std::uint32_t keys);
    void RightClicked(int x, int y, bool released);
    void PaintGroupHeader(Canvas& canvas, int line, int row);
    void DropFilter(int column, Point screen);
    void ExtendSelection(int row, std::uint32_t keys);
    void KeyPressed(std::uint32_t key);
    void CharTyped(char16_t c);
    void MouseMoved(int x, int y);
    void Released();
    // The cell under the pointer's last place, for its hint.
    std::u16string HintUnderPointer() const;
    void StoreTypedText();
    // Stores the text being typed, when there is one, as the cell is left.
    void LeaveEditedCell();
    void OpenPickList(int column, int row);
    std::vector<std::u16string> PickListOf(int column, int row) const;
    StringGrid& grid_;
    std::vector<int> widths_;
    // The column whose width follows the pointer, -1 when none.
    int sizing_ = -1;
    Point pointer_;
    Window* hint_ = nullptr;
    int topRow_;
    int selectedRow_ = 0;
    // The selected rows, the current one among them, in order; a sort or a filter leaves the
    // current row alone selected.
    std::vector<int> selectedRows_;
    int currentColumn_ = 0;
    bool editing_ = false;
    std::u16string editText_;
    bool ascending_ = true;
    int pointerColumn_ = -1, pointerRow_ = -1;
    std::vector<char> hiddenRows_;
    bool filterDropDowns_ = false;
    int filterRow_ = -1;
    std::unique_ptr<StringGridFilterMenu> filterMenu_;
};

std::intptr_t StringGridProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam);

} // namespace platform::forms
