#pragma once
// What a sheet read from any bytes must leave: a grid no larger than a table can take with every
// cell readable, or, when the sheet did not read, an empty grid.
#include "platform/forms/string_grid.h"

#include <cstdlib>

inline void CheckSheetGrid(bool read, const platform::forms::StringGrid& grid)
{
    const long long cells = static_cast<long long>(grid.RowCount()) * grid.ColumnCount();
    if ((!read && cells != 0) || cells > 4'000'000)
        std::abort();
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column)
            if (grid.Cell(column, row).size() > (1u << 28))
                std::abort();
}
