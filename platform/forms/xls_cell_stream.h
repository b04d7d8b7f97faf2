#pragma once
// The cells of an .xls sheet as the program xls_cells, which stands beside libplatform.so, hands them
// back on its standard output. The library that reads .xls files runs in that program only, so that a
// damaged or hostile workbook can crash or overrun nothing but it. In the machine's byte order (both
// ends run on one machine): the sheet's u32 rows and u32 columns, then for each cell that holds a value
// its u32 row, u32 column and u8 kind, followed for an integer by an i64, for a real by a double, for a
// text by a u32 length and that many bytes of UTF-8.
#include <cstdint>

namespace platform::forms::xls_cell_stream {

inline constexpr char kProgramName[] = "xls_cells";

enum Kind : std::uint8_t { Integer = 0, Real = 1, Text = 2 };

} // namespace platform::forms::xls_cell_stream
