// The attribute's property table: its rows, their texts and its typed property values. Where a row or
// value is the single-line text's, the text's own answers serve under the text's identifier.
#include "entities/attrib.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "entities/text_shared.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

namespace attrib_properties_detail {

// The table below holds 24 window rows, numbered 0 to 23, against the 27 that GetSubCount reports.
// A caller that walks all 27 must therefore accept a false from ListProps. A new window row shifts
// the numbers of those after it.
constexpr int kRowCount = 27; // rows 24 to 26 answer nothing
// The codes offered for the alignment row, in the order shown. They jump from 8 to 11, so they are
// listed one by one and cannot be produced by counting.
constexpr int kAlignmentCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

using Att = KxDbAttrib;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// A window row the text shows and takes under its own identifier.
template <int TextId>
constexpr KxPropSpec<Att> TextsRow(int32_t id, int32_t kind, const char16_t* key)
{
    // TextId is a template argument, so the lambdas capture nothing and the table can be
    // constexpr. The calls name KxDbText explicitly to reach the text's own version. An
    // unqualified call would come back to this table, and for the kxPropEntZ row, whose two
    // identifiers are the same, it would never end.
    return {{id, kind, 0, key},
            KxPropValue::None,
            nullptr,
            nullptr,
            [](const Att& o, Text& text) { return o.KxDbText::GetPropText(TextId, text); },
            [](Att& o, Typed text) { return o.KxDbText::SetPropText(TextId, text); }};
}

// A typed value the text reads and writes under its own identifier.
template <int TextId>
constexpr KxPropSpec<Att> TextValueRow(int32_t id, KxPropValue value)
{
    // Kind 0 and no key mark an entry that is reached by identifier and has no caption. The cells
    // go unused here because the text fills and reads them itself. The cell kind is passed on as
    // received, so the text decides whether to accept it.
    return {{id, 0, 0, nullptr},
            value,
            [](const Att& o, Cells&) { return o.KxDbText::GetPropValue(TextId); },
            [](Att& o, const Cells&, Cell cell) { return o.KxDbText::PutPropValue(TextId, cell); }};
}

// A string of the attribute's own, typed into its row.
template <const std::u16string& (Att::*Get)() const, bool (Att::*Set)(std::u16string_view)>
constexpr KxPropSpec<Att> StringRow(int32_t id, const char16_t* key)
{
    // The comma expression assigns the string and then yields true, so reading cannot fail.
    // Writing returns the setter's own answer, which lets SetTag, SetPrompt or SetValue refuse a
    // text.
    return {{id, kPropKindText, 0, key},
            KxPropValue::None,
            nullptr,
            nullptr,
            [](const Att& o, Text& text) { return (text = (o.*Get)(), true); },
            [](Att& o, Typed text) { return (o.*Set)(text); }};
}

// A switch row of one mode bit.
template <uint32_t Bit>
constexpr KxPropSpec<Att> ModeRow(int32_t id, const char16_t* key)
{
    // Several bits share the one mode field, so each row reads and changes its own bit and leaves
    // the others alone.
    return {{id, kPropKindSwitch, 0, key},
            KxPropValue::None,
            nullptr,
            nullptr,
            [](const Att& o, Text& text) { return (text = FlagText((o.mode & Bit) != 0), true); },
            [](Att& o, Typed text) {
                // Any non-zero number switches the bit on and 0 switches it off. With mode 5 and
                // Bit 4, typing 0 gives 1, while typing 1 or 7 leaves 5.
                return ParseIntegerThen(text, [&](int32_t on) { o.mode = on ? o.mode | Bit : o.mode & ~Bit; });
            }};
}

// One table serves both the property window and access by typed value. The entries up to the lock
// row have a kind and a caption, and their order is the order of the window. Those from
// kxPropAttMode on are typed values found by identifier. Many quantities therefore appear twice,
// for example the height as kPropAttRowHeight for its text and as kxPropAttHeight for its number.
constexpr KxPropSpec<Att> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ATT"}},
    StringRow<&Att::Tag, &Att::SetTag>(kPropAttRowTag, u"PROP_ATT_TAG"),
    StringRow<&Att::Prompt, &Att::SetPrompt>(kPropAttRowPrompt, u"PROP_ATT_PROMPT"),
    StringRow<&Att::Value, &Att::SetValue>(kPropAttRowValue, u"PROP_ATT_VALUE"),
    TextsRow<kxPropTextStyle>(kPropAttRowStyle, kPropKindChoice, u"PROP_TEXT_STYLE"),
    TextsRow<kxPropTextAlignment>(kPropAttRowAlignment, kPropKindChoice, u"PROP_TEXT_ALIGN"),
    TextsRow<kxPropTextHeight>(kPropAttRowHeight, kPropKindText, u"PROP_TEXT_H"),
    TextsRow<kxPropTextAngle>(kPropAttRowAngle, kPropKindText, u"PROP_TEXT_ANGLE"),
    TextsRow<kxPropTextWidthFactor>(kPropAttRowWidth, kPropKindText, u"PROP_TEXT_W"),
    {{kPropAttRowOblique, kPropKindText, 0, u"PROP_TEXT_OBL"},
     KxPropValue::None,
     nullptr,
     nullptr,
     [](const Att& o, Text& text) { // Typed in the drawing's angle unit, unlike the text's degrees.
         // An oblique angle of exactly 0 is shown as the by-style wording from the language table,
         // not as a formatted zero.
         text = o.oblique != 0 ? FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.oblique)
                               : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE"));
         return true;
     },
     [](Att& o, Typed text) {
         // The angle is dereferenced only after parsing succeeded. A text that does not parse, or
         // an angle SetOblique refuses, returns false, and SetPropText then requests no redraw.
         const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, o.GetDrawing(), text, true);
         return angle && o.SetOblique(*angle);
     }},
    TextsRow<kxPropTextX>(kPropAttRowX, kPropKindText, u"PROP_TEXT_X"),
    TextsRow<kxPropTextY>(kPropAttRowY, kPropKindText, u"PROP_TEXT_Y"),
    TextsRow<kxPropEntZ>(kxPropEntZ, kPropKindText, u"PROP_ENT_Z"),
    TextsRow<kxPropTextAlignX>(kPropAttRowAlignX, kPropKindText, u"PROP_TEXT_ADX"),
    TextsRow<kxPropTextAlignY>(kPropAttRowAlignY, kPropKindText, u"PROP_TEXT_ADY"),
    {{0, kPropKindHeader, 0, u"PROP_ATTMISC"}},
    TextsRow<kxPropTextUpsideDown>(kPropAttRowUpsideDown, kPropKindSwitch, u"PROP_TEXT_UPDOWN"),
    TextsRow<kxPropTextBackward>(kPropAttRowBackward, kPropKindSwitch, u"PROP_TEXT_BACKWARD"),
    ModeRow<kAttInvisible>(kPropAttRowInvisible, u"PROP_ATT_INVIS"),
    ModeRow<kAttConstant>(kPropAttRowConstant, u"PROP_ATT_CONST"),
    ModeRow<kAttVerify>(kPropAttRowVerify, u"PROP_ATT_VERIFY"),
    ModeRow<kAttPreset>(kPropAttRowPreset, u"PROP_ATT_PRESET"),
    ModeRow<kAttMultiline>(kPropAttRowMultiline, u"PROP_ATT_MTEXT"),
    ModeRow<kAttLockPosition>(kPropAttRowLock, u"PROP_ATT_LOCK"),
    ValueRow<Att, &Att::mode, &Att::SetMode>(kxPropAttMode),
    TextValueRow<kxPropTextStyle>(kxPropAttStyle, KxPropValue::Handle),
    ValueRow<Att, &Att::Tag>(kxPropAttTag),
    ValueRow<Att, &Att::Prompt>(kxPropAttPrompt),
    {{kxPropAttValue, 0, 0, nullptr},
     KxPropValue::Text,
     [](const Att& o, Cells&) { return (SetTextCell(o.Value()), true); },
     [](Att& o, const Cells&, Cell cell) { return cell == Cell::Text && o.SetValue(TextCell()); }},
    TextValueRow<kxPropTextAlignment>(kxPropAttAlignment, KxPropValue::Int),
    TextValueRow<kxPropTextX>(kxPropAttX, KxPropValue::Float),
    TextValueRow<kxPropTextY>(kxPropAttY, KxPropValue::Float),
    TextValueRow<kxPropTextHeight>(kxPropAttHeight, KxPropValue::Float),
    TextValueRow<kxPropTextWidthFactor>(kxPropAttWidthFactor, KxPropValue::Float),
    TextValueRow<kxPropTextAngle>(kxPropAttAngle, KxPropValue::Float),
    TextValueRow<kxPropTextOblique>(kxPropAttOblique, KxPropValue::Float),
    TextValueRow<kxPropTextBaseX>(kxPropAttBaseX, KxPropValue::Float),
    TextValueRow<kxPropTextBaseY>(kxPropAttBaseY, KxPropValue::Float),
    TextValueRow<kxPropTextAlignX>(kxPropAttFitX, KxPropValue::Float),
    TextValueRow<kxPropTextAlignY>(kxPropAttFitY, KxPropValue::Float),
    TextValueRow<kxPropTextUpsideDown>(kxPropAttUpsideDown, KxPropValue::Bool),
    TextValueRow<kxPropTextBackward>(kxPropAttBackward, KxPropValue::Bool),
};

