#include "platform/forms/xls_cells/xls_cell_writer.h"

#include "platform/forms/sheet_reader.h"
#include "platform/forms/xls_cell_stream.h"

#include <freexl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::forms {

namespace xls_cell_writer_detail {

// False, writing nothing, for a text past the sheet's budget.
bool PutCell(std::string& out, unsigned int row, unsigned short column, const FreeXL_CellValue& value,
             xls_cell_stream::SheetTextBudget& budget)
{
    using namespace xls_cell_stream;
    switch (value.type) {
    case FREEXL_CELL_INT:
        PutCellStart(out, row, column, Integer);
        PutValue<std::int64_t>(out, value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        PutCellStart(out, row, column, Real);
        PutValue<double>(out, value.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // A shared string is held once by the library whatever the number of cells showing it.
        if (value.value.text_value && *value.value.text_value) {
            const std::string_view text(value.value.text_value);
            if (!budget.Spend(text.size()))
                return false;
            PutCellStart(out, row, column, Text);
            PutText(out, text);
        }
        break;
    default:
        break;
    }
    return true;
}

// What the format holds at most: a sheet declaring more is damaged, and is read within them.
constexpr unsigned int kMaxRows = 65536;
constexpr unsigned short kMaxColumns = 256;

} // namespace xls_cell_writer_detail

int WriteXlsCells(const char* path, std::string& out)
{
    using namespace xls_cell_writer_detail;
    using namespace xls_cell_stream;
    const void* handle = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    bool read = freexl_open(path, &handle) == FREEXL_OK && freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
    // A sheet without rows or without columns is empty: the loop below must not walk billions of
    // declared rows of no column.
    if (rows == 0 || columns == 0)
        rows = columns = 0;
    rows = std::min(rows, kMaxRows);
    columns = std::min(columns, kMaxColumns);
    read = read && static_cast<long long>(rows) * columns <= kMaxSheetCells;
    if (read) {
        PutValue<std::uint32_t>(out, rows);
        PutValue<std::uint32_t>(out, columns);
    }
    SheetTextBudget budget;
    bool withinBudget = true;
    for (unsigned int row = 0; read && withinBudget && row < rows; ++row)
        for (unsigned short column = 0; read && withinBudget && column < columns; ++column) {
            FreeXL_CellValue value;
            read = freexl_get_cell_value(handle, row, column, &value) == FREEXL_OK;
            withinBudget = !read || PutCell(out, row, column, value, budget);
        }
    if (handle)
        freexl_close(handle);
    if (!read)
        return Unreadable;
    return withinBudget ? Read : TooMuchText;
}

} // namespace platform::forms
