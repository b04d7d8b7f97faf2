// xls_cells <file>: writes the first sheet's cells of an .xls sheet or an .xlsx workbook, told apart
// by their first bytes, to standard output as xls_cell_stream.h lays them out; exits with the
// stream's status, having written nothing complete, when the sheet cannot be read.
#include "platform/core/helper_program.h"
#include "platform/forms/xls_cell_stream.h"
#include "platform/forms/xls_cells/workbook_cell_writer.h"
#include "platform/forms/xls_cells/xls_cell_writer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace platform::forms::xls_cell_stream;

int WriteCells(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, sizeof magic))
        return Unreadable;
    if (std::string_view(magic, 4) != std::string_view("PK\x03\x04", 4))
        return platform::forms::WriteXlsCells(path, out);
    // A workbook is a zip read from memory; its size is checked part by part before inflating.
    in.seekg(0);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    return platform::forms::WriteWorkbookCells(bytes, out);
}

} // namespace

int main(int argc, char** argv)
{
    // A workbook that sends a library round in circles costs at most this much processor time, one
    // that makes it allocate without end at most this much memory.
    platform::LimitHelperProcess(10, rlim_t{2} << 30);
    std::string out;
    const int status = argc == 2 ? WriteCells(argv[1], out) : Unreadable;
    if (status == Read)
        std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    // Whatever the libraries left allocated goes with the process.
    std::_Exit(status);
}
