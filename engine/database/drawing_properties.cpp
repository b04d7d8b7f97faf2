// The drawing's typed properties 401 to 599: identity, view colours, units, the active settings and
// records new entities take, the standard records, and the host's values.
#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style_table.h"
#include "database/text_style_table.h"
#include "database/view_table.h"
#include "foundation/color_resolve.h"
#include "foundation/color_text.h"
#include "foundation/ge_angle.h"
#include "foundation/handle_text.h"
#include "foundation/host_events.h"

#include <cstring>
#include <string>

namespace kx {

namespace drawing_properties_detail {

constexpr int kFirstProp = 401;

enum : int {
    kPropGuid = 401,
    kPropFileName = 402,
    kPropDrawingReadOnly = 403,
    kPropFirstViewColor = 414,
    kPropLastViewColor = 421,
    kPropLunits = 422,
    kPropLuprec = 423,
    kPropInsunits = 424,
    kPropAunits = 425,
    kPropAuprec = 426,
    kPropAngbase = 427,
    kPropAngdir = 428,
    kPropDrawingPointMode = 429,
    kPropDrawingPointSize = 430,
    kPropActiveLinetypeScale = 431,
    kPropLineweight = 432,
    kPropDefaultLineweight = 433,
    kPropLineweightScale = 434,
    kPropLineweightDisplay = 435,
    kPropSyncLayoutsZoom = 436,
    kPropCmljust = 437,
    kPropCmlscale = 438,
    kPropColorText = 501,
    kPropBorderColorText = 502,
    kPropColorByLayer = 503,
    kPropColorByBlock = 504,
    kPropBorderByLayer = 505,
    kPropBorderByBlock = 506,
    kPropColorIndex = 507,
    kPropColorRgb = 508,
    kPropBorderColorIndex = 509,
    kPropBorderColorRgb = 510,
    kPropActiveLayer = 511,
    kPropActiveLinetype = 512,
    kPropActiveTextStyle = 514,
    kPropActiveDimStyle = 515,
    kPropActiveMlineStyle = 516,
    kPropActiveView = 517,
    kPropCurrentBlock = 518,
    kPropStandardLayer = 531,
    kPropContinuous = 532,
    kPropLinetypeByLayer = 533,
    kPropLinetypeByBlock = 534,
    kPropStandardTextStyle = 535,
    kPropStandardDimStyle = 536,
    kPropStandardMlineStyle = 537,
    kPropModelView = 538,
    kPropModelSpace = 539,
    kPropIdCounter = 558,
    kPropComment = 559,
    kPropUserInt1 = 560,
    kPropUserReal1 = 570,
    kPropUserText1 = 580,
    kPropExtraDataSize = 590,
    kPropExtraData = 591,
    kPropHostValue = 598,
    kPropModified = 599,
};

// The view colours in identifier order from 414.
constexpr KxViewColor kViewColorOfProp[] = {
    kColorBackModel,   kColorBackPaper,   kColorForeModel, kColorForePaper,
    kColorCursorModel, kColorCursorPaper, kColorPaper,     kColorPaperShadow,
};

bool InRange(int id, int first, int count)
{
    return id >= first && id < first + count;
}

// The colour text of an RGB value into the text cell.
void RgbToPropText(uint32_t value)
{
    std::u16string text;
    ColorToText(value & 0xFFFFFF, text);
    SetTextCell(text);
}

// An RGB colour from the text cell; palette, by-layer and by-block texts are refused.
bool PropTextToRgb(uint32_t& output)
{
    uint32_t color = 0;
    if (!ParseColorText(false, TextCell(), color) || !IsRgbColor(color))
        return false;
    output = color & 0xFFFFFF;
    return true;
}

KxDbTableRecord* FirstWithFlags(const KxDbSymbolTable& table, uint32_t mask, uint32_t value)
{
    for (KxDbTableRecord* record = table.First(); record; record = record->NextRecord())
        if ((record->Flags() & mask) == value)
            return record;
    return nullptr;
}

// The standard record an identifier of 531 to 539 names, or null.
KxDbTableRecord* StandardRecordOf(const KxDbDrawing& drawing, int id)
{
    constexpr uint32_t kind = kRecordLinetypeKindMask;
    switch (id) {
    case kPropStandardLayer:
        return FirstWithFlags(drawing.Layers(), kRecordStandard, kRecordStandard);
    case kPropContinuous:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::Continuous));
    case kPropLinetypeByLayer:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::ByLayer));
    case kPropLinetypeByBlock:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::ByBlock));
    case kPropStandardTextStyle:
        return FirstWithFlags(drawing.TextStyles(), kRecordStandard, kRecordStandard);
    case kPropStandardDimStyle:
        return FirstWithFlags(drawing.DimStyles(), kRecordStandard, kRecordStandard);
    case kPropStandardMlineStyle:
        return FirstWithFlags(drawing.MlineStyles(), kRecordStandardMline, kRecordStandardMline);
    case kPropModelView:
        return drawing.Views().First();
    case kPropModelSpace:
        return drawing.Blocks().First();
    default:
        return nullptr;
    }
}

