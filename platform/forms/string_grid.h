#pragma once
// The forms' string grid: a table of text cells with fixed title rows and columns, where each cell
// also carries an object (a handle or a marker) and an integer. It sorts its normal rows on one
// column, hides the rows a filter rejects until the filter is cleared, and takes typed values
// through an editor chosen per cell, which refuses text the editor could not have produced.
#include "platform/core/huge_page_memory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::forms {

// What a cell is edited with: plain text, whole numbers (positive or signed), decimal numbers,
// a date, plain text beside an ellipsis button, a check box, one entry of the cell's list
// (OnGetEditorItems), or a whole number within the grid's spin range.
enum class CellEditor { Normal, PositiveNumeric, Numeric, Float, Date, EditButton, CheckBox, PickList, SpinEdit };

// How a filter compares a column's text with its own.
enum class FilterKind { StartsWith, EndsWith, Contains, NotContains, Equal, NotEqual, OneOf };

struct GridFilter {
    int column = 0;
    FilterKind kind = FilterKind::Contains;
    std::u16string text;
    // The ticked values of a OneOf filter.
    std::vector<std::u16string> values;
};

namespace string_grid_detail {

// What a grid holds, apart from its handlers, which StringGrid::TakeCells leaves in place.
struct GridCells {
    GridCells(int fixedRows, int fixedColumns)
        : fixedRows_(fixedRows),
          fixedColumns_(fixedColumns),
          columnCount_(fixedColumns + 1),
          extras_(fixedColumns + 1)
    {
    }

    // What grows with the rows: mapped in huge pages from the size the heap would map in small ones, as
    // a grid of many rows touches it first-hand, and the faults of that many small pages would cost
    // more than its filling.
    template <class T>
    using PerRow = std::vector<T, HugePageAllocator<T, 128 * 1024>>;
    // Every cell's text lies in one run of characters, which a grid filled with many cells makes
    // in a few allocations rather than one per cell.
    struct TextSpan {
        std::uint32_t first = 0;
        std::uint32_t size = 0;
    };
    // A row's texts sit together at its slot; sorting and filtering move slot numbers, never texts.
    // A column's objects and integers take room once one of them is set.
    struct ColumnExtras {
        PerRow<std::intptr_t> objects;
        PerRow<int> integers;
    };

    int fixedRows_;
    int fixedColumns_;
    int sortColumn_ = -1;
    int groupColumn_ = -1;
    int slotCount_ = 0;
    int columnCount_;
    PerRow<char16_t> chars_;
    // By slot, then column.
    PerRow<TextSpan> spans_;
    // Characters of chars_ that no cell holds any more.
    size_t unusedChars_ = 0;
    std::vector<ColumnExtras> extras_;
    // The slots of the rows shown, in order, then those the filters reject and those free again.
    PerRow<int> rows_;
    std::vector<int> hidden_;
    std::vector<int> free_;
    // By slot: its place among the normal rows when the first filter applied.
    PerRow<int> order_;
    std::vector<GridFilter> filters_;
    // By slot: a group's header row; a collapsed header's rows.
    std::vector<char> header_;
    std::map<int, std::vector<int>> folded_;
};

} // namespace string_grid_detail

class StringGrid : private string_grid_detail::GridCells {
public:
    // The texts a check-box cell holds.
    static constexpr char16_t kChecked[] = u"T";
    static constexpr char16_t kUnchecked[] = u"F";

    StringGrid(int fixedRows, int fixedColumns);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Without the column grouped on, while grouped.
    int ColumnCount() const { return columnCount_ - (groupColumn_ >= 0 ? 1 : 0); }
    int FixedRows() const { return fixedRows_; }
    int FixedColumns() const { return fixedColumns_; }
    // New rows and columns start empty; the fixed ones always stay.
    void SetRowCount(int count);
    // Room for that many rows, and a few characters for each of their cells: a grid about to be filled
    // with many rows makes its room once.
    void ReserveRows(int count);
    void SetColumnCount(int count);
    // Empties every cell and forgets the grouping, the hidden rows and the filter.
    void Clear();
    // The rows, columns and cells of the other grid, with its sorting, filters and grouping, replace
    // this grid's; its handlers and spin range stay. A grid filled apart takes the place of the shown
    // one only once it is whole.
    void TakeCells(StringGrid&& other);
    void RemoveRow(int row);
    // An empty normal row before that one (at the end for RowCount()).
    void InsertRow(int row);
    // What spin cells hold to: OnGetEditorType sets it for the cell it is asked of.
    int SpinMin = 0, SpinMax = 0;

