#include "app/tables/attribute_table.h"

#include "app/desktop/long_work.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/extra_data.h"
#include "app/model/table_cursor.h"
#include "app/model/text_fields.h"

#include "platform/core/number_text.h"
#include "platform/forms/string_grid.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace attribute_table_detail {

// Hands the first "\" part of each value 0 to count - 1 that the entity holds, as GetValue reads
// it, to `visit` with the value's number and whether it holds an escape still to undo, in one walk
// over the entity's extra data: a table of many rows reads each entity once, not once per column.
// The text ends at its nul, as the engine hands it over, so it is not measured first. `found` is
// the caller's, kept between rows.
template <class Visit>
void ForEachRowValue(const char16_t* xdata, int count, std::vector<char>& found, Visit visit)
{
    found.assign(count, 0);
    constexpr char16_t kNumberedKey = u'\u00FA';
    const char16_t* p = xdata;
    // Each pair in one pass: its key up to the first "=", its value on to the separator, the value's
    // first "\" part and any escape noted on the way.
    while (*p && *p != kXDataSeparator) { // reading stops at the first empty pair
        const char16_t* const key = p;
        while (*p && *p != u'=' && *p != kXDataSeparator)
            ++p;
        const char16_t* const keyEnd = p;
        const char16_t* const value = *p == u'=' ? ++p : p;
        bool escaped = false;
        while (*p && *p != kXDataSeparator && *p != u'\\') {
            escaped = escaped || *p == kAttributeEscape;
            ++p;
        }
        const char16_t* const cut = p;
        while (*p && *p != kXDataSeparator)
            ++p;
        if (*p)
            ++p;
        // The key as NumberedXDataKey writes it: no sign, no leading zero.
        const std::ptrdiff_t keySize = keyEnd - key;
        if (keySize < 2 || keySize > 8 || key[0] != kNumberedKey || (key[1] == u'0' && keySize > 2))
            continue;
        // Seven digits at most fit an int; a key of other characters is no number at all.
        int number = 0;
        const char16_t* c = key + 1;
        for (; c < keyEnd && *c >= u'0' && *c <= u'9'; ++c)
            number = number * 10 + (*c - u'0');
        if (c != keyEnd || number >= count || found[number])
            continue;
        found[number] = 1;
        // No escape sequence holds a "\": cutting before unescaping cuts at the same place.
        visit(number, std::u16string_view(value, static_cast<size_t>(cut - value)), escaped);
    }
}

KxHandle ModelSpaceOf(KxHandle layer)
{
    const KxHandle drawing = cTable::AttachLayer(layer).GetDrawing();
    return drawing ? EngineApi::kxDrwGetFirstObject(drawing, cTable::kBlock) : nullptr;
}

// While it lives, walks skip erased entities; the option is the whole program's, so it gets back what
// it had however the walk ends.
class WalksSkippingErased {
public:
    WalksSkippingErased() { PutBool(nullptr, kxPropGlobalWalksSkipErased, true); }
    ~WalksSkippingErased() { PutBool(nullptr, kxPropGlobalWalksSkipErased, before_); }
    WalksSkippingErased(const WalksSkippingErased&) = delete;
    WalksSkippingErased& operator=(const WalksSkippingErased&) = delete;

private:
    const bool before_ = PropBool(nullptr, kxPropGlobalWalksSkipErased);
};

// Hands each entity of the layer that a selection of it takes to `visit`, in drawing order. Cheaper
// than a selection on many rows: the walk itself skips erased entities, and "shown" alone answers
// both whether the layer is on and whether the entity is excluded. `expect` first hears how many
// entities the layer holds, the most the walk can hand over. The work steps over every entity of the
// block; false once it was cancelled.
template <class Expect, class Visit>
bool ForEachRowEntity(KxHandle layer, LongWork* work, Expect expect, Visit visit)
{
    const KxHandle block = ModelSpaceOf(layer);
    if (!block)
        return true;
    const WalksSkippingErased skipping;
    // Counted inside the engine, which hands out no entity for it.
    int onLayer = 0;
    const int total = EngineApi::kxBlockCountLayerEnts(block, 1, &layer, &onLayer);
    expect(onLayer);
    int done = 0;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e)) {
        if (work && !work->Step(done++, total))
            return false;
        if (PropHandle(e, kxPropEntLayer) == layer && cEnt(e).IsLayerShown())
            visit(e);
    }
    return true;
}

} // namespace attribute_table_detail

