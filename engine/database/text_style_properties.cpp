#include "database/text_style.h"

#include "database/text_style_font.h"
#include "foundation/font.h"
#include "foundation/property_cells.h"

namespace kx {

bool KxDbTextStyle::GetPropValue(int index) const
{
    PropertyCells& cells = ValueCells();
    auto flag = [&](uint32_t bit) {
        cells.boolValue = (Flags() & bit) != 0;
        return true;
    };
    switch (index) {
    case kTextStylePropFontFile:
        SetTextCell(fontFile_);
        return true;
    case kTextStylePropFont:
        SetObjectHandleCell(font_);
        return true;
    case kTextStylePropHeight:
        cells.floatValue = height_;
        return true;
    case kTextStylePropWidthFactor:
        cells.floatValue = widthFactor_;
        return true;
    case kTextStylePropOblique:
        cells.floatValue = oblique_;
        return true;
    case kTextStylePropDefaultAngle:
        cells.floatValue = defaultAngle_;
        return true;
    case kTextStylePropDefaultAlignment:
        cells.intValue = defaultAlignment_;
        return true;
    case kTextStylePropUpsideDown:
        return flag(kTextStyleUpsideDown);
    case kTextStylePropBackward:
        return flag(kTextStyleBackward);
    case kTextStylePropLineSpacing:
        cells.floatValue = mtextLineSpacing_;
        return true;
    case kTextStylePropCharSpacing:
        cells.floatValue = mtextCharSpacing_;
        return true;
    case kTextStylePropStandard:
        return flag(kRecordStandard);
    case kTextStylePropFlag8:
        return flag(0x8);
    case kTextStylePropTrueType:
        cells.boolValue = font_ && FontLookups().isTrueType && FontLookups().isTrueType(*font_);
        return true;
    case kTextStylePropBold:
        return flag(kTextStyleBold);
    case kTextStylePropItalic:
        return flag(kTextStyleItalic);
    case kTextStylePropUnderline:
        return flag(kTextStyleUnderline);
    case kTextStylePropStrikeOut:
        return flag(kTextStyleStrikeOut);
    default:
        return false;
    }
}

bool KxDbTextStyle::PutPropValue(int index)
{
    const PropertyCells& cells = ValueCells();
    switch (index) {
    case kTextStylePropFontFile:
        SetFontFile(TextCell());
        return true;
    case kTextStylePropHeight:
        SetHeight(cells.floatValue);
        return true;
    case kTextStylePropWidthFactor:
        SetWidthFactor(cells.floatValue);
        return true;
    case kTextStylePropOblique:
        SetOblique(cells.floatValue);
        return true;
    case kTextStylePropDefaultAngle:
        SetDefaultAngle(cells.floatValue);
        return true;
    case kTextStylePropDefaultAlignment:
        SetDefaultAlignment(cells.intValue);
        return true;
    case kTextStylePropUpsideDown:
        SetFlagBit1(cells.boolValue);
        return true;
    case kTextStylePropBackward:
        SetFlagBit2(cells.boolValue);
        return true;
    case kTextStylePropLineSpacing:
        SetMTextLineSpacing(cells.floatValue);
        return true;
    case kTextStylePropCharSpacing:
        SetMTextCharSpacing(cells.floatValue);
        return true;
    case kTextStylePropBold:
        SetFlagBit12(cells.boolValue);
        return true;
    case kTextStylePropItalic:
        SetFlagBit13(cells.boolValue);
        return true;
    case kTextStylePropUnderline:
        SetFlagBit14(cells.boolValue);
        return true;
    case kTextStylePropStrikeOut:
        SetFlagBit15(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
