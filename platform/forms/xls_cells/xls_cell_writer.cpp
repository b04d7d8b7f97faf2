#include "platform/forms/xls_cells/xls_cell_writer.h"

#include "platform/forms/sheet_reader.h"
#include "platform/forms/xls_cell_stream.h"

#include <freexl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::forms {

namespace xls_cell_writer_detail {

void PutCell(std::string& out, unsigned int row, unsigned short column, const FreeXL_CellValue& value)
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
        if (value.value.text_value && *value.value.text_value) {
            PutCellStart(out, row, column, Text);
            PutText(out, value.value.text_value);
        }
        break;
    default:
        break;
    }
}

// What the format holds at most: a sheet declaring more is damaged, and is read within them.
constexpr unsigned int kMaxRows = 65536;
constexpr unsigned short kMaxColumns = 256;

} // namespace xls_cell_writer_detail

bool WriteXlsCells(const char* path, std::string& out)
{
    using namespace xls_cell_writer_detail;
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
        xls_cell_stream::PutValue<std::uint32_t>(out, rows);
        xls_cell_stream::PutValue<std::uint32_t>(out, columns);
    }
    for (unsigned int row = 0; read && row < rows; ++row)
        for (unsigned short column = 0; read && column < columns; ++column) {
            FreeXL_CellValue value;
            read = freexl_get_cell_value(handle, row, column, &value) == FREEXL_OK;
            if (read)
                PutCell(out, row, column, value);
        }
    if (handle)
        freexl_close(handle);
    return read;
}

} // namespace platform::forms
