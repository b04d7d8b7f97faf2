// What the program xls_cells does with any bytes taken as an .xlsx workbook (a zip of XML parts), in
// process: when it reads a sheet, its output is one the program's parser takes whole and turns into a
// grid a table can hold; otherwise it says why.
#include "platform/forms/sheet_reader.h"
#include "platform/forms/xls_cell_stream.h"
#include "platform/forms/xls_cells/workbook_cell_writer.h"

#include "sheet_grid_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::forms;
    std::string out;
    const int status = WriteWorkbookCells(std::string_view(reinterpret_cast<const char*>(data), size), out);
    if (status != xls_cell_stream::Read) {
        if (status != xls_cell_stream::Unreadable && status != xls_cell_stream::TooLarge)
            std::abort();
        return 0;
    }
    StringGrid grid(0, 0);
    CheckSheetGrid(ReadXlsCellStream(out, grid), grid);
    return 0;
}
