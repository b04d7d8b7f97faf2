/*
 * Writes the rows a grid shows at the moment to a file in one of five formats. ExportGrid picks
 * the format: the CSV, RTF, plain text and HTML builders each return the whole file as one string,
 * which is then written over the target path, while the workbook is filled cell by cell through
 * libxlsxwriter into a side file that is committed at the end. The builders read the grid only
 * through its row and column counts and Cell, so filtered rows, the rows of collapsed groups and
 * the column grouped on are left out, and group headers go out as ordinary rows. Fixed rows become
 * header cells in HTML and bold ones in RTF and the workbook.
 */
#include "platform/forms/string_grid_export.h"

#include "platform/core/file_replace.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace platform::forms {

namespace string_grid_export_detail {

std::string Utf8Path(const std::u16string& path)
{
    return Utf16ToUtf8(path);
}

std::string CsvField(std::u16string_view text)
{
    std::string field = Utf16ToUtf8(text);
    // Only a field holding the separator, a quote or a line break needs quoting. The search may go
    // byte by byte, as UTF-8 never uses these values inside a longer character.
    if (field.find_first_of(";\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    // Quotes inside a quoted field are doubled: a"b;c becomes "a""b;c".
    for (char c : field) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string Csv(const StringGrid& grid)
{
    // The UTF-8 byte order mark, by which spreadsheet programs tell the encoding.
    std::string out = "\xEF\xBB\xBF";
    for (int row = 0; row < grid.RowCount(); ++row) {
        // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        for (int column = 0; column < grid.ColumnCount(); ++column)
            out += (column ? ";" : "") + CsvField(grid.Cell(column, row));
#pragma GCC diagnostic pop
        out += "\r\n";
    }
    return out;
}

std::string Text(const StringGrid& grid)
{
    std::string out;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            std::string cell = Utf16ToUtf8(grid.Cell(column, row));
            // A tab or a line break inside a cell would split it.
            std::replace_if(
                cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
            out += (column ? "\t" : "") + cell;
        }
        out += "\r\n";
    }
    return out;
}

std::string HtmlEscaped(std::u16string_view text)
{
    std::string out;
    for (char c : Utf16ToUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Dropped so that a CR LF pair gives a single <br>, made by its line feed.
        case '\r':
            break;
        case '\n':
            out += "<br>";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Html(const StringGrid& grid, const std::u16string& title)
{
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscaped(title) +
        "</title>\n<style>table{border-collapse:collapse}th,td{border:1px solid #808080;"
        "padding:2px 4px}</style>\n</head>\n<body>\n<table>\n";
    for (int row = 0; row < grid.RowCount(); ++row) {
        const bool header = row < grid.FixedRows();
        if (row == 0 && header)
            out += "<thead>\n";
        // With no fixed rows this holds at row 0, so the body opens at once and no thead is
        // written. With fixed rows the head was closed at the end of the row before.
        if (row == grid.FixedRows())
            out += "<tbody>\n";
        out += "<tr>";
        for (int column = 0; column < grid.ColumnCount(); ++column)
            out += (header ? "<th>" : "<td>") + HtmlEscaped(grid.Cell(column, row)) + (header ? "</th>" : "</td>");
        out += "</tr>\n";
        if (row + 1 == grid.FixedRows())
            out += "</thead>\n";
    }
    if (grid.RowCount() > grid.FixedRows())
        out += "</tbody>\n";
    return out + "</table>\n</body>\n</html>\n";
}

// RTF text is 7-bit: other characters go as their UTF-16 units, with '?' for readers that do not
// know them.
std::string RtfEscaped(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += {'\\', static_cast<char>(c)};
        else if (c == u'\n')
            out += "\\line ";
        else if (c == u'\t')
            out += "\\tab ";
        else if (c == u'\r')
            continue;
        else if (c < 0x20 || c > 0x7E)
            out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string Rtf(const StringGrid& grid)
{
    // Column widths in twips, from the longest text of each column.
    std::string cells = "\\trowd\\trgaph70";
    int right = 0;
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        size_t longest = 0;
        for (int row = 0; row < grid.RowCount(); ++row)
            longest = std::max(longest, grid.Cell(column, row).size());
        // \cellx takes the right edge of a cell, not its width, so the widths add up. Longest
        // texts of 3 and 10 characters give widths of 600 (560 raised to the minimum) and 1400,
        // hence edges at 600 and 2000. From 32 characters on, the width stays at 4000.
        right += std::clamp(static_cast<int>(longest) * 120 + 200, 600, 4000);
        cells += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" + std::to_string(right);
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs18\r\n";
    for (int row = 0; row < grid.RowCount(); ++row) {
        const bool header = row < grid.FixedRows();
        // RTF has no table-wide layout: each row repeats the cell definitions.
        out += cells + "\r\n";
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            const std::string text = RtfEscaped(grid.Cell(column, row));
            // The braces keep the bold within its own cell.
            out += "\\pard\\intbl " + (header ? "{\\b " + text + "}" : text) + "\\cell\r\n";
        }
        out += "\\row\r\n";
    }
    return out + "\\pard\\par\r\n}\r\n";
}

// Past the first check there must be no early return: workbook_close both writes the file and
// frees the workbook, so a failed cell is only remembered in written and the loop goes on.
bool Workbook(const StringGrid& grid, const std::u16string& path, const std::u16string& title)
{
    ReplacingFileWrite file(path);
    lxw_workbook* book = file.Ready() ? workbook_new(Utf8Path(file.SidePath()).c_str()) : nullptr;
    if (!book)
        return false;
    const std::string name = Utf16ToUtf8(title);
    // An empty title leaves the naming to the library. It also refuses some names, such as those
    // over 31 characters or with characters like / or ?, and the sheet is then added under a
    // default name rather than failing the export.
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.empty() ? nullptr : name.c_str());
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // A cell the format cannot hold (a text beyond its length, a row beyond its last) fails the
    // export rather than leaving a sheet with cells missing.
    bool written = true;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            const std::u16string_view text = grid.Cell(column, row);
            lxw_format* format = row < grid.FixedRows() ? bold : nullptr;
            const auto at = static_cast<lxw_col_t>(column);
            double value = 0;
            if (text.empty())
                continue;
            // Numbers go in as numbers so that the spreadsheet can calculate with them. The test
            // fills value before the number branch reads it.
            const lxw_error error = IsPlainNumber(text, value)
                ? worksheet_write_number(sheet, row, at, value, format)
                : worksheet_write_string(sheet, row, at, Utf16ToUtf8(text).c_str(), format);
            written = written && error == LXW_NO_ERROR;
        }
    // The order matters: closing comes first, as it must happen whatever the cells gave and the
    // side file is complete only after it. Commit is reached only when closing and every cell
    // written succeeded.
    return workbook_close(book) == LXW_NO_ERROR && written && file.Commit();
}

} // namespace string_grid_export_detail

// Fifteen significant digits are what a double keeps of any decimal text; with 17, 0.1 would come
// back as 0.10000000000000001 and fail the comparison in IsPlainNumber.
std::u16string NumberTextOf(double value)
{
    return FormatDoubleW(value, 'g', 15);
}

// True only when the text is exactly what its value would be written as, so turning it into a
// number loses nothing visible. 007 stays text, as its zeros would vanish, and so does a 16-digit
// code such as 1234567890123456, which 15 digits cannot give back. The value is overwritten even
// when the answer is false.
bool IsPlainNumber(std::u16string_view text, double& value)
{
    size_t used = 0;
    value = ParseDouble(text, &used);
    return !text.empty() && used == text.size() && std::isfinite(value) && NumberTextOf(value) == text;
}

bool ExportGrid(const StringGrid& grid, GridFileFormat format, const std::u16string& path, const std::u16string& title)
{
    using namespace string_grid_export_detail;
    switch (format) {
    case GridFileFormat::Csv:
        return WriteFileReplacing(path, Csv(grid));
    case GridFileFormat::Workbook:
        return Workbook(grid, path, title);
    case GridFileFormat::Rtf:
        return WriteFileReplacing(path, Rtf(grid));
    case GridFileFormat::Text:
        return WriteFileReplacing(path, Text(grid));
    case GridFileFormat::Html:
        return WriteFileReplacing(path, Html(grid, title));
    }
    // Reached only for a format value outside those listed; nothing is written then.
    return false;
}

} // namespace platform::forms
