// The typed properties of table records: what every record has (identifier, name, description,
// host values, extra data), then each kind's own identifiers, handed to the kind's workers.
#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/prop_table.h"
#include "database/record_prop_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/handle_text.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"

namespace kx {

namespace table_record_properties_detail {

// The last identifier answered by the common table. GetProp and PutProp send whatever lies above
// it to the record's kind, and 1100 belongs to no kind, so it is refused.
enum : int {
    kLastCommonProp = 1099,
};

// Which kind serves an identifier above the common ones; 0 for none.
struct KindRange {
    // Both ends belong to the range.
    int first;
    int last;
    KxObjectType kind;
};
// The ranges must not overlap, because ServedByKind lets the first one that holds the identifier
// decide. Identifiers in the gaps, such as 1300, 1350 and 1400, are served by no kind.
constexpr KindRange kKindRanges[] = {
    {1101, 1140, KxObjectType::Layer},    {1141, 1170, KxObjectType::Linetype},   {1171, 1200, KxObjectType::TextStyle},
    {1201, 1299, KxObjectType::DimStyle}, {1301, 1349, KxObjectType::Block},      {1351, 1399, KxObjectType::View},
    {1401, 1430, KxObjectType::Image},    {1431, 1460, KxObjectType::MlineStyle},
};

// Tells whether the identifier belongs to this very kind, not just to some kind. For example, 1177
// lies in 1171 to 1200, so a text style gets true and a layer gets false.
bool ServedByKind(int propertyId, KxObjectType kind)
{
    for (const KindRange& range : kKindRanges)
        if (propertyId >= range.first && propertyId <= range.last)
            return range.kind == kind;
    return false;
}

// A rename through the record's table, which refuses taken names and (but for blocks, which take a
// generated name) empty ones.
bool Rename(KxDbTableRecord& record, std::u16string_view name)
{
    // Names are kept unique by the drawing's tables, so a record without a drawing has no table to
    // rename it and is refused.
    KxDbDrawing* drawing = record.Drawing();
    if (!drawing)
        return false;
    // Blocks must be handled ahead of the empty-name test, since an empty name is a valid request
    // for them.
    if (record.Kind() == KxObjectType::Block)
        return drawing->Blocks().MakeUniqueName(static_cast<KxDbBlock*>(&record), name);
    if (name.empty())
        return false;
    // The casts below rely on Kind() naming the record's real class. A new kind needs its own case
    // here, or its renames are refused.
    switch (record.Kind()) {
    case KxObjectType::Layer:
        return drawing->Layers().RenameUnlessStandard(&record, name);
    case KxObjectType::TextStyle:
        return drawing->TextStyles().RenameUnlessStandard(&record, name);
    case KxObjectType::DimStyle:
        return drawing->DimStyles().RenameUnlessStandard(&record, name);
    case KxObjectType::Linetype:
        return drawing->Linetypes().Rename(static_cast<KxDbLinetype*>(&record), name);
    case KxObjectType::Image:
        return drawing->Images().Rename(static_cast<KxDbImage*>(&record), name);
    case KxObjectType::View:
        return drawing->Views().Rename(static_cast<KxDbView*>(&record), name);
    case KxObjectType::MlineStyle:
        return drawing->MlineStyles().Rename(static_cast<KxDbMlineStyle*>(&record), name);
    default:
        return false;
    }
}

using Record = KxDbTableRecord;
using Cells = PropertyCells;
using Cell = PropCellKind;

// What every record has; the user values are served by range before the table is walked.
constexpr KxPropSpec<Record> kProps[] = {
    {{kxPropRecordId, 0, 0, nullptr},
     KxPropValue::Identifier,
     [](const Record& o, Cells& cells) {
         // One read fills three cells, so the host can take the identifier in the form it wants.
         // The integer cell holds the low 32 bits only: identifier 0x100000005 reads as 5 there,
         // while the identifier cell keeps it whole.
         cells.identifier = o.id;
         cells.intValue = int32_t(uint32_t(o.id));
         SetTextCell(HandleToHex(o.id));
         return true;
     },
     [](Record& o, const Cells& cells, Cell cell) {
         switch (cell) {
         case Cell::Int:
             // The integer is widened with its sign, so -1 sets all 64 bits. An identifier above
             // 0x7FFFFFFF therefore has to be put through the identifier or text cell to arrive
             // unchanged.
             o.id = uint64_t(int64_t(cells.intValue));
             return true;
         case Cell::Identifier:
             o.id = cells.identifier;
             return true;
         case Cell::Text:
             o.id = HexToHandle(TextCell());
             return true;
         default:
             return false;
         }
     }},
    ValueRow<Record, &Record::Name, Rename>(kxPropRecordName),
    ValueRow<Record, &Record::Description, &Record::SetDescription>(kxPropRecordDescription),
    ValueRow<Record, &Record::Drawing>(kxPropRecordDrawing),
    ValueRow<Record, &Record::IsTemporary>(kxPropRecordTemporary),
    {{kxPropRecordExternalHandle, 0, 0, nullptr},
     KxPropValue::Text,
     [](const Record& o, Cells&) { return (SetTextCell(HandleToHex(o.externalHandle)), true); },
     [](Record& o, const Cells&, Cell) { return (o.externalHandle = HexToHandle(TextCell()), true); }},
    ValueRow<Record, [](const Record& o) { return int32_t(o.Kind()); }>(kxPropRecordKind),
    ValueRow<Record, &Record::sortOrder, &Record::sortOrder>(kxPropRecordSortOrder),
    ValueRow<Record, &Record::XDataSize, &Record::SetXDataSize>(kxPropRecordXDataSize),
    // The bytes are copied from the host's address: none to copy from is refused.
    {{kxPropRecordXData, 0, 0, nullptr},
     KxPropValue::Handle,
     [](const Record& o, Cells& cells) { return (cells.handle = const_cast<uint8_t*>(o.XData()), true); },
     [](Record& o, const Cells& cells, Cell) { return cells.handle && o.SetXData(cells.handle); }},
    ValueRow<Record, &Record::XDataText, &Record::SetXDataText>(kxPropRecordXDataText),
    {{kxPropRecordUserInt1, 0, 0, nullptr}, KxPropValue::Int},
    {{kxPropRecordUserReal1, 0, 0, nullptr}, KxPropValue::Float},
    {{kxPropRecordUseCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Record& o, Cells& cells) { // Counted afresh for every read.
         // The const read has a side effect on the drawing, whose marking pass runs before
         // useCount is taken. A record without a drawing answers with the count it already holds.
         if (o.Drawing())
             o.Drawing()->MarkUsedObjects();
         cells.intValue = o.useCount;
         return true;
     }},
};

// The user values take consecutive identifiers from the first one, kUserValueCount of them, with
// the end left out. Both the integer and the real block rely on this layout.
bool InUserRange(int propertyId, int first)
{
    return propertyId >= first && propertyId < first + int(KxDbTableRecord::kUserValueCount);
}

// Reads a common property into the engine's value cells. The answer only tells whether the
// property was served; the caller finds the value itself in the cell of the matching type.
bool GetCommonProp(int propertyId, const KxDbTableRecord& record)
{
    PropertyCells& cells = ValueCells();
    // The user values have to be caught before the table walk: kProps has a row just for the first
    // of each block, and that row states a type but carries no reader or writer. The distance from
    // the first identifier is the array index, so kxPropRecordUserInt1 + 2 reads userInts[2].
    if (InUserRange(propertyId, kxPropRecordUserInt1)) {
        cells.intValue = record.userInts[size_t(propertyId - kxPropRecordUserInt1)];
        return true;
    }
    if (InUserRange(propertyId, kxPropRecordUserReal1)) {
        cells.floatValue = record.userReals[size_t(propertyId - kxPropRecordUserReal1)];
        return true;
    }
    return ReadByTable<Record>(kProps, record, propertyId);
}

// The counterpart of GetCommonProp: the host fills a cell first, then the put takes it from there.
// The cell kind matters only to the table rows; a user integer is taken from the integer cell and
// a user real from the float cell, whatever kind is passed.
bool PutCommonProp(int propertyId, KxDbTableRecord& record, PropCellKind cellKind)
{
    const PropertyCells& cells = ValueCells();
    if (InUserRange(propertyId, kxPropRecordUserInt1)) {
        record.userInts[size_t(propertyId - kxPropRecordUserInt1)] = cells.intValue;
        return true;
    }
    if (InUserRange(propertyId, kxPropRecordUserReal1)) {
        record.userReals[size_t(propertyId - kxPropRecordUserReal1)] = cells.floatValue;
        return true;
    }
    return WriteByTable<Record>(kProps, record, propertyId, cellKind);
}

} // namespace table_record_properties_detail

// The span points at a constexpr array of static lifetime, so callers may keep it.
std::span<const KxPropSpec<KxDbTableRecord>> RecordPropTable()
{
    return table_record_properties_detail::kProps;
}

// The identifier alone picks the path: common ones go to the shared table, the others to the
// kind's virtual GetKindProp.
bool KxDbTableRecord::GetProp(int propertyId) const
{
    using namespace table_record_properties_detail;
    if (propertyId <= kLastCommonProp)
        return GetCommonProp(propertyId, *this);
    // The range test runs first, so GetKindProp is not called with an identifier of another kind.
    return ServedByKind(propertyId, Kind()) && GetKindProp(propertyId);
}

bool KxDbTableRecord::PutProp(int propertyId, PropCellKind cell)
{
    using namespace table_record_properties_detail;
    if (propertyId <= kLastCommonProp)
        return PutCommonProp(propertyId, *this, cell);
    // As in GetProp, an identifier of another kind is refused before PutKindProp can touch the
    // record.
    return ServedByKind(propertyId, Kind()) && PutKindProp(propertyId, cell);
}

} // namespace kx
