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
#include "database/prop_table.h"
#include "database/text_style_table.h"
#include "database/view_table.h"
#include "foundation/color_resolve.h"
#include "foundation/color_text.h"
#include "foundation/ge_angle.h"
#include "foundation/handle_text.h"
#include "foundation/host_events.h"
#include "foundation/property_ids.h"

#include <cstring>
#include <string>

namespace kx {

namespace drawing_properties_detail {

constexpr int kFirstProp = kxPropDrawingGuid;

enum : int {
    kPropFirstViewColor = kxPropDrawingBackModelColor,
    kPropLastViewColor = kxPropDrawingPaperShadowColor,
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
    case kxPropDrawingStandardLayer:
        return FirstWithFlags(drawing.Layers(), kRecordStandard, kRecordStandard);
    case kxPropDrawingContinuousLinetype:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::Continuous));
    case kxPropDrawingByLayerLinetype:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::ByLayer));
    case kxPropDrawingByBlockLinetype:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::ByBlock));
    case kxPropDrawingStandardTextStyle:
        return FirstWithFlags(drawing.TextStyles(), kRecordStandard, kRecordStandard);
    case kxPropDrawingStandardDimStyle:
        return FirstWithFlags(drawing.DimStyles(), kRecordStandard, kRecordStandard);
    case kxPropDrawingStandardMlineStyle:
        return FirstWithFlags(drawing.MlineStyles(), kRecordStandardMline, kRecordStandardMline);
    case kxPropDrawingModelView:
        return drawing.Views().First();
    case kxPropDrawingModelSpace:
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
    case kxPropDrawingCurrentLayer:
        return layers_.get();
    case kxPropDrawingCurrentLinetype:
        return linetypes_.get();
    case kxPropDrawingCurrentTextStyle:
        return textStyles_.get();
    case kxPropDrawingCurrentDimStyle:
        return dimStyles_.get();
    case kxPropDrawingCurrentMlineStyle:
        return mlineStyles_.get();
    case kxPropDrawingCurrentView:
        return views_.get();
    default:
        return nullptr;
    }
}

