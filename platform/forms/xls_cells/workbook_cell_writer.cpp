#include "platform/forms/xls_cells/workbook_cell_writer.h"

#include "platform/forms/xls_cell_stream.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::forms {

namespace workbook_cell_writer_detail {

using namespace xls_cell_stream;

// A part larger than this is no attribute table's: reading it would only cost memory.
constexpr zip_uint64_t kMaxPartBytes = 256u << 20;
// A part that inflates past this size at more than this many bytes for each byte stored is a trap: a
// sheet names each of its cells and a workbook writes each of its strings once, which packs tens of
// times at most.
constexpr zip_uint64_t kTrapFrom = 8u << 20;
constexpr zip_uint64_t kMostInflation = 100;

// A cell's value: a number, or a text.
struct Value {
    std::optional<double> number;
    std::string text;
};

// Cells as read, by row then column.
using Cells = std::map<long long, std::map<long long, Value>>;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct DocumentFreer {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFreer>;

// A part parsed, or why not: it is not there, is too large or cannot be read.
struct Part {
    Document document;
    bool missing = false;
    Status status = Read;
};

// The sizes the archive declares are checked before anything is inflated.
Status CheckDeclaredSize(zip_t* archive, const std::string& name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), ZIP_FL_NOCASE, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return Unreadable;
    if (stat.size > kMaxPartBytes)
        return TooLarge;
    const bool packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0;
    if (stat.size > kTrapFrom && (!packed || stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > kMostInflation))
        return TooLarge;
    return Read;
}

Part ParsePart(zip_t* archive, const std::string& name)
{
    Part part;
    if (zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE) < 0) {
        part.missing = true;
        part.status = Unreadable;
        return part;
    }
    part.status = CheckDeclaredSize(archive, name);
    zip_file_t* file = part.status == Read ? zip_fopen(archive, name.c_str(), ZIP_FL_NOCASE) : nullptr;
    if (!file) {
        part.status = part.status == Read ? Unreadable : part.status;
        return part;
    }
    std::string bytes;
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0 && bytes.size() <= kMaxPartBytes)
        bytes.append(buffer, static_cast<size_t>(got));
    zip_fclose(file);
    if (got != 0 || bytes.size() > kMaxPartBytes) {
        part.status = bytes.size() > kMaxPartBytes ? TooLarge : Unreadable;
        return part;
    }
    // No network, no entity expansion, no messages on standard error.
    part.document.reset(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!part.document)
        part.status = Unreadable;
    return part;
}

