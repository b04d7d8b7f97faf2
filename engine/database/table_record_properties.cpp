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
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/handle_text.h"
#include "foundation/property_cells.h"

namespace kx {

namespace table_record_properties_detail {

enum : int {
    kPropRecordId = 1001,
    kPropRecordName = 1002,
    kPropRecordDescription = 1003,
    kPropRecordDrawing = 1004,
    kPropRecordTemporary = 1005,
    kPropRecordExternalHandle = 1010,
    kPropRecordKind = 1011,
    kPropRecordSortOrder = 1012,
    kPropRecordXDataSize = 1013,
    kPropRecordXData = 1014,
    kPropRecordXDataText = 1015,
    kPropRecordUserInt1 = 1016,
    kPropRecordUserReal1 = 1021,
    kPropRecordUseCount = 1099,
    kLastCommonProp = 1099,
    kFirstTextStyleProp = 1175,
    kLastTextStyleProp = 1192,
};

// Which kind serves an identifier above the common ones; 0 for none.
struct KindRange {
    int first;
    int last;
    KxObjectType kind;
};
constexpr KindRange kKindRanges[] = {
    {1101, 1140, KxObjectType::Layer},    {1141, 1170, KxObjectType::Linetype},   {1171, 1200, KxObjectType::TextStyle},
    {1201, 1299, KxObjectType::DimStyle}, {1301, 1349, KxObjectType::Block},      {1351, 1399, KxObjectType::View},
    {1401, 1430, KxObjectType::Image},    {1431, 1460, KxObjectType::MlineStyle},
};

bool ServedByKind(int propertyId, KxObjectType kind)
{
    for (const KindRange& range : kKindRanges)
        if (propertyId >= range.first && propertyId <= range.last)
            return range.kind == kind;
    return false;
}

bool IsTextStyleProp(int propertyId)
{
    return propertyId >= kFirstTextStyleProp && propertyId <= kLastTextStyleProp;
}

bool GetCommonProp(int propertyId, KxDbTableRecord& record)
{
    PropertyCells& cells = ValueCells();
    if (propertyId >= kPropRecordUserInt1 && propertyId < kPropRecordUserInt1 + int(KxDbTableRecord::kUserValueCount)) {
        cells.intValue = record.userInts[size_t(propertyId - kPropRecordUserInt1)];
        return true;
    }
    if (propertyId >= kPropRecordUserReal1 &&
        propertyId < kPropRecordUserReal1 + int(KxDbTableRecord::kUserValueCount)) {
        cells.floatValue = record.userReals[size_t(propertyId - kPropRecordUserReal1)];
        return true;
    }
    switch (propertyId) {
    case kPropRecordId:
        cells.identifier = record.id;
        cells.intValue = int32_t(uint32_t(record.id));
        SetTextCell(HandleToHex(record.id));
        return true;
    case kPropRecordName:
        SetTextCell(record.Name());
        return true;
    case kPropRecordDescription:
        SetTextCell(record.Description());
        return true;
    case kPropRecordDrawing:
        cells.handle = record.Drawing();
        return true;
    case kPropRecordTemporary:
        cells.boolValue = record.IsTemporary();
        return true;
    case kPropRecordExternalHandle:
        SetTextCell(HandleToHex(record.externalHandle));
        return true;
    case kPropRecordKind:
        cells.intValue = int32_t(record.Kind());
        return true;
    case kPropRecordSortOrder:
        cells.intValue = record.sortOrder;
        return true;
    case kPropRecordXDataSize:
        cells.intValue = record.XDataSize();
        return true;
    case kPropRecordXData:
        cells.handle = const_cast<uint8_t*>(record.XData());
        return true;
    case kPropRecordXDataText:
        SetTextCell(record.XDataText());
        return true;
    case kPropRecordUseCount:
        if (record.Drawing())
            record.Drawing()->MarkUsedObjects();
        cells.intValue = record.useCount;
        return true;
    default:
        return false;
    }
}

// A rename through the record's table, which refuses taken names and (but for blocks, which take a
// generated name) empty ones.
bool Rename(KxDbTableRecord& record, std::u16string_view name)
{
    KxDbDrawing* drawing = record.Drawing();
    if (!drawing)
        return false;
    if (record.Kind() == KxObjectType::Block)
        return drawing->Blocks().MakeUniqueName(static_cast<KxDbBlock*>(&record), name);
    if (name.empty())
        return false;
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

bool PutCommonProp(int propertyId, KxDbTableRecord& record, PropCellKind cellKind)
{
    const PropertyCells& cells = ValueCells();
    if (propertyId >= kPropRecordUserInt1 && propertyId < kPropRecordUserInt1 + int(KxDbTableRecord::kUserValueCount)) {
        record.userInts[size_t(propertyId - kPropRecordUserInt1)] = cells.intValue;
        return true;
    }
    if (propertyId >= kPropRecordUserReal1 &&
        propertyId < kPropRecordUserReal1 + int(KxDbTableRecord::kUserValueCount)) {
        record.userReals[size_t(propertyId - kPropRecordUserReal1)] = cells.floatValue;
        return true;
    }
    switch (propertyId) {
    case kPropRecordId:
        switch (cellKind) {
        case PropCellKind::Int:
            record.id = uint64_t(int64_t(cells.intValue));
            return true;
        case PropCellKind::Identifier:
            record.id = cells.identifier;
            return true;
        case PropCellKind::Text:
            record.id = HexToHandle(TextCell());
            return true;
        default:
            return false;
        }
    case kPropRecordName:
        return Rename(record, TextCell());
    case kPropRecordDescription:
        record.SetDescription(TextCell());
        return true;
    case kPropRecordExternalHandle:
        record.externalHandle = HexToHandle(TextCell());
        return true;
    case kPropRecordSortOrder:
        record.sortOrder = cells.intValue;
        return true;
    case kPropRecordXDataSize:
        return record.SetXDataSize(cells.intValue);
    case kPropRecordXData:
        // The bytes are copied from the host's address: none to copy from is refused.
        return cells.handle && record.SetXData(cells.handle);
    case kPropRecordXDataText:
        record.SetXDataText(TextCell());
        return true;
    default:
        return false;
    }
}

} // namespace table_record_properties_detail

bool KxDbTableRecord::GetProp(int propertyId, KxDbTableRecord& record)
{
    using namespace table_record_properties_detail;
    if (propertyId <= kLastCommonProp)
        return GetCommonProp(propertyId, record);
    if (!ServedByKind(propertyId, record.Kind()))
        return false;
    switch (record.Kind()) {
    case KxObjectType::Layer:
        return static_cast<const KxDbLayer&>(record).GetProp(propertyId);
    case KxObjectType::Linetype:
        return static_cast<const KxDbLinetype&>(record).GetProp(propertyId);
    case KxObjectType::TextStyle:
        return IsTextStyleProp(propertyId) &&
            static_cast<const KxDbTextStyle&>(record).GetPropValue(propertyId - kFirstTextStyleProp);
    case KxObjectType::DimStyle:
        return static_cast<const KxDbDimStyle&>(record).GetProp(propertyId);
    case KxObjectType::Block:
        return static_cast<const KxDbBlock&>(record).GetProp(propertyId);
    case KxObjectType::Image:
        return static_cast<const KxDbImage&>(record).GetProp(propertyId);
    case KxObjectType::View:
        return static_cast<const KxDbView&>(record).GetProp(propertyId);
    case KxObjectType::MlineStyle:
        return static_cast<const KxDbMlineStyle&>(record).GetProp(propertyId);
    }
    return false;
}

bool KxDbTableRecord::PutProp(int propertyId, KxDbTableRecord& record, PropCellKind cellKind)
{
    using namespace table_record_properties_detail;
    if (propertyId <= kLastCommonProp)
        return PutCommonProp(propertyId, record, cellKind);
    if (!ServedByKind(propertyId, record.Kind()))
        return false;
    switch (record.Kind()) {
    case KxObjectType::Layer:
        return static_cast<KxDbLayer&>(record).PutProp(propertyId, cellKind);
    case KxObjectType::Linetype:
        return static_cast<KxDbLinetype&>(record).PutProp(propertyId);
    case KxObjectType::TextStyle:
        return IsTextStyleProp(propertyId) &&
            static_cast<KxDbTextStyle&>(record).PutPropValue(propertyId - kFirstTextStyleProp);
    case KxObjectType::DimStyle:
        return static_cast<KxDbDimStyle&>(record).PutProp(propertyId, cellKind);
    case KxObjectType::Block:
        return static_cast<KxDbBlock&>(record).PutProp(propertyId);
    case KxObjectType::Image:
        return static_cast<KxDbImage&>(record).PutProp(propertyId);
    case KxObjectType::View:
        return static_cast<KxDbView&>(record).PutProp(propertyId, cellKind);
    case KxObjectType::MlineStyle:
        return static_cast<KxDbMlineStyle&>(record).PutProp(propertyId);
    }
    return false;
}

} // namespace kx
