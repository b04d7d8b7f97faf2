// xls_cells <file.xls>: writes the first sheet's cells to standard output as xls_cell_stream.h lays
// them out; exits with 1, having written nothing complete, when the library cannot read the sheet.
#include "platform/core/helper_program.h"
#include "platform/forms/xls_cells/xls_cell_writer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // A workbook that sends the library round in circles costs at most this much processor time, one
    // that makes it allocate without end at most this much memory.
    platform::LimitHelperProcess(10, rlim_t{2} << 30);
    std::string out;
    const bool read = argc == 2 && platform::forms::WriteXlsCells(argv[1], out);
    if (read)
        std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    // Whatever the library left allocated goes with the process.
    std::_Exit(read ? 0 : 1);
}