std::span<const KxPropSpec<KxDbDrawing>> KxDbDrawing::PropTable()
{
    using namespace drawing_properties_detail;
    using Drawing = KxDbDrawing;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<Drawing>
        kProps
            [] =
                {
                    // Served by range before the table is walked: the view colours, the current and standard
                    // records and the first of each ten user values.
                    {{kxPropDrawingBackModelColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingBackPaperColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingForeModelColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingForePaperColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingCursorModelColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingCursorPaperColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingPaperColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingPaperShadowColor, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingCurrentLayer, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingCurrentLinetype, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingCurrentTextStyle, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingCurrentDimStyle, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingCurrentMlineStyle, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingCurrentView, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingStandardLayer, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingContinuousLinetype, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingByLayerLinetype, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingByBlockLinetype, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingStandardTextStyle, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingStandardDimStyle, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingStandardMlineStyle, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingModelView, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingModelSpace, 0, 0, nullptr}, KxPropValue::Handle},
                    {{kxPropDrawingUserInt1, 0, 0, nullptr}, KxPropValue::Int},
                    {{kxPropDrawingUserReal1, 0, 0, nullptr}, KxPropValue::Float},
                    {{kxPropDrawingUserText1, 0, 0, nullptr}, KxPropValue::Text},
                    {{kxPropDrawingGuid, 0, 0, nullptr},
                     KxPropValue::Text,
                     [](const Drawing& d, Cells&) { return (SetTextCell(d.GuidToText()), true); },
                     [](Drawing& d, const Cells&, Cell) { return d.GuidFromText(TextCell()); }},
                    {{kxPropDrawingFileName, 0, 0, nullptr},
                     KxPropValue::Text,
                     [](const Drawing& d, Cells&) { return (SetTextCell(d.fileName_), true); },
                     [](Drawing& d, const Cells&, Cell) { return (d.SetFileName(TextCell()), true); }},
                    {{kxPropDrawingReadOnly, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.readOnly, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.readOnly = cells.boolValue, true); }},
                    {{kxPropDrawingLunits, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.lunits, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return StoreInRange(d.units.lunits, cells.intValue, 1, 5);
                     }},
                    {{kxPropDrawingLuprec, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.luprec, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return StoreInRange(d.units.luprec, cells.intValue, 0, 8);
                     }},
                    {{kxPropDrawingInsunits, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.insunits, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return StoreInRange(d.units.insunits, cells.intValue, 0, 20);
                     }},
                    {{kxPropDrawingAunits, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.aunits, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return StoreInRange(d.units.aunits, cells.intValue, 0, 4);
                     }},
                    {{kxPropDrawingAuprec, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.auprec, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return StoreInRange(d.units.auprec, cells.intValue, 0, 8);
                     }},
                    {{kxPropDrawingAngbase, 0, 0, nullptr},
                     KxPropValue::Float,
                     [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.units.angbase, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.units.angbase = NormalizeAngle(cells.floatValue), true);
                     }},
                    {{kxPropDrawingAngdir, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) {
                         cells.intValue = d.units.angdir;
                         return (cells.boolValue = d.units.angdir != 0, true);
                     },
                     [](Drawing& d, const Cells& cells, Cell cell) {
                         if (cell != Cell::Int && cell != Cell::Bool)
                             return false;
                         d.units.angdir = (cell == Cell::Int ? cells.intValue != 0 : cells.boolValue) ? 1 : 0;
                         return true;
                     }},
                    {{kxPropDrawingPointMode, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.pointMode, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.units.pointMode = cells.intValue, true); }},
                    {{kxPropDrawingPointSize, 0, 0, nullptr},
                     KxPropValue::Float,
                     [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.units.pointSize, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.units.pointSize = cells.floatValue, true); }},
                    {{kxPropDrawingLinetypeScale, 0, 0, nullptr},
                     KxPropValue::Float,
                     [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.linetypeScale_, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.SetLinetypeScale(cells.floatValue), true); }},
                    {{kxPropDrawingLineweight, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.lineweight_, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.SetLineweight(cells.intValue), true); }},
                    {{kxPropDrawingDefaultLineweight, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.defaultLineweight_, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.SetDefaultLineweight(cells.intValue), true);
                     }},
                    {{kxPropDrawingLineweightScale, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.lineweightScale_, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.SetLineweightScale(cells.intValue), true); }},
                    {{kxPropDrawingLineweightDisplay, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.lineweightDisplay_, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.SetLineweightDisplay(cells.boolValue), true);
                     }},
                    {{kxPropDrawingSyncLayoutsZoom, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.syncLayoutsZoom_, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.SetSyncLayoutsZoom(cells.boolValue), true);
                     }},
                    {{kxPropDrawingCmljust, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.cmljust, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return StoreInRange(d.units.cmljust, cells.intValue, 0, 2);
                     }},
                    {{kxPropDrawingCmlscale, 0, 0, nullptr},
                     KxPropValue::Float,
                     [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.units.cmlscale, true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         if (cells.floatValue > 0 && cells.floatValue < 100000)
                             d.units.cmlscale = cells.floatValue;
                         return true;
                     }},
                    {{kxPropDrawingColor, 0, 0, nullptr},
                     KxPropValue::Text,
                     [](const Drawing& d, Cells&) { return (FillColorTextCell(d.color_), true); },
                     [](Drawing& d, const Cells&, Cell) { return d.SetColorFromText(TextCell()); }},
                    {{kxPropDrawingBorderColor, 0, 0, nullptr},
                     KxPropValue::Text,
                     [](const Drawing& d, Cells&) { return (FillColorTextCell(d.borderColor_), true); },
                     [](Drawing& d, const Cells&, Cell) { return d.SetBorderColorFromText(TextCell()); }},
                    {{kxPropDrawingColorByLayer, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.color_ == kColorByLayer, true); },
                     [](Drawing& d, const Cells&, Cell) { return (d.SetColor(kColorByLayer), true); }},
                    {{kxPropDrawingColorByBlock, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.color_ == kColorByBlock, true); },
                     [](Drawing& d, const Cells&, Cell) { return (d.SetColor(kColorByBlock), true); }},
                    {{kxPropDrawingBorderColorByLayer, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) {
                         return (cells.boolValue = d.borderColor_ == kColorByLayer, true);
                     },
                     [](Drawing& d, const Cells&, Cell) { return (d.SetBorderColor(kColorByLayer), true); }},
                    {{kxPropDrawingBorderColorByBlock, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) {
                         return (cells.boolValue = d.borderColor_ == kColorByBlock, true);
                     },
                     [](Drawing& d, const Cells&, Cell) { return (d.SetBorderColor(kColorByBlock), true); }},
                    {{kxPropDrawingColorIndex, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells&) { return (FillColorIndexCells(d.color_), true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.SetColorIndexed(cells.intValue, true), true);
                     }},
                    {{kxPropDrawingColorRgb, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells&) { return (FillColorRgbCells(d.color_), true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.SetColorIndexed(cells.intValue, false), true);
                     }},
                    {{kxPropDrawingBorderColorIndex, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells&) { return (FillColorIndexCells(d.borderColor_), true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.SetBorderColorIndexed(cells.intValue, true), true);
                     }},
                    {{kxPropDrawingBorderColorRgb, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells&) { return (FillColorRgbCells(d.borderColor_), true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         return (d.SetBorderColorIndexed(cells.intValue, false), true);
                     }},
                    {{kxPropDrawingCurrentBlock, 0, 0, nullptr},
                     KxPropValue::Handle,
                     [](const Drawing& d, Cells&) { return (FillRecordCells(d.blocks_->Active()), true); },
                     [](Drawing& d, const Cells& cells, Cell cell) {
                         // A name that no block has leaves the current block as it is.
                         KxDbTableRecord* block = cell == Cell::Text ? d.blocks_->FindByName(TextCell())
                                                                     : RecordOfKind(cells.handle, KxObjectType::Block);
                         if (!block || block->Drawing() != &d || (cell != Cell::Text && cell != Cell::Handle))
                             return false;
                         return d.blocks_->SetActive(static_cast<KxDbBlock*>(block));
                     }},
                    {{kxPropDrawingIdCounter, 0, 0, nullptr},
                     KxPropValue::Identifier,
                     [](const Drawing& d, Cells& cells) {
                         cells.identifier = d.idCounter_;
                         cells.intValue = int32_t(uint32_t(d.idCounter_));
                         return (SetTextCell(HandleToHex(d.idCounter_)), true);
                     }},
                    {{kxPropDrawingComment, 0, 0, nullptr},
                     KxPropValue::Text,
                     [](const Drawing& d, Cells&) { return (SetTextCell(d.comment_), true); },
                     [](Drawing& d, const Cells&, Cell) { return (d.SetComment(TextCell()), true); }},
                    {{kxPropDrawingExtraDataSize, 0, 0, nullptr},
                     KxPropValue::Int,
                     [](const Drawing& d, Cells& cells) { return (cells.intValue = int32_t(d.extraDataSize_), true); },
                     [](Drawing& d, const Cells& cells, Cell) { return d.SetExtraDataSize(uint32_t(cells.intValue)); }},
                    {{kxPropDrawingExtraData, 0, 0, nullptr},
                     KxPropValue::Handle,
                     [](const Drawing& d, Cells& cells) { return (cells.handle = d.extraData_.get(), true); },
                     [](Drawing& d, const Cells& cells, Cell) {
                         // The bytes come from the host's address: none to copy from is refused.
                         if (d.extraDataSize_ == 0)
                             return true;
                         if (!cells.handle)
                             return false;
                         std::memcpy(d.extraData_.get(), cells.handle, d.extraDataSize_);
                         return true;
                     }},
                    {{kxPropDrawingHostValue, 0, 0, nullptr},
                     KxPropValue::Handle,
                     [](const Drawing& d, Cells& cells) { return (cells.handle = d.hostValue, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.hostValue = cells.handle, true); }},
                    {{kxPropDrawingModified, 0, 0, nullptr},
                     KxPropValue::Bool,
                     [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.modified_, true); },
                     [](Drawing& d, const Cells& cells, Cell) { return (d.SetModified(cells.boolValue), true); }},
                };
    return kProps;
}

