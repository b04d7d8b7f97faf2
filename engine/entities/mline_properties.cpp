// The multiline's property table (3351 to 3358), its window rows by fit type and their texts. The
// vertex rows are the current vertex's; typed vertex and segment edits measure the path again.
#include "entities/mline.h"

#include "database/drawing.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "entities/polyline.h"
#include "entities/vertex_rows.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

namespace kx {

namespace mline_properties_detail {

// These rows come before the fit type's own in the window. The fit row carries kPropRelist because
// changing it changes which rows follow.
constexpr KxPropRow kCommonRows[] = {
    {0, kPropKindHeader, 0, u"PROP_MLINE"},
    {kxPropMlineStyle, kPropKindChoice, 0, u"PROP_MLINE_STYLE"},
    {kxPropMlineJustification, kPropKindSwitch, 0, u"PROP_MLINE_JUST"},
    {kxPropMlineScale, kPropKindText, 0, u"PROP_MLINE_SCALE"},
    {kxPropMlineClosed, kPropKindSwitch, 0, u"PROP_PLINE_CLOSED"},
    {kxPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kxPropMlineLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_LEN"},
    {kxPropMlineArea, kPropKindText, kPropReadOnly, u"PROP_PLINE_AREA"},
    {kxPropMlineFit, kPropKindChoice, kPropRelist, u"PROP_PLINE_FIT"},
};

constexpr KxPropRow kVertexCount{kxPropMlineVertexCount, kPropKindText, kPropReadOnly, u"PROP_PLINE_NVERS"};

// The rows are joined at compile time, each list led by the vertex count. Only fit 0 adds the
// bulge and segment rows, and only the round fit adds the corner rows.
constexpr auto kVertexRows = JoinRows({kVertexCount}, kCurrentVertexRows);
constexpr auto kBulgeRows = JoinRows({kVertexCount}, kCurrentVertexRows, {kBulgeRow}, kSegmentRows);
constexpr auto kRoundRows = JoinRows({kVertexCount}, kCurrentVertexRows, kCornerRows);

// The result must suit the current fit type on each call, since GetSubCount and ListProps both
// derive their rows from it. An unknown type gives an empty span.
std::span<const KxPropRow> FitRows(int fitType)
{
    switch (fitType) {
    case kPlineFitBulge:
        return kBulgeRows;
    case kPlineFitQuad:
    case kPlineFitCubic:
        return kVertexRows;
    case kPlineFitRound:
        return kRoundRows;
    default:
        return {};
    }
}

int RowSwitches(const KxDbMline& mline, const KxPropRow& row)
{
    // Only the three corner rows depend on the multiline's state; the others keep the switches
    // written in their list.
    if (row.propertyId != kxPropVertexRadius && row.propertyId != kRowCornerTangent &&
        row.propertyId != kRowCornerBisector)
        return row.switches;
    return CornerRowSwitches(mline, row, (mline.mlineFlags & kMlineConstRadius) != 0);
}

// A justification code below 0 is refused.
bool SetJustificationCode(KxDbMline& mline, int32_t code)
{
    // The upper limit is left to SetJustification, which refuses 3 and above.
    return code >= 0 && mline.SetJustification(uint32_t(code));
}

using Mline = KxDbMline;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// A multiline has no vertex Z, path-end, fixed or width rows, and its arc length and radius are only
// shown.
constexpr int kVertexRowsNotTyped[] = {kxPropVertexZ,          kxPropVertexPathEnd,  kxPropVertexFixed,
                                       kxPropVertexStartWidth, kxPropVertexEndWidth, kxPropVertexArcLength,
                                       kxPropVertexArcRadius};

// The values the multiline serves itself; the window's rows follow the fit type in the row lists
// above.
constexpr KxPropSpec<Mline> kProps[] = {
    {{kxPropMlineStyle, 0, 0, nullptr},
     KxPropValue::Handle,
     [](const Mline& o, Cells&) { return (RecordToCells(o.Style()), true); },
     [](Mline& o, const Cells& cells, Cell cell) {
         // A text cell holds the style's name, whereas typed text, handled further down, is read
         // as a serial number.
         if (cell == Cell::Text)
             return o.SetStyleByName(TextCell());
         // Cell kinds other than text and handle leave the style null and are refused below.
         auto* style = cell == Cell::Handle
             ? static_cast<KxDbMlineStyle*>(RecordOfKind(cells.handle, KxObjectType::MlineStyle))
             : nullptr;
         // SetStyle does not check where a record comes from, so a style of another drawing has to
         // be stopped here.
         if (!style || style->Drawing() != o.GetDrawing())
             return false;
         o.SetStyle(style);
         return true;
     },
     [](const Mline& o, Text& text) {
         // Shows the serial number, the same value ListProps offers as a choice; without a style
         // the text is empty, and the call still succeeds.
         return (text = o.Style() ? platform::FormatInteger(o.Style()->Serial()) : Text(), true);
     },
     [](Mline& o, Typed text) {
         // Text that is not a plain integer, or a serial the drawing does not have, is refused and
         // the style stays.
         const std::optional<int32_t> serial = ParsePlainInteger(text);
         return serial && o.SetStyleBySerial(*serial);
     }},
    IntegerRow<Mline, &Mline::justification, SetJustificationCode>(kxPropMlineJustification, kPropKindText, nullptr),
    DistanceRow<Mline, &Mline::scale, &Mline::SetScale>(kxPropMlineScale, nullptr),
    IntegerRow<Mline, &Mline::VertexCount, nullptr>(kxPropMlineVertexCount, kPropKindText, nullptr),
    SwitchRow<Mline, &Mline::IsClosed, &Mline::SetClosed>(kxPropMlineClosed, nullptr),
    IntegerRow<Mline, &Mline::fitType, &Mline::SetFitType>(kxPropMlineFit, kPropKindText, nullptr),
    DistanceRow<Mline, &Mline::length, nullptr>(kxPropMlineLength, nullptr),
    NumberRow<Mline, &Mline::area, nullptr, kAreaPrecision>(kxPropMlineArea, nullptr),
    ElevationRow<Mline>(),
    {{kRowVertexIndex, 0, 0, nullptr},
     KxPropValue::Int,
     nullptr,
     nullptr,
     ShowCurrentVertexIndex<Mline>,
     [](Mline& o, Typed text) { // An index outside the vertices keeps the current one.
         ParseIntegerThen(text, [&](int32_t index) {
             // VertexAt gives null outside the list, which would leave no current vertex. With 3
             // vertices, 0 to 2 are taken, while -1 and 3 change nothing.
             if (index >= 0 && index < o.VertexCount())
                 o.SetCurrentVertex(o.VertexAt(index));
         });
         // Reports success even when the index was ignored.
         return true;
     }},
};

} // namespace mline_properties_detail

std::span<const KxPropSpec<KxDbMline>> KxDbMline::PropTable()
{
    return mline_properties_detail::kProps;
}

int KxDbMline::GetSubCount() const
{
    // Must use the same two row lists as ListProps, or the count and the positions listed would no
    // longer agree.
    return CommonThenFitRowCount(mline_properties_detail::kCommonRows, mline_properties_detail::FitRows(fitType));
}

bool KxDbMline::ListProps(int position, KxPropDesc& descriptor) const
{
    using namespace mline_properties_detail;
    // Finds the row for the position and fills the descriptor, with RowSwitches deciding the
    // switches; null means there is no such row. What follows only adds the choices of rows that
    // have them.
    const KxPropRow* row =
        ListCommonThenFitRow<KxDbMline>(*this, kCommonRows, FitRows(fitType), position, RowSwitches, descriptor);
    if (!row)
        return false;
    const KxPropRow& entry = *row;
    const KxDbDrawing* drawing = GetDrawing();
    if (entry.propertyId == kxPropMlineStyle && drawing) {
        // Choices are serial numbers, matching what the style property shows and parses. They are
        // sorted after the last one is added.
        for (KxDbTableRecord* style = drawing->MlineStyles().First(); style; style = style->NextRecord())
            descriptor.AddChoice(style->Serial());
        descriptor.SortChoices(*drawing);
    } else if (entry.propertyId == kxPropMlineJustification) {
        // The order of the texts follows the codes 0, 1 and 2 for top, zero and bottom.
        descriptor.SetChoices(GetLangText(u"MLINE_TOP"), GetLangText(u"MLINE_ZERO"), GetLangText(u"MLINE_BOTTOM"));
    } else if (entry.propertyId == kxPropMlineFit) {
        // The same four types that SetFitType accepts; a type added to one belongs in the other
        // and in FitRows.
        for (int type : {kPlineFitBulge, kPlineFitQuad, kPlineFitCubic, kPlineFitRound})
            descriptor.AddChoice(type);
    }
    return true;
}

bool KxDbMline::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace mline_properties_detail;
    // Both value rows show the vertex value as a distance.
    const int shownAs = propertyId == kxPropVertexBulge ? kxPropVertexRadius : propertyId;
    // The vertex rows are asked first, and work on the current vertex and the one before it. An
    // empty result means the property is not one of theirs, and the table answers instead.
    if (std::optional<std::u16string> vertexText =
            VertexRowText(GetDrawing(), current_, PreviousVertex(*this, current_), shownAs)) {
        text = std::move(*vertexText);
        return true;
    }
    return TextByTable<Mline>(kProps, *this, propertyId, text);
}

bool KxDbMline::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace mline_properties_detail;
    // This test has to come before the vertex rows are tried, so that these properties are refused
    // here and never reach the shared vertex code.
    if (std::ranges::find(kVertexRowsNotTyped, propertyId) != std::end(kVertexRowsNotTyped))
        return false;
    // Three outcomes: no value passes the property on to the table, false is a vertex row that
    // refused the text, and true is an edit that was made.
    if (const std::optional<bool> taken =
            PutVertexRowText(GetDrawing(), current_, PreviousVertex(*this, current_), propertyId, text)) {
        // The path changed: its length and area are measured again.
        if (*taken)
            UpdateGeometry();
        return *taken;
    }
    return ParseByTable<Mline>(kProps, *this, propertyId, text);
}

bool KxDbMline::GetPropValue(int propertyId) const
{
    // Goes straight to the table, without the vertex row step of the text functions, so only
    // properties listed in kProps can be served.
    return ReadByTable<KxDbMline>(mline_properties_detail::kProps, *this, propertyId);
}

bool KxDbMline::PutPropValue(int propertyId, PropCellKind cell)
{
    // Writes through the table's cell setters, which for the style means a name or a handle and
    // not a serial number.
    return WriteByTable<KxDbMline>(mline_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