    // Out-of-range cells read as empty and ignore writes. A cell's text stays readable until the
    // grid next changes; whoever keeps it longer copies it.
    std::u16string_view Cell(int column, int row) const;
    void SetCell(int column, int row, std::u16string_view text)
    {
        if (const int slot = SlotOf(column, row); slot >= 0)
            StoreText(slot, Stored(column), text);
    }
    std::intptr_t Object(int column, int row) const;
    void SetObject(int column, int row, std::intptr_t object);
    int Integer(int column, int row) const;
    void SetInteger(int column, int row, int value);

    // Stable sort of the normal rows (of each group's rows while grouped) on the column: empty cells
    // first, then the cells that read as numbers (a comma taken as the decimal point) by value, then
    // the others as text.
    void SortByColumn(int column, bool ascending);
    int SortColumn() const { return sortColumn_; }

    // Rows the filters reject leave the grid until ClearFilters brings every row back, in the order
    // the grid had when the first filter applied. Filters add up; group headers stay.
    void ApplyFilter(const GridFilter& filter);
    void ClearFilters();
    // The filters of the other columns stay; the column's own go.
    void RemoveFilter(int column);
    const std::vector<GridFilter>& Filters() const { return filters_; }
    int HiddenRowCount() const { return static_cast<int>(hidden_.size()); }
    // The distinct texts of a column's normal rows, hidden ones included, in sorting order.
    std::vector<std::u16string> ColumnValues(int column) const;

    // Grouping: the normal rows gathered, in the sorting order of a normal column, under one header
    // row per text of it, which shows the text and the group's row count in the first normal column.
    // The column leaves the grid until Ungroup puts it back where it was. The filters are cleared
    // first. A collapsed group's rows leave the grid until it is expanded.
    void GroupOn(int column);
    void Ungroup();
    // The column grouped on, -1 when not grouped.
    int GroupColumn() const { return groupColumn_; }
    bool IsGroupHeader(int row) const;
    bool IsGroupExpanded(int row) const;
    void ExpandGroup(int row, bool expand);
    void ExpandAllGroups(bool expand);

    CellEditor EditorOf(int column, int row) const;
    // Stores a typed value through the cell's editor: false, with nothing changed, for a fixed or
    // missing cell or for text the editor refuses (a check box takes kChecked or kUnchecked; a date
    // is day/month/year; decimal numbers keep a point; a pick list takes one of its entries), for a
    // group header, or when the owner's OnCellValidate refuses it. Accepted values reach OnCellEdited.
    bool EditCell(int column, int row, const std::u16string& text);
    // A check-box cell flips between its two texts.
    bool ToggleCheckBox(int column, int row);

    // Asked for the editor of a normal cell; Normal when unset.
    std::function<CellEditor(int column, int row)> OnGetEditorType;
    std::function<void(int column, int row, const std::u16string& text)> OnCellEdited;
    // Asked before a typed value is stored; false keeps the cell as it was.
    std::function<bool(int column, int row, const std::u16string& text)> OnCellValidate;
    // The entries a pick-list cell offers, in order.
    std::function<std::vector<std::u16string>(int column, int row)> OnGetEditorItems;

private:
    // Inline, as every cell access goes through them.
    // The slot of a cell's row, -1 outside the grid.
    int SlotOf(int column, int row) const
    {
        return row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount() ? -1 : rows_[row];
    }
    // Where a column's cells are kept: past the column grouped on, one further.
    int Stored(int column) const { return groupColumn_ >= 0 && column >= groupColumn_ ? column + 1 : column; }
    bool IsHeaderSlot(int slot) const { return slot < static_cast<int>(header_.size()) && header_[slot] != 0; }
    // Sorts the rows from first to before last on a kept column.
    void SortRows(size_t first, size_t last, int stored, bool ascending);
    // The same for a run of plain decimals only, the common case, on whole numbers, which take the
    // fewest passes; false, with nothing moved, for any other run.
    bool SortPlainDecimals(size_t first, size_t last, int stored, bool ascending);
    // The text is an entry of the cell's pick list, or a whole number of the spin range; other
    // editors accept anything here.
    bool WithinListOrRange(int column, int row, CellEditor editor, const std::u16string& text) const;
    std::u16string_view Text(int slot, int column) const
    {
        const TextSpan span = spans_[static_cast<size_t>(slot) * columnCount_ + column];
        return {chars_.data() + span.first, span.size};
    }
    // A text no longer than the cell's own takes its place; a longer one goes after every other, and
    // the characters it left are reclaimed once they are half of all.
    void StoreText(int slot, int column, std::u16string_view text);
    // Copies the texts the cells hold, in slot order, into a run of their size.
    void Compact();
    // An empty slot, one a removed row left when there is one.
    int NewSlot();
};

// Whether the editor accepts the text, and the text as stored (a decimal comma becomes a point, a
// date gets two-digit day and month). Empty text is always accepted. The pick list and the spin
// range belong to a grid: StringGrid::EditCell checks those editors.
bool NormaliseForEditor(CellEditor editor, const std::u16string& text, std::u16string& normalised);

} // namespace platform::forms
