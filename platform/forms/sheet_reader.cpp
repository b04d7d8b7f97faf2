#include "platform/forms/sheet_reader.h"

#include "platform/core/file_system.h"
#include "platform/core/helper_program.h"
#include "platform/core/number_text.h"
#include "platform/core/take_value.h"
#include "platform/core/utf.h"
#include "platform/forms/string_grid_export.h"
#include "platform/forms/xls_cell_stream.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform::forms {

namespace sheet_reader_detail {

// Beyond this a damaged or hostile file would only cost memory.
constexpr size_t kMaxPartBytes = 256u << 20;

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

// ---- .xlsx ----

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct DocumentFreer {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFreer>;

// The part's bytes; false when the archive has no such part or it is too large.
bool ReadPart(zip_t* archive, const std::string& name, std::string& bytes)
{
    zip_file_t* file = zip_fopen(archive, name.c_str(), ZIP_FL_NOCASE);
    if (!file)
        return false;
    bytes.clear();
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0 && bytes.size() <= kMaxPartBytes)
        bytes.append(buffer, static_cast<size_t>(got));
    zip_fclose(file);
    return got == 0 && bytes.size() <= kMaxPartBytes;
}

Document ParsePart(zip_t* archive, const std::string& name)
{
    std::string bytes;
    if (!ReadPart(archive, name, bytes))
        return nullptr;
    // No network, no entity expansion, no messages on standard error.
    return Document(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

bool Named(const xmlNode* node, const char* localName)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), localName) == 0;
}

const xmlNode* Child(const xmlNode* parent, const char* localName)
{
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (Named(child, localName))
            return child;
    return nullptr;
}

// The attribute of that local name, whatever its namespace; empty when absent.
std::string Attribute(const xmlNode* node, const char* localName)
{
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
        if (std::strcmp(reinterpret_cast<const char*>(attribute->name), localName) == 0) {
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
            std::string text = value ? reinterpret_cast<const char*>(value) : "";
            xmlFree(value);
            return text;
        }
    return {};
}

std::string Content(const xmlNode* node)
{
    xmlChar* value = node ? xmlNodeGetContent(node) : nullptr;
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The text of a shared or inline string: its own text or its runs' texts, without the phonetic
// guides.
std::string StringItemText(const xmlNode* item)
{
    std::string text;
    for (const xmlNode* child = item->children; child; child = child->next) {
        if (Named(child, "t"))
            text += Content(child);
        else if (Named(child, "r"))
            text += Content(Child(child, "t"));
    }
    return text;
}

std::vector<std::u16string> SharedStrings(zip_t* archive)
{
    std::vector<std::u16string> strings;
    const Document document = ParsePart(archive, "xl/sharedStrings.xml");
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    for (const xmlNode* item = root ? root->children : nullptr; item; item = item->next)
        if (Named(item, "si"))
            strings.push_back(Utf8ToUtf16(StringItemText(item)));
    return strings;
}

// The part of the workbook's first sheet, by its relationship; the usual name when the workbook
// does not say.
std::string FirstSheetPart(zip_t* archive)
{
    const std::string fallback = "xl/worksheets/sheet1.xml";
    const Document workbook = ParsePart(archive, "xl/workbook.xml");
    const xmlNode* sheets = workbook ? Child(xmlDocGetRootElement(workbook.get()), "sheets") : nullptr;
    const xmlNode* sheet = Child(sheets, "sheet");
    const Document relations = ParsePart(archive, "xl/_rels/workbook.xml.rels");
    const xmlNode* root = relations ? xmlDocGetRootElement(relations.get()) : nullptr;
    if (!sheet || !root)
        return fallback;
    const std::string id = Attribute(sheet, "id");
    for (const xmlNode* relation = root->children; relation; relation = relation->next)
        if (Named(relation, "Relationship") && Attribute(relation, "Id") == id) {
            const std::string target = Attribute(relation, "Target");
            if (target.empty())
                return fallback;
            return target[0] == '/' ? target.substr(1) : "xl/" + target;
        }
    return fallback;
}

// "BC12" → column 54 (from 0), row 11 (from 0); false for anything else.
bool ParseReference(const std::string& reference, long long& column, long long& row)
{
    size_t i = 0;
    column = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3)
        column = column * 26 + (reference[i++] - 'A' + 1);
    size_t used = 0;
    row = ParseInteger(std::string_view(reference).substr(i), &used);
    if (i == 0 || used == 0 || i + used != reference.size() || reference[i] < '1' || reference[i] > '9' ||
        row > 1048576 || column > 16384)
        return false;
    --column;
    --row;
    return true;
}

