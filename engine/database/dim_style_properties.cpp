// The dimension style's property table through the engine's value cells: each value of the style by
// its own identifier, its arrowheads by code or name and its text style by handle or name. The plain
// values are stored as given.
#include "database/dim_style.h"

#include "database/drawing.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "database/text_style.h"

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
constexpr KxPropSpec<Style> ValueRow(const char* name)
{
    using Value = std::remove_cvref_t<decltype(V{}.*Field)>;
    return {{Id, 0, 0, nullptr},
            name,
            std::is_same_v<Value, double> ? KxPropValue::Float : KxPropValue::Int,
            [](const Style& o, Cells& cells) { return (CellOf<Value>(cells) = o.values.*Field, true); },
            [](Style& o, const Cells& cells, Cell) { return (o.values.*Field = CellOf<Value>(cells), true); }};
}

// An arrowhead: its code in the integer cell and its name in the text cell; put by either.
template <int Id, int64_t V::*Field>
constexpr KxPropSpec<Style> ArrowRow(const char* name)
{
    return {{Id, 0, 0, nullptr},
            name,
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
    {{kPropDimStyleStandard, 0, 0, nullptr},
     "kxPropDimStyleStandard",
     KxPropValue::Bool,
     [](const Style& o, Cells& cells) { return (cells.boolValue = o.IsStandard(), true); }},
    ValueRow<1211, &V::angularPrecision>("kxPropDimStyleAngularPrecision"),
    ValueRow<1212, &V::arrowSize>("kxPropDimStyleArrowSize"),
    ValueRow<1213, &V::angularUnitFormat>("kxPropDimStyleAngularUnitFormat"),
    ValueRow<1214, &V::angularZeroSuppression>("kxPropDimStyleAngularZeroSuppression"),
    ArrowRow<kPropDimStyleArrow1, &V::arrow1>("kxPropDimStyleArrow1"),
    ArrowRow<kPropDimStyleArrow2, &V::arrow2>("kxPropDimStyleArrow2"),
    ValueRow<1217, &V::centerMark>("kxPropDimStyleCenterMark"),
    ValueRow<1218, &V::dimLineColor>("kxPropDimStyleDimLineColor"),
    ValueRow<1219, &V::extLineColor>("kxPropDimStyleExtLineColor"),
    ValueRow<1220, &V::textColor>("kxPropDimStyleTextColor"),
    ValueRow<1221, &V::linearPrecision>("kxPropDimStyleLinearPrecision"),
    ValueRow<1222, &V::decimalSeparator>("kxPropDimStyleDecimalSeparator"),
    ValueRow<1223, &V::extensionBeyond>("kxPropDimStyleExtensionBeyond"),
    ValueRow<1224, &V::extensionOffset>("kxPropDimStyleExtensionOffset"),
    ValueRow<1225, &V::textGap>("kxPropDimStyleTextGap"),
    ArrowRow<kPropDimStyleLeaderArrow, &V::leaderArrow>("kxPropDimStyleLeaderArrow"),
    ValueRow<1227, &V::measurementScale>("kxPropDimStyleMeasurementScale"),
    ValueRow<1228, &V::dimLineWeight>("kxPropDimStyleDimLineWeight"),
    ValueRow<1229, &V::extLineWeight>("kxPropDimStyleExtLineWeight"),
    {{kPropDimStyleTemplate, 0, 0, nullptr},
     "kxPropDimStyleTemplate",
     KxPropValue::Text,
     [](const Style& o, Cells&) { return (SetTextCell(o.values.textTemplate), true); },
     [](Style& o, const Cells&, Cell) { return o.SetTextTemplate(TextCell()); }},
    ValueRow<1231, &V::roundingStep>("kxPropDimStyleRoundingStep"),
    ValueRow<1232, &V::overallScale>("kxPropDimStyleOverallScale"),
    ValueRow<1233, &V::textVertical>("kxPropDimStyleTextVertical"),
    ValueRow<1234, &V::textHorizontal>("kxPropDimStyleTextHorizontal"),
    ValueRow<1235, &V::textHeight>("kxPropDimStyleTextHeight"),
    // The text style by handle, or by name in the text cell.
    {{kPropDimStyleTextStyle, 0, 0, nullptr},
     "kxPropDimStyleTextStyle",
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
    ValueRow<1237, &V::linearUnitFormat>("kxPropDimStyleLinearUnitFormat"),
    ValueRow<kPropDimStyleLastValue, &V::linearZeroSuppression>("kxPropDimStyleLinearZeroSuppression"),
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