void FillRecordCells(const KxDbTableRecord* record)
{
    SetObjectHandleCell(const_cast<KxDbTableRecord*>(record));
    SetTextCell(record ? std::u16string_view(record->Name()) : std::u16string_view());
}

void FillColorIndexCells(uint32_t color)
{
    ValueCells().intValue = GetColorIndex(color);
    ValueCells().boolValue = !IsRgbColor(color);
}

void FillColorRgbCells(uint32_t color)
{
    ValueCells().intValue = int32_t(ResolveColorRGB(color, nullptr));
    ValueCells().boolValue = IsRgbColor(color);
}

void FillColorTextCell(uint32_t color)
{
    std::u16string text;
    ColorToText(color, text);
    SetTextCell(text);
}

// A unit setting outside its range is ignored; the put still answers true.
template <class T>
bool StoreInRange(T& setting, T value, T low, T high)
{
    if (value >= low && value <= high)
        setting = value;
    return true;
}

} // namespace drawing_properties_detail

KxDbSymbolTable* KxDbDrawing::ActiveRecordTable(int propertyId) const
{
    using namespace drawing_properties_detail;
    switch (propertyId) {
    case kPropActiveLayer:
        return layers_.get();
    case kPropActiveLinetype:
        return linetypes_.get();
    case kPropActiveTextStyle:
        return textStyles_.get();
    case kPropActiveDimStyle:
        return dimStyles_.get();
    case kPropActiveMlineStyle:
        return mlineStyles_.get();
    case kPropActiveView:
        return views_.get();
    default:
        return nullptr;
    }
}

