// The dimension style's property table through the engine's value cells: each value of the style by
// its own identifier, its arrowheads by code or name and its text style by handle or name. The plain
// values are stored as given.
#include "database/dim_style.h"

#include "database/drawing.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "database/text_style.h"
#include "foundation/property_ids.h"

#include <string>
#include <type_traits>

namespace kx {

namespace dim_style_properties_detail {

using Style = KxDbDimStyle;
using V = KxDimStyleValues;
using Cells = PropertyCells;
using Cell = PropCellKind;

// A value of the style stored as given: a real in the float cell, a whole number in the integer cell.
template <int32_t Id, auto Field>
constexpr KxPropSpec<Style> StyleValueRow()
{
    return ValueRow<Style, Through<&Style::values, Field>{}, Through<&Style::values, Field>{}>(Id);
}

// An arrowhead: its code in the integer cell and its name in the text cell; put by either.
template <int Id, int64_t V::*Field>
constexpr KxPropSpec<Style> ArrowRow()
{
    return {{Id, 0, 0, nullptr},
            KxPropValue::Int,
            [](const Style& o, Cells& cells) {
                cells.intValue = int32_t(o.values.*Field);
                std::u16string arrow;
                DimArrowName(o.values.*Field, arrow);
                SetTextCell(arrow);
                return true;
            },
            [](Style& o, const Cells& cells, Cell cell) {
                if (cell == PropCellKind::Text)
                    return DimArrowCode(TextCell(), o.values.*Field);
                o.values.*Field = cells.intValue;
                return true;
            }};
}

constexpr KxPropSpec<Style> kProps[] = {
    ValueRow<Style, &Style::IsStandard>(kxPropDimStyleStandard),
    StyleValueRow<kxPropDimStyleAngularPrecision, &V::angularPrecision>(),
    StyleValueRow<kxPropDimStyleArrowSize, &V::arrowSize>(),
    StyleValueRow<kxPropDimStyleAngularUnitFormat, &V::angularUnitFormat>(),
    StyleValueRow<kxPropDimStyleAngularZeroSuppression, &V::angularZeroSuppression>(),
    ArrowRow<kxPropDimStyleArrow1, &V::arrow1>(),
    ArrowRow<kxPropDimStyleArrow2, &V::arrow2>(),
    StyleValueRow<kxPropDimStyleCenterMark, &V::centerMark>(),
    StyleValueRow<kxPropDimStyleDimLineColor, &V::dimLineColor>(),
    StyleValueRow<kxPropDimStyleExtLineColor, &V::extLineColor>(),
    StyleValueRow<kxPropDimStyleTextColor, &V::textColor>(),
    StyleValueRow<kxPropDimStyleLinearPrecision, &V::linearPrecision>(),
    StyleValueRow<kxPropDimStyleDecimalSeparator, &V::decimalSeparator>(),
    StyleValueRow<kxPropDimStyleExtensionBeyond, &V::extensionBeyond>(),
    StyleValueRow<kxPropDimStyleExtensionOffset, &V::extensionOffset>(),
    StyleValueRow<kxPropDimStyleTextGap, &V::textGap>(),
    ArrowRow<kxPropDimStyleLeaderArrow, &V::leaderArrow>(),
    StyleValueRow<kxPropDimStyleMeasurementScale, &V::measurementScale>(),
    StyleValueRow<kxPropDimStyleDimLineWeight, &V::dimLineWeight>(),
    StyleValueRow<kxPropDimStyleExtLineWeight, &V::extLineWeight>(),
    ValueRow<Style, Through<&Style::values, &V::textTemplate>{}, &Style::SetTextTemplate>(kxPropDimStyleTemplate),
    StyleValueRow<kxPropDimStyleRoundingStep, &V::roundingStep>(),
    StyleValueRow<kxPropDimStyleOverallScale, &V::overallScale>(),
    StyleValueRow<kxPropDimStyleTextVertical, &V::textVertical>(),
    StyleValueRow<kxPropDimStyleTextHorizontal, &V::textHorizontal>(),
    StyleValueRow<kxPropDimStyleTextHeight, &V::textHeight>(),
    // The text style by handle, or by name in the text cell.
    {{kxPropDimStyleTextStyle, 0, 0, nullptr},
     KxPropValue::Handle,
     [](const Style& o, Cells&) {
         SetTextCell({});
         RecordToCells(o.TextStyle());
         return true;
     },
     [](Style& o, const Cells&, Cell cell) {
         if (cell == PropCellKind::Text)
             return o.SetTextStyleByName(TextCell());
         auto* style = static_cast<KxDbTextStyle*>(RecordInHandleCell(KxObjectType::TextStyle, o.Drawing()));
         return cell == PropCellKind::Handle && style && (o.SetTextStyle(style), true);
     }},
    StyleValueRow<kxPropDimStyleLinearUnitFormat, &V::linearUnitFormat>(),
    StyleValueRow<kxPropDimStyleLinearZeroSuppression, &V::linearZeroSuppression>(),
};

} // namespace dim_style_properties_detail

std::span<const KxPropSpec<KxDbDimStyle>> KxDbDimStyle::PropTable()
{
    return dim_style_properties_detail::kProps;
}

bool KxDbDimStyle::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbDimStyle::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
