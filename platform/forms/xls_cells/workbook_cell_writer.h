#pragma once
// What the program xls_cells does with an .xlsx workbook (a zip of XML parts), apart from running in
// a process of its own.
#include <string>
#include <string_view>

namespace platform::forms {

// Appends the first sheet's cells of the workbook's bytes to out as xls_cell_stream.h lays them out
// and answers xls_cell_stream::Read; otherwise out holds nothing complete and the answer says why.
int WriteWorkbookCells(std::string_view bytes, std::string& out);

} // namespace platform::forms
