#pragma once
// What the program xls_cells does with a workbook, apart from running in a process of its own.
#include <string>

namespace platform::forms {

// Appends the first sheet's cells of the .xls file to out as xls_cell_stream.h lays them out; false,
// with out holding nothing complete, when the library cannot read the sheet or it holds more cells
// than a table can take.
bool WriteXlsCells(const char* path, std::string& out);

} // namespace platform::forms
