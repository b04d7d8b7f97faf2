// The single-line text's property rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/text.h"
#include "entities/text_shared.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <numbers>
#include <optional>
#include <string>

namespace kx {

namespace text_properties_detail {

constexpr int kObliquePrecision = 2;
constexpr int kCharSpacePrecision = 5;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr int kAlignmentCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_TEXT"},
    {kPropTextString, kPropKindLongText, 0, u"PROP_TEXT_TEXT"},
    {kPropTextStyle, kPropKindChoice, 0, u"PROP_TEXT_STYLE"},
    {kPropTextX, kPropKindText, 0, u"PROP_TEXT_X"},
    {kPropTextY, kPropKindText, 0, u"PROP_TEXT_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropTextAlignment, kPropKindChoice, 0, u"PROP_TEXT_ALIGN"},
    {kPropTextAlignX, kPropKindText, 0, u"PROP_TEXT_ADX"},
    {kPropTextAlignY, kPropKindText, 0, u"PROP_TEXT_ADY"},
    {kPropTextHeight, kPropKindText, 0, u"PROP_TEXT_H"},
    {kPropTextWidthFactor, kPropKindText, 0, u"PROP_TEXT_W"},
    {kPropTextAngle, kPropKindText, 0, u"PROP_TEXT_ANGLE"},
    {kPropTextOblique, kPropKindText, 0, u"PROP_TEXT_OBL"},
    {kPropTextUpsideDown, kPropKindSwitch, 0, u"PROP_TEXT_UPDOWN"},
    {kPropTextBackward, kPropKindSwitch, 0, u"PROP_TEXT_BACKWARD"},
    {kPropTextCharSpace, kPropKindText, 0, u"PROP_TEXT_CHARSPACE"},
};

// The rows an alignment makes read-only or inactive: the values Aligned and Fit compute.
int RowSwitches(int propertyId, int alignment)
{
    const bool aligned = alignment == kTextAligned, fit = alignment == kTextFit;
    switch (propertyId) {
    case kPropTextAlignX:
    case kPropTextAlignY:
        return aligned || fit ? 0 : kPropLocked;
    case kPropTextHeight:
        return aligned ? kPropReadOnly : 0;
    case kPropTextWidthFactor:
        return fit ? kPropReadOnly : 0;
    case kPropTextAngle:
        return aligned || fit ? kPropReadOnly : 0;
    case kPropTextBackward:
        return aligned || fit ? kPropLocked : 0;
    default:
        return 0;
    }
}

} // namespace text_properties_detail

int KxDbText::GetSubCount() const
{
    return int(std::size(text_properties_detail::kRows));
}

bool KxDbText::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace text_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[row];
    FillEntityRow(*this, entry, RowSwitches(entry.propertyId, alignment), descriptor);
    if (entry.propertyId == kPropTextAlignment) {
        for (int code : kAlignmentCodes)
            descriptor.AddChoice(code);
    } else if (entry.propertyId == kPropTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbText::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace text_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    switch (propertyId) {
    case kPropEntZ:
        text = FormatDistance(Z(), drawing);
        return true;
    case kPropTextStyle:
        text = TextStyleSerialText(style_);
        return true;
    case kPropTextString:
        text = text_;
        return true;
    case kPropTextAlignment:
        text = platform::FormatInteger(alignment);
        return true;
    case kPropTextX:
        text = FormatDistance(position.x, drawing);
        return true;
    case kPropTextY:
        text = FormatDistance(position.y, drawing);
        return true;
    case kPropTextHeight:
        text = ByStyleDistanceText(height, drawing);
        return true;
    case kPropTextWidthFactor:
        text = ByStyleDistanceText(widthFactor, drawing);
        return true;
    case kPropTextAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, rotation);
        return true;
    case kPropTextOblique:
        text = oblique != 0 ? FormatReal(oblique / kRadiansPerDegree, kObliquePrecision)
                            : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE"));
        return true;
    case kPropTextCharSpace:
        text = FormatReal(charSpace, kCharSpacePrecision);
        return true;
    case kPropTextAlignX:
        text = UsesAlignPoint() ? FormatDistance(alignPoint.x, drawing) : std::u16string();
        return true;
    case kPropTextAlignY:
        text = UsesAlignPoint() ? FormatDistance(alignPoint.y, drawing) : std::u16string();
        return true;
    case kPropTextUpsideDown:
        text = FlagText((genFlags & kTextUpsideDown) != 0);
        return true;
    case kPropTextBackward:
        text = FlagText((genFlags & kTextBackward) != 0);
        return true;
    default:
        return false;
    }
}

