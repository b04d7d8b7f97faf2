#pragma once
// Reads the first worksheet of a spreadsheet file into a string grid without fixed rows or columns:
// a workbook (.xlsx, a zip of XML parts) or an old binary sheet (.xls), told apart by their first
// bytes, each read by a program of its own under limits (xls_cell_stream.h). Cell (column, row) of
// the sheet becomes cell (column, row) of the grid; the grid has as many
// columns as the widest row of the sheet. Numbers read back as at most 15 significant digits, as
// spreadsheets show them; dates of an .xls sheet as year-month-day.
#include "platform/forms/string_grid.h"

#include <string>
#include <string_view>

namespace platform::forms {

// Beyond this many cells a damaged or hostile file would only cost memory: the largest sheets the
// formats allow are far bigger than any attribute table.
inline constexpr long long kMaxSheetCells = 4'000'000;

// False, with the grid emptied and the reason in French in *failure, when the file is missing, is no
// sheet of either kind, is damaged, inflates beyond what a sheet takes, shows more text in its cells
// than a sheet takes (xls_cell_stream::kMaxSheetTextBytes), costs its reading more time or memory than
// allowed, or holds more cells than a table can take.
bool ReadSheet(const std::u16string& path, StringGrid& grid, std::u16string* failure = nullptr);
// The same for the output of the program that reads sheets (xls_cell_stream.h), checked as any
// outside bytes.
bool ReadXlsCellStream(std::string_view stream, StringGrid& grid);

} // namespace platform::forms
