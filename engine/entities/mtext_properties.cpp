// The multi-line text's property table: its rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/mtext.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <optional>
#include <string>

namespace kx {

namespace mtext_properties_detail {

constexpr int kObliquePrecision = 2;
constexpr int kSpacingPrecision = 5;

using MText = KxDbMText;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxPropSpec<MText> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_MTEXT"}},
    {{kxPropMTextString, kPropKindLongText, 0, u"PROP_MTEXT_TEXT"},
     KxPropValue::Text,
     [](const MText& o, Cells&) { return (SetTextCell(o.text.Text()), true); },
     [](MText& o, const Cells&, Cell cell) { return cell == Cell::Text && o.SetText(TextCell()); },
     [](const MText& o, Text& text) { return (text = o.text.Text(), true); },
     [](MText& o, Typed text) { return o.SetText(text); }},
    {{kPropMTextItemCount, kPropKindText, kPropReadOnly, u"PROP_MTEXT_NCHARS"},
     KxPropValue::Int,
     nullptr,
     nullptr,
     [](const MText& o, Text& text) { return (text = platform::FormatInteger(int64_t(o.text.Items().size())), true); }},
    {{kxPropMTextStyle, kPropKindChoice, 0, u"PROP_MTEXT_STYLE"},
     KxPropValue::Handle,
     [](const MText& o, Cells&) { return (RecordToCells(o.text.style), true); },
     [](MText& o, const Cells&, Cell cell) {
         KxDbTextStyle* style = TextStyleFromCells(o, cell);
         if (style)
             o.SetTextStyle(style);
         return style != nullptr;
     },
     [](const MText& o, Text& text) { return (text = TextStyleSerialText(o.text.style), true); },
     [](MText& o, Typed text) {
         const std::optional<int32_t> v = ParsePlainInteger(text);
         return v && o.SetStyleBySerial(*v);
     }},
    {{kxPropMTextX, kPropKindText, 0, u"PROP_MTEXT_X"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.position.x, true); },
     [](MText& o, const Cells& cells, Cell) { return (o.SetPositionX(cells.floatValue), true); },
     [](const MText& o, Text& text) { return (text = FormatDistance(o.position.x, o.GetDrawing()), true); },
     [](MText& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetPositionX(v); }); }},
    {{kxPropMTextY, kPropKindText, 0, u"PROP_MTEXT_Y"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.position.y, true); },
     [](MText& o, const Cells& cells, Cell) { return (o.SetPositionY(cells.floatValue), true); },
     [](const MText& o, Text& text) { return (text = FormatDistance(o.position.y, o.GetDrawing()), true); },
     [](MText& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetPositionY(v); }); }},
    ElevationRow<MText>(),
    {{kxPropMTextAlignment, kPropKindChoice, 0, u"PROP_MTEXT_ALIGN"},
     KxPropValue::Int,
     [](const MText& o, Cells& cells) { return (cells.intValue = o.text.attachment, true); },
     [](MText& o, const Cells& cells, Cell) { return o.SetAlignment(cells.intValue); },
     [](const MText& o, Text& text) { return (text = platform::FormatInteger(o.text.attachment), true); },
     [](MText& o, Typed text) {
         const std::optional<int32_t> v = ParsePlainInteger(text);
         return v && o.SetAlignment(*v);
     }},
    {{kxPropMTextWrapWidth, kPropKindText, 0, u"PROP_MTEXT_W"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.wrapWidth, true); },
     [](MText& o, const Cells& cells, Cell) { return o.SetWrapWidth(cells.floatValue); },
     [](const MText& o, Text& text) { return (text = FormatDistance(o.text.wrapWidth, o.GetDrawing()), true); },
     [](MText& o, Typed text) {
         const std::optional<double> v = ParsePlainNumber(text);
         return v && o.SetWrapWidth(*v);
     }},
    {{kxPropMTextHeight, kPropKindText, 0, u"PROP_MTEXT_H"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.height, true); },
     [](MText& o, const Cells& cells, Cell) { return o.SetHeight(cells.floatValue); },
     [](const MText& o, Text& text) { return (text = ByStyleDistanceText(o.text.height, o.GetDrawing()), true); },
     [](MText& o, Typed text) {
         const std::optional<double> v = ParsePlainNumber(text);
         return v && o.SetHeight(*v);
     }},
    {{kxPropMTextAngle, kPropKindText, 0, u"PROP_MTEXT_ANGLE"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.rotation, true); },
     [](MText& o, const Cells& cells, Cell) { return (o.SetAngle(cells.floatValue), true); },
     [](const MText& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.text.rotation), true);
     },
     [](MText& o, Typed text) { return ParseAngleThen(o, text, &KxDbMText::SetAngle); }},
    {{kxPropMTextLineSpacing, kPropKindText, 0, u"PROP_MTEXT_LINESPACE"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.lineSpacing, true); },
     [](MText& o, const Cells& cells, Cell) { return o.SetLineSpacing(cells.floatValue); },
     [](const MText& o, Text& text) { return (text = FormatReal(o.text.lineSpacing, kSpacingPrecision), true); },
     [](MText& o, Typed text) {
         const std::optional<double> v = ParsePlainNumber(text);
         return v && o.SetLineSpacing(*v);
     }},
    {{kPropMTextLineDistance, kPropKindText, 0, u"PROP_MTEXT_LSDIST"},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const MText& o, Text& text) { return (text = FormatDistance(o.LineSpacingDistance(), o.GetDrawing()), true); },
     [](MText& o, Typed text) {
         const std::optional<double> v = ParsePlainNumber(text);
         return v && o.SetLineSpacingDistance(*v);
     }},
    {{kxPropMTextCharSpacing, kPropKindText, 0, u"PROP_MTEXT_CHARSPACE"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.charSpacing, true); },
     [](MText& o, const Cells& cells, Cell) { return o.SetCharSpacing(cells.floatValue); },
     [](const MText& o, Text& text) { return (text = FormatReal(o.text.charSpacing, kSpacingPrecision), true); },
     [](MText& o, Typed text) {
         const std::optional<double> v = ParsePlainNumber(text);
         return v && o.SetCharSpacing(*v);
     }},
    {{kxPropMTextWidthFactor, kPropKindText, 0, u"PROP_TEXT_W"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.widthFactor, true); },
     [](MText& o, const Cells& cells, Cell) { return o.SetWidthFactor(cells.floatValue); },
     [](const MText& o, Text& text) { return (text = ByStyleDistanceText(o.text.widthFactor, o.GetDrawing()), true); },
     [](MText& o, Typed text) {
         const std::optional<double> v = ParsePlainNumber(text);
         return v && o.SetWidthFactor(*v);
     }},
    {{kxPropMTextOblique, kPropKindText, 0, u"PROP_TEXT_OBL"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.oblique, true); },
     [](MText& o, const Cells& cells, Cell) { return o.SetOblique(cells.floatValue); },
     [](const MText& o, Text& text) {
         return (text = o.text.oblique != 0 ? FormatReal(o.text.oblique / kRadiansPerDegree, kObliquePrecision)
                                            : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE")),
                 true);
     },
     [](MText& o, Typed text) { // Typed in degrees.
         const std::optional<double> degrees = ParsePlainNumber(text);
         return degrees && o.SetOblique(*degrees * kRadiansPerDegree);
     }},
    {{kxPropMTextTotalHeight, kPropKindText, kPropReadOnly, u"PROP_MTEXT_AH"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.TotalHeight(), true); },
     nullptr,
     [](const MText& o, Text& text) { return (text = FormatDistance(o.text.TotalHeight(), o.GetDrawing()), true); }},
    {{kxPropMTextActualWidth, kPropKindText, kPropReadOnly, u"PROP_MTEXT_AW"},
     KxPropValue::Float,
     [](const MText& o, Cells& cells) { return (cells.floatValue = o.text.ActualWidth(), true); },
     nullptr,
     [](const MText& o, Text& text) { return (text = FormatDistance(o.text.ActualWidth(), o.GetDrawing()), true); }},
    {{kxPropMTextMirror, kPropKindSwitch, 0, u"PROP_MTEXT_MIRROR"},
     KxPropValue::Bool,
     [](const MText& o, Cells& cells) { return (cells.boolValue = o.text.mirror != 0, true); },
     [](MText& o, const Cells& cells, Cell) { return (o.SetMirror(cells.boolValue), true); },
     [](const MText& o, Text& text) { return (text = FlagText(o.text.mirror != 0), true); },
     [](MText& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetMirror(v != 0); }); }},
    {{kxPropMTextCharCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const MText& o, Cells& cells) { return (cells.intValue = int32_t(o.text.Text().size()), true); }},
};

} // namespace mtext_properties_detail

std::span<const KxPropSpec<KxDbMText>> KxDbMText::PropTable()
{
    return mtext_properties_detail::kProps;
}

int KxDbMText::GetSubCount() const
{
    return ListedRowCount<KxDbMText>(mtext_properties_detail::kProps);
}

bool KxDbMText::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace mtext_properties_detail;
    const KxPropRow* entry = ListedRow<MText>(kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->switches, descriptor);
    if (entry->propertyId == kxPropMTextAlignment) {
        for (int code = 0; code <= KxMText::kLastAttachment; ++code)
            descriptor.AddChoice(code);
    } else if (entry->propertyId == kxPropMTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbMText::GetPropText(int propertyId, std::u16string& value) const
{
    return TextByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId, value);
}

bool KxDbMText::SetPropText(int propertyId, std::u16string_view value)
{
    return ParseByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId, value);
}

bool KxDbMText::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId);
}

bool KxDbMText::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