bool KxDbDrawing::GetProp(int index)
{
    using namespace drawing_properties_detail;
    PropertyCells& cells = ValueCells();
    const int id = index + kFirstProp;
    auto answer = [&](bool value) {
        cells.boolValue = value;
        return true;
    };
    auto integer = [&](int32_t value) {
        cells.intValue = value;
        return true;
    };
    auto real = [&](double value) {
        cells.floatValue = value;
        return true;
    };
    if (id >= kPropFirstViewColor && id <= kPropLastViewColor) {
        const uint32_t color = viewColors[size_t(kViewColorOfProp[id - kPropFirstViewColor])];
        cells.intValue = int32_t(color);
        RgbToPropText(color);
        return true;
    }
    if (KxDbSymbolTable* table = ActiveRecordTable(id)) {
        FillRecordCells(table->Active());
        return true;
    }
    if (id >= kPropStandardLayer && id <= kPropModelSpace) {
        SetObjectHandleCell(StandardRecordOf(*this, id));
        return true;
    }
    if (InRange(id, kPropUserInt1, kUserValueCount))
        return integer(userInts[size_t(id - kPropUserInt1)]);
    if (InRange(id, kPropUserReal1, kUserValueCount))
        return real(userReals[size_t(id - kPropUserReal1)]);
    if (InRange(id, kPropUserText1, kUserValueCount)) {
        SetTextCell(userStrings_[size_t(id - kPropUserText1)]);
        return true;
    }
    switch (id) {
    case kPropGuid:
        SetTextCell(GuidToText());
        return true;
    case kPropFileName:
        SetTextCell(fileName_);
        return true;
    case kPropDrawingReadOnly:
        return answer(readOnly);
    case kPropLunits:
        return integer(units.lunits);
    case kPropLuprec:
        return integer(units.luprec);
    case kPropInsunits:
        return integer(units.insunits);
    case kPropAunits:
        return integer(units.aunits);
    case kPropAuprec:
        return integer(units.auprec);
    case kPropAngbase:
        return real(units.angbase);
    case kPropAngdir:
        cells.intValue = units.angdir;
        return answer(units.angdir != 0);
    case kPropDrawingPointMode:
        return integer(units.pointMode);
    case kPropDrawingPointSize:
        return real(units.pointSize);
    case kPropActiveLinetypeScale:
        return real(linetypeScale_);
    case kPropLineweight:
        return integer(lineweight_);
    case kPropDefaultLineweight:
        return integer(defaultLineweight_);
    case kPropLineweightScale:
        return integer(lineweightScale_);
    case kPropLineweightDisplay:
        return answer(lineweightDisplay_);
    case kPropSyncLayoutsZoom:
        return answer(syncLayoutsZoom_);
    case kPropCmljust:
        return integer(units.cmljust);
    case kPropCmlscale:
        return real(units.cmlscale);
    case kPropColorText:
        FillColorTextCell(color_);
        return true;
    case kPropBorderColorText:
        FillColorTextCell(borderColor_);
        return true;
    case kPropColorByLayer:
        return answer(color_ == kColorByLayer);
    case kPropColorByBlock:
        return answer(color_ == kColorByBlock);
    case kPropBorderByLayer:
        return answer(borderColor_ == kColorByLayer);
    case kPropBorderByBlock:
        return answer(borderColor_ == kColorByBlock);
    case kPropColorIndex:
        FillColorIndexCells(color_);
        return true;
    case kPropColorRgb:
        FillColorRgbCells(color_);
        return true;
    case kPropBorderColorIndex:
        FillColorIndexCells(borderColor_);
        return true;
    case kPropBorderColorRgb:
        FillColorRgbCells(borderColor_);
        return true;
    case kPropCurrentBlock:
        FillRecordCells(blocks_->Active());
        return true;
    case kPropIdCounter:
        cells.identifier = idCounter_;
        cells.intValue = int32_t(uint32_t(idCounter_));
        SetTextCell(HandleToHex(idCounter_));
        return true;
    case kPropComment:
        SetTextCell(comment_);
        return true;
    case kPropExtraDataSize:
        return integer(int32_t(extraDataSize_));
    case kPropExtraData:
        cells.handle = extraData_.get();
        return true;
    case kPropHostValue:
        cells.handle = hostValue;
        return true;
    case kPropModified:
        return answer(modified_);
    default:
        return false;
    }
}

