// The multiline's property table (3351 to 3358), its window rows by fit type and their texts. The
// vertex rows are the current vertex's; typed vertex and segment edits measure the path again.
#include "entities/mline.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "entities/polyline.h"
#include "entities/vertex_rows.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

namespace kx {

namespace mline_properties_detail {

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

constexpr KxPropRow kVertexRows[] = {
    {kxPropMlineVertexCount, kPropKindText, kPropReadOnly, u"PROP_PLINE_NVERS"},
    {0, kPropKindHeader, 0, u"PROP_PLINE_VER"},
    {kRowVertexIndex, kPropKindText, 0, u"PROP_PLINE_IVER"},
    {kxPropVertexX, kPropKindText, 0, u"PROP_PLINE_VERX"},
    {kxPropVertexY, kPropKindText, 0, u"PROP_PLINE_VERY"},
};

constexpr KxPropRow kBulgeRows[] = {
    kVertexRows[0],
    kVertexRows[1],
    kVertexRows[2],
    kVertexRows[3],
    kVertexRows[4],
    {kxPropVertexBulge, kPropKindText, 0, u"PROP_PLINE_BULGE"},
    {0, kPropKindHeader, 0, u"PROP_PLINE_SEGMENT"},
    {kRowSegmentVertices, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGVERS"},
    {kxPropVertexSegDX, kPropKindText, 0, u"PROP_PLINE_SEGDX"},
    {kxPropVertexSegDY, kPropKindText, 0, u"PROP_PLINE_SEGDY"},
    {kxPropVertexSegAngle, kPropKindText, 0, u"PROP_PLINE_SEGANG"},
    {kxPropVertexSegLength, kPropKindText, 0, u"PROP_PLINE_SEGLEN"},
    {kxPropVertexArcAngle, kPropKindText, 0, u"PROP_PLINE_SEGARCANG"},
    {kxPropVertexArcHeight, kPropKindText, 0, u"PROP_PLINE_SEGARCH"},
    {kxPropVertexArcLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCLEN"},
    {kxPropVertexArcRadius, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCRAD"},
};

constexpr KxPropRow kRoundRows[] = {
    kVertexRows[0],
    kVertexRows[1],
    kVertexRows[2],
    kVertexRows[3],
    kVertexRows[4],
    {kxPropVertexRadius, kPropKindText, 0, u"PROP_PLINE_RADIUS"},
    {kRowCornerTangent, kPropKindText, 0, u"PROP_PLINE_RADTANG"},
    {kRowCornerBisector, kPropKindText, 0, u"PROP_PLINE_RADBISS"},
};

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

// The vertex before the current one: its predecessor, or the last vertex of a closed multiline.
const KxVertex* Previous(const KxDbMline& mline, const KxVertex* vertex)
{
    if (!vertex)
        return nullptr;
    if (vertex->PrevVertex())
        return vertex->PrevVertex();
    return mline.IsClosed() && mline.LastVertex() != vertex ? mline.LastVertex() : nullptr;
}

// The corner rows of an open end or of a constant radius cannot be typed.
int RowSwitches(const KxDbMline& mline, const KxPropRow& row)
{
    if (row.propertyId != kxPropVertexRadius && row.propertyId != kRowCornerTangent &&
        row.propertyId != kRowCornerBisector)
        return row.switches;
    const KxVertex* current = mline.CurrentVertex();
    const bool openEnd =
        current && !mline.IsClosed() && (current == mline.FirstVertex() || current == mline.LastVertex());
    return (mline.mlineFlags & kMlineConstRadius) != 0 || openEnd ? row.switches | kPropReadOnly : row.switches;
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
         if (cell == Cell::Text)
             return o.SetStyleByName(TextCell());
         auto* style = cell == Cell::Handle
             ? static_cast<KxDbMlineStyle*>(RecordOfKind(cells.handle, KxObjectType::MlineStyle))
             : nullptr;
         if (!style || style->Drawing() != o.GetDrawing())
             return false;
         o.SetStyle(style);
         return true;
     },
     [](const Mline& o, Text& text) {
         return (text = o.Style() ? platform::FormatInteger(o.Style()->Serial()) : Text(), true);
     },
     [](Mline& o, Typed text) {
         const std::optional<int32_t> serial = ParsePlainInteger(text);
         return serial && o.SetStyleBySerial(*serial);
     }},
    {{kxPropMlineJustification, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Mline& o, Cells& cells) { return (cells.intValue = o.justification, true); },
     [](Mline& o, const Cells& cells, Cell) {
         return cells.intValue >= 0 && o.SetJustification(uint32_t(cells.intValue));
     },
     [](const Mline& o, Text& text) { return (text = platform::FormatInteger(o.justification), true); },
     [](Mline& o, Typed text) {
         const std::optional<int32_t> code = ParsePlainInteger(text);
         return code && *code >= 0 && o.SetJustification(uint32_t(*code));
     }},
    DistanceRow<Mline, &Mline::scale, &Mline::SetScale>(kxPropMlineScale, nullptr),
    {{kxPropMlineVertexCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Mline& o, Cells& cells) { return (cells.intValue = o.VertexCount(), true); },
     nullptr,
     [](const Mline& o, Text& text) { return (text = platform::FormatInteger(o.VertexCount()), true); }},
    {{kxPropMlineClosed, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Mline& o, Cells& cells) { return (cells.boolValue = o.IsClosed(), true); },
     [](Mline& o, const Cells& cells, Cell) { return (o.SetClosed(cells.boolValue), true); },
     [](const Mline& o, Text& text) { return (text = FlagText(o.IsClosed()), true); },
     [](Mline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetClosed(v != 0); }); }},
    {{kxPropMlineFit, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Mline& o, Cells& cells) { return (cells.intValue = o.fitType, true); },
     [](Mline& o, const Cells& cells, Cell) { return o.SetFitType(cells.intValue); },
     [](const Mline& o, Text& text) { return (text = platform::FormatInteger(o.fitType), true); },
     [](Mline& o, Typed text) {
         const std::optional<int32_t> type = ParsePlainInteger(text);
         return type && o.SetFitType(*type);
     }},
    {{kxPropMlineLength, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Mline& o, Cells& cells) { return (cells.floatValue = o.length, true); },
     nullptr,
     [](const Mline& o, Text& text) { return DistanceText(o, o.length, text); }},
    {{kxPropMlineArea, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Mline& o, Cells& cells) { return (cells.floatValue = o.area, true); },
     nullptr,
     [](const Mline& o, Text& text) { return (text = FormatReal(o.area, kAreaPrecision), true); }},
    ElevationRow<Mline>(),
    {{kRowVertexIndex, 0, 0, nullptr},
     KxPropValue::Int,
     nullptr,
     nullptr,
     [](const Mline& o, Text& text) {
         return (text = platform::FormatInteger(o.CurrentVertex() ? o.CurrentVertex()->GetIndex() : -1), true);
     },
     [](Mline& o, Typed text) { // An index outside the vertices keeps the current one.
         ParseIntegerThen(text, [&](int32_t index) {
             if (index >= 0 && index < o.VertexCount())
                 o.SetCurrentVertex(o.VertexAt(index));
         });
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
    return CommonThenFitRowCount(mline_properties_detail::kCommonRows, mline_properties_detail::FitRows(fitType));
}

bool KxDbMline::ListProps(int position, KxPropDesc& descriptor) const
{
    using namespace mline_properties_detail;
    const KxPropRow* row = CommonThenFitRow(kCommonRows, FitRows(fitType), position);
    if (!row)
        return false;
    const KxPropRow& entry = *row;
    FillEntityRow(*this, entry, RowSwitches(*this, entry), descriptor);
    const KxDbDrawing* drawing = GetDrawing();
    if (entry.propertyId == kxPropMlineStyle && drawing) {
        for (KxDbTableRecord* style = drawing->MlineStyles().First(); style; style = style->NextRecord())
            descriptor.AddChoice(style->Serial());
        descriptor.SortChoices(*drawing);
    } else if (entry.propertyId == kxPropMlineJustification) {
        descriptor.SetChoices(GetLangText(u"MLINE_TOP"), GetLangText(u"MLINE_ZERO"), GetLangText(u"MLINE_BOTTOM"));
    } else if (entry.propertyId == kxPropMlineFit) {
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
    if (std::optional<std::u16string> vertexText =
            VertexRowText(GetDrawing(), current_, Previous(*this, current_), shownAs)) {
        text = std::move(*vertexText);
        return true;
    }
    return TextByTable<Mline>(kProps, *this, propertyId, text);
}

bool KxDbMline::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace mline_properties_detail;
    if (std::ranges::find(kVertexRowsNotTyped, propertyId) != std::end(kVertexRowsNotTyped))
        return false;
    if (const std::optional<bool> taken =
            PutVertexRowText(GetDrawing(), current_, Previous(*this, current_), propertyId, text)) {
        // The path changed: its length and area are measured again.
        if (*taken)
            UpdateGeometry();
        return *taken;
    }
    return ParseByTable<Mline>(kProps, *this, propertyId, text);
}

bool KxDbMline::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbMline>(mline_properties_detail::kProps, *this, propertyId);
}

bool KxDbMline::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbMline>(mline_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
