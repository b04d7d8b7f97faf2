// The multi-line text's property rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/prop_values.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/mtext.h"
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

namespace mtext_properties_detail {

constexpr int kObliquePrecision = 2;
constexpr int kSpacingPrecision = 5;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_MTEXT"},
    {kPropMTextString, kPropKindLongText, 0, u"PROP_MTEXT_TEXT"},
    {kPropMTextItemCount, kPropKindText, kPropReadOnly, u"PROP_MTEXT_NCHARS"},
    {kPropMTextStyle, kPropKindChoice, 0, u"PROP_MTEXT_STYLE"},
    {kPropMTextX, kPropKindText, 0, u"PROP_MTEXT_X"},
    {kPropMTextY, kPropKindText, 0, u"PROP_MTEXT_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropMTextAlignment, kPropKindChoice, 0, u"PROP_MTEXT_ALIGN"},
    {kPropMTextWrapWidth, kPropKindText, 0, u"PROP_MTEXT_W"},
    {kPropMTextHeight, kPropKindText, 0, u"PROP_MTEXT_H"},
    {kPropMTextAngle, kPropKindText, 0, u"PROP_MTEXT_ANGLE"},
    {kPropMTextLineSpacing, kPropKindText, 0, u"PROP_MTEXT_LINESPACE"},
    {kPropMTextLineDistance, kPropKindText, 0, u"PROP_MTEXT_LSDIST"},
    {kPropMTextCharSpacing, kPropKindText, 0, u"PROP_MTEXT_CHARSPACE"},
    {kPropMTextWidthFactor, kPropKindText, 0, u"PROP_TEXT_W"},
    {kPropMTextOblique, kPropKindText, 0, u"PROP_TEXT_OBL"},
    {kPropMTextTotalHeight, kPropKindText, kPropReadOnly, u"PROP_MTEXT_AH"},
    {kPropMTextActualWidth, kPropKindText, kPropReadOnly, u"PROP_MTEXT_AW"},
    {kPropMTextMirror, kPropKindSwitch, 0, u"PROP_MTEXT_MIRROR"},
};

} // namespace mtext_properties_detail

int KxDbMText::GetSubCount() const
{
    return int(std::size(mtext_properties_detail::kRows));
}

bool KxDbMText::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace mtext_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    if (entry.propertyId == kPropMTextAlignment) {
        for (int code = 0; code <= KxMText::kLastAttachment; ++code)
            descriptor.AddChoice(code);
    } else if (entry.propertyId == kPropMTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbMText::GetPropText(int propertyId, std::u16string& shown) const
{
    using namespace mtext_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    switch (propertyId) {
    case kPropMTextItemCount:
        shown = platform::FormatInteger(int64_t(text.Items().size()));
        return true;
    case kPropMTextLineDistance:
        shown = FormatDistance(LineSpacingDistance(), drawing);
        return true;
    case kPropEntZ:
        shown = FormatDistance(Z(), drawing);
        return true;
    case kPropMTextStyle:
        shown = TextStyleSerialText(text.style);
        return true;
    case kPropMTextString:
        shown = text.Text();
        return true;
    case kPropMTextAlignment:
        shown = platform::FormatInteger(text.attachment);
        return true;
    case kPropMTextX:
        shown = FormatDistance(position.x, drawing);
        return true;
    case kPropMTextY:
        shown = FormatDistance(position.y, drawing);
        return true;
    case kPropMTextHeight:
        shown = ByStyleDistanceText(text.height, drawing);
        return true;
    case kPropMTextWidthFactor:
        shown = ByStyleDistanceText(text.widthFactor, drawing);
        return true;
    case kPropMTextAngle:
        shown = FormatAngle(kAngleUnitOfDrawing, drawing, true, text.rotation);
        return true;
    case kPropMTextOblique:
        shown = text.oblique != 0 ? FormatReal(text.oblique / kRadiansPerDegree, kObliquePrecision)
                                  : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE"));
        return true;
    case kPropMTextActualWidth:
        shown = FormatDistance(text.ActualWidth(), drawing);
        return true;
    case kPropMTextTotalHeight:
        shown = FormatDistance(text.TotalHeight(), drawing);
        return true;
    case kPropMTextWrapWidth:
        shown = FormatDistance(text.wrapWidth, drawing);
        return true;
    case kPropMTextLineSpacing:
        shown = FormatReal(text.lineSpacing, kSpacingPrecision);
        return true;
    case kPropMTextCharSpacing:
        shown = FormatReal(text.charSpacing, kSpacingPrecision);
        return true;
    case kPropMTextMirror:
        shown = FlagText(text.mirror != 0);
        return true;
    default:
        return false;
    }
}

bool KxDbMText::SetPropText(int propertyId, std::u16string_view typed)
{
    using namespace mtext_properties_detail;
    switch (propertyId) {
    case kPropMTextString:
        return SetText(typed);
    case kPropMTextAngle: {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), typed, false);
        if (angle)
            SetAngle(*angle);
        return angle.has_value();
    }
    case kPropMTextStyle:
    case kPropMTextAlignment:
    case kPropMTextMirror: {
        const std::optional<int32_t> whole = ParsePlainInteger(typed);
        if (!whole)
            return false;
        if (propertyId == kPropMTextStyle)
            return SetStyleBySerial(*whole);
        if (propertyId == kPropMTextAlignment)
            return SetAlignment(*whole);
        SetMirror(*whole != 0);
        return true;
    }
    default:
        break;
    }
    const std::optional<double> number = ParsePlainNumber(typed);
    if (!number)
        return false;
    switch (propertyId) {
    case kPropMTextLineDistance:
        return SetLineSpacingDistance(*number);
    case kPropEntZ:
        SetZ(*number);
        return true;
    case kPropMTextX:
        SetPositionX(*number);
        return true;
    case kPropMTextY:
        SetPositionY(*number);
        return true;
    case kPropMTextHeight:
        return SetHeight(*number);
    case kPropMTextWidthFactor:
        return SetWidthFactor(*number);
    case kPropMTextOblique:
        return SetOblique(*number * kRadiansPerDegree);
    case kPropMTextWrapWidth:
        return SetWrapWidth(*number);
    case kPropMTextLineSpacing:
        return SetLineSpacing(*number);
    case kPropMTextCharSpacing:
        return SetCharSpacing(*number);
    default:
        return false;
    }
}

