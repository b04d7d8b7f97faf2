// The hatch's property table: its rows, their texts and its typed property values. A typed edit the
// hatch refuses still counts as handled, so that the window keeps the row as it was.
#include "entities/hatch.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/engine_settings.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/ascii_case.h"

#include <string>

namespace kx {

namespace hatch_properties_detail {

constexpr int kScalePrecision = 5;

using Hatch = KxDbHatch;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// A value of the pattern line the last select put into the value cells.
template <double KxPatternLine::*Field>
constexpr KxPropSpec<Hatch> LineRealRow(int32_t id)
{
    // The comma expression stores the value and then returns true. The row reads the copy in the
    // value cells, not the hatch, so a line has to be selected through kxPropHatchSelectLine
    // before the value means anything.
    return {{id, 0, 0, nullptr}, KxPropValue::Float, [](const Hatch&, Cells& cells) {
                return (cells.floatValue = cells.patternLine.*Field, true);
            }};
}

// The row's id is the first dash's id plus the index, so the eight dash ids must be consecutive:
// LineDashRow<2> answers for the third dash. It does not look at the dash count, so a caller
// should read that first to know which dashes are in use.
template <int Dash>
constexpr KxPropSpec<Hatch> LineDashRow()
{
    return {{kxPropHatchLineDash1 + Dash, 0, 0, nullptr}, KxPropValue::Float, [](const Hatch&, Cells& cells) {
                return (cells.floatValue = cells.patternLine.dashes[Dash], true);
            }};
}

int32_t VertexCount(const Hatch& hatch)
{
    return int32_t(hatch.Vertices().size());
}

int32_t PatternLineCount(const Hatch& hatch)
{
    return int32_t(hatch.PatternLines().size());
}

// After its descriptor and value kind a row may give four functions, in this order: read into the
// cells, write from the cells, make the text, take a typed text. One left out stays null, so the
// pattern text can only be read and the line selection only written. The typed edits of name,
// angle and scale also call UpdateFill, while the value writers of angle and scale only set the
// number.
constexpr KxPropSpec<Hatch> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_HATCH"}},
    {{kxPropHatchName, kPropKindPattern, 0, u"PROP_HATCH_NAME"},
     KxPropValue::Text,
     [](const Hatch& o, Cells&) { return (SetTextCell(o.GetPatternName()), true); },
     nullptr,
     [](const Hatch& o, Text& text) { return (text = o.GetPatternName(), true); },
     [](Hatch& o, Typed text) {
         // The solid fill is no pattern of the file: its name is enough.
         if (platform::EqualsIgnoringAsciiCase(text, u"SOLID"))
             o.SetSolid();
         else if (!o.LoadPatternFromFile(text, CurrentSettings().hatchPatternFile, false))
             return true;
         // Reached for the solid fill and for a pattern that was loaded. A name not found in the
         // file has returned above, with the hatch unchanged because the load was told not to fall
         // back to solid.
         o.UpdateFill();
         return true;
     }},
    {{kxPropHatchAngle, kPropKindText, 0, u"PROP_HATCH_ANGLE"},
     KxPropValue::Float,
     [](const Hatch& o, Cells& cells) { return (cells.floatValue = o.GetAngle(), true); },
     [](Hatch& o, const Cells& cells, Cell) { return (o.SetAngle(cells.floatValue), true); },
     [](const Hatch& o, Text& text) {
         // The text is in the drawing's angle unit, while the value cell takes GetAngle's number
         // as it is.
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.GetAngle()), true);
     },
     [](Hatch& o, Typed text) {
         // The typed angle is handed to the callback as a number, and the fill is made again only
         // after the new angle has been set.
         ParseAngleThen(o, text, [](Hatch& hatch, double angle) {
             hatch.SetAngle(angle);
             hatch.UpdateFill();
         });
         return true;
     }},
    {{kxPropHatchScale, kPropKindText, 0, u"PROP_HATCH_SCALE"},
     KxPropValue::Float,
     [](const Hatch& o, Cells& cells) { return (cells.floatValue = o.GetScale(), true); },
     [](Hatch& o, const Cells& cells, Cell) { return o.SetScale(cells.floatValue); },
     [](const Hatch& o, Text& text) { return (text = FormatReal(o.GetScale(), kScalePrecision), true); },
     [](Hatch& o, Typed text) {
         // A scale that SetScale refuses leaves the fill alone; the row still returns true.
         ParseNumberThen(text, [&](double scale) {
             if (o.SetScale(scale))
                 o.UpdateFill();
         });
         return true;
     }},
    {{kxPropHatchAssociative, kPropKindAssociative, 0, u"PROP_HATCH_ASSOC"},
     KxPropValue::Bool,
     [](const Hatch& o, Cells& cells) { return (cells.boolValue = o.IsAssociative(), true); },
     [](Hatch& o, const Cells& cells, Cell) { // Only the way out of the association is taken.
         // Asking for the association is refused even when the hatch already has it; only a false
         // value does anything.
         if (cells.boolValue)
             return false;
         o.EndAssociation();
         return true;
     },
     [](const Hatch& o, Text& text) { return (text = FlagText(o.IsAssociative()), true); },
     [](Hatch& o, Typed text) { // Only the way out of the association is offered: its loops stay as points.
         // A text that gives no number counts as 1, that is yes, so only a readable 0 ends the
         // association. "0" drops it, while "1" or an unreadable text changes nothing.
         if (o.IsAssociative() && ParseBoxNumber(text).value_or(1) == 0)
             o.DropAssociation();
         return true;
     }},
    {{kxPropHatchPatternText, 0, 0, nullptr},
     KxPropValue::Text,
     [](const Hatch& o, Cells&) { return o.GetPatternText(); }},
    ValueRow<Hatch, &Hatch::PatternSize>(kxPropHatchPatternSize),
    {{kxPropHatchSolid, 0, 0, nullptr},
     KxPropValue::Bool,
     ReadAs<Hatch, bool, &Hatch::IsSolid>,
     [](Hatch& o, const Cells& cells, Cell) { // A solid hatch is made patterned by a name, not a switch.
         // False cannot bring a pattern back, since a solid hatch does not say which one to use;
         // the name row or a pattern call has to do that.
         if (!cells.boolValue)
             return false;
         o.SetSolid();
         return true;
     }},
    ValueRow<Hatch, &Hatch::IsCustom>(kxPropHatchCustom),
    ValueRow<Hatch, VertexCount>(kxPropHatchVertexCount),
    ValueRow<Hatch, &Hatch::LoopCount>(kxPropHatchLoopCount),
    ValueRow<Hatch, PatternLineCount>(kxPropHatchLineCount),
    {{kxPropHatchSelectLine, 0, 0, nullptr},
     KxPropValue::Int,
     nullptr,
     [](Hatch& o, const Cells& cells, Cell) { return o.SelectPatternLine(cells.intValue); }},
    LineRealRow<&KxPatternLine::angle>(kxPropHatchLineAngle),
    LineRealRow<&KxPatternLine::x0>(kxPropHatchLineX0),
    LineRealRow<&KxPatternLine::y0>(kxPropHatchLineY0),
    LineRealRow<&KxPatternLine::dx>(kxPropHatchLineDx),
    LineRealRow<&KxPatternLine::dy>(kxPropHatchLineDy),
    {{kxPropHatchLineDashCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Hatch&, Cells& cells) { return (cells.intValue = cells.patternLine.dashCount, true); }},
    LineDashRow<0>(),
    LineDashRow<1>(),
    LineDashRow<2>(),
    LineDashRow<3>(),
    LineDashRow<4>(),
    LineDashRow<5>(),
    LineDashRow<6>(),
    LineDashRow<7>(),
};
// The dash rows above are written out by hand. If the number of dashes in a family changes, this
// stops the build until rows and ids have been changed with it.
static_assert(kPatternDashes == 8);

} // namespace hatch_properties_detail

