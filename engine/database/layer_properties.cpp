#include "database/layer.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/prop_values.h"

namespace kx {

bool KxDbLayer::GetProp(int id) const
{
    PropertyCells& cells = ValueCells();
    switch (id) {
    case kPropLayerColorText:
        ColorToTextCell(color_);
        return true;
    case kPropLayerBorderColorText:
        ColorToTextCell(borderColor_);
        return true;
    case kPropLayerColorIndex:
        ColorToIndexCells(color_);
        return true;
    case kPropLayerColorRgb:
        ColorToRgbCells(color_);
        return true;
    case kPropLayerBorderColorIndex:
        ColorToIndexCells(borderColor_);
        return true;
    case kPropLayerBorderColorRgb:
        ColorToRgbCells(borderColor_);
        return true;
    case kPropLayerLinetype:
        RecordToCells(linetype_);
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
