// The single-line text's property table: its rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/text.h"
#include "entities/text_rows.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <optional>
#include <string>

namespace kx {

namespace text_properties_detail {

constexpr int kObliquePrecision = 2;
constexpr int kCharSpacePrecision = 5;
constexpr int kAlignmentCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

using Txt = KxDbText;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// The string and style typed gets go through the text values every text kind answers.
constexpr KxPropSpec<Txt> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_TEXT"}},
    TextStringRow<Txt>(kxPropTextString),
    TextStyleRow<Txt>(kxPropTextStyle),
    TextPositionRow<Txt, &CGePoint::x, &Txt::SetPositionX, DistanceText>(kxPropTextX, u"PROP_TEXT_X"),
    TextPositionRow<Txt, &CGePoint::y, &Txt::SetPositionY, DistanceText>(kxPropTextY, u"PROP_TEXT_Y"),
    ElevationRow<Txt>(),
    TextAlignmentRow<Txt>(kxPropTextAlignment),
    {{kxPropTextAlignX, kPropKindText, 0, u"PROP_TEXT_ADX"},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.alignPoint.x, true); },
     [](Txt& o, const Cells& cells, Cell) { return (o.SetAlignPointX(cells.floatValue), true); },
     [](const Txt& o, Text& text) {
         return (text = o.UsesAlignPoint() ? FormatDistance(o.alignPoint.x, o.GetDrawing()) : std::u16string(), true);
     },
     [](Txt& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetAlignPointX(v); }); }},
    {{kxPropTextAlignY, kPropKindText, 0, u"PROP_TEXT_ADY"},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.alignPoint.y, true); },
     [](Txt& o, const Cells& cells, Cell) { return (o.SetAlignPointY(cells.floatValue), true); },
     [](const Txt& o, Text& text) {
         return (text = o.UsesAlignPoint() ? FormatDistance(o.alignPoint.y, o.GetDrawing()) : std::u16string(), true);
     },
     [](Txt& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetAlignPointY(v); }); }},
    {{kxPropTextHeight, kPropKindText, 0, u"PROP_TEXT_H"},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.height, true); },
     [](Txt& o, const Cells& cells, Cell) { return o.SetHeight(cells.floatValue); },
     [](const Txt& o, Text& text) { return (text = ByStyleDistanceText(o.height, o.GetDrawing()), true); },
     [](Txt& o, Typed text) {
         const std::optional<double> height = ParsePlainNumber(text);
         return height && o.SetHeight(*height);
     }},
    TextWidthFactorRow<Txt>(kxPropTextWidthFactor),
    TextAngleRow<Txt>(kxPropTextAngle),
    {{kxPropTextOblique, kPropKindText, 0, u"PROP_TEXT_OBL"},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.oblique, true); },
     [](Txt& o, const Cells& cells, Cell) { return o.SetOblique(cells.floatValue); },
     [](const Txt& o, Text& text) {
         return (text = o.oblique != 0 ? FormatReal(o.oblique / kRadiansPerDegree, kObliquePrecision)
                                       : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE")),
                 true);
     },
     [](Txt& o, Typed text) { // Typed in degrees.
         const std::optional<double> degrees = ParsePlainNumber(text);
         return degrees && o.SetOblique(*degrees * kRadiansPerDegree);
     }},
    {{kxPropTextUpsideDown, kPropKindSwitch, 0, u"PROP_TEXT_UPDOWN"},
     KxPropValue::Bool,
     [](const Txt& o, Cells& cells) { return (cells.boolValue = (o.genFlags & kTextUpsideDown) != 0, true); },
     [](Txt& o, const Cells& cells, Cell) { return (o.SetUpsideDown(cells.boolValue), true); },
     [](const Txt& o, Text& text) { return (text = FlagText((o.genFlags & kTextUpsideDown) != 0), true); },
     [](Txt& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetUpsideDown(v != 0); }); }},
    {{kxPropTextBackward, kPropKindSwitch, 0, u"PROP_TEXT_BACKWARD"},
     KxPropValue::Bool,
     [](const Txt& o, Cells& cells) { return (cells.boolValue = (o.genFlags & kTextBackward) != 0, true); },
     [](Txt& o, const Cells& cells, Cell) { return (o.SetBackward(cells.boolValue), true); },
     [](const Txt& o, Text& text) { return (text = FlagText((o.genFlags & kTextBackward) != 0), true); },
     [](Txt& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetBackward(v != 0); }); }},
    {{kxPropTextCharSpace, kPropKindText, 0, u"PROP_TEXT_CHARSPACE"},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.charSpace, true); },
     [](Txt& o, const Cells& cells, Cell) { return o.SetCharSpace(cells.floatValue); },
     [](const Txt& o, Text& text) { return (text = FormatReal(o.charSpace, kCharSpacePrecision), true); },
     [](Txt& o, Typed text) {
         const std::optional<double> space = ParsePlainNumber(text);
         return space && o.SetCharSpace(*space);
     }},
    {{kxPropTextLength, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.length, true); }},
    {{kxPropTextBaseX, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.baseStart.x, true); }},
    {{kxPropTextBaseY, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Txt& o, Cells& cells) { return (cells.floatValue = o.baseStart.y, true); }},
};

// The rows an alignment makes read-only or inactive: the values Aligned and Fit compute.
int RowSwitches(int propertyId, int alignment)
{
    const bool aligned = alignment == kTextAligned, fit = alignment == kTextFit;
    switch (propertyId) {
    case kxPropTextAlignX:
    case kxPropTextAlignY:
        return aligned || fit ? 0 : kPropLocked;
    case kxPropTextHeight:
        return aligned ? kPropReadOnly : 0;
    case kxPropTextWidthFactor:
        return fit ? kPropReadOnly : 0;
    case kxPropTextAngle:
        return aligned || fit ? kPropReadOnly : 0;
    case kxPropTextBackward:
        return aligned || fit ? kPropLocked : 0;
    default:
        return 0;
    }
}

} // namespace text_properties_detail

std::span<const KxPropSpec<KxDbText>> KxDbText::PropTable()
{
    return text_properties_detail::kProps;
}

int KxDbText::GetSubCount() const
{
    return ListedRowCount<KxDbText>(text_properties_detail::kProps);
}

bool KxDbText::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace text_properties_detail;
    const KxPropRow* entry = ListedRow<Txt>(kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, RowSwitches(entry->propertyId, alignment), descriptor);
    if (entry->propertyId == kxPropTextAlignment) {
        for (int code : kAlignmentCodes)
            descriptor.AddChoice(code);
    } else if (entry->propertyId == kxPropTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbText::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbText::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbText::GetPropValue(int propertyId) const
{
    return GetTextValue(propertyId, {kxPropTextStyle, kxPropTextString, kPropTextDisplayString, kPropTextCharCount}) ||
        ReadByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId);
}

bool KxDbText::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
