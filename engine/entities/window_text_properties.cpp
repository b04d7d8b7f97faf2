// The window-font text's property table: its rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/text_rows.h"
#include "entities/text_shared.h"
#include "entities/window_text.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

namespace window_text_properties_detail {

// Feeds CoordinateText, which the X, Y and Z rows share, so a change here alters all three texts.
constexpr int kCoordinatePrecision = 5;
// The row offers the line codes only; Aligned and Fit are still taken by a typed put.
constexpr int kLastOfferedAlignment = 8;

using WinText = KxDbTextWin;

// The window-font text writes its coordinates as plain numbers.
constexpr auto CoordinateText = DecimalsText<kCoordinatePrecision>;

// The string and style typed gets go through the text values every text kind answers.
constexpr KxPropSpec<WinText> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_TEXTWIN"}},
    TextStringRow<WinText>(kxPropWinTextString),
    TextStyleRow<WinText>(kxPropWinTextStyle),
    TextPositionRow<WinText, &CGePoint::x, &WinText::SetPositionX, CoordinateText>(kxPropWinTextX, u"PROP_TEXT_X"),
    TextPositionRow<WinText, &CGePoint::y, &WinText::SetPositionY, CoordinateText>(kxPropWinTextY, u"PROP_TEXT_Y"),
    WithoutTypedValue(RealRow<WinText, &WinText::Z, &WinText::SetZ, CoordinateText>(kxPropEntZ, u"PROP_ENT_Z")),
    TextAlignmentRow<WinText>(kxPropWinTextAlignment),
    RealRow<WinText, &WinText::height, &WinText::SetHeight, ByStyleText>(kxPropWinTextHeight, u"PROP_TEXT_H"),
    TextAngleRow<WinText>(kxPropWinTextAngle),
    TextWidthFactorRow<WinText>(kxPropWinTextWidthFactor),
    SwitchRow<WinText, &WinText::IsLabel, &WinText::SetLabel>(kxPropWinTextLabel, u"PROP_TEXT_LABEL"),
    ValueRow<WinText, &WinText::labelOffsetX, &WinText::SetLabelOffsetX>(kxPropWinTextOffsetX),
    ValueRow<WinText, &WinText::labelOffsetY, &WinText::SetLabelOffsetY>(kxPropWinTextOffsetY),
};

} // namespace window_text_properties_detail

// The span points at a constant table with static storage, so it stays valid for the whole run and
// callers may keep it.
std::span<const KxPropSpec<KxDbTextWin>> KxDbTextWin::PropTable()
{
    return window_text_properties_detail::kProps;
}

// Counts from the same table that ListProps reads, so row numbers and count stay in step when a
// row is added or removed.
int KxDbTextWin::GetSubCount() const
{
    return ListedRowCount<KxDbTextWin>(window_text_properties_detail::kProps);
}

bool KxDbTextWin::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace window_text_properties_detail;
    // A row number without an entry ends here, before the descriptor is touched.
    const KxPropRow* entry = ListedRow<WinText>(kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->switches, descriptor);
    if (entry->propertyId == kxPropWinTextAlignment) {
        // The bound is inclusive, which gives nine choices, 0 to 8. SetAlignment also takes 11 and
        // 12, so the current value may be one that this list does not contain.
        for (int code = 0; code <= kLastOfferedAlignment; ++code)
            descriptor.AddChoice(code);
    } else if (entry->propertyId == kxPropWinTextStyle) {
        // The styles to pick from depend on the entity, so they are added at run time and cannot
        // sit in the constexpr table.
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbTextWin::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId, text);
}

// The rows name the entity's own setters, so an edit made as text meets the same checks and sends
// the same events as a direct call.
bool KxDbTextWin::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbTextWin::GetPropValue(int propertyId) const
{
    // The shared text values are asked first, and the table only when they give no answer. The
    // display string and the character count have no row in the table, so this call is their one
    // way out. The four identifiers are told apart by position: style, string, display string,
    // character count.
    return GetTextValue(propertyId,
                        {kxPropWinTextStyle, kxPropWinTextString, kPropWinTextDisplayString, kPropWinTextCharCount}) ||
        ReadByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId);
}

bool KxDbTextWin::PutPropValue(int propertyId, PropCellKind cell)
{
    // Only the table is consulted here, so the display string and the character count, which have
    // no row, cannot be put.
    return WriteByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
