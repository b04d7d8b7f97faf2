// The arc text's property table: its rows, their texts and its typed property values. A typed value
// the arc text refuses still counts as handled; only a text that is no value is refused outright.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "database/text_style.h"
#include "entities/arc_text.h"
#include "entities/entity_rows.h"
#include "entities/text_shared.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

namespace arc_text_properties_detail {

constexpr int kCharSpacePrecision = 5;

using ArcText = KxDbArcText;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// A real the typed get and put serve as they are; Shown gives its text, Set takes it.
template <auto Get, auto Set, bool (*Shown)(const ArcText&, Text&)>
constexpr KxPropSpec<ArcText> RealRow(int32_t id, const char16_t* key)
{
    return {{id, kPropKindText, 0, key},
            KxPropValue::Float,
            [](const ArcText& o, Cells& cells) { return (cells.floatValue = std::invoke(Get, o), true); },
            [](ArcText& o, const Cells& cells, Cell) { return ApplySetter<Set>(o, cells.floatValue); },
            Shown,
            [](ArcText& o, Typed text) { return ParseNumberThen(text, [&](double v) { ApplySetter<Set>(o, v); }); }};
}

template <double ArcText::*Value>
bool DistanceShown(const ArcText& o, Text& text)
{
    return DistanceText(o, o.*Value, text);
}

template <double ArcText::*Value>
bool ByStyleShown(const ArcText& o, Text& text)
{
    return (text = ByStyleDistanceText(o.*Value, o.GetDrawing()), true);
}

template <double (ArcText::*Angle)() const>
bool AngleShown(const ArcText& o, Text& text)
{
    return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, (o.*Angle)()), true);
}

template <double (ArcText::*Angle)() const>
constexpr KxPropSpec<ArcText> EndAngleRow(int32_t id, const char16_t* key)
{
    return {{id, kPropKindText, kPropReadOnly, key},
            KxPropValue::Float,
            [](const ArcText& o, Cells& cells) { return (cells.floatValue = (o.*Angle)(), true); },
            nullptr,
            AngleShown<Angle>};
}