std::u16string CellText(const xmlNode* cell, const std::vector<std::u16string>& shared)
{
    const std::string type = Attribute(cell, "t");
    if (type == "inlineStr") {
        const xmlNode* item = Child(cell, "is");
        return item ? Utf8ToUtf16(StringItemText(item)) : u"";
    }
    const std::string value = Content(Child(cell, "v"));
    if (type == "s") {
        size_t used = 0;
        const long long index = ParseInteger(value, &used);
        return used == value.size() && index >= 0 && index < static_cast<long long>(shared.size())
            ? shared[static_cast<size_t>(index)]
            : u"";
    }
    if (type.empty() || type == "n") {
        size_t used = 0;
        const double number = ParseDouble(value, &used);
        if (!value.empty() && used == value.size())
            return NumberTextOf(number);
    }
    return Utf8ToUtf16(value);
}

bool ReadWorksheet(const xmlNode* root, const std::vector<std::u16string>& shared, Cells& cells)
{
    const xmlNode* data = Child(root, "sheetData");
    if (!data)
        return false;
    long long nextRow = 0;
    for (const xmlNode* row = data->children; row; row = row->next) {
        if (!Named(row, "row"))
            continue;
        long long rowIndex = nextRow;
        const std::string rowNumber = Attribute(row, "r");
        if (!rowNumber.empty()) {
            size_t used = 0;
            rowIndex = ParseInteger(rowNumber, &used) - 1;
            if (used != rowNumber.size() || rowIndex < 0 || rowIndex >= 1048576)
                return false;
        }
        long long nextColumn = 0;
        for (const xmlNode* cell = row->children; cell; cell = cell->next) {
            if (!Named(cell, "c"))
                continue;
            long long column = nextColumn, cellRow = rowIndex;
            const std::string reference = Attribute(cell, "r");
            if (!reference.empty() && !ParseReference(reference, column, cellRow))
                return false;
            if (column >= 16384)
                return false;
            nextColumn = column + 1;
            std::u16string text = CellText(cell, shared);
            if (!text.empty())
                cells[cellRow][column] = std::move(text);
        }
        nextRow = rowIndex + 1;
    }
    return true;
}

bool ReadWorkbook(std::string_view bytes, Cells& cells)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
        return false;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        return false;
    }
    const std::vector<std::u16string> shared = SharedStrings(archive.get());
    const Document sheet = ParsePart(archive.get(), FirstSheetPart(archive.get()));
    return sheet && ReadWorksheet(xmlDocGetRootElement(sheet.get()), shared, cells);
}

// ---- .xls ----

// The reading program's output, whole; false when it could not be run, failed, died or wrote more
// than a sheet can hold.
bool RunXlsCells(const std::string& path, std::string& output)
{
    // Beside the program's own processor limit, a limit on the time it may take, waiting included.
    constexpr int kWallSeconds = 30;
    HelperRun run = RunHelperProgram(xls_cell_stream::kProgramName, {path}, {}, kMaxPartBytes, kWallSeconds);
    output = std::move(run.output);
    return run.exitStatus == 0;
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

bool ReadXls(const std::string& path, Cells& cells)
{
    std::string stream;
    return RunXlsCells(path, stream) && ReadXlsCellStream(stream, cells);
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

bool ReadWorkbookBytes(std::string_view bytes, StringGrid& grid)
{
    using namespace sheet_reader_detail;
    Cells cells;
    const bool read = ReadWorkbook(bytes, cells);
    return Finish(read, cells, grid);
}

bool ReadXlsCellStream(std::string_view stream, StringGrid& grid)
{
    using namespace sheet_reader_detail;
    Cells cells;
    const bool read = ReadXlsCellStream(stream, cells);
    return Finish(read, cells, grid);
}

bool ReadSheet(const std::u16string& path, StringGrid& grid)
{
    using namespace sheet_reader_detail;
    // A pipe or a device would keep the reading waiting without end.
    if (!OrdinaryFileExists(path))
        return Finish(false, {}, grid);
    const std::string file = Utf16ToUtf8(path);
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    if (in && std::memcmp(magic, "PK\x03\x04", 4) == 0) {
        in.seekg(0);
        std::string bytes;
        char buffer[65536];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            bytes.append(buffer, static_cast<size_t>(in.gcount()));
            if (bytes.size() > kMaxPartBytes)
                return Finish(false, {}, grid);
        }
        return ReadWorkbookBytes(bytes, grid);
    }
    Cells cells;
    const bool read = in && std::memcmp(magic, "\xD0\xCF\x11\xE0", 4) == 0 && ReadXls(file, cells);
    return Finish(read, cells, grid);
}

} // namespace platform::forms
