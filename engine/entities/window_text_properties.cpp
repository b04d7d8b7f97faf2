// The window-font text's property rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/text_shared.h"
#include "entities/window_text.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>
#include <string>

namespace kx {

namespace window_text_properties_detail {

constexpr int kCoordinatePrecision = 5;
// The row offers the line codes only; Aligned and Fit are still taken by a typed put.
constexpr int kLastOfferedAlignment = 8;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_TEXTWIN"},
    {kPropWinTextString, kPropKindLongText, 0, u"PROP_TEXT_TEXT"},
    {kPropWinTextStyle, kPropKindChoice, 0, u"PROP_TEXT_STYLE"},
    {kPropWinTextX, kPropKindText, 0, u"PROP_TEXT_X"},
    {kPropWinTextY, kPropKindText, 0, u"PROP_TEXT_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropWinTextAlignment, kPropKindChoice, 0, u"PROP_TEXT_ALIGN"},
    {kPropWinTextHeight, kPropKindText, 0, u"PROP_TEXT_H"},
    {kPropWinTextAngle, kPropKindText, 0, u"PROP_TEXT_ANGLE"},
    {kPropWinTextWidthFactor, kPropKindText, 0, u"PROP_TEXT_W"},
    {kPropWinTextLabel, kPropKindSwitch, 0, u"PROP_TEXT_LABEL"},
};

} // namespace window_text_properties_detail

int KxDbTextWin::GetSubCount() const
{
    return int(std::size(window_text_properties_detail::kRows));
}

bool KxDbTextWin::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace window_text_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    if (entry.propertyId == kPropWinTextAlignment) {
        for (int code = 0; code <= kLastOfferedAlignment; ++code)
            descriptor.AddChoice(code);
    } else if (entry.propertyId == kPropWinTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbTextWin::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace window_text_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    switch (propertyId) {
    case kPropEntZ:
        text = FormatReal(Z(), kCoordinatePrecision);
        return true;
    case kPropWinTextX:
        text = FormatReal(position.x, kCoordinatePrecision);
        return true;
    case kPropWinTextY:
        text = FormatReal(position.y, kCoordinatePrecision);
        return true;
    case kPropWinTextStyle:
        text = TextStyleSerialText(style_);
        return true;
    case kPropWinTextString:
        text = text_;
        return true;
    case kPropWinTextAlignment:
        text = platform::FormatInteger(alignment);
        return true;
    case kPropWinTextHeight:
        text = ByStyleDistanceText(height, drawing);
        return true;
    case kPropWinTextWidthFactor:
        text = ByStyleDistanceText(widthFactor, drawing);
        return true;
    case kPropWinTextLabel:
        text = FlagText(IsLabel());
        return true;
    case kPropWinTextAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, rotation);
        return true;
    default:
        return false;
    }
}

bool KxDbTextWin::SetPropText(int propertyId, std::u16string_view text)
{
    switch (propertyId) {
    case kPropWinTextString:
        return SetText(text);
    case kPropWinTextAngle: {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (angle)
            SetAngle(*angle);
        return angle.has_value();
    }
    case kPropWinTextStyle:
    case kPropWinTextAlignment:
    case kPropWinTextLabel: {
        const std::optional<int32_t> whole = ParsePlainInteger(text);
        if (!whole)
            return false;
        if (propertyId == kPropWinTextStyle)
            return SetStyleBySerial(*whole);
        if (propertyId == kPropWinTextAlignment)
            return SetAlignment(*whole);
        SetLabel(*whole != 0);
        return true;
    }
    default:
        break;
    }
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return false;
    switch (propertyId) {
    case kPropEntZ:
        SetZ(*number);
        return true;
    case kPropWinTextX:
        SetPositionX(*number);
        return true;
    case kPropWinTextY:
        SetPositionY(*number);
        return true;
    case kPropWinTextHeight:
        SetHeight(*number);
        return true;
    case kPropWinTextWidthFactor:
        return SetWidthFactor(*number);
    default:
        return false;
    }
}

bool KxDbTextWin::GetPropValue(int propertyId) const
{
    if (GetTextValue(propertyId,
                     {kPropWinTextStyle, kPropWinTextString, kPropWinTextDisplayString, kPropWinTextCharCount}))
        return true;
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropWinTextAlignment:
        cells.intValue = alignment;
        return true;
    case kPropWinTextLabel:
        cells.boolValue = IsLabel();
        return true;
    case kPropWinTextOffsetX:
        cells.intValue = labelOffsetX;
        return true;
    case kPropWinTextOffsetY:
        cells.intValue = labelOffsetY;
        return true;
    case kPropWinTextX:
        cells.floatValue = position.x;
        return true;
    case kPropWinTextY:
        cells.floatValue = position.y;
        return true;
    case kPropWinTextHeight:
        cells.floatValue = height;
        return true;
    case kPropWinTextWidthFactor:
        cells.floatValue = widthFactor;
        return true;
    case kPropWinTextAngle:
        cells.floatValue = rotation;
        return true;
    default:
        return false;
    }
}

bool KxDbTextWin::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropWinTextStyle:
        return SetFoundStyle(TextStyleFromCells(*this, cell));
    case kPropWinTextString:
        return cell == PropCellKind::Text && SetText(TextCell());
    case kPropWinTextAlignment:
        return SetAlignment(cells.intValue);
    case kPropWinTextX:
        SetPositionX(cells.floatValue);
        return true;
    case kPropWinTextY:
        SetPositionY(cells.floatValue);
        return true;
    case kPropWinTextHeight:
        SetHeight(cells.floatValue);
        return true;
    case kPropWinTextLabel:
        SetLabel(cells.boolValue);
        return true;
    case kPropWinTextOffsetX:
        SetLabelOffsetX(cells.intValue);
        return true;
    case kPropWinTextOffsetY:
        SetLabelOffsetY(cells.intValue);
        return true;
    case kPropWinTextWidthFactor:
        return SetWidthFactor(cells.floatValue);
    case kPropWinTextAngle:
        SetAngle(cells.floatValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
