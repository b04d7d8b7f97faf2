#pragma once
// The property rows the single-line and window-font texts share: the string, the style by serial
// number, the position, the alignment code, the rotation and the width factor. Each kind's table takes them with
// its own identifiers; the string and style typed gets go through the kind's text values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "entities/text_shared.h"
#include "platform/core/number_text.h"

namespace kx {

template <class Text>
constexpr KxPropSpec<Text> TextStringRow(int32_t id)
{
    return {{id, kPropKindLongText, 0, u"PROP_TEXT_TEXT"},
            KxPropValue::Text,
            nullptr,
            [](Text& text, const PropertyCells&, PropCellKind cell) {
                return cell == PropCellKind::Text && text.SetText(TextCell());
            },
            [](const Text& text, std::u16string& shown) { return (shown = text.Text(), true); },
            [](Text& text, std::u16string_view typed) { return text.SetText(typed); }};
}

template <class Text>
constexpr KxPropSpec<Text> TextStyleRow(int32_t id)
{
    return {{id, kPropKindChoice, 0, u"PROP_TEXT_STYLE"},
            KxPropValue::Handle,
            nullptr,
            [](Text& text, const PropertyCells&, PropCellKind cell) {
                return text.SetFoundStyle(TextStyleFromCells(text, cell));
            },
            [](const Text& text, std::u16string& shown) { return (shown = TextStyleSerialText(text.Style()), true); },
            [](Text& text, std::u16string_view typed) {
                const std::optional<int32_t> serial = ParsePlainInteger(typed);
                return serial && text.SetStyleBySerial(*serial);
            }};
}

// One coordinate of the insertion point; Axis is the point's member, Set the text's setter and Shown
// how the kind writes a coordinate.
template <class Text, double CGePoint::*Axis, void (Text::*Set)(double),
          bool (*Shown)(const KxDbEntity&, double, std::u16string&)>
constexpr KxPropSpec<Text> TextPositionRow(int32_t id, const char16_t* key)
{
    return {{id, kPropKindText, 0, key},
            KxPropValue::Float,
            [](const Text& text, PropertyCells& cells) { return (cells.floatValue = text.position.*Axis, true); },
            [](Text& text, const PropertyCells& cells, PropCellKind) { return ((text.*Set)(cells.floatValue), true); },
            [](const Text& text, std::u16string& shown) { return Shown(text, text.position.*Axis, shown); },
            [](Text& text, std::u16string_view typed) {
                return ParseNumberThen(typed, [&](double value) { (text.*Set)(value); });
            }};
}

template <class Text>
constexpr KxPropSpec<Text> TextAlignmentRow(int32_t id)
{
    return {
        {id, kPropKindChoice, 0, u"PROP_TEXT_ALIGN"},
        KxPropValue::Int,
        [](const Text& text, PropertyCells& cells) { return (cells.intValue = text.alignment, true); },
        [](Text& text, const PropertyCells& cells, PropCellKind) { return text.SetAlignment(cells.intValue); },
        [](const Text& text, std::u16string& shown) { return (shown = platform::FormatInteger(text.alignment), true); },
        [](Text& text, std::u16string_view typed) {
            const std::optional<int32_t> code = ParsePlainInteger(typed);
            return code && text.SetAlignment(*code);
        }};
}

template <class Text>
constexpr KxPropSpec<Text> TextAngleRow(int32_t id)
{
    return {
        {id, kPropKindText, 0, u"PROP_TEXT_ANGLE"},
        KxPropValue::Float,
        [](const Text& text, PropertyCells& cells) { return (cells.floatValue = text.rotation, true); },
        [](Text& text, const PropertyCells& cells, PropCellKind) { return (text.SetAngle(cells.floatValue), true); },
        [](const Text& text, std::u16string& shown) {
            return (shown = FormatAngle(kAngleUnitOfDrawing, text.GetDrawing(), true, text.rotation), true);
        },
        [](Text& text, std::u16string_view typed) { return ParseAngleThen(text, typed, &Text::SetAngle); }};
}

template <class Text>
constexpr KxPropSpec<Text> TextWidthFactorRow(int32_t id)
{
    return {{id, kPropKindText, 0, u"PROP_TEXT_W"},
            KxPropValue::Float,
            [](const Text& text, PropertyCells& cells) { return (cells.floatValue = text.widthFactor, true); },
            [](Text& text, const PropertyCells& cells, PropCellKind) { return text.SetWidthFactor(cells.floatValue); },
            [](const Text& text, std::u16string& shown) {
                return (shown = ByStyleDistanceText(text.widthFactor, text.GetDrawing()), true);
            },
            [](Text& text, std::u16string_view typed) {
                const std::optional<double> factor = ParsePlainNumber(typed);
                return factor && text.SetWidthFactor(*factor);
            }};
}

} // namespace kx
