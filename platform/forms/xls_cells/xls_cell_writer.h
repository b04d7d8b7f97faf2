#pragma once
// What the program xls_cells does with a workbook, apart from running in a process of its own.
#include <string>

namespace platform::forms {

// Appends the first sheet's cells of the .xls file to out as xls_cell_stream.h lays them out and
// answers xls_cell_stream::Read; otherwise out holds nothing complete and the answer says why (the
// library cannot read the sheet, it holds more cells than a table can take, or its texts exceed the
// sheet's budget).
int WriteXlsCells(const char* path, std::string& out);

} // namespace platform::forms
