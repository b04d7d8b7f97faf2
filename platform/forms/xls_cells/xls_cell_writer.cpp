#include "platform/forms/xls_cells/xls_cell_writer.h"

#include "platform/forms/sheet_reader.h"
#include "platform/forms/xls_cell_stream.h"

#include <freexl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::forms {

namespace xls_cell_writer_detail {

template <class T>
void Put(std::string& out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

void PutCell(std::string& out, unsigned int row, unsigned short column, const FreeXL_CellValue& value)
{
    using namespace xls_cell_stream;
    const auto start = [&](Kind kind) {
        Put<std::uint32_t>(out, row);
        Put<std::uint32_t>(out, column);
        Put<std::uint8_t>(out, kind);
    };
    switch (value.type) {
    case FREEXL_CELL_INT:
        start(Integer);
        Put<std::int64_t>(out, value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        start(Real);
        Put<double>(out, value.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (value.value.text_value && *value.value.text_value) {
            const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(value.value.text_value));
            start(Text);
            Put<std::uint32_t>(out, length);
            out.append(value.value.text_value, length);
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
        Put<std::uint32_t>(out, rows);
        Put<std::uint32_t>(out, columns);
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
