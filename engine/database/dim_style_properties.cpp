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

// A value stored as given: a real in the float cell, a whole number in the integer cell.
template <class Value>
auto& CellOf(auto& cells)
{
    if constexpr (std::is_same_v<Value, double>)
        return cells.floatValue;
    else
        return cells.intValue;
}

template <int Id, auto Field>
constexpr KxPropSpec<Style> ValueRow()
{
    using Value = std::remove_cvref_t<decltype(V{}.*Field)>;
    return {{Id, 0, 0, nullptr},
            std::is_same_v<Value, double> ? KxPropValue::Float : KxPropValue::Int,
            [](const Style& o, Cells& cells) { return (CellOf<Value>(cells) = o.values.*Field, true); },
            [](Style& o, const Cells& cells, Cell) { return (o.values.*Field = CellOf<Value>(cells), true); }};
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
    {{kxPropDimStyleStandard, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Style& o, Cells& cells) { return (cells.boolValue = o.IsStandard(), true); }},
    ValueRow<kxPropDimStyleAngularPrecision, &V::angularPrecision>(),
    ValueRow<kxPropDimStyleArrowSize, &V::arrowSize>(),
    ValueRow<kxPropDimStyleAngularUnitFormat, &V::angularUnitFormat>(),
    ValueRow<kxPropDimStyleAngularZeroSuppression, &V::angularZeroSuppression>(),
    ArrowRow<kxPropDimStyleArrow1, &V::arrow1>(),
    ArrowRow<kxPropDimStyleArrow2, &V::arrow2>(),
    ValueRow<kxPropDimStyleCenterMark, &V::centerMark>(),
    ValueRow<kxPropDimStyleDimLineColor, &V::dimLineColor>(),
    ValueRow<kxPropDimStyleExtLineColor, &V::extLineColor>(),
    ValueRow<kxPropDimStyleTextColor, &V::textColor>(),
    ValueRow<kxPropDimStyleLinearPrecision, &V::linearPrecision>(),
    ValueRow<kxPropDimStyleDecimalSeparator, &V::decimalSeparator>(),
    ValueRow<kxPropDimStyleExtensionBeyond, &V::extensionBeyond>(),
    ValueRow<kxPropDimStyleExtensionOffset, &V::extensionOffset>(),
    ValueRow<kxPropDimStyleTextGap, &V::textGap>(),
    ArrowRow<kxPropDimStyleLeaderArrow, &V::leaderArrow>(),
    ValueRow<kxPropDimStyleMeasurementScale, &V::measurementScale>(),
    ValueRow<kxPropDimStyleDimLineWeight, &V::dimLineWeight>(),
    ValueRow<kxPropDimStyleExtLineWeight, &V::extLineWeight>(),
    {{kxPropDimStyleTemplate, 0, 0, nullptr},
     KxPropValue::Text,
     [](const Style& o, Cells&) { return (SetTextCell(o.values.textTemplate), true); },
     [](Style& o, const Cells&, Cell) { return o.SetTextTemplate(TextCell()); }},
    ValueRow<kxPropDimStyleRoundingStep, &V::roundingStep>(),
    ValueRow<kxPropDimStyleOverallScale, &V::overallScale>(),
    ValueRow<kxPropDimStyleTextVertical, &V::textVertical>(),
    ValueRow<kxPropDimStyleTextHorizontal, &V::textHorizontal>(),
    ValueRow<kxPropDimStyleTextHeight, &V::textHeight>(),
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
    ValueRow<kxPropDimStyleLinearUnitFormat, &V::linearUnitFormat>(),
    ValueRow<kxPropDimStyleLinearZeroSuppression, &V::linearZeroSuppression>(),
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
