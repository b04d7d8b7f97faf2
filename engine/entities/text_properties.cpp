// The single-line text's property table: its rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/text.h"
#include "entities/text_rows.h"
#include "entities/text_shared.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

namespace text_properties_detail {

constexpr int kCharSpacePrecision = 5;
// The same set as IsTextAlignmentCode accepts, with 9 and 10 left out. Keep the two in step, or a
// code is offered here that the test refuses, or accepted there and not offered.
constexpr int kAlignmentCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

using Txt = KxDbText;

// The alignment point is shown only where the alignment places the text by it.
bool AlignPointText(const Txt& text, double value, std::u16string& shown)
{
    // Other alignments show an empty text and still return true, so the row counts as answered.
    shown = text.UsesAlignPoint() ? FormatDistance(value, text.GetDrawing()) : std::u16string();
    return true;
}

// The string and style typed gets go through the text values every text kind answers.
constexpr KxPropSpec<Txt> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_TEXT"}},
    TextStringRow<Txt>(kxPropTextString),
    TextStyleRow<Txt>(kxPropTextStyle),
    TextPositionRow<Txt, &CGePoint::x, &Txt::SetPositionX, DistanceText>(kxPropTextX, u"PROP_TEXT_X"),
    TextPositionRow<Txt, &CGePoint::y, &Txt::SetPositionY, DistanceText>(kxPropTextY, u"PROP_TEXT_Y"),
    ElevationRow<Txt>(),
    TextAlignmentRow<Txt>(kxPropTextAlignment),
    RealRow<Txt, kPointX<&Txt::alignPoint>, &Txt::SetAlignPointX, AlignPointText>(kxPropTextAlignX, u"PROP_TEXT_ADX"),
    RealRow<Txt, kPointY<&Txt::alignPoint>, &Txt::SetAlignPointY, AlignPointText>(kxPropTextAlignY, u"PROP_TEXT_ADY"),
    RealRow<Txt, &Txt::height, &Txt::SetHeight, ByStyleText>(kxPropTextHeight, u"PROP_TEXT_H"),
    TextWidthFactorRow<Txt>(kxPropTextWidthFactor),
    TextAngleRow<Txt>(kxPropTextAngle),
    ObliqueRow<Txt, &Txt::oblique, &Txt::SetOblique>(kxPropTextOblique),
    SwitchRow<Txt, [](const Txt& o) { return (o.genFlags & kTextUpsideDown) != 0; }, &Txt::SetUpsideDown>(
        kxPropTextUpsideDown, u"PROP_TEXT_UPDOWN"),
    SwitchRow<Txt, [](const Txt& o) { return (o.genFlags & kTextBackward) != 0; }, &Txt::SetBackward>(
        kxPropTextBackward, u"PROP_TEXT_BACKWARD"),
    RealRow<Txt, &Txt::charSpace, &Txt::SetCharSpace, DecimalsText<kCharSpacePrecision>>(kxPropTextCharSpace,
                                                                                         u"PROP_TEXT_CHARSPACE"),
    ValueRow<Txt, &Txt::length>(kxPropTextLength),
    ValueRow<Txt, kPointX<&Txt::baseStart>>(kxPropTextBaseX),
    ValueRow<Txt, kPointY<&Txt::baseStart>>(kxPropTextBaseY),
};

// The rows an alignment makes read-only or inactive: the values Aligned and Fit compute.
int RowSwitches(int propertyId, int alignment)
{
    // The switches follow the branches of ComputeGeometry: Aligned computes height and angle, Fit
    // computes width factor and angle, and a typed value there would be overwritten.
    const bool aligned = alignment == kTextAligned, fit = alignment == kTextFit;
    switch (propertyId) {
    case kxPropTextAlignX:
    case kxPropTextAlignY:
        // Under the other alignments ComputeGeometry overwrites the point with the baseline's end,
        // so it is not open to input.
        return aligned || fit ? 0 : kPropLocked;
    case kxPropTextHeight:
        return aligned ? kPropReadOnly : 0;
    case kxPropTextWidthFactor:
        return fit ? kPropReadOnly : 0;
    case kxPropTextAngle:
        return aligned || fit ? kPropReadOnly : 0;
    case kxPropTextBackward:
        // The Aligned and Fit branch of ComputeGeometry does not look at this flag when it places
        // the baseline.
        return aligned || fit ? kPropLocked : 0;
    default:
        return 0;
    }
}

} // namespace text_properties_detail

std::span<const KxPropSpec<KxDbText>> KxDbText::PropTable()
{
    return text_properties_detail::kProps;
}

int KxDbText::GetSubCount() const
{
    // Counted from the same table that ListProps looks its rows up in, so the row numbers of the
    // two agree.
    return ListedRowCount<KxDbText>(text_properties_detail::kProps);
}

bool KxDbText::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace text_properties_detail;
    const KxPropRow* entry = ListedRow<Txt>(kProps, row);
    if (!entry)
        return false;
    // The switches depend on the present alignment, so a descriptor filled before an alignment
    // change no longer describes the row.
    FillEntityRow(*this, *entry, RowSwitches(entry->propertyId, alignment), descriptor);
    // These two rows need their choices added by hand. Style choices are serial numbers, the form
    // in which TextStyleRow shows a style and parses a typed one.
    if (entry->propertyId == kxPropTextAlignment) {
        for (int code : kAlignmentCodes)
            descriptor.AddChoice(code);
    } else if (entry->propertyId == kxPropTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbText::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbText::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbText::GetPropValue(int propertyId) const
{
    // The text values come first because the table cannot answer them: the string and style rows
    // have no typed get, and the displayed string and character count have no row. The four
    // identifiers are plain integers matched by position to style, string, shown and count, so a
    // swapped pair would still compile and answer with the wrong value.
    return GetTextValue(propertyId, {kxPropTextStyle, kxPropTextString, kPropTextDisplayString, kPropTextCharCount}) ||
        ReadByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId);
}

bool KxDbText::PutPropValue(int propertyId, PropCellKind cell)
{
    // Writing needs no such detour, since the style row has its own put: it takes a handle or a
    // name cell and returns false when no style of this drawing matches.
    return WriteByTable<KxDbText>(text_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