constexpr KxPropSpec<ArcText> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ATEXT"}},
    {{kxPropArcTextString, kPropKindLongText, 0, u"PROP_ATEXT_TEXT"},
     KxPropValue::Text,
     [](const ArcText& o, Cells&) { return (SetTextCell(o.Text()), true); },
     [](ArcText& o, const Cells&, Cell cell) { return cell == Cell::Text && o.SetText(TextCell()); },
     [](const ArcText& o, Text& text) { return (text = o.Text(), true); },
     [](ArcText& o, Typed text) { return (o.SetText(text), true); }},
    {{kxPropArcTextStyle, kPropKindChoice, 0, u"PROP_ATEXT_STYLE"},
     KxPropValue::Handle,
     [](const ArcText& o, Cells&) { return (RecordToCells(o.Style()), true); },
     [](ArcText& o, const Cells&, Cell cell) {
         KxDbTextStyle* style = TextStyleFromCells(o, cell);
         if (style)
             o.SetTextStyle(style);
         return style != nullptr;
     },
     [](const ArcText& o, Text& text) { return (text = TextStyleSerialText(o.Style()), true); },
     [](ArcText& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetStyleBySerial(v); }); }},
    RealRow<[](const ArcText& o) { return o.center.x; }, &ArcText::SetCenterX,
            [](const ArcText& o, Text& text) { return DistanceText(o, o.center.x, text); }>(kxPropArcTextCenterX,
                                                                                            u"PROP_ATEXT_XCEN"),
    RealRow<[](const ArcText& o) { return o.center.y; }, &ArcText::SetCenterY,
            [](const ArcText& o, Text& text) { return DistanceText(o, o.center.y, text); }>(kxPropArcTextCenterY,
                                                                                            u"PROP_ATEXT_YCEN"),
    ElevationRow<ArcText>(),
    RealRow<&ArcText::height, &ArcText::SetHeight, ByStyleShown<&ArcText::height>>(kxPropArcTextHeight,
                                                                                   u"PROP_ATEXT_H"),
    RealRow<&ArcText::radius, &ArcText::SetRadius, DistanceShown<&ArcText::radius>>(kxPropArcTextRadius,
                                                                                    u"PROP_ATEXT_RAD"),
    {{kxPropArcTextAngle, kPropKindText, 0, u"PROP_ATEXT_ANGLE"},
     KxPropValue::Float,
     [](const ArcText& o, Cells& cells) { return (cells.floatValue = o.angle, true); },
     [](ArcText& o, const Cells& cells, Cell) { return (o.SetAngle(cells.floatValue), true); },
     [](const ArcText& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.angle), true);
     },
     [](ArcText& o, Typed text) { return ParseAngleThen(o, text, &ArcText::SetAngle); }},
    {{kxPropArcTextAlignment, kPropKindSwitch, 0, u"PROP_TEXT_ALIGN"},
     KxPropValue::Int,
     [](const ArcText& o, Cells& cells) { return (cells.intValue = o.alignment, true); },
     [](ArcText& o, const Cells& cells, Cell) { return o.SetAlignment(cells.intValue); },
     [](const ArcText& o, Text& text) { return (text = platform::FormatInteger(o.alignment), true); },
     [](ArcText& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetAlignment(v); }); }},
    {{kxPropArcTextDirection, kPropKindSwitch, 0, u"PROP_ATEXT_DIR"},
     KxPropValue::Bool,
     [](const ArcText& o, Cells& cells) { return (cells.boolValue = o.direction != 0, true); },
     [](ArcText& o, const Cells& cells, Cell) { return (o.SetDirection(cells.boolValue ? 1 : 0), true); },
     [](const ArcText& o, Text& text) { return (text = FlagText(o.direction != 0), true); },
     [](ArcText& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetDirection(v != 0 ? 1 : 0); }); }},
    RealRow<&ArcText::charSpace, &ArcText::SetCharSpace,
            [](const ArcText& o, Text& text) { return (text = FormatReal(o.charSpace, kCharSpacePrecision), true); }>(
        kxPropArcTextCharSpace, u"PROP_ATEXT_CSPACE"),
    RealRow<&ArcText::widthFactor, &ArcText::SetWidthFactor, ByStyleShown<&ArcText::widthFactor>>(
        kxPropArcTextWidthFactor, u"PROP_ATEXT_W"),
    EndAngleRow<&ArcText::GetStartAngle>(kxPropArcTextStartAngle, u"PROP_ATEXT_ANGSTA"),
    EndAngleRow<&ArcText::GetEndAngle>(kxPropArcTextEndAngle, u"PROP_ATEXT_ANGEND"),
    {{kxPropArcTextShown, 0, 0, nullptr},
     KxPropValue::Text,
     [](const ArcText& o, Cells&) { return (SetTextCell(o.ExpandCodes()), true); }},
    {{kxPropArcTextLength, 0, 0, nullptr},
     KxPropValue::Int,
     [](const ArcText& o, Cells& cells) { return (cells.intValue = int32_t(o.Text().size()), true); }},
};

} // namespace arc_text_properties_detail

std::span<const KxPropSpec<KxDbArcText>> KxDbArcText::PropTable()
{
    return arc_text_properties_detail::kProps;
}

int KxDbArcText::GetSubCount() const
{
    return ListedRowCount<KxDbArcText>(arc_text_properties_detail::kProps);
}

bool KxDbArcText::ListProps(int row, KxPropDesc& descriptor) const
{
    const KxPropRow* entry = ListedRow<KxDbArcText>(arc_text_properties_detail::kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->switches, descriptor);
    if (entry->propertyId == kxPropArcTextAlignment) {
        descriptor.SetChoices(GetLangText(u"PROP_LEFT"), GetLangText(u"PROP_CENTER"), GetLangText(u"PROP_RIGHT"));
    } else if (entry->propertyId == kxPropArcTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbArcText::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbArcText::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbArcText::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId);
}

bool KxDbArcText::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
