// The window-font text's property table: its rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/text_style.h"
#include "entities/entity_rows.h"
#include "entities/text_rows.h"
#include "entities/text_shared.h"
#include "entities/window_text.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <optional>
#include <string>

namespace kx {

namespace window_text_properties_detail {

constexpr int kCoordinatePrecision = 5;
// The row offers the line codes only; Aligned and Fit are still taken by a typed put.
constexpr int kLastOfferedAlignment = 8;

using WinText = KxDbTextWin;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// The window-font text writes its coordinates as plain numbers.
bool CoordinateText(const KxDbEntity&, double value, Text& text)
{
    return (text = FormatReal(value, kCoordinatePrecision), true);
}

// The string and style typed gets go through the text values every text kind answers.
constexpr KxPropSpec<WinText> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_TEXTWIN"}},
    TextStringRow<WinText>(kxPropWinTextString),
    TextStyleRow<WinText>(kxPropWinTextStyle),
    TextPositionRow<WinText, &CGePoint::x, &WinText::SetPositionX, CoordinateText>(kxPropWinTextX, u"PROP_TEXT_X"),
    TextPositionRow<WinText, &CGePoint::y, &WinText::SetPositionY, CoordinateText>(kxPropWinTextY, u"PROP_TEXT_Y"),
    {{kxPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const WinText& o, Text& text) { return CoordinateText(o, o.Z(), text); },
     [](WinText& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetZ(v); }); }},
    TextAlignmentRow<WinText>(kxPropWinTextAlignment),
    {{kxPropWinTextHeight, kPropKindText, 0, u"PROP_TEXT_H"},
     KxPropValue::Float,
     [](const WinText& o, Cells& cells) { return (cells.floatValue = o.height, true); },
     [](WinText& o, const Cells& cells, Cell) { return (o.SetHeight(cells.floatValue), true); },
     [](const WinText& o, Text& text) { return (text = ByStyleDistanceText(o.height, o.GetDrawing()), true); },
     [](WinText& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetHeight(v); }); }},
    TextAngleRow<WinText>(kxPropWinTextAngle),
    TextWidthFactorRow<WinText>(kxPropWinTextWidthFactor),
    {{kxPropWinTextLabel, kPropKindSwitch, 0, u"PROP_TEXT_LABEL"},
     KxPropValue::Bool,
     [](const WinText& o, Cells& cells) { return (cells.boolValue = o.IsLabel(), true); },
     [](WinText& o, const Cells& cells, Cell) { return (o.SetLabel(cells.boolValue), true); },
     [](const WinText& o, Text& text) { return (text = FlagText(o.IsLabel()), true); },
     [](WinText& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetLabel(v != 0); }); }},
    {{kxPropWinTextOffsetX, 0, 0, nullptr},
     KxPropValue::Int,
     [](const WinText& o, Cells& cells) { return (cells.intValue = o.labelOffsetX, true); },
     [](WinText& o, const Cells& cells, Cell) { return (o.SetLabelOffsetX(cells.intValue), true); }},
    {{kxPropWinTextOffsetY, 0, 0, nullptr},
     KxPropValue::Int,
     [](const WinText& o, Cells& cells) { return (cells.intValue = o.labelOffsetY, true); },
     [](WinText& o, const Cells& cells, Cell) { return (o.SetLabelOffsetY(cells.intValue), true); }},
};

} // namespace window_text_properties_detail

std::span<const KxPropSpec<KxDbTextWin>> KxDbTextWin::PropTable()
{
    return window_text_properties_detail::kProps;
}

int KxDbTextWin::GetSubCount() const
{
    return ListedRowCount<KxDbTextWin>(window_text_properties_detail::kProps);
}

bool KxDbTextWin::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace window_text_properties_detail;
    const KxPropRow* entry = ListedRow<WinText>(kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->switches, descriptor);
    if (entry->propertyId == kxPropWinTextAlignment) {
        for (int code = 0; code <= kLastOfferedAlignment; ++code)
            descriptor.AddChoice(code);
    } else if (entry->propertyId == kxPropWinTextStyle) {
        AddTextStyleChoices(*this, descriptor);
    }
    return true;
}

bool KxDbTextWin::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbTextWin::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbTextWin::GetPropValue(int propertyId) const
{
    return GetTextValue(propertyId,
                        {kxPropWinTextStyle, kxPropWinTextString, kPropWinTextDisplayString, kPropWinTextCharCount}) ||
        ReadByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId);
}

bool KxDbTextWin::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbTextWin>(window_text_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