std::u16string FormatColumnDefinition(const ColumnDefinition& column)
{
    std::u16string number = platform::FormatInteger(column.valueNumber);
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, u'0');
    std::u16string text = number + column.name;
    if (!column.typeLetter.empty() || !column.size.empty() || !column.displayName.empty())
        text += u"\\" + column.typeLetter + u"\\" + column.size + u"\\" + column.displayName;
    return text + u"|";
}

std::u16string ColumnSizeText(int width, int decimals)
{
    return platform::FormatInteger(width) + u"." + platform::FormatInteger(decimals);
}

TableColumns::TableColumns(KxHandle layer)
{
    const std::u16string columns = cSIG::GetColumnsText(layer);
    empty_ = columns.empty();
    for (size_t start = 0;;) {
        const size_t end = columns.find(u'|', start);
        definitions_.push_back(columns.substr(start, end == std::u16string::npos ? end : end - start));
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
}

const std::u16string& TableColumns::Definition(int column) const
{
    static const std::u16string none;
    return column < 1 || static_cast<size_t>(column) > definitions_.size() ? none : definitions_[column - 1];
}

std::u16string TableColumns::Part(int column, int part) const
{
    return GetField(Definition(column), part, u"\\");
}

int TableColumns::Count() const
{
    int count = 1;
    while (!Definition(count).empty())
        ++count;
    return count < 2 ? 2 : count;
}

std::u16string TableColumns::Name(int column) const
{
    const std::u16string display = Part(column, 4);
    if (!display.empty())
        return display;
    const std::u16string part1 = Part(column, 1);
    return TrimBlanks(part1.size() > 3 ? part1.substr(3, 1000) : u"");
}

int TableColumns::Find(const std::u16string& name) const
{
    if (empty_)
        return -1;
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (Name(i) == name)
            // Column 0 has no definition of its own: its name matches the number of the first one.
            return platform::ParseInt(Definition(i == 0 ? 1 : i).substr(0, 3));
    return -1;
}

void cSIG::FillTable(std::vector<std::u16string>& list)
{
    list.clear();
    const TableColumns columns(Layer);
    for (int n = 1; !columns.Definition(n).empty(); ++n)
        list.push_back(columns.Part(n, 1));
}

std::u16string cSIG::GetColumnsText(KxHandle layer)
{
    return cXData(cTable::AttachLayer(layer).GetXDataText()).GetValue(u"COL");
}

std::u16string cSIG::GetSystemName(KxHandle layer)
{
    return LayerSystemName(cTable::AttachLayer(layer));
}

std::u16string cSIG::GetColumnDef(KxHandle layer, int column)
{
    return TableColumns(layer).Definition(column);
}

int cSIG::GetColumnCount(KxHandle layer)
{
    return TableColumns(layer).Count();
}

std::u16string cSIG::GetColumnName(KxHandle layer, int column)
{
    return TableColumns(layer).Name(column);
}

std::u16string cSIG::GetColumnFormat(KxHandle layer, int column)
{
    return TableColumns(layer).Part(column, 2);
}

double cSIG::GetColumnNumber(KxHandle layer, int column)
{
    return platform::ParseDouble(GetColumnSizeText(layer, column));
}

std::u16string cSIG::GetColumnSizeText(KxHandle layer, int column)
{
    return TableColumns(layer).Part(column, 3);
}

int cSIG::FindColumn(KxHandle layer, const std::u16string& name)
{
    return TableColumns(layer).Find(name);
}

std::u16string cSIG::GetValue(KxHandle entity, int valueNumber)
{
    return cEnt(entity).GetAttributeValue(valueNumber);
}

int cSIG::SetValue(KxHandle entity, int valueNumber, const std::u16string& text)
{
    cEnt(entity).SetAttributeValue(valueNumber, text);
    return 1;
}

int cSIG::ClearValue(KxHandle entity, int valueNumber)
{
    cEnt(entity).RemoveNumberedValue(valueNumber);
    return 1;
}

bool cSIG::FillGrid(KxHandle layer, platform::forms::StringGrid& grid, LongWork* work)
{
    const TableColumns columns(layer);
    const int columnCount = columns.Count();
    // Filled apart, each row while its entity is at hand, and shown once whole: cancelled, the grid
    // keeps what it showed.
    platform::forms::StringGrid filled(grid.FixedRows(), grid.FixedColumns());
    filled.SetRowCount(filled.FixedRows());
    filled.SetColumnCount(columnCount);
    for (int i = 1; i < columnCount; ++i)
        filled.SetCell(i, 0, columns.Name(i));
    // A row for each entity of the layer at once; the rows of those the walk passes over go at the end.
    const auto expect = [&filled](int entities) {
        filled.ReserveRows(filled.RowCount() + entities);
        filled.SetRowCount(filled.RowCount() + entities);
    };
    int row = filled.FixedRows();
    std::vector<char> found;
    const auto fillRow = [&](KxHandle entity) {
        if (row == filled.RowCount())
            filled.SetRowCount(row + 1);
        const int id = cEnt(entity).GetId();
        filled.SetObject(0, row, reinterpret_cast<std::intptr_t>(entity));
        filled.SetInteger(0, row, id);
        // The identifier also shows, so that a saved sheet can find its rows again. Its digits are
        // widened in place: no text is made for each of many rows.
        char digits[12];
        char16_t shown[12];
        const size_t size = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, id).ptr - digits);
        std::copy_n(digits, size, shown);
        filled.SetCell(0, row, std::u16string_view(shown, size));
        // Read in place, not copied: nothing asks the engine anything before the values are in.
        const KxChar* xdata = EngineApi::kxPropGetStr(entity, kxPropEntXDataText);
        const auto setValue = [&filled, row](int number, std::u16string_view text, bool escaped) {
            if (escaped)
                filled.SetCell(number + 1, row, AttributeValueOfStored(std::u16string(text)));
            else
                filled.SetCell(number + 1, row, text);
        };
        attribute_table_detail::ForEachRowValue(xdata ? xdata : u"", columnCount - 1, found, setValue);
        ++row;
    };
    if (!attribute_table_detail::ForEachRowEntity(layer, work, expect, fillRow))
        return false;
    filled.SetRowCount(row);
    Layer = layer;
    ColumnCount = columnCount;
    grid.TakeCells(std::move(filled));
    return true;
}

