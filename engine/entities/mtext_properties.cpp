// The multi-line text's property table: its rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/mtext.h"
#include "entities/text_rows.h"
#include "entities/text_shared.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

namespace mtext_properties_detail {

// Line and character spacing share this precision. Both are plain factors, not lengths, so they do
// not go through DistanceText.
constexpr int kSpacingPrecision = 5;

using MText = KxDbMText;
using Text = std::u16string;

// Listing, text and typed values all work from this table, so a new property needs its row here,
// and a choice list also needs its branch in ListProps. Values inside the formatted text are read
// with Through, but the setters named are the entity's own, so an edit from the property list
// meets the same limits and sends the same notices as one from code. The height and width factor
// rows use ByStyleText because 0 there means the style's value. The line distance row stores
// nothing itself: its setter changes the line spacing factor and announces that property.
constexpr KxPropSpec<MText> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_MTEXT"}},
    LongTextRow<MText, Through<&MText::text, &KxMText::Text>{}, &MText::SetText>(kxPropMTextString, u"PROP_MTEXT_TEXT"),
    {{kPropMTextItemCount, kPropKindText, kPropReadOnly, u"PROP_MTEXT_NCHARS"},
     KxPropValue::Int,
     nullptr,
     nullptr,
     [](const MText& o, Text& text) { return (text = platform::FormatInteger(int64_t(o.text.Items().size())), true); }},
    StyleRecordRow<MText, Through<&MText::text, &KxMText::style>{}>(kxPropMTextStyle, u"PROP_MTEXT_STYLE"),
    RealRow<MText, kPointX<&MText::position>, &MText::SetPositionX, DistanceText>(kxPropMTextX, u"PROP_MTEXT_X"),
    RealRow<MText, kPointY<&MText::position>, &MText::SetPositionY, DistanceText>(kxPropMTextY, u"PROP_MTEXT_Y"),
    ElevationRow<MText>(),
    IntegerRow<MText, Through<&MText::text, &KxMText::attachment>{}, &MText::SetAlignment>(
        kxPropMTextAlignment, kPropKindChoice, u"PROP_MTEXT_ALIGN"),
    RealRow<MText, Through<&MText::text, &KxMText::wrapWidth>{}, &MText::SetWrapWidth, DistanceText>(
        kxPropMTextWrapWidth, u"PROP_MTEXT_W"),
    RealRow<MText, Through<&MText::text, &KxMText::height>{}, &MText::SetHeight, ByStyleText>(kxPropMTextHeight,
                                                                                              u"PROP_MTEXT_H"),
    AngleRow<MText, Through<&MText::text, &KxMText::rotation>{}, &MText::SetAngle>(kxPropMTextAngle,
                                                                                   u"PROP_MTEXT_ANGLE"),
    RealRow<MText, Through<&MText::text, &KxMText::lineSpacing>{}, &MText::SetLineSpacing,
            DecimalsText<kSpacingPrecision>>(kxPropMTextLineSpacing, u"PROP_MTEXT_LINESPACE"),
    WithoutTypedValue(RealRow<MText, &MText::LineSpacingDistance, &MText::SetLineSpacingDistance, DistanceText>(
        kPropMTextLineDistance, u"PROP_MTEXT_LSDIST")),
    RealRow<MText, Through<&MText::text, &KxMText::charSpacing>{}, &MText::SetCharSpacing,
            DecimalsText<kSpacingPrecision>>(kxPropMTextCharSpacing, u"PROP_MTEXT_CHARSPACE"),
    RealRow<MText, Through<&MText::text, &KxMText::widthFactor>{}, &MText::SetWidthFactor, ByStyleText>(
        kxPropMTextWidthFactor, u"PROP_TEXT_W"),
    ObliqueRow<MText, Through<&MText::text, &KxMText::oblique>{}, &MText::SetOblique>(kxPropMTextOblique),
    ComputedRow<MText, Through<&MText::text, &KxMText::TotalHeight>{}, DistanceText>(kxPropMTextTotalHeight,
                                                                                     u"PROP_MTEXT_AH"),
    ComputedRow<MText, Through<&MText::text, &KxMText::ActualWidth>{}, DistanceText>(kxPropMTextActualWidth,
                                                                                     u"PROP_MTEXT_AW"),
    SwitchRow<MText, [](const MText& o) { return o.text.mirror != 0; }, &MText::SetMirror>(kxPropMTextMirror,
                                                                                           u"PROP_MTEXT_MIRROR"),
    ValueRow<MText, [](const MText& o) { return int32_t(o.text.Text().size()); }>(kxPropMTextCharCount),
};

} // namespace mtext_properties_detail

// The span points into a constant table, so it stays valid for the whole run and needs no owner.
std::span<const KxPropSpec<KxDbMText>> KxDbMText::PropTable()
{
    return mtext_properties_detail::kProps;
}

// The count and the rows of ListProps come from the same table by the same kind of lookup, so the
// two must keep using one table or a caller going through the rows would miss some or ask for too
// many.
int KxDbMText::GetSubCount() const
{
    return ListedRowCount<KxDbMText>(mtext_properties_detail::kProps);
}

// The table row gives the fixed part of the descriptor; the two choice properties then add their
// choices. For a row number without an entry the descriptor is not touched.
bool KxDbMText::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace mtext_properties_detail;
    const KxPropRow* entry = ListedRow<MText>(kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->switches, descriptor);
    if (entry->propertyId == kxPropMTextAlignment) {
        // The choices are the attachment codes themselves, 0 to the last one, so the chosen code
        // can go to SetAlignment as it is.
        for (int code = 0; code <= KxMText::kLastAttachment; ++code)
            descriptor.AddChoice(code);
    } else if (entry->propertyId == kxPropMTextStyle) {
        // The style choices depend on the entity, so they cannot stand in the constant table and
        // are added at each call.
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbMText::GetPropText(int propertyId, std::u16string& value) const
{
    return TextByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId, value);
}

// The setter found through the table decides whether the value is accepted. A width factor of 30,
// for instance, is turned down by SetWidthFactor and the old one stays.
bool KxDbMText::SetPropText(int propertyId, std::u16string_view value)
{
    return ParseByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId, value);
}

bool KxDbMText::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId);
}

// As with text input, the limits are those of the setters in the table; no range is tested here.
bool KxDbMText::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbMText>(mtext_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