const xmlNode* Root(const Part& part)
{
    return part.document ? xmlDocGetRootElement(part.document.get()) : nullptr;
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

// The whole text as a number of that type; none for anything else.
template <class T>
std::optional<T> WholeNumber(std::string_view text)
{
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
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

// A workbook without shared strings has none; one whose part cannot be read is refused rather than
// read with blank texts.
Status SharedStrings(zip_t* archive, std::vector<std::string>& strings)
{
    const Part part = ParsePart(archive, "xl/sharedStrings.xml");
    if (part.missing)
        return Read;
    const xmlNode* root = Root(part);
    if (!root)
        return part.status;
    for (const xmlNode* item = root->children; item; item = item->next)
        if (Named(item, "si"))
            strings.push_back(StringItemText(item));
    return Read;
}

// The part of the workbook's first sheet, by its relationship; the usual name when the workbook
// does not say.
std::string FirstSheetPart(zip_t* archive)
{
    const std::string fallback = "xl/worksheets/sheet1.xml";
    const Part workbook = ParsePart(archive, "xl/workbook.xml");
    const xmlNode* sheet = Child(Child(Root(workbook), "sheets"), "sheet");
    const Part relations = ParsePart(archive, "xl/_rels/workbook.xml.rels");
    const xmlNode* root = Root(relations);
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
    const std::optional<long long> number = WholeNumber<long long>(std::string_view(reference).substr(i));
    if (i == 0 || !number || reference[i] < '1' || reference[i] > '9' || *number > 1048576 || column > 16384)
        return false;
    --column;
    row = *number - 1;
    return true;
}

// The cell's value, its text counted against the sheet's budget before it is copied; none once the
// texts of the sheet exceed it.
std::optional<Value> CellValue(const xmlNode* cell, const std::vector<std::string>& shared, SheetTextBudget& budget)
{
    const std::string type = Attribute(cell, "t");
    Value value;
    if (type == "inlineStr") {
        const xmlNode* item = Child(cell, "is");
        value.text = item ? StringItemText(item) : "";
    } else if (std::string content = Content(Child(cell, "v")); type == "s") {
        const std::optional<long long> index = WholeNumber<long long>(content);
        const bool named = index && *index >= 0 && *index < static_cast<long long>(shared.size());
        const std::string* text = named ? &shared[static_cast<size_t>(*index)] : nullptr;
        if (!budget.Spend(text ? text->size() : 0))
            return std::nullopt;
        value.text = text ? *text : "";
        return value;
    } else if (const std::optional<double> number = WholeNumber<double>(content);
               (type.empty() || type == "n") && number && std::isfinite(*number)) {
        value.number = number;
    } else {
        value.text = std::move(content);
    }
    if (!budget.Spend(value.text.size()))
        return std::nullopt;
    return value;
}

Status ReadWorksheet(const xmlNode* root, const std::vector<std::string>& shared, Cells& cells)
{
    const xmlNode* data = Child(root, "sheetData");
    if (!data)
        return Unreadable;
    SheetTextBudget budget;
    long long nextRow = 0;
    for (const xmlNode* row = data->children; row; row = row->next) {
        if (!Named(row, "row"))
            continue;
        long long rowIndex = nextRow;
        const std::string rowNumber = Attribute(row, "r");
        if (!rowNumber.empty()) {
            const std::optional<long long> number = WholeNumber<long long>(rowNumber);
            if (!number || *number < 1 || *number > 1048576)
                return Unreadable;
            rowIndex = *number - 1;
        }
        long long nextColumn = 0;
        for (const xmlNode* cell = row->children; cell; cell = cell->next) {
            if (!Named(cell, "c"))
                continue;
            long long column = nextColumn, cellRow = rowIndex;
            const std::string reference = Attribute(cell, "r");
            if (!reference.empty() && !ParseReference(reference, column, cellRow))
                return Unreadable;
            if (column >= 16384)
                return Unreadable;
            nextColumn = column + 1;
            std::optional<Value> value = CellValue(cell, shared, budget);
            if (!value)
                return TooMuchText;
            if (value->number || !value->text.empty())
                cells[cellRow][column] = std::move(*value);
        }
        nextRow = rowIndex + 1;
    }
    return Read;
}

void PutCells(const Cells& cells, std::string& out)
{
    long long rows = 0, columns = 0;
    for (const auto& [row, values] : cells) {
        rows = row + 1;
        if (!values.empty())
            columns = std::max(columns, values.rbegin()->first + 1);
    }
    PutValue<std::uint32_t>(out, static_cast<std::uint32_t>(rows));
    PutValue<std::uint32_t>(out, static_cast<std::uint32_t>(columns));
    for (const auto& [row, values] : cells)
        for (const auto& [column, value] : values) {
            PutCellStart(out, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column),
                         value.number ? Real : Text);
            if (value.number)
                PutValue<double>(out, *value.number);
            else
                PutText(out, value.text);
        }
}

} // namespace workbook_cell_writer_detail

int WriteWorkbookCells(std::string_view bytes, std::string& out)
{
    using namespace workbook_cell_writer_detail;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
        return Unreadable;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        return Unreadable;
    }
    std::vector<std::string> shared;
    if (const Status status = SharedStrings(archive.get(), shared); status != Read)
        return status;
    const Part sheet = ParsePart(archive.get(), FirstSheetPart(archive.get()));
    Cells cells;
    if (!sheet.document)
        return sheet.status;
    if (const Status status = ReadWorksheet(Root(sheet), shared, cells); status != Read)
        return status;
    PutCells(cells, out);
    return Read;
}

} // namespace platform::forms