bool KxDbDrawing::GetProp(int id) const
{
    using namespace drawing_properties_detail;
    PropertyCells& cells = ValueCells();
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
    if (id >= kxPropDrawingStandardLayer && id <= kxPropDrawingModelSpace) {
        SetObjectHandleCell(StandardRecordOf(*this, id));
        return true;
    }
    if (InRange(id, kxPropDrawingUserInt1, kUserValueCount)) {
        cells.intValue = userInts[size_t(id - kxPropDrawingUserInt1)];
        return true;
    }
    if (InRange(id, kxPropDrawingUserReal1, kUserValueCount)) {
        cells.floatValue = userReals[size_t(id - kxPropDrawingUserReal1)];
        return true;
    }
    if (InRange(id, kxPropDrawingUserText1, kUserValueCount)) {
        SetTextCell(userStrings_[size_t(id - kxPropDrawingUserText1)]);
        return true;
    }
    return ReadByTable(PropTable(), *this, id);
}

bool KxDbDrawing::PutProp(int id, PropCellKind cellKind)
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
    if (InRange(id, kxPropDrawingUserInt1, kUserValueCount)) {
        userInts[size_t(id - kxPropDrawingUserInt1)] = cells.intValue;
        return true;
    }
    if (InRange(id, kxPropDrawingUserReal1, kUserValueCount)) {
        userReals[size_t(id - kxPropDrawingUserReal1)] = cells.floatValue;
        return true;
    }
    if (InRange(id, kxPropDrawingUserText1, kUserValueCount)) {
        SetUserString(id - kxPropDrawingUserText1, TextCell());
        return true;
    }
    return WriteByTable(PropTable(), *this, id, cellKind);
}

} // namespace kx