// The rows an alignment makes read-only or inactive: the values Aligned and Fit compute.
int RowSwitches(int propertyId, int alignment)
{
    // Aligned takes height and angle out of the user's hands, Fit takes width and angle. With
    // Aligned the width can still be typed, and with Fit the height can.
    const bool aligned = alignment == kTextAligned, fit = alignment == kTextFit;
    switch (propertyId) {
    case kPropAttRowAlignX:
    case kPropAttRowAlignY:
        // The second point works the other way round from the rows below: it is open for Aligned
        // and Fit and locked for every other alignment.
        return aligned || fit ? 0 : kPropLocked;
    case kPropAttRowHeight:
        return aligned ? kPropReadOnly : 0;
    case kPropAttRowWidth:
        return fit ? kPropReadOnly : 0;
    case kPropAttRowAngle:
        return aligned || fit ? kPropReadOnly : 0;
    case kPropAttRowBackward:
        return aligned || fit ? kPropLocked : 0;
    default:
        return 0;
    }
}

} // namespace attrib_properties_detail

// The span refers to a constant array with static storage, so it stays valid for the whole run.
std::span<const KxPropSpec<KxDbAttrib>> KxDbAttrib::PropTable()
{
    return attrib_properties_detail::kProps;
}

int KxDbAttrib::GetSubCount() const
{
    return attrib_properties_detail::kRowCount;
}