bool KxDbText::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace text_properties_detail;
    switch (propertyId) {
    case kPropTextString:
        return SetText(text);
    case kPropTextAngle: {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (angle)
            SetAngle(*angle);
        return angle.has_value();
    }
    case kPropTextStyle:
    case kPropTextAlignment:
    case kPropTextUpsideDown:
    case kPropTextBackward: {
        const std::optional<int32_t> whole = ParsePlainInteger(text);
        if (!whole)
            return false;
        if (propertyId == kPropTextStyle)
            return SetStyleBySerial(*whole);
        if (propertyId == kPropTextAlignment)
            return SetAlignment(*whole);
        if (propertyId == kPropTextUpsideDown)
            SetUpsideDown(*whole != 0);
        else
            SetBackward(*whole != 0);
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
    case kPropTextX:
        SetPositionX(*number);
        return true;
    case kPropTextY:
        SetPositionY(*number);
        return true;
    case kPropTextHeight:
        return SetHeight(*number);
    case kPropTextWidthFactor:
        return SetWidthFactor(*number);
    case kPropTextOblique:
        return SetOblique(*number * kRadiansPerDegree);
    case kPropTextCharSpace:
        return SetCharSpace(*number);
    case kPropTextAlignX:
        SetAlignPointX(*number);
        return true;
    case kPropTextAlignY:
        SetAlignPointY(*number);
        return true;
    default:
        return false;
    }
}

bool KxDbText::GetPropValue(int propertyId) const
{
    if (GetTextValue(propertyId, {kPropTextStyle, kPropTextString, kPropTextDisplayString, kPropTextCharCount}))
        return true;
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropTextAlignment:
        cells.intValue = alignment;
        return true;
    case kPropTextUpsideDown:
        cells.boolValue = (genFlags & kTextUpsideDown) != 0;
        return true;
    case kPropTextBackward:
        cells.boolValue = (genFlags & kTextBackward) != 0;
        return true;
    default:
        break;
    }
    const double* value = nullptr;
    switch (propertyId) {
    case kPropTextX:
        value = &position.x;
        break;
    case kPropTextY:
        value = &position.y;
        break;
    case kPropTextHeight:
        value = &height;
        break;
    case kPropTextWidthFactor:
        value = &widthFactor;
        break;
    case kPropTextAngle:
        value = &rotation;
        break;
    case kPropTextOblique:
        value = &oblique;
        break;
    case kPropTextCharSpace:
        value = &charSpace;
        break;
    case kPropTextLength:
        value = &length;
        break;
    case kPropTextBaseX:
        value = &baseStart.x;
        break;
    case kPropTextBaseY:
        value = &baseStart.y;
        break;
    case kPropTextAlignX:
        value = &alignPoint.x;
        break;
    case kPropTextAlignY:
        value = &alignPoint.y;
        break;
    default:
        return false;
    }
    cells.floatValue = *value;
    return true;
}

bool KxDbText::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    const double number = cells.floatValue;
    switch (propertyId) {
    case kPropTextStyle:
        return SetFoundStyle(TextStyleFromCells(*this, cell));
    case kPropTextString:
        return cell == PropCellKind::Text && SetText(TextCell());
    case kPropTextAlignment:
        return SetAlignment(cells.intValue);
    case kPropTextX:
        SetPositionX(number);
        return true;
    case kPropTextY:
        SetPositionY(number);
        return true;
    case kPropTextHeight:
        return SetHeight(number);
    case kPropTextWidthFactor:
        return SetWidthFactor(number);
    case kPropTextAngle:
        SetAngle(number);
        return true;
    case kPropTextOblique:
        return SetOblique(number);
    case kPropTextCharSpace:
        return SetCharSpace(number);
    case kPropTextAlignX:
        SetAlignPointX(number);
        return true;
    case kPropTextAlignY:
        SetAlignPointY(number);
        return true;
    case kPropTextUpsideDown:
        SetUpsideDown(cells.boolValue);
        return true;
    case kPropTextBackward:
        SetBackward(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
