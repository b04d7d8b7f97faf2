// The dimension style's properties through the engine's value cells: each value of the style by its
// own identifier, its arrowheads by code or name and its text style by handle or name.
#include "database/dim_style.h"
#include "database/drawing.h"
#include "database/text_style.h"
#include "foundation/property_cells.h"

#include <string>

namespace kx {

namespace dim_style_properties_detail {

// Where each identifier from 1211 to 1238 keeps its value; exactly one member of an entry is set
// for the plain values, none for the arrowheads, the template and the text style.
struct ValueField {
    int32_t KxDimStyleValues::*integer;
    double KxDimStyleValues::*real;
    int64_t KxDimStyleValues::*arrow;
};

constexpr ValueField Int(int32_t KxDimStyleValues::*field)
{
    return {field, nullptr, nullptr};
}
constexpr ValueField Real(double KxDimStyleValues::*field)
{
    return {nullptr, field, nullptr};
}
constexpr ValueField Arrow(int64_t KxDimStyleValues::*field)
{
    return {nullptr, nullptr, field};
}
constexpr ValueField kOther{nullptr, nullptr, nullptr};

using V = KxDimStyleValues;
constexpr ValueField kFields[kPropDimStyleLastValue - kPropDimStyleFirstValue + 1] = {
    Int(&V::angularPrecision),  Real(&V::arrowSize),
    Int(&V::angularUnitFormat), Int(&V::angularZeroSuppression),
    Arrow(&V::arrow1),          Arrow(&V::arrow2),
    Real(&V::centerMark),       Int(&V::dimLineColor),
    Int(&V::extLineColor),      Int(&V::textColor),
    Int(&V::linearPrecision),   Int(&V::decimalSeparator),
    Real(&V::extensionBeyond),  Real(&V::extensionOffset),
    Real(&V::textGap),          Arrow(&V::leaderArrow),
    Real(&V::measurementScale), Int(&V::dimLineWeight),
    Int(&V::extLineWeight),     kOther,
    Real(&V::roundingStep),     Real(&V::overallScale),
    Int(&V::textVertical),      Int(&V::textHorizontal),
    Real(&V::textHeight),       kOther,
    Int(&V::linearUnitFormat),  Int(&V::linearZeroSuppression),
};

const ValueField* FieldOf(int propertyId)
{
    if (propertyId < kPropDimStyleFirstValue || propertyId > kPropDimStyleLastValue)
        return nullptr;
    return &kFields[propertyId - kPropDimStyleFirstValue];
}

} // namespace dim_style_properties_detail

bool KxDbDimStyle::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    if (propertyId == kPropDimStyleStandard) {
        cells.boolValue = IsStandard();
        return true;
    }
    if (propertyId == kPropDimStyleTemplate) {
        SetTextCell(values.textTemplate);
        return true;
    }
    if (propertyId == kPropDimStyleTextStyle) {
        SetObjectHandleCell(textStyle_);
        SetTextCell(textStyle_ ? textStyle_->Name() : std::u16string());
        return true;
    }
    const auto* field = dim_style_properties_detail::FieldOf(propertyId);
    if (!field)
        return false;
    if (field->integer)
        cells.intValue = values.*field->integer;
    else if (field->real)
        cells.floatValue = values.*field->real;
    else {
        const int64_t code = values.*field->arrow;
        cells.intValue = int32_t(code);
        std::u16string name;
        DimArrowName(code, name);
        SetTextCell(name);
    }
    return true;
}

bool KxDbDimStyle::PutProp(int propertyId, PropCellKind cellKind)
{
    const PropertyCells& cells = ValueCells();
    if (propertyId == kPropDimStyleTemplate)
        return SetTextTemplate(TextCell());
    if (propertyId == kPropDimStyleTextStyle) {
        if (cellKind == PropCellKind::Text)
            return SetTextStyleByName(TextCell());
        KxDbTableRecord* style = RecordOfKind(cells.handle, KxObjectType::TextStyle);
        if (cellKind != PropCellKind::Handle || !style || style->Drawing() != Drawing())
            return false;
        SetTextStyle(static_cast<KxDbTextStyle*>(style));
        return true;
    }
    const auto* field = dim_style_properties_detail::FieldOf(propertyId);
    if (!field)
        return false;
    if (field->integer)
        values.*field->integer = cells.intValue;
    else if (field->real)
        values.*field->real = cells.floatValue;
    else if (cellKind == PropCellKind::Text)
        return DimArrowCode(TextCell(), values.*field->arrow);
    else
        values.*field->arrow = cells.intValue;
    return true;
}

} // namespace kx
