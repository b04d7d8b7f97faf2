// Workbooks (.xlsx) from outside: any bytes read as a zip of XML parts. A sheet that reads fills a
// grid no larger than a table can take, every cell readable; one that does not leaves the grid empty.
#include "platform/forms/sheet_reader.h"

#include "sheet_grid_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::forms::StringGrid grid(0, 0);
    const bool read =
        platform::forms::ReadWorkbookBytes(std::string_view(reinterpret_cast<const char*>(data), size), grid);
    CheckSheetGrid(read, grid);
    return 0;
}
