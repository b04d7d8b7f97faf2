#pragma once
// The property rows the text kinds share: the string, the style by serial number, the position, the
// alignment code, the rotation, the width factor, the style record and the oblique angle. Each kind's
// table takes them with its own identifiers; the single-line and window-font texts' string and style
// typed gets go through the kind's text values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "platform/core/number_text.h"

namespace kx {

template <class Text>
constexpr KxPropSpec<Text> TextStringRow(int32_t id)
{
    return WithoutTypedGet(LongTextRow<Text, &Text::Text, &Text::SetText>(id, u"PROP_TEXT_TEXT"));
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

// A size shown as a distance, or as "by style" at 0.
inline bool ByStyleText(const KxDbEntity& entity, double value, std::u16string& text)
{
    text = ByStyleDistanceText(value, entity.GetDrawing());
    return true;
}

// One coordinate of the insertion point; Axis is the point's member, Set the text's setter and Shown
// how the kind writes a coordinate.
template <class Text, double CGePoint::*Axis, void (Text::*Set)(double),
          bool (*Shown)(const KxDbEntity&, double, std::u16string&)>
constexpr KxPropSpec<Text> TextPositionRow(int32_t id, const char16_t* key)
{
    return RealRow<Text, Through<&Text::position, Axis>{}, Set, Shown>(id, key);
}

template <class Text>
constexpr KxPropSpec<Text> TextAlignmentRow(int32_t id)
{
    return IntegerRow<Text, &Text::alignment, &Text::SetAlignment>(id, kPropKindChoice, u"PROP_TEXT_ALIGN");
}

template <class Text>
constexpr KxPropSpec<Text> TextAngleRow(int32_t id)
{
    return AngleRow<Text, &Text::rotation, &Text::SetAngle>(id, u"PROP_TEXT_ANGLE");
}

template <class Text>
constexpr KxPropSpec<Text> TextWidthFactorRow(int32_t id)
{
    return RealRow<Text, &Text::widthFactor, &Text::SetWidthFactor, ByStyleText>(id, u"PROP_TEXT_W");
}

// Text rows of the kinds that keep their own style record and oblique angle: the style by handle and
// name through the value cells and by serial number as text; the oblique angle in degrees, "by
// style" at 0.

template <class Text, auto Get, KxTyped How = KxTyped::Checked>
constexpr KxPropSpec<Text> StyleRecordRow(int32_t id, const char16_t* key)
{
    return {{id, kPropKindChoice, 0, key},
            KxPropValue::Handle,
            [](const Text& text, PropertyCells&) { return (RecordToCells(std::invoke(Get, text)), true); },
            [](Text& text, const PropertyCells&, PropCellKind cell) {
                KxDbTextStyle* style = TextStyleFromCells(text, cell);
                if (style)
                    text.SetTextStyle(style);
                return style != nullptr;
            },
            [](const Text& text, std::u16string& shown) {
                return (shown = TextStyleSerialText(std::invoke(Get, text)), true);
            },
            [](Text& text, std::u16string_view typed) {
                return TakeTyped<How, &Text::SetStyleBySerial>(text, ParsePlainInteger(typed));
            }};
}

constexpr int kObliquePrecision = 2;

inline bool ObliqueText(const KxDbEntity&, double oblique, std::u16string& shown)
{
    shown = oblique != 0 ? FormatReal(oblique / kRadiansPerDegree, kObliquePrecision)
                         : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE"));
    return true;
}

template <class Text, auto Get, auto Set>
constexpr KxPropSpec<Text> ObliqueRow(int32_t id)
{
    return {{id, kPropKindText, 0, u"PROP_TEXT_OBL"},
            KxPropValue::Float,
            ReadAs<Text, double, Get>,
            PutAs<Text, double, Set>,
            ShowAs<Text, Get, ObliqueText>,
            [](Text& text, std::u16string_view typed) {
                const std::optional<double> degrees = ParseBoxNumber(typed);
                return degrees && ApplySetter<Set>(text, *degrees * kRadiansPerDegree);
            }};
}

} // namespace kx
