// The output of the program that reads .xls sheets, as any bytes: the parser takes a whole stream
// into a grid a table can hold, or refuses it leaving the grid empty.
#include "platform/forms/sheet_reader.h"

#include "sheet_grid_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::forms::StringGrid grid(0, 0);
    const bool read =
        platform::forms::ReadXlsCellStream(std::string_view(reinterpret_cast<const char*>(data), size), grid);
    CheckSheetGrid(read, grid);
    return 0;
}
