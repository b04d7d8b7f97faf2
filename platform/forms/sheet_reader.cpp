#include "platform/forms/sheet_reader.h"

#include "platform/core/file_system.h"
#include "platform/core/helper_program.h"
#include "platform/core/number_text.h"
#include "platform/core/take_value.h"
#include "platform/core/utf.h"
#include "platform/forms/string_grid_export.h"
#include "platform/forms/xls_cell_stream.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace platform::forms {

namespace sheet_reader_detail {

// Beyond this the reading program's output would only cost memory.
constexpr size_t kMaxOutputBytes = 256u << 20;

// Cells as read, by row then column, before they go into the grid.
using Cells = std::map<long long, std::map<long long, std::u16string>>;

bool FillGrid(const Cells& cells, StringGrid& grid)
{
    long long rows = 0, columns = 0;
    for (const auto& [row, values] : cells) {
        rows = row + 1;
        if (!values.empty())
            columns = std::max(columns, values.rbegin()->first + 1);
    }
    if (rows * columns > kMaxSheetCells)
        return false;
    grid.SetColumnCount(static_cast<int>(columns));
    grid.SetRowCount(static_cast<int>(rows));
    for (const auto& [row, values] : cells)
        for (const auto& [column, text] : values)
            grid.SetCell(static_cast<int>(column), static_cast<int>(row), text);
    return true;
}

// The reading program's output, whole; empty, with the reason, when it could not be run, failed, died
// or wrote more than a sheet can hold.
std::u16string RunXlsCells(const std::string& path, std::string& output)
{
    // Beside the program's own processor limit, a limit on the time it may take, waiting included.
    constexpr int kWallSeconds = 30;
    HelperRun run = RunHelperProgram(xls_cell_stream::kProgramName, {path}, {}, kMaxOutputBytes, kWallSeconds);
    output = std::move(run.output);
    switch (run.exitStatus) {
    case xls_cell_stream::Read:
        return {};
    case xls_cell_stream::Unreadable:
        return u"fichier endommagé ou illisible";
    case xls_cell_stream::TooLarge:
        return u"classeur trop volumineux une fois décompressé";
    case xls_cell_stream::TooMuchText:
        return u"textes des cellules trop volumineux (plus de " +
            FormatInteger(static_cast<long long>(xls_cell_stream::kMaxSheetTextBytes >> 20)) +
            u" Mo pour la feuille, un texte partagé compté pour chaque cellule qui le montre)";
    default:
        return u"lecture abandonnée : trop longue ou trop gourmande en mémoire";
    }
}

// The cells of the reading program's output, checked as any outside data: each within the sheet's
// extent, each text whole.
bool ReadXlsCellStream(std::string_view stream, Cells& cells)
{
    using namespace xls_cell_stream;
    uint32_t rows = 0, columns = 0;
    // Two 32-bit counts multiply within 64 unsigned bits.
    if (!TakeValue(stream, rows) || !TakeValue(stream, columns) ||
        static_cast<uint64_t>(rows) * columns > static_cast<uint64_t>(kMaxSheetCells))
        return false;
    while (!stream.empty()) {
        uint32_t row = 0, column = 0;
        uint8_t kind = 0;
        if (!TakeValue(stream, row) || !TakeValue(stream, column) || !TakeValue(stream, kind) || row >= rows ||
            column >= columns)
            return false;
        std::u16string& text = cells[row][column];
        int64_t integer = 0;
        double real = 0;
        uint32_t length = 0;
        if (kind == Integer && TakeValue(stream, integer))
            text = FormatInteger(integer);
        else if (kind == Real && TakeValue(stream, real))
            text = NumberTextOf(real);
        else if (kind == Text && TakeValue(stream, length) && length <= stream.size()) {
            text = Utf8ToUtf16(stream.substr(0, length));
            stream.remove_prefix(length);
        } else
            return false;
    }
    // Trailing empty columns and rows of the sheet's extent still count.
    if (rows && columns)
        cells[rows - 1][columns - 1];
    return true;
}

bool Finish(bool read, const Cells& cells, StringGrid& grid)
{
    grid.Clear();
    grid.SetRowCount(0);
    grid.SetColumnCount(0);
    if (read && FillGrid(cells, grid))
        return true;
    grid.SetRowCount(0);
    grid.SetColumnCount(0);
    return false;
}

} // namespace sheet_reader_detail

bool ReadXlsCellStream(std::string_view stream, StringGrid& grid)
{
    using namespace sheet_reader_detail;
    Cells cells;
    const bool read = ReadXlsCellStream(stream, cells);
    return Finish(read, cells, grid);
}

bool ReadSheet(const std::u16string& path, StringGrid& grid, std::u16string* failure)
{
    using namespace sheet_reader_detail;
    std::u16string reason;
    Cells cells;
    std::string stream;
    // A pipe or a device would keep the reading waiting without end.
    if (!OrdinaryFileExists(path))
        reason = u"fichier absent, ou qui n'est pas un fichier ordinaire";
    else
        reason = RunXlsCells(Utf16ToUtf8(path), stream);
    if (reason.empty() && !ReadXlsCellStream(stream, cells))
        reason = u"plus de cellules qu'une table n'en admet, ou fichier endommagé";
    if (reason.empty() && !Finish(true, cells, grid))
        reason = u"plus de cellules qu'une table n'en admet";
    if (!reason.empty())
        Finish(false, {}, grid);
    if (failure)
        *failure = reason;
    return reason.empty();
}

} // namespace platform::forms
