#pragma once
// The editor of a new attribute table's columns ("Nouvelle table"): the grid TableNew, one row per
// column with its name, its type (a pick list of the six types the tables know), its size and its
// decimals. Enter moves on cell by cell and makes a new row past the last; Insert and Ctrl+Delete
// insert and delete rows. The rows become the table description's column definitions.
#include "platform/forms/input_dialog.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_view.h"

#include <string>
#include <vector>

namespace table_new_columns {
inline constexpr int kName = 1, kType = 2, kSize = 3, kDecimals = 4;
}

// The types offered, by their first letter.
const std::vector<std::u16string>& TableColumnTypes();

// The definitions of the named rows, in row order ("000Hauteur\R\5.2\Hauteur|"), or why they
// cannot make a table: a name a description could not hold, a name given twice, no column at all,
// more columns than the three-digit numbers count. Rows without a name are left out; a row's empty
// type, size or decimals take the values its editors would preset.
struct TableNewColumns {
    std::u16string definitions;
    std::u16string error;
};
TableNewColumns ReadTableNewColumns(const platform::forms::StringGrid& grid);

class TableNewDialog {
public:
    // The grid is made in the parent, hidden, and lent to the dialog while it runs.
    explicit TableNewDialog(platform::Window* parent);

    // Two rows (the first data row as the last run left it), the cursor on its name, then the
    // dialog: 1 confirmed, 2 cancelled.
    int Run(platform::Window* owner);
    // The dialog again with the rows as they are (after a refused definition).
    int Reopen(platform::Window* owner);

    // The editor of a data cell; an empty size or decimals cell takes the default of its type.
    platform::forms::CellEditor TableNewGetEditorType(int column, int row);

    platform::forms::StringGrid TableNew{1, 1};
    platform::forms::StringGridView TableNewView;
    platform::forms::InputDialog inpTable;
};
