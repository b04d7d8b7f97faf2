#include "database/text_style.h"

#include "database/text_style_font.h"
#include "foundation/property_cells.h"

namespace kx {

namespace text_style_properties_detail {

// Indexes of the properties 1175 to 1192.
enum : int {
    kFontFile = 0,
    kFont = 1,
    kHeight = 2,
    kWidthFactor = 3,
    kOblique = 4,
    kDefaultAngle = 5,
    kDefaultAlignment = 6,
    kUpsideDown = 7,
    kBackward = 8,
    kLineSpacing = 9,
    kCharSpacing = 10,
    kStandard = 11,
    kFlag8 = 12,
    kTrueType = 13,
    kBold = 14,
    kItalic = 15,
    kUnderline = 16,
    kStrikeOut = 17,
};

} // namespace text_style_properties_detail

bool KxDbTextStyle::GetPropValue(int index) const
{
    using namespace text_style_properties_detail;
    PropertyCells& cells = ValueCells();
    auto flag = [&](uint32_t bit) {
        cells.boolValue = (Flags() & bit) != 0;
        return true;
    };
    switch (index) {
    case kFontFile:
        SetTextCell(fontFile_);
        return true;
    case kFont:
        cells.handle = font_;
        return true;
    case kHeight:
        cells.floatValue = height_;
        return true;
    case kWidthFactor:
        cells.floatValue = widthFactor_;
        return true;
    case kOblique:
        cells.floatValue = oblique_;
        return true;
    case kDefaultAngle:
        cells.floatValue = defaultAngle_;
        return true;
    case kDefaultAlignment:
        cells.intValue = defaultAlignment_;
        return true;
    case kUpsideDown:
        return flag(kTextStyleUpsideDown);
    case kBackward:
        return flag(kTextStyleBackward);
    case kLineSpacing:
        cells.floatValue = mtextLineSpacing_;
        return true;
    case kCharSpacing:
        cells.floatValue = mtextCharSpacing_;
        return true;
    case kStandard:
        return flag(kRecordStandard);
    case kFlag8:
        return flag(0x8);
    case kTrueType:
        cells.boolValue = font_ && FontLookups().isTrueType && FontLookups().isTrueType(*font_);
        return true;
    case kBold:
        return flag(kTextStyleBold);
    case kItalic:
        return flag(kTextStyleItalic);
    case kUnderline:
        return flag(kTextStyleUnderline);
    case kStrikeOut:
        return flag(kTextStyleStrikeOut);
    default:
        return false;
    }
}

bool KxDbTextStyle::PutPropValue(int index)
{
    using namespace text_style_properties_detail;
    const PropertyCells& cells = ValueCells();
    switch (index) {
    case kFontFile:
        SetFontFile(TextCell());
        return true;
    case kHeight:
        SetHeight(cells.floatValue);
        return true;
    case kWidthFactor:
        SetWidthFactor(cells.floatValue);
        return true;
    case kOblique:
        SetOblique(cells.floatValue);
        return true;
    case kDefaultAngle:
        SetDefaultAngle(cells.floatValue);
        return true;
    case kDefaultAlignment:
        SetDefaultAlignment(cells.intValue);
        return true;
    case kUpsideDown:
        SetFlagBit1(cells.boolValue);
        return true;
    case kBackward:
        SetFlagBit2(cells.boolValue);
        return true;
    case kLineSpacing:
        SetMTextLineSpacing(cells.floatValue);
        return true;
    case kCharSpacing:
        SetMTextCharSpacing(cells.floatValue);
        return true;
    case kBold:
        SetFlagBit12(cells.boolValue);
        return true;
    case kItalic:
        SetFlagBit13(cells.boolValue);
        return true;
    case kUnderline:
        SetFlagBit14(cells.boolValue);
        return true;
    case kStrikeOut:
        SetFlagBit15(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