std::vector<KxHandle> cSIG::RowEntities(KxHandle layer)
{
    std::vector<KxHandle> entities;
    attribute_table_detail::ForEachRowEntity(
        layer, nullptr, [&entities](int count) { entities.reserve(size_t(count)); },
        [&entities](KxHandle entity) { entities.push_back(entity); });
    return entities;
}

void cSIG::WriteTableDescription(KxHandle layer, const std::u16string& systemName, const std::u16string& definitions)
{
    cTable cursor = cTable::AttachLayer(layer);
    WriteLayerTableDescription(cursor, systemName, definitions);
}

KxHandle cSIG::CreateLayerTable(KxHandle layer, const std::u16string& name, const std::u16string& systemName,
                                const std::u16string& definitions)
{
    cTable cursor = cTable::AttachLayer(layer);
    const std::u16string layerName = u"Korrin_" + name;
    if (!layer) {
        layer = SelectOrCreateLayer(cursor, Drawing, layerName, u"7", nullptr, 0);
        cursor.ClearLayer(nullptr);
    }
    cursor.SetName(layerName);
    cursor.SetProp1017(-kSourceOwnTable);
    SetLayerSource(cursor, kSourceOwnTable);
    WriteTableDescription(layer, systemName, definitions);
    return layer;
}
