#include "database/layer.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "foundation/color_text.h"

namespace kx {

namespace layer_properties_detail {

void FillColorIndexCells(uint32_t color)
{
    ValueCells().boolValue = !IsRgbColor(color);
    ValueCells().intValue = IsRgbColor(color) ? 0 : GetColorIndex(color);
}

void FillColorRgbCells(uint32_t color)
{
    ValueCells().boolValue = IsRgbColor(color);
    ValueCells().intValue = int32_t(IsRgbColor(color) ? color : GetPaletteColor(GetColorIndex(color)));
}

void FillColorTextCell(uint32_t color)
{
    std::u16string text;
    ColorToText(color, text);
    SetTextCell(text);
}

} // namespace layer_properties_detail

bool KxDbLayer::GetProp(int id) const
{
    using namespace layer_properties_detail;
    PropertyCells& cells = ValueCells();
    switch (id) {
    case kPropLayerColorText:
        FillColorTextCell(color_);
        return true;
    case kPropLayerBorderColorText:
        FillColorTextCell(borderColor_);
        return true;
    case kPropLayerColorIndex:
        FillColorIndexCells(color_);
        return true;
    case kPropLayerColorRgb:
        FillColorRgbCells(color_);
        return true;
    case kPropLayerBorderColorIndex:
        FillColorIndexCells(borderColor_);
        return true;
    case kPropLayerBorderColorRgb:
        FillColorRgbCells(borderColor_);
        return true;
    case kPropLayerLinetype:
        cells.handle = linetype_;
        SetTextCell(linetype_ ? linetype_->Name() : std::u16string());
        return true;
    case kPropLayerLineweight:
        cells.intValue = lineweight_;
        return true;
    case kPropLayerLocked:
        cells.boolValue = !IsUnlocked();
        return true;
    case kPropLayerNotPrintable:
        cells.boolValue = !IsPrintable();
        return true;
    case kPropLayerOn:
        cells.boolValue = IsOn();
        return true;
    case kPropLayerStandard:
        cells.boolValue = IsStandard();
        return true;
    case kPropLayerHiddenFromList:
        cells.boolValue = (Flags() & kLayerHiddenFromList) != 0;
        return true;
    default:
        return false;
    }
}

bool KxDbLayer::PutProp(int id, PropCellKind kind)
{
    using namespace layer_properties_detail;
    const PropertyCells& cells = ValueCells();
    switch (id) {
    case kPropLayerColorText:
        return SetColorFromText(TextCell());
    case kPropLayerBorderColorText:
        return SetBorderColorFromText(TextCell());
    case kPropLayerColorIndex:
        SetColorFromInt(cells.intValue, true);
        return true;
    case kPropLayerColorRgb:
        SetColorFromInt(cells.intValue, false);
        return true;
    case kPropLayerBorderColorIndex:
        SetBorderColorFromInt(cells.intValue, true);
        return true;
    case kPropLayerBorderColorRgb:
        SetBorderColorFromInt(cells.intValue, false);
        return true;
    case kPropLayerLinetype:
        if (kind == PropCellKind::Text)
            return SetLinetypeByName(TextCell());
        if (auto* linetype = static_cast<KxDbLinetype*>(RecordOfKind(cells.handle, KxObjectType::Linetype))) {
            SetLinetype(linetype);
            return true;
        }
        return false;
    case kPropLayerLineweight:
        SetLineweight(cells.intValue);
        return true;
    case kPropLayerLocked:
        SetFlagBit1(cells.boolValue);
        return true;
    case kPropLayerNotPrintable:
        SetPrintable(!cells.boolValue);
        return true;
    case kPropLayerOn:
        SetOn(cells.boolValue);
        return true;
    case kPropLayerHiddenFromList:
        SetFlagBits(kLayerHiddenFromList, cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