bool KxDbAttrib::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace attrib_properties_detail;
    // A row number without an entry returns false before the descriptor is touched.
    const KxPropRow* entry = ListedRow<Att>(kProps, row);
    if (!entry)
        return false;
    // The switches follow the alignment at the time of the call, so rows listed earlier are out of
    // date once the alignment changes. The descriptor is filled first and the choices are then
    // added to it.
    FillEntityRow(*this, *entry, RowSwitches(entry->propertyId, alignment), descriptor);
    // The alignment row gets the 11 fixed codes. The style row gets choices gathered through the
    // attribute, since styles vary by drawing.
    if (entry->propertyId == kPropAttRowAlignment)
        for (int code : kAlignmentCodes)
            descriptor.AddChoice(code);
    else if (entry->propertyId == kPropAttRowStyle)
        AddTextStyleChoices(*this, descriptor);
    return true;
}

bool KxDbAttrib::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbAttrib>(attrib_properties_detail::kProps, *this, propertyId, text);
}

// A typed value taken redraws the attribute.
bool KxDbAttrib::SetPropText(int propertyId, std::u16string_view text)
{
    const bool taken = ParseByTable<KxDbAttrib>(attrib_properties_detail::kProps, *this, propertyId, text);
    // The mode switches assign their field directly and mark nothing themselves, so the redraw is
    // requested here for whichever row took the text. A refused text leaves the flag as it was.
    if (taken)
        SetFlagBits(kEntFlagRefresh, true);
    return taken;
}

// The result only tells whether the identifier was answered; the value itself travels through the
// shared property cells.
bool KxDbAttrib::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbAttrib>(attrib_properties_detail::kProps, *this, propertyId);
}

// The cell argument names the kind of cell the caller has filled. The kxPropAttValue entry, for
// instance, takes a text cell and returns false for any other kind before SetValue is reached.
bool KxDbAttrib::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbAttrib>(attrib_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