bool KxDbMText::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    double value = 0;
    switch (propertyId) {
    case kPropMTextStyle:
        RecordToCells(text.style);
        return true;
    case kPropMTextString:
        SetTextCell(text.Text());
        return true;
    case kPropMTextCharCount:
        cells.intValue = int32_t(text.Text().size());
        return true;
    case kPropMTextAlignment:
        cells.intValue = text.attachment;
        return true;
    case kPropMTextMirror:
        cells.boolValue = text.mirror != 0;
        return true;
    case kPropMTextX:
        value = position.x;
        break;
    case kPropMTextY:
        value = position.y;
        break;
    case kPropMTextHeight:
        value = text.height;
        break;
    case kPropMTextWidthFactor:
        value = text.widthFactor;
        break;
    case kPropMTextAngle:
        value = text.rotation;
        break;
    case kPropMTextOblique:
        value = text.oblique;
        break;
    case kPropMTextActualWidth:
        value = text.ActualWidth();
        break;
    case kPropMTextTotalHeight:
        value = text.TotalHeight();
        break;
    case kPropMTextWrapWidth:
        value = text.wrapWidth;
        break;
    case kPropMTextLineSpacing:
        value = text.lineSpacing;
        break;
    case kPropMTextCharSpacing:
        value = text.charSpacing;
        break;
    default:
        return false;
    }
    cells.floatValue = value;
    return true;
}

bool KxDbMText::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    const double number = cells.floatValue;
    switch (propertyId) {
    case kPropMTextStyle: {
        KxDbTextStyle* style = TextStyleFromCells(*this, cell);
        if (style)
            SetTextStyle(style);
        return style != nullptr;
    }
    case kPropMTextString:
        return cell == PropCellKind::Text && SetText(TextCell());
    case kPropMTextAlignment:
        return SetAlignment(cells.intValue);
    case kPropMTextMirror:
        SetMirror(cells.boolValue);
        return true;
    case kPropMTextX:
        SetPositionX(number);
        return true;
    case kPropMTextY:
        SetPositionY(number);
        return true;
    case kPropMTextHeight:
        return SetHeight(number);
    case kPropMTextWidthFactor:
        return SetWidthFactor(number);
    case kPropMTextAngle:
        SetAngle(number);
        return true;
    case kPropMTextOblique:
        return SetOblique(number);
    case kPropMTextWrapWidth:
        return SetWrapWidth(number);
    case kPropMTextLineSpacing:
        return SetLineSpacing(number);
    case kPropMTextCharSpacing:
        return SetCharSpacing(number);
    default:
        return false;
    }
}

} // namespace kx
