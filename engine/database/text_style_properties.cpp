// The text style's property table through the engine's value cells: its font, sizes, angles and
// switches, addressed by their index.
#include "database/text_style.h"

#include "database/prop_table.h"
#include "database/text_style_font.h"
#include "foundation/font.h"

namespace kx {

std::span<const KxPropSpec<KxDbTextStyle>> KxDbTextStyle::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<KxDbTextStyle> kProps[] = {
        {{kTextStyleFirstProp + kTextStylePropFontFile, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbTextStyle& o, Cells&) { return (SetTextCell(o.fontFile_), true); },
         [](KxDbTextStyle& o, const Cells&, Cell) { return (o.SetFontFile(TextCell()), true); }},
        {{kTextStyleFirstProp + kTextStylePropFont, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbTextStyle& o, Cells&) { return (SetObjectHandleCell(o.font_), true); }},
        {{kTextStyleFirstProp + kTextStylePropHeight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.floatValue = o.height_, true); },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetHeight(cells.floatValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropWidthFactor, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.floatValue = o.widthFactor_, true); },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetWidthFactor(cells.floatValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropOblique, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.floatValue = o.oblique_, true); },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetOblique(cells.floatValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropDefaultAngle, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.floatValue = o.defaultAngle_, true); },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetDefaultAngle(cells.floatValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropDefaultAlignment, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.intValue = o.defaultAlignment_, true); },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetDefaultAlignment(cells.intValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropUpsideDown, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kTextStyleUpsideDown) != 0, true);
         },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetFlagBit1(cells.boolValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropBackward, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kTextStyleBackward) != 0, true);
         },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetFlagBit2(cells.boolValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropLineSpacing, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.floatValue = o.mtextLineSpacing_, true); },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetMTextLineSpacing(cells.floatValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropCharSpacing, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.floatValue = o.mtextCharSpacing_, true); },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetMTextCharSpacing(cells.floatValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropStandard, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kRecordStandard) != 0, true);
         }},
        {{kTextStyleFirstProp + kTextStylePropFlag8, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) { return (cells.boolValue = (o.Flags() & 0x8) != 0, true); }},
        {{kTextStyleFirstProp + kTextStylePropTrueType, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = o.font_ && FontLookups().isTrueType && FontLookups().isTrueType(*o.font_), true);
         }},
        {{kTextStyleFirstProp + kTextStylePropBold, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kTextStyleBold) != 0, true);
         },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetFlagBit12(cells.boolValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropItalic, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kTextStyleItalic) != 0, true);
         },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetFlagBit13(cells.boolValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropUnderline, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kTextStyleUnderline) != 0, true);
         },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetFlagBit14(cells.boolValue), true); }},
        {{kTextStyleFirstProp + kTextStylePropStrikeOut, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbTextStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kTextStyleStrikeOut) != 0, true);
         },
         [](KxDbTextStyle& o, const Cells& cells, Cell) { return (o.SetFlagBit15(cells.boolValue), true); }},
    };
    return kProps;
}

bool KxDbTextStyle::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbTextStyle::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
