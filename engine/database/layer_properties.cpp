#include "database/layer.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "foundation/color_text.h"

namespace kx {

namespace layer_properties_detail {

enum : int {
    kColorText = 1125,
    kBorderColorText = 1126,
    kColorIndex = 1127,
    kColorRgb = 1128,
    kBorderColorIndex = 1129,
    kBorderColorRgb = 1130,
    kLinetype = 1131,
    kLineweight = 1132,
    kLocked = 1133,
    kNotPrintable = 1134,
    kOn = 1135,
    kStandard = 1136,
    kHiddenFromList = 1138,
};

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

// A handle the host passes: a linetype record, checked by its marker and kind.
KxDbLinetype* AsLinetype(void* handle)
{
    auto* object = static_cast<CVyObject*>(handle);
    if (!object || object->marker != kTableRecordMarker || object->kind != uint16_t(KxObjectType::Linetype))
        return nullptr;
    return static_cast<KxDbLinetype*>(object);
}

} // namespace layer_properties_detail

bool KxDbLayer::GetProp(int id) const
{
    using namespace layer_properties_detail;
    PropertyCells& cells = ValueCells();
    switch (id) {
    case kColorText:
        FillColorTextCell(color_);
        return true;
    case kBorderColorText:
        FillColorTextCell(borderColor_);
        return true;
    case kColorIndex:
        FillColorIndexCells(color_);
        return true;
    case kColorRgb:
        FillColorRgbCells(color_);
        return true;
    case kBorderColorIndex:
        FillColorIndexCells(borderColor_);
        return true;
    case kBorderColorRgb:
        FillColorRgbCells(borderColor_);
        return true;
    case kLinetype:
        cells.handle = linetype_;
        SetTextCell(linetype_ ? linetype_->Name() : std::u16string());
        return true;
    case kLineweight:
        cells.intValue = lineweight_;
        return true;
    case kLocked:
        cells.boolValue = !IsUnlocked();
        return true;
    case kNotPrintable:
        cells.boolValue = !IsPrintable();
        return true;
    case kOn:
        cells.boolValue = IsOn();
        return true;
    case kStandard:
        cells.boolValue = IsStandard();
        return true;
    case kHiddenFromList:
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
    case kColorText:
        return SetColorFromText(TextCell());
    case kBorderColorText:
        return SetBorderColorFromText(TextCell());
    case kColorIndex:
        SetColorFromInt(cells.intValue, true);
        return true;
    case kColorRgb:
        SetColorFromInt(cells.intValue, false);
        return true;
    case kBorderColorIndex:
        SetBorderColorFromInt(cells.intValue, true);
        return true;
    case kBorderColorRgb:
        SetBorderColorFromInt(cells.intValue, false);
        return true;
    case kLinetype:
        if (kind == PropCellKind::Text)
            return SetLinetypeByName(TextCell());
        if (KxDbLinetype* linetype = AsLinetype(cells.handle)) {
            SetLinetype(linetype);
            return true;
        }
        return false;
    case kLineweight:
        SetLineweight(cells.intValue);
        return true;
    case kLocked:
        SetFlagBit1(cells.boolValue);
        return true;
    case kNotPrintable:
        SetPrintable(!cells.boolValue);
        return true;
    case kOn:
        SetOn(cells.boolValue);
        return true;
    case kHiddenFromList:
        SetFlagBits(kLayerHiddenFromList, cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
