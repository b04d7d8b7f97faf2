#pragma once
// The cells of an .xls sheet as the program xls_cells, which stands beside libplatform.so, hands them
// back on its standard output. The library that reads .xls files runs in that program only, so that a
// damaged or hostile workbook can crash or overrun nothing but it. In the machine's byte order (both
// ends run on one machine): the sheet's u32 rows and u32 columns, then for each cell that holds a value
// its u32 row, u32 column and u8 kind, followed for an integer by an i64, for a real by a double, for a
// text by a u32 length and that many bytes of UTF-8.
// The program reads .xlsx workbooks (zips of XML parts) the same way, its zip and XML libraries
// running there under the same limits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::forms::xls_cell_stream {

inline constexpr char kProgramName[] = "xls_cells";

enum Kind : std::uint8_t { Integer = 0, Real = 1, Text = 2 };

// How the program ends: the sheet read, or why not.
enum Status : int { Read = 0, Unreadable = 1, TooLarge = 2, TooMuchText = 3 };

// What the texts of a sheet's cells may take together, a text counted each time a cell shows it: a
// workbook writes a shared string once however many cells name it, so that a few kilobytes could
// otherwise fill gigabytes.
inline constexpr std::uint64_t kMaxSheetTextBytes = 64u << 20;

// The sheet's budget of cell texts, spent cell by cell before a text is copied.
class SheetTextBudget {
public:
    // False once the texts shown so far, this one included, exceed the budget.
    bool Spend(std::size_t textBytes)
    {
        spent_ += textBytes;
        return spent_ <= kMaxSheetTextBytes;
    }

private:
    std::uint64_t spent_ = 0;
};

template <class T>
void PutValue(std::string& out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// A cell's place and kind, which its value follows.
inline void PutCellStart(std::string& out, std::uint32_t row, std::uint32_t column, Kind kind)
{
    PutValue<std::uint32_t>(out, row);
    PutValue<std::uint32_t>(out, column);
    PutValue<std::uint8_t>(out, kind);
}

inline void PutText(std::string& out, std::string_view text)
{
    PutValue<std::uint32_t>(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

} // namespace platform::forms::xls_cell_stream
