#pragma once
// The string grid's file exports: every cell of every row, fixed rows included, as a CSV file (UTF-8
// with a byte-order mark, ';' between cells, quoted where needed), a workbook (.xlsx, fixed rows in
// bold, cells that are plain numbers stored as numbers), a word-processor table (RTF), a text file
// (UTF-8, a tab between cells) or an HTML page (UTF-8, escaped, fixed rows as column headers).
#include "platform/forms/string_grid.h"

#include <string>
#include <string_view>

namespace platform::forms {

enum class GridFileFormat { Csv, Workbook, Rtf, Text, Html };

// Replaces the file, written beside it first: a failure leaves the earlier file as it was. A link is
// followed, as a drawing's save follows it. The title names the workbook's sheet (empty: the library's default) and the
// HTML page. False when the file cannot be written.
bool ExportGrid(const StringGrid& grid, GridFileFormat format, const std::u16string& path,
                const std::u16string& title = {});

// True when the text is a number written the way a workbook gives it back (no leading zeros, no
// trailing decimal zeros, a point, at most 15 significant digits), so storing it as a number keeps
// the text.
bool IsPlainNumber(std::u16string_view text, double& value);
// The text of a number read from a workbook: 15 significant digits at most, as spreadsheets show it.
std::u16string NumberTextOf(double value);

} // namespace platform::forms
