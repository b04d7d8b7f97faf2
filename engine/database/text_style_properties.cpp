// The text style's property table through the engine's value cells: its font, sizes, angles and
// switches, addressed by their index.
#include "database/text_style.h"

#include "database/prop_table.h"
#include "database/text_style_font.h"
#include "foundation/font.h"

namespace kx {

// Builds the table that both GetKindProp and PutKindProp walk. It is a static member because its
// rows point at the private fields. Rows with a field and a setter read the field directly but
// write through the setter, which keeps the range checks and the marking of the drawing in force
// for hosts too.
std::span<const KxPropSpec<KxDbTextStyle>> KxDbTextStyle::PropTable()
{
    using enum KxPropValue;
    using S = KxDbTextStyle;
    using Cells = PropertyCells;
    // Each row's identifier is this base plus the index: the height has index 2 and so answers to
    // 1175 + 2 = 1177.
    constexpr int32_t first = kTextStyleFirstProp;
    // A put answers true also when the setter refuses the value, the font file's too.
    static constexpr KxPropSpec<KxDbTextStyle> kProps[] = {
        ValueRow<S, &S::fontFile_, IgnoringAnswer<&S::SetFontFile>>(first + kTextStylePropFontFile),
        ObjectHandleRow<S, &S::font_>(first + kTextStylePropFont),
        ValueRow<S, &S::height_, &S::SetHeight>(first + kTextStylePropHeight),
        ValueRow<S, &S::widthFactor_, &S::SetWidthFactor>(first + kTextStylePropWidthFactor),
        ValueRow<S, &S::oblique_, &S::SetOblique>(first + kTextStylePropOblique),
        ValueRow<S, &S::defaultAngle_, &S::SetDefaultAngle>(first + kTextStylePropDefaultAngle),
        ValueRow<S, &S::defaultAlignment_, &S::SetDefaultAlignment>(first + kTextStylePropDefaultAlignment),
        ValueRow<S, FlagIsOn<kTextStyleUpsideDown>{}, &S::SetFlagBit1>(first + kTextStylePropUpsideDown),
        ValueRow<S, FlagIsOn<kTextStyleBackward>{}, &S::SetFlagBit2>(first + kTextStylePropBackward),
        ValueRow<S, &S::mtextLineSpacing_, &S::SetMTextLineSpacing>(first + kTextStylePropLineSpacing),
        ValueRow<S, &S::mtextCharSpacing_, &S::SetMTextCharSpacing>(first + kTextStylePropCharSpacing),
        ValueRow<S, FlagIsOn<kRecordStandard>{}>(first + kTextStylePropStandard),
        ValueRow<S, FlagIsOn<0x8>{}>(first + kTextStylePropFlag8),
        {{first + kTextStylePropTrueType, 0, 0, nullptr},
         Bool,
         [](const S& o, Cells& cells) {
             // The order of the tests matters: an unbound style has no font to pass on, and the
             // lookup itself may be null. Either case reads as false, yet the read succeeds, since
             // the comma expression ends in true.
             return (cells.boolValue = o.font_ && FontLookups().isTrueType && FontLookups().isTrueType(*o.font_), true);
         }},
        ValueRow<S, FlagIsOn<kTextStyleBold>{}, &S::SetFlagBit12>(first + kTextStylePropBold),
        ValueRow<S, FlagIsOn<kTextStyleItalic>{}, &S::SetFlagBit13>(first + kTextStylePropItalic),
        ValueRow<S, FlagIsOn<kTextStyleUnderline>{}, &S::SetFlagBit14>(first + kTextStylePropUnderline),
        ValueRow<S, FlagIsOn<kTextStyleStrikeOut>{}, &S::SetFlagBit15>(first + kTextStylePropStrikeOut),
    };
    return kProps;
}

// Takes the full identifier, not the index, because the rows store full identifiers. GetProp lets
// the whole range 1171 to 1200 through, so identifiers without a row, such as 1171, can arrive
// here.
bool KxDbTextStyle::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbTextStyle::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
