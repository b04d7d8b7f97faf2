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

std::span<const KxPropSpec<KxDbDrawing>> KxDbDrawing::PropTable()
{
    using namespace drawing_properties_detail;
    using Drawing = KxDbDrawing;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<Drawing> kProps[] = {
        // Served by range before the table is walked: the view colours, the current and standard
        // records and the first of each ten user values.
        {{kPropFirstViewColor, 0, 0, nullptr}, "kxPropDrawingBackModelColor", KxPropValue::Int},
        {{kPropFirstViewColor + 1, 0, 0, nullptr}, "kxPropDrawingBackPaperColor", KxPropValue::Int},
        {{kPropFirstViewColor + 2, 0, 0, nullptr}, "kxPropDrawingForeModelColor", KxPropValue::Int},
        {{kPropFirstViewColor + 3, 0, 0, nullptr}, "kxPropDrawingForePaperColor", KxPropValue::Int},
        {{kPropFirstViewColor + 4, 0, 0, nullptr}, "kxPropDrawingCursorModelColor", KxPropValue::Int},
        {{kPropFirstViewColor + 5, 0, 0, nullptr}, "kxPropDrawingCursorPaperColor", KxPropValue::Int},
        {{kPropFirstViewColor + 6, 0, 0, nullptr}, "kxPropDrawingPaperColor", KxPropValue::Int},
        {{kPropFirstViewColor + 7, 0, 0, nullptr}, "kxPropDrawingPaperShadowColor", KxPropValue::Int},
        {{kPropActiveLayer, 0, 0, nullptr}, "kxPropDrawingCurrentLayer", KxPropValue::Handle},
        {{kPropActiveLinetype, 0, 0, nullptr}, "kxPropDrawingCurrentLinetype", KxPropValue::Handle},
        {{kPropActiveTextStyle, 0, 0, nullptr}, "kxPropDrawingCurrentTextStyle", KxPropValue::Handle},
        {{kPropActiveDimStyle, 0, 0, nullptr}, "kxPropDrawingCurrentDimStyle", KxPropValue::Handle},
        {{kPropActiveMlineStyle, 0, 0, nullptr}, "kxPropDrawingCurrentMlineStyle", KxPropValue::Handle},
        {{kPropActiveView, 0, 0, nullptr}, "kxPropDrawingCurrentView", KxPropValue::Handle},
        {{kPropStandardLayer, 0, 0, nullptr}, "kxPropDrawingStandardLayer", KxPropValue::Handle},
        {{kPropContinuous, 0, 0, nullptr}, "kxPropDrawingContinuousLinetype", KxPropValue::Handle},
        {{kPropLinetypeByLayer, 0, 0, nullptr}, "kxPropDrawingByLayerLinetype", KxPropValue::Handle},
        {{kPropLinetypeByBlock, 0, 0, nullptr}, "kxPropDrawingByBlockLinetype", KxPropValue::Handle},
        {{kPropStandardTextStyle, 0, 0, nullptr}, "kxPropDrawingStandardTextStyle", KxPropValue::Handle},
        {{kPropStandardDimStyle, 0, 0, nullptr}, "kxPropDrawingStandardDimStyle", KxPropValue::Handle},
        {{kPropStandardMlineStyle, 0, 0, nullptr}, "kxPropDrawingStandardMlineStyle", KxPropValue::Handle},
        {{kPropModelView, 0, 0, nullptr}, "kxPropDrawingModelView", KxPropValue::Handle},
        {{kPropModelSpace, 0, 0, nullptr}, "kxPropDrawingModelSpace", KxPropValue::Handle},
        {{kPropUserInt1, 0, 0, nullptr}, "kxPropDrawingUserInt1", KxPropValue::Int},
        {{kPropUserReal1, 0, 0, nullptr}, "kxPropDrawingUserReal1", KxPropValue::Float},
        {{kPropUserText1, 0, 0, nullptr}, "kxPropDrawingUserText1", KxPropValue::Text},
        {{kPropGuid, 0, 0, nullptr},
         "kxPropDrawingGuid",
         KxPropValue::Text,
         [](const Drawing& d, Cells&) { return (SetTextCell(d.GuidToText()), true); },
         [](Drawing& d, const Cells&, Cell) { return d.GuidFromText(TextCell()); }},
        {{kPropFileName, 0, 0, nullptr},
         "kxPropDrawingFileName",
         KxPropValue::Text,
         [](const Drawing& d, Cells&) { return (SetTextCell(d.fileName_), true); },
         [](Drawing& d, const Cells&, Cell) { return (d.SetFileName(TextCell()), true); }},
        {{kPropDrawingReadOnly, 0, 0, nullptr},
         "kxPropDrawingReadOnly",
         KxPropValue::Bool,
         [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.readOnly, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.readOnly = cells.boolValue, true); }},
        {{kPropLunits, 0, 0, nullptr},
         "kxPropDrawingLunits",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.lunits, true); },
         [](Drawing& d, const Cells& cells, Cell) { return StoreInRange(d.units.lunits, cells.intValue, 1, 5); }},
        {{kPropLuprec, 0, 0, nullptr},
         "kxPropDrawingLuprec",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.luprec, true); },
         [](Drawing& d, const Cells& cells, Cell) { return StoreInRange(d.units.luprec, cells.intValue, 0, 8); }},
        {{kPropInsunits, 0, 0, nullptr},
         "kxPropDrawingInsunits",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.insunits, true); },
         [](Drawing& d, const Cells& cells, Cell) { return StoreInRange(d.units.insunits, cells.intValue, 0, 20); }},
        {{kPropAunits, 0, 0, nullptr},
         "kxPropDrawingAunits",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.aunits, true); },
         [](Drawing& d, const Cells& cells, Cell) { return StoreInRange(d.units.aunits, cells.intValue, 0, 4); }},
        {{kPropAuprec, 0, 0, nullptr},
         "kxPropDrawingAuprec",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.auprec, true); },
         [](Drawing& d, const Cells& cells, Cell) { return StoreInRange(d.units.auprec, cells.intValue, 0, 8); }},
        {{kPropAngbase, 0, 0, nullptr},
         "kxPropDrawingAngbase",
         KxPropValue::Float,
         [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.units.angbase, true); },
         [](Drawing& d, const Cells& cells, Cell) {
             return (d.units.angbase = NormalizeAngle(cells.floatValue), true);
         }},
        {{kPropAngdir, 0, 0, nullptr},
         "kxPropDrawingAngdir",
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
        {{kPropDrawingPointMode, 0, 0, nullptr},
         "kxPropDrawingPointMode",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.pointMode, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.units.pointMode = cells.intValue, true); }},
        {{kPropDrawingPointSize, 0, 0, nullptr},
         "kxPropDrawingPointSize",
         KxPropValue::Float,
         [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.units.pointSize, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.units.pointSize = cells.floatValue, true); }},
        {{kPropActiveLinetypeScale, 0, 0, nullptr},
         "kxPropDrawingLinetypeScale",
         KxPropValue::Float,
         [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.linetypeScale_, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetLinetypeScale(cells.floatValue), true); }},
        {{kPropLineweight, 0, 0, nullptr},
         "kxPropDrawingLineweight",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.lineweight_, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetLineweight(cells.intValue), true); }},
        {{kPropDefaultLineweight, 0, 0, nullptr},
         "kxPropDrawingDefaultLineweight",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.defaultLineweight_, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetDefaultLineweight(cells.intValue), true); }},
        {{kPropLineweightScale, 0, 0, nullptr},
         "kxPropDrawingLineweightScale",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.lineweightScale_, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetLineweightScale(cells.intValue), true); }},
        {{kPropLineweightDisplay, 0, 0, nullptr},
         "kxPropDrawingLineweightDisplay",
         KxPropValue::Bool,
         [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.lineweightDisplay_, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetLineweightDisplay(cells.boolValue), true); }},
        {{kPropSyncLayoutsZoom, 0, 0, nullptr},
         "kxPropDrawingSyncLayoutsZoom",
         KxPropValue::Bool,
         [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.syncLayoutsZoom_, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetSyncLayoutsZoom(cells.boolValue), true); }},
        {{kPropCmljust, 0, 0, nullptr},
         "kxPropDrawingCmljust",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = d.units.cmljust, true); },
         [](Drawing& d, const Cells& cells, Cell) { return StoreInRange(d.units.cmljust, cells.intValue, 0, 2); }},
        {{kPropCmlscale, 0, 0, nullptr},
         "kxPropDrawingCmlscale",
         KxPropValue::Float,
         [](const Drawing& d, Cells& cells) { return (cells.floatValue = d.units.cmlscale, true); },
         [](Drawing& d, const Cells& cells, Cell) {
             if (cells.floatValue > 0 && cells.floatValue < 100000)
                 d.units.cmlscale = cells.floatValue;
             return true;
         }},
        {{kPropColorText, 0, 0, nullptr},
         "kxPropDrawingColor",
         KxPropValue::Text,
         [](const Drawing& d, Cells&) { return (FillColorTextCell(d.color_), true); },
         [](Drawing& d, const Cells&, Cell) { return d.SetColorFromText(TextCell()); }},
        {{kPropBorderColorText, 0, 0, nullptr},
         "kxPropDrawingBorderColor",
         KxPropValue::Text,
         [](const Drawing& d, Cells&) { return (FillColorTextCell(d.borderColor_), true); },
         [](Drawing& d, const Cells&, Cell) { return d.SetBorderColorFromText(TextCell()); }},
        {{kPropColorByLayer, 0, 0, nullptr},
         "kxPropDrawingColorByLayer",
         KxPropValue::Bool,
         [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.color_ == kColorByLayer, true); },
         [](Drawing& d, const Cells&, Cell) { return (d.SetColor(kColorByLayer), true); }},
        {{kPropColorByBlock, 0, 0, nullptr},
         "kxPropDrawingColorByBlock",
         KxPropValue::Bool,
         [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.color_ == kColorByBlock, true); },
         [](Drawing& d, const Cells&, Cell) { return (d.SetColor(kColorByBlock), true); }},
        {{kPropBorderByLayer, 0, 0, nullptr},
         "kxPropDrawingBorderColorByLayer",
         KxPropValue::Bool,
         [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.borderColor_ == kColorByLayer, true); },
         [](Drawing& d, const Cells&, Cell) { return (d.SetBorderColor(kColorByLayer), true); }},
        {{kPropBorderByBlock, 0, 0, nullptr},
         "kxPropDrawingBorderColorByBlock",
         KxPropValue::Bool,
         [](const Drawing& d, Cells& cells) { return (cells.boolValue = d.borderColor_ == kColorByBlock, true); },
         [](Drawing& d, const Cells&, Cell) { return (d.SetBorderColor(kColorByBlock), true); }},
        {{kPropColorIndex, 0, 0, nullptr},
         "kxPropDrawingColorIndex",
         KxPropValue::Int,
         [](const Drawing& d, Cells&) { return (FillColorIndexCells(d.color_), true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetColorIndexed(cells.intValue, true), true); }},
        {{kPropColorRgb, 0, 0, nullptr},
         "kxPropDrawingColorRgb",
         KxPropValue::Int,
         [](const Drawing& d, Cells&) { return (FillColorRgbCells(d.color_), true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetColorIndexed(cells.intValue, false), true); }},
        {{kPropBorderColorIndex, 0, 0, nullptr},
         "kxPropDrawingBorderColorIndex",
         KxPropValue::Int,
         [](const Drawing& d, Cells&) { return (FillColorIndexCells(d.borderColor_), true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetBorderColorIndexed(cells.intValue, true), true); }},
        {{kPropBorderColorRgb, 0, 0, nullptr},
         "kxPropDrawingBorderColorRgb",
         KxPropValue::Int,
         [](const Drawing& d, Cells&) { return (FillColorRgbCells(d.borderColor_), true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.SetBorderColorIndexed(cells.intValue, false), true); }},
        {{kPropCurrentBlock, 0, 0, nullptr},
         "kxPropDrawingCurrentBlock",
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
        {{kPropIdCounter, 0, 0, nullptr},
         "kxPropDrawingIdCounter",
         KxPropValue::Identifier,
         [](const Drawing& d, Cells& cells) {
             cells.identifier = d.idCounter_;
             cells.intValue = int32_t(uint32_t(d.idCounter_));
             return (SetTextCell(HandleToHex(d.idCounter_)), true);
         }},
        {{kPropComment, 0, 0, nullptr},
         "kxPropDrawingComment",
         KxPropValue::Text,
         [](const Drawing& d, Cells&) { return (SetTextCell(d.comment_), true); },
         [](Drawing& d, const Cells&, Cell) { return (d.SetComment(TextCell()), true); }},
        {{kPropExtraDataSize, 0, 0, nullptr},
         "kxPropDrawingExtraDataSize",
         KxPropValue::Int,
         [](const Drawing& d, Cells& cells) { return (cells.intValue = int32_t(d.extraDataSize_), true); },
         [](Drawing& d, const Cells& cells, Cell) { return d.SetExtraDataSize(uint32_t(cells.intValue)); }},
        {{kPropExtraData, 0, 0, nullptr},
         "kxPropDrawingExtraData",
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
        {{kPropHostValue, 0, 0, nullptr},
         "kxPropDrawingHostValue",
         KxPropValue::Handle,
         [](const Drawing& d, Cells& cells) { return (cells.handle = d.hostValue, true); },
         [](Drawing& d, const Cells& cells, Cell) { return (d.hostValue = cells.handle, true); }},
        {{kPropModified, 0, 0, nullptr},
         "kxPropDrawingModified",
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
    if (id >= kPropStandardLayer && id <= kPropModelSpace) {
        SetObjectHandleCell(StandardRecordOf(*this, id));
        return true;
    }
    if (InRange(id, kPropUserInt1, kUserValueCount)) {
        cells.intValue = userInts[size_t(id - kPropUserInt1)];
        return true;
    }
    if (InRange(id, kPropUserReal1, kUserValueCount)) {
        cells.floatValue = userReals[size_t(id - kPropUserReal1)];
        return true;
    }
    if (InRange(id, kPropUserText1, kUserValueCount)) {
        SetTextCell(userStrings_[size_t(id - kPropUserText1)]);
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
    return WriteByTable(PropTable(), *this, id, cellKind);
}

} // namespace kx
