// The arc text's property table: its rows, their texts and its typed property values. A typed value
// the arc text refuses still counts as handled; only a text that is no value is refused outright.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/text_style.h"
#include "entities/arc_text.h"
#include "entities/entity_rows.h"
#include "entities/text_rows.h"
#include "entities/text_shared.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

namespace arc_text_properties_detail {

// Drives every property query and edit of the arc text from one constant table, in which a row
// ties a property id to a label, to the field or method that gives its value and, where it can be
// edited, to a setter. The methods below hand that table to shared functions that count, list,
// format, parse, read and write properties. Edits therefore pass through the setters, with their
// range checks and change notices, instead of writing fields here. Only the choice lists for
// alignment and style are added outside the table, while a row is being listed.
constexpr int kCharSpacePrecision = 5;
constexpr KxTyped kUnheard = KxTyped::SetterUnheard;

using ArcText = KxDbArcText;

// Start and end angle rows name no setter, since both are worked out from the position angle, the
// alignment and the drawn length. The length row counts the stored text before control codes are
// expanded, so it can differ from the size of the shown text in the row above it.
constexpr KxPropSpec<ArcText> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ATEXT"}},
    LongTextRow<ArcText, &ArcText::Text, &ArcText::SetText, kUnheard>(kxPropArcTextString, u"PROP_ATEXT_TEXT"),
    StyleRecordRow<ArcText, &ArcText::Style, kUnheard>(kxPropArcTextStyle, u"PROP_ATEXT_STYLE"),
    RealRow<ArcText, kPointX<&ArcText::center>, &ArcText::SetCenterX, DistanceText, kUnheard>(kxPropArcTextCenterX,
                                                                                              u"PROP_ATEXT_XCEN"),
    RealRow<ArcText, kPointY<&ArcText::center>, &ArcText::SetCenterY, DistanceText, kUnheard>(kxPropArcTextCenterY,
                                                                                              u"PROP_ATEXT_YCEN"),
    ElevationRow<ArcText>(),
    RealRow<ArcText, &ArcText::height, &ArcText::SetHeight, ByStyleText, kUnheard>(kxPropArcTextHeight,
                                                                                   u"PROP_ATEXT_H"),
    RealRow<ArcText, &ArcText::radius, &ArcText::SetRadius, DistanceText, kUnheard>(kxPropArcTextRadius,
                                                                                    u"PROP_ATEXT_RAD"),
    AngleRow<ArcText, &ArcText::angle, &ArcText::SetAngle>(kxPropArcTextAngle, u"PROP_ATEXT_ANGLE"),
    IntegerRow<ArcText, &ArcText::alignment, &ArcText::SetAlignment, kUnheard>(kxPropArcTextAlignment, kPropKindSwitch,
                                                                               u"PROP_TEXT_ALIGN"),
    SwitchRow<ArcText, [](const ArcText& o) { return o.direction != 0; }, &ArcText::SetDirection>(
        kxPropArcTextDirection, u"PROP_ATEXT_DIR"),
    RealRow<ArcText, &ArcText::charSpace, &ArcText::SetCharSpace, DecimalsText<kCharSpacePrecision>, kUnheard>(
        kxPropArcTextCharSpace, u"PROP_ATEXT_CSPACE"),
    RealRow<ArcText, &ArcText::widthFactor, &ArcText::SetWidthFactor, ByStyleText, kUnheard>(kxPropArcTextWidthFactor,
                                                                                             u"PROP_ATEXT_W"),
    ComputedRow<ArcText, &ArcText::GetStartAngle, AngleText>(kxPropArcTextStartAngle, u"PROP_ATEXT_ANGSTA"),
    ComputedRow<ArcText, &ArcText::GetEndAngle, AngleText>(kxPropArcTextEndAngle, u"PROP_ATEXT_ANGEND"),
    ValueRow<ArcText, &ArcText::ExpandCodes>(kxPropArcTextShown),
    ValueRow<ArcText, [](const ArcText& o) { return int32_t(o.Text().size()); }>(kxPropArcTextLength),
};

} // namespace arc_text_properties_detail

// The span views a constant array with static storage, so callers may keep it for the program's
// life.
std::span<const KxPropSpec<KxDbArcText>> KxDbArcText::PropTable()
{
    return arc_text_properties_detail::kProps;
}

// Counts over the same table that ListProps indexes, which keeps the two in step when a row is
// added.
int KxDbArcText::GetSubCount() const
{
    return ListedRowCount<KxDbArcText>(arc_text_properties_detail::kProps);
}

bool KxDbArcText::ListProps(int row, KxPropDesc& descriptor) const
{
    // A row number with no listed entry gives null, and the descriptor is then left untouched.
    const KxPropRow* entry = ListedRow<KxDbArcText>(arc_text_properties_detail::kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->switches, descriptor);
    if (entry->propertyId == kxPropArcTextAlignment) {
        // The order of the choices must match the stored values: 0 left, 1 centre, 2 right.
        descriptor.SetChoices(GetLangText(u"PROP_LEFT"), GetLangText(u"PROP_CENTER"), GetLangText(u"PROP_RIGHT"));
    } else if (entry->propertyId == kxPropArcTextStyle) {
        // Style choices are gathered per object at listing time, which a compile-time table could
        // not hold.
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbArcText::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId, text);
}

// A text for the string row ends in SetText, which drops characters below 32 and refuses more than
// 509.
bool KxDbArcText::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbArcText::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId);
}

bool KxDbArcText::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbArcText>(arc_text_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
