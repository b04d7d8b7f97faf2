// What the program xls_cells does with any bytes opened as an .xls file, in process: when it reads a
// sheet, its output is one the program's parser takes whole and turns into a grid a table can hold.
#include "platform/forms/sheet_reader.h"
#include "platform/forms/xls_cell_stream.h"
#include "platform/forms/xls_cells/xls_cell_writer.h"

#include "scratch_folder.h"
#include "sheet_grid_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// The library's own over-read (see the suppressions file) is not ours to find.
extern "C" const char* __asan_default_options()
{
    return "suppressions=" XLS_CELLS_SUPPRESSIONS;
}

// The library loses a buffer of some damaged workbooks it fails to open; the program's reading process
// ends with the sheet, so only our own leaks are looked for.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfreexl.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder scratch;
    const auto path = scratch.Write("entree.xls", std::string_view(reinterpret_cast<const char*>(data), size));
    std::string out;
    if (platform::forms::WriteXlsCells(path.c_str(), out) != platform::forms::xls_cell_stream::Read)
        return 0;
    platform::forms::StringGrid grid(0, 0);
    if (!platform::forms::ReadXlsCellStream(out, grid))
        std::abort();
    CheckSheetGrid(true, grid);
    return 0;
}