bool KxDbDrawing::PutProp(PropCellKind cellKind, int id)
{
    using namespace drawing_properties_detail;
    const PropertyCells& cells = ValueCells();
    if (id >= kPropFirstViewColor && id <= kPropLastViewColor) {
        uint32_t& color = viewColors[size_t(kViewColorOfProp[id - kPropFirstViewColor])];
        if (cellKind == PropCellKind::Int) {
            color = uint32_t(cells.intValue);
            return true;
        }
        return cellKind == PropCellKind::Text && PropTextToRgb(color);
    }
    if (KxDbSymbolTable* table = ActiveRecordTable(id)) {
        if (cellKind == PropCellKind::Text)
            return table->SetActiveByName(TextCell());
        KxDbTableRecord* record = RecordOfKind(cells.handle, table->Kind());
        if (cellKind != PropCellKind::Handle || !record || record->Drawing() != this)
            return false;
        table->SetActiveRecord(record);
        return true;
    }
    if (InRange(id, kPropUserInt1, kUserValueCount)) {
        userInts[size_t(id - kPropUserInt1)] = cells.intValue;
        return true;
    }
    if (InRange(id, kPropUserReal1, kUserValueCount)) {
        userReals[size_t(id - kPropUserReal1)] = cells.floatValue;
        return true;
    }
    if (InRange(id, kPropUserText1, kUserValueCount)) {
        SetUserString(id - kPropUserText1, TextCell());
        return true;
    }
    switch (id) {
    case kPropGuid:
        return GuidFromText(TextCell());
    case kPropFileName:
        SetFileName(TextCell());
        return true;
    case kPropDrawingReadOnly:
        readOnly = cells.boolValue;
        return true;
    case kPropLunits:
        return StoreInRange(units.lunits, cells.intValue, 1, 5);
    case kPropLuprec:
        return StoreInRange(units.luprec, cells.intValue, 0, 8);
    case kPropInsunits:
        return StoreInRange(units.insunits, cells.intValue, 0, 20);
    case kPropAunits:
        return StoreInRange(units.aunits, cells.intValue, 0, 4);
    case kPropAuprec:
        return StoreInRange(units.auprec, cells.intValue, 0, 8);
    case kPropAngbase:
        units.angbase = NormalizeAngle(cells.floatValue);
        return true;
    case kPropAngdir:
        if (cellKind == PropCellKind::Int)
            units.angdir = cells.intValue != 0 ? 1 : 0;
        else if (cellKind == PropCellKind::Bool)
            units.angdir = cells.boolValue ? 1 : 0;
        else
            return false;
        return true;
    case kPropDrawingPointMode:
        units.pointMode = cells.intValue;
        return true;
    case kPropDrawingPointSize:
        units.pointSize = cells.floatValue;
        return true;
    case kPropActiveLinetypeScale:
        SetLinetypeScale(cells.floatValue);
        return true;
    case kPropLineweight:
        SetLineweight(cells.intValue);
        return true;
    case kPropDefaultLineweight:
        SetDefaultLineweight(cells.intValue);
        return true;
    case kPropLineweightScale:
        SetLineweightScale(cells.intValue);
        return true;
    case kPropLineweightDisplay:
        SetLineweightDisplay(cells.boolValue);
        return true;
    case kPropSyncLayoutsZoom:
        SetSyncLayoutsZoom(cells.boolValue);
        return true;
    case kPropCmljust:
        return StoreInRange(units.cmljust, cells.intValue, 0, 2);
    case kPropCmlscale:
        if (cells.floatValue > 0 && cells.floatValue < 100000)
            units.cmlscale = cells.floatValue;
        return true;
    case kPropColorText:
        return SetColorFromText(TextCell());
    case kPropBorderColorText:
        return SetBorderColorFromText(TextCell());
    case kPropColorByLayer:
        SetColor(kColorByLayer);
        return true;
    case kPropColorByBlock:
        SetColor(kColorByBlock);
        return true;
    case kPropBorderByLayer:
        SetBorderColor(kColorByLayer);
        return true;
    case kPropBorderByBlock:
        SetBorderColor(kColorByBlock);
        return true;
    case kPropColorIndex:
    case kPropColorRgb:
        SetColorIndexed(cells.intValue, id == kPropColorIndex);
        return true;
    case kPropBorderColorIndex:
    case kPropBorderColorRgb:
        SetBorderColorIndexed(cells.intValue, id == kPropBorderColorIndex);
        return true;
    case kPropCurrentBlock: {
        // A name that no block has leaves the current block as it is.
        KxDbTableRecord* block = cellKind == PropCellKind::Text ? blocks_->FindByName(TextCell())
                                                                : RecordOfKind(cells.handle, KxObjectType::Block);
        if (!block || block->Drawing() != this || (cellKind != PropCellKind::Text && cellKind != PropCellKind::Handle))
            return false;
        return blocks_->SetActive(static_cast<KxDbBlock*>(block));
    }
    case kPropComment:
        SetComment(TextCell());
        return true;
    case kPropExtraDataSize:
        return SetExtraDataSize(uint32_t(cells.intValue));
    case kPropExtraData:
        // The bytes come from the host's address: none to copy from is refused.
        if (extraDataSize_ == 0)
            return true;
        if (!cells.handle)
            return false;
        std::memcpy(extraData_.get(), cells.handle, extraDataSize_);
        return true;
    case kPropHostValue:
        hostValue = cells.handle;
        return true;
    case kPropModified:
        SetModified(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
