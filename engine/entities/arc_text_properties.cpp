// The arc text's property rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/prop_values.h"
#include "database/text_style.h"
#include "entities/arc_text.h"
#include "entities/entity_rows.h"
#include "entities/text_shared.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>

namespace kx {

namespace arc_text_properties_detail {

constexpr int kCharSpacePrecision = 5;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_ATEXT"},
    {kPropArcTextString, kPropKindLongText, 0, u"PROP_ATEXT_TEXT"},
    {kPropArcTextStyle, kPropKindChoice, 0, u"PROP_ATEXT_STYLE"},
    {kPropArcTextCenterX, kPropKindText, 0, u"PROP_ATEXT_XCEN"},
    {kPropArcTextCenterY, kPropKindText, 0, u"PROP_ATEXT_YCEN"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropArcTextHeight, kPropKindText, 0, u"PROP_ATEXT_H"},
    {kPropArcTextRadius, kPropKindText, 0, u"PROP_ATEXT_RAD"},
    {kPropArcTextAngle, kPropKindText, 0, u"PROP_ATEXT_ANGLE"},
    {kPropArcTextAlignment, kPropKindSwitch, 0, u"PROP_TEXT_ALIGN"},
    {kPropArcTextDirection, kPropKindSwitch, 0, u"PROP_ATEXT_DIR"},
    {kPropArcTextCharSpace, kPropKindText, 0, u"PROP_ATEXT_CSPACE"},
    {kPropArcTextWidthFactor, kPropKindText, 0, u"PROP_ATEXT_W"},
    {kPropArcTextStartAngle, kPropKindText, kPropReadOnly, u"PROP_ATEXT_ANGSTA"},
    {kPropArcTextEndAngle, kPropKindText, kPropReadOnly, u"PROP_ATEXT_ANGEND"},
};

} // namespace arc_text_properties_detail

int KxDbArcText::GetSubCount() const
{
    return int(std::size(arc_text_properties_detail::kRows));
}

bool KxDbArcText::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace arc_text_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    if (entry.propertyId == kPropArcTextAlignment) {
        descriptor.SetChoices(GetLangText(u"PROP_LEFT"), GetLangText(u"PROP_CENTER"), GetLangText(u"PROP_RIGHT"));
    } else if (entry.propertyId == kPropArcTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbArcText::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace arc_text_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    switch (propertyId) {
    case kPropArcTextString:
        text = text_;
        return true;
    case kPropArcTextStyle:
        text = TextStyleSerialText(style_);
        return true;
    case kPropArcTextCenterX:
        text = FormatDistance(center.x, drawing);
        return true;
    case kPropArcTextCenterY:
        text = FormatDistance(center.y, drawing);
        return true;
    case kPropEntZ:
        text = FormatDistance(Z(), drawing);
        return true;
    case kPropArcTextHeight:
        text = ByStyleDistanceText(height, drawing);
        return true;
    case kPropArcTextRadius:
        text = FormatDistance(radius, drawing);
        return true;
    case kPropArcTextAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, angle);
        return true;
    case kPropArcTextAlignment:
        text = platform::FormatInteger(alignment);
        return true;
    case kPropArcTextDirection:
        text = FlagText(direction != 0);
        return true;
    case kPropArcTextCharSpace:
        text = FormatReal(charSpace, kCharSpacePrecision);
        return true;
    case kPropArcTextWidthFactor:
        text = ByStyleDistanceText(widthFactor, drawing);
        return true;
    case kPropArcTextStartAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, GetStartAngle());
        return true;
    case kPropArcTextEndAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, GetEndAngle());
        return true;
    default:
        return false;
    }
}

bool KxDbArcText::SetPropText(int propertyId, std::u16string_view text)
{
    switch (propertyId) {
    case kPropArcTextString:
        SetText(text);
        return true;
    case kPropArcTextAngle: {
        const std::optional<double> value = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (value)
            SetAngle(*value);
        return value.has_value();
    }
    case kPropArcTextStyle:
    case kPropArcTextAlignment:
    case kPropArcTextDirection: {
        const std::optional<int32_t> whole = ParsePlainInteger(text);
        if (!whole)
            return false;
        if (propertyId == kPropArcTextStyle)
            SetStyleBySerial(*whole);
        else if (propertyId == kPropArcTextAlignment)
            SetAlignment(*whole);
        else
            SetDirection(*whole != 0 ? 1 : 0);
        return true;
    }
    default:
        break;
    }
    // A refused value still counts as handled; only a text that is no number is refused outright.
    const std::optional<double> parsed = ParsePlainNumber(text);
    if (!parsed)
        return false;
    const double number = *parsed;
    switch (propertyId) {
    case kPropArcTextCenterX:
        SetCenterX(number);
        return true;
    case kPropArcTextCenterY:
        SetCenterY(number);
        return true;
    case kPropEntZ:
        SetZ(number);
        return true;
    case kPropArcTextHeight:
        SetHeight(number);
        return true;
    case kPropArcTextRadius:
        SetRadius(number);
        return true;
    case kPropArcTextCharSpace:
        SetCharSpace(number);
        return true;
    case kPropArcTextWidthFactor:
        SetWidthFactor(number);
        return true;
    default:
        return false;
    }
}

bool KxDbArcText::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropArcTextStyle:
        RecordToCells(style_);
        return true;
    case kPropArcTextString:
        SetTextCell(text_);
        return true;
    case kPropArcTextShown:
        SetTextCell(ExpandCodes());
        return true;
    case kPropArcTextLength:
        cells.intValue = int32_t(text_.size());
        return true;
    case kPropArcTextDirection:
        cells.boolValue = direction != 0;
        return true;
    case kPropArcTextAlignment:
        cells.intValue = alignment;
        return true;
    case kPropArcTextCenterX:
        cells.floatValue = center.x;
        return true;
    case kPropArcTextCenterY:
        cells.floatValue = center.y;
        return true;
    case kPropArcTextRadius:
        cells.floatValue = radius;
        return true;
    case kPropArcTextAngle:
        cells.floatValue = angle;
        return true;
    case kPropArcTextStartAngle:
        cells.floatValue = GetStartAngle();
        return true;
    case kPropArcTextEndAngle:
        cells.floatValue = GetEndAngle();
        return true;
    case kPropArcTextHeight:
        cells.floatValue = height;
        return true;
    case kPropArcTextWidthFactor:
        cells.floatValue = widthFactor;
        return true;
    case kPropArcTextCharSpace:
        cells.floatValue = charSpace;
        return true;
    default:
        return false;
    }
}

bool KxDbArcText::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    const double number = cells.floatValue;
    switch (propertyId) {
    case kPropArcTextStyle: {
        KxDbTextStyle* style = TextStyleFromCells(*this, cell);
        if (style)
            SetTextStyle(style);
        return style != nullptr;
    }
    case kPropArcTextString:
        return cell == PropCellKind::Text && SetText(TextCell());
    case kPropArcTextCenterX:
        SetCenterX(number);
        return true;
    case kPropArcTextCenterY:
        SetCenterY(number);
        return true;
    case kPropArcTextRadius:
        return SetRadius(number);
    case kPropArcTextAngle:
        SetAngle(number);
        return true;
    case kPropArcTextDirection:
        SetDirection(cells.boolValue ? 1 : 0);
        return true;
    case kPropArcTextHeight:
        return SetHeight(number);
    case kPropArcTextWidthFactor:
        return SetWidthFactor(number);
    case kPropArcTextCharSpace:
        return SetCharSpace(number);
    case kPropArcTextAlignment:
        return SetAlignment(cells.intValue);
    default:
        return false;
    }
}

} // namespace kx