// The span points into a constant table that lives as long as the program, so a caller may keep
// it.
std::span<const KxPropSpec<KxDbHatch>> KxDbHatch::PropTable()
{
    return hatch_properties_detail::kProps;
}

// Counts with the same table and listing rule that ListProps uses, so that row numbers and count
// agree.
int KxDbHatch::GetSubCount() const
{
    return ListedRowCount<KxDbHatch>(hatch_properties_detail::kProps);
}

// The row number is a place among the listed rows, not a property id; false means there is no such
// row.
bool KxDbHatch::ListProps(int row, KxPropDesc& descriptor) const
{
    const KxPropRow* entry = ListedRow<KxDbHatch>(hatch_properties_detail::kProps, row);
    if (!entry)
        return false;
    int switches = 0;
    // Angle and scale have no effect on a solid fill, so their rows are locked while the hatch is
    // solid.
    if ((entry->propertyId == kxPropHatchAngle || entry->propertyId == kxPropHatchScale) && solid_)
        switches = kPropLocked;
    // The association can only be ended, so without one there is nothing to edit. Plain assignment
    // is enough: the two conditions test different ids and never both hold for one row.
    if (entry->propertyId == kxPropHatchAssociative && !associative_)
        switches = kPropReadOnly;
    FillPropRow(*entry, switches, descriptor);
    if (entry->propertyId == kxPropHatchAssociative)
        descriptor.SetNoYesChoices();
    return true;
}

bool KxDbHatch::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbHatch>(hatch_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbHatch::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbHatch>(hatch_properties_detail::kProps, *this, propertyId, text);
}

// The value itself goes into the shared value cells; the result tells only whether there is one. A
// caller must take it from there before another read replaces it.
bool KxDbHatch::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbHatch>(hatch_properties_detail::kProps, *this, propertyId);
}

// The new value is taken from the shared value cells, so the caller fills them first. Row
// functions may refuse it: the solid row returns false for a false value, and the selection row
// for an index out of range.
bool KxDbHatch::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbHatch>(hatch_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
