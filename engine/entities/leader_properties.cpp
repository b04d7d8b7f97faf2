// The leader's property rows, their texts and its typed property values.
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "entities/leader.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>

namespace kx {

namespace leader_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_LEADER"},
    {kPropLeaderText, kPropKindLongText, 0, u"PROP_LDR_TEXT"},
    {kPropLeaderStyle, kPropKindChoice, 0, u"PROP_DIM_STYLE"},
    {kPropLeaderAlignment, kPropKindSwitch, 0, u"PROP_LDR_ALIGN"},
    {kPropLeaderOriginX, kPropKindText, 0, u"PROP_LDR_P0X"},
    {kPropLeaderOriginY, kPropKindText, 0, u"PROP_LDR_P0Y"},
    {kPropLeaderTextX, kPropKindText, 0, u"PROP_DIM_TPX"},
    {kPropLeaderTextY, kPropKindText, 0, u"PROP_DIM_TPY"},
    {kPropLeaderLandingDistance, kPropKindText, 0, u"PROP_LDR_LDIST"},
    {kPropLeaderVertical, kPropKindSwitch, 0, u"PROP_LDR_LDIR"},
    {kPropLeaderCorner, kPropKindSwitch, 0, u"PROP_LDR_LATT"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
};

// The captions of the rows that choose between named values, by the values' order.
struct Captions {
    int propertyId;
    const char16_t* keys[3];
};
constexpr Captions kCaptions[] = {
    {kPropLeaderAlignment, {u"PROP_CENTER", u"PROP_LEFT", u"PROP_RIGHT"}},
    {kPropLeaderVertical, {u"PROP_LDR_HOR", u"PROP_LDR_VERT", nullptr}},
    {kPropLeaderCorner, {u"PROP_LDR_CENTER", u"PROP_LDR_CORNER", nullptr}},
};

// The numbers a property text shows and a typed get answers alike.
bool NumberOf(const KxDbLeader& leader, int propertyId, double& value)
{
    switch (propertyId) {
    case kPropLeaderTextX:
        value = leader.textPoint.x;
        return true;
    case kPropLeaderTextY:
        value = leader.textPoint.y;
        return true;
    case kPropLeaderOriginX:
        value = leader.origin.x;
        return true;
    case kPropLeaderOriginY:
        value = leader.origin.y;
        return true;
    case kPropLeaderLandingDistance:
        value = leader.LandingDistance();
        return true;
    default:
        return false;
    }
}

std::u16string_view Caption(const char16_t* key)
{
    return key ? GetLangText(key) : std::u16string_view();
}

} // namespace leader_properties_detail

bool KxDbLeader::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace leader_properties_detail;
    static_assert(std::size(kRows) == 12);
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[row];
    FillPropRow(entry, entry.switches, descriptor);
    if (entry.propertyId == kPropLeaderStyle)
        FillStyleRow(descriptor);
    for (const Captions& captions : kCaptions)
        if (captions.propertyId == entry.propertyId)
            descriptor.SetChoices(Caption(captions.keys[0]), Caption(captions.keys[1]), Caption(captions.keys[2]));
    return true;
}

bool KxDbLeader::GetPropText(int propertyId, std::u16string& shown) const
{
    double value = 0;
    switch (propertyId) {
    case kPropLeaderStyle:
        return GetDimPropText(kPropDimStyle, shown);
    case kPropLeaderText:
        shown = text.Text();
        return true;
    case kPropLeaderAlignment:
        shown = platform::FormatInteger(alignment_);
        return true;
    case kPropLeaderVertical:
        shown = FlagText(dimFlags_ & kLeaderVertical);
        return true;
    case kPropLeaderCorner:
        shown = FlagText(dimFlags_ & kLeaderCorner);
        return true;
    case kPropEntZ:
        value = Z();
        break;
    default:
        if (!leader_properties_detail::NumberOf(*this, propertyId, value))
            return false;
    }
    shown = FormatReal(value, 5);
    return true;
}

bool KxDbLeader::SetPropText(int propertyId, std::u16string_view typed)
{
    switch (propertyId) {
    case kPropLeaderText:
        return SetText(typed);
    case kPropLeaderStyle:
        return SetDimPropText(kPropDimStyle, typed);
    case kPropEntZ:
        return SetDimPropText(kPropEntZ, typed);
    case kPropLeaderAlignment:
    case kPropLeaderVertical:
    case kPropLeaderCorner: {
        const std::optional<int32_t> whole = ParsePlainInteger(typed);
        if (!whole)
            return false;
        if (propertyId == kPropLeaderAlignment)
            return SetAlignment(*whole);
        // 1 chooses the second caption: a vertical landing, a corner attachment.
        if (propertyId == kPropLeaderVertical)
            SetHorizontalLanding(*whole == 0);
        else
            SetCentreAttachment(*whole == 0);
        return true;
    }
    default:
        break;
    }
    const std::optional<double> number = ParsePlainNumber(typed);
    if (!number)
        return false;
    switch (propertyId) {
    case kPropLeaderTextX:
        SetTextPointX(*number);
        return true;
    case kPropLeaderTextY:
        SetTextPointY(*number);
        return true;
    case kPropLeaderOriginX:
        SetOriginX(*number);
        return true;
    case kPropLeaderOriginY:
        SetOriginY(*number);
        return true;
    case kPropLeaderLandingDistance:
        return SetLandingDistance(*number);
    default:
        return false;
    }
}

bool KxDbLeader::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    double value = 0;
    switch (propertyId) {
    case kPropLeaderStyle:
        return KxDbDim::GetPropValue(kPropDimStyle);
    case kPropLeaderText:
        SetTextCell(text.Text());
        return true;
    case kPropLeaderAlignment:
        cells.intValue = alignment_;
        return true;
    case kPropLeaderVertical:
        cells.boolValue = (dimFlags_ & kLeaderVertical) != 0;
        return true;
    case kPropLeaderCorner:
        cells.boolValue = (dimFlags_ & kLeaderCorner) != 0;
        return true;
    case kPropLeaderKneeX:
        value = Knee().x;
        break;
    case kPropLeaderKneeY:
        value = Knee().y;
        break;
    case kPropLeaderLandingEndX:
        value = LandingEnd().x;
        break;
    case kPropLeaderLandingEndY:
        value = LandingEnd().y;
        break;
    case kPropLeaderTextWidth:
        value = text.ActualWidth();
        break;
    case kPropLeaderTextHeight:
        value = text.TotalHeight();
        break;
    default:
        if (!leader_properties_detail::NumberOf(*this, propertyId, value))
            return false;
    }
    cells.floatValue = value;
    return true;
}

bool KxDbLeader::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    const double number = cells.floatValue;
    switch (propertyId) {
    case kPropLeaderStyle:
        return KxDbDim::PutPropValue(kPropDimStyle, cell);
    case kPropLeaderText:
        return cell == PropCellKind::Text && SetText(TextCell());
    case kPropLeaderAlignment:
        return SetAlignment(cells.intValue);
    case kPropLeaderVertical:
        SetHorizontalLanding(!cells.boolValue);
        return true;
    case kPropLeaderCorner:
        SetCentreAttachment(!cells.boolValue);
        return true;
    case kPropLeaderTextX:
        SetTextPointX(number);
        return true;
    case kPropLeaderTextY:
        SetTextPointY(number);
        return true;
    case kPropLeaderOriginX:
        SetOriginX(number);
        return true;
    case kPropLeaderOriginY:
        SetOriginY(number);
        return true;
    case kPropLeaderLandingDistance:
        return SetLandingDistance(number);
    default:
        return false;
    }
}

} // namespace kx
