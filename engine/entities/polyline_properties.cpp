// The polyline's typed property values (3301 to 3320), its property rows by fit type and their
// texts, and the width and elevation setters the rows share with the commands. Every put answers
// whether the value was taken.
#include "entities/polyline.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "entities/vertex_rows.h"
#include "foundation/number_format.h"
#include "platform/core/number_text.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <span>

namespace kx {

namespace polyline_properties_detail {

// A row identifier that only the property window uses.
constexpr int kRowHasConstRadius = 2;

constexpr KxFillRowIds kFillRows{kPropPlineFilled, kPropPlineBorder};

constexpr KxPropRow kCommonRows[] = {
    {0, kPropKindHeader, 0, u"PROP_PLINE"},
    {kPropPlineFit, kPropKindChoice, kPropRelist, u"PROP_PLINE_FIT"},
    {kPropPlineClosed, kPropKindSwitch, 0, u"PROP_PLINE_CLOSED"},
    {kPropPlineFilled, kPropKindSwitch, 0, u"PROP_PLINE_FILLED"},
    {kPropPlineBorder, kPropKindSwitch, 0, u"PROP_PLINE_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
    {kPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
    {kPropPlineElevation, kPropKindText, 0, u"PROP_PLINE_Z"},
    {kPropPlineConstWidth, kPropKindText, 0, u"PROP_PLINE_W"},
    {kPropPlineLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_LEN"},
    {kPropPlineArea, kPropKindText, kPropReadOnly, u"PROP_PLINE_AREA"},
};

constexpr KxPropRow kVertexCount{kPropPlineVertexCount, kPropKindText, kPropReadOnly, u"PROP_PLINE_NVERS"};
constexpr KxPropRow kVertexHeader{0, kPropKindHeader, 0, u"PROP_PLINE_VER"};
constexpr KxPropRow kVertexIndex{kRowVertexIndex, kPropKindText, 0, u"PROP_PLINE_IVER"};
constexpr KxPropRow kVertexX{kPropVertexX, kPropKindText, 0, u"PROP_PLINE_VERX"};
constexpr KxPropRow kVertexY{kPropVertexY, kPropKindText, 0, u"PROP_PLINE_VERY"};
constexpr KxPropRow kVertexZ{kPropVertexZ, kPropKindText, 0, u"PROP_PLINE_VERZ"};
constexpr KxPropRow kPathEnd{kPropVertexPathEnd, kPropKindSwitch, 0, u"PROP_PLINE_ENDPATH"};

constexpr KxPropRow kBulgeRows[] = {
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kPropVertexBulge, kPropKindText, 0, u"PROP_PLINE_BULGE"},
    kPathEnd,
    {0, kPropKindHeader, 0, u"PROP_PLINE_SEGMENT"},
    {kRowSegmentVertices, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGVERS"},
    {kPropVertexSegDX, kPropKindText, 0, u"PROP_PLINE_SEGDX"},
    {kPropVertexSegDY, kPropKindText, 0, u"PROP_PLINE_SEGDY"},
    {kPropVertexSegAngle, kPropKindText, 0, u"PROP_PLINE_SEGANG"},
    {kPropVertexSegLength, kPropKindText, 0, u"PROP_PLINE_SEGLEN"},
    {kPropVertexArcAngle, kPropKindText, 0, u"PROP_PLINE_SEGARCANG"},
    {kPropVertexArcHeight, kPropKindText, 0, u"PROP_PLINE_SEGARCH"},
    {kPropVertexArcLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCLEN"},
    {kPropVertexArcRadius, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCRAD"},
    {kPropVertexStartWidth, kPropKindText, 0, u"PROP_PLINE_WSTA"},
    {kPropVertexEndWidth, kPropKindText, 0, u"PROP_PLINE_WEND"},
};

constexpr KxPropRow kBSplineRows[] = {kVertexCount, kVertexHeader, kVertexIndex, kVertexX,
                                      kVertexY,     kVertexZ,      kPathEnd};

constexpr KxPropRow kFitSplineRows[] = {
    {kPropPlineHasStartAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGSTA"},
    {kPropPlineStartAngle, kPropKindText, 0, u"PROP_PLINE_ANGSTA"},
    {kPropPlineHasEndAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGEND"},
    {kPropPlineEndAngle, kPropKindText, 0, u"PROP_PLINE_ANGEND"},
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
};

constexpr KxPropRow kRoundRows[] = {
    {kRowHasConstRadius, kPropKindSwitch, 0, u"PROP_PLINE_HASCRAD"},
    {kPropPlineConstRadius, kPropKindText, 0, u"PROP_PLINE_CRAD"},
    {kPropPlineChamfer, kPropKindSwitch, 0, u"PROP_PLINE_CHAMFER"},
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kPropVertexRadius, kPropKindText, 0, u"PROP_PLINE_RADIUS"},
    {kRowCornerTangent, kPropKindText, 0, u"PROP_PLINE_RADTANG"},
    {kRowCornerBisector, kPropKindText, 0, u"PROP_PLINE_RADBISS"},
};

constexpr KxPropRow kLinQuadRows[] = {
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kPropVertexFixed, kPropKindSwitch, 0, u"PROP_PLINE_FIX"},
    kPathEnd,
};

std::span<const KxPropRow> FitRows(int fitType)
{
    switch (fitType) {
    case kPlineFitBulge:
        return kBulgeRows;
    case kPlineFitQuad:
    case kPlineFitCubic:
        return kBSplineRows;
    case kPlineFitSpline:
        return kFitSplineRows;
    case kPlineFitRound:
        return kRoundRows;
    case kPlineFitLinQuad:
        return kLinQuadRows;
    default:
        return {};
    }
}

// The vertex before the current one: its predecessor, or the last vertex of a closed polyline.
const KxVertex* Previous(const KxDbPolyline& polyline, const KxVertex& vertex)
{
    if (vertex.PrevVertex())
        return vertex.PrevVertex();
    return polyline.IsClosed() && polyline.LastVertex() != &vertex ? polyline.LastVertex() : nullptr;
}

bool IsOpenEnd(const KxDbPolyline& polyline, const KxVertex* vertex)
{
    return vertex && !polyline.IsClosed() && (vertex == polyline.FirstVertex() || vertex == polyline.LastVertex());
}

// The switches that follow the polyline's state.
int RowSwitches(const KxDbPolyline& polyline, const KxPropRow& row)
{
    const bool closed = polyline.IsClosed();
    const bool widths = (polyline.plineFlags & kPlineWidths) != 0;
    const bool bordered = closed && !widths && polyline.HasFlag(kEntFlagFilled);
    const auto lockedUnless = [&](bool editable) { return row.switches | (editable ? 0 : kPropLocked); };
    switch (row.propertyId) {
    case kPropPlineFilled:
        return lockedUnless(closed && !widths);
    case kPropPlineBorder:
    case kPropEntBorderColor:
        return lockedUnless(bordered);
    case kPropPlineConstRadius:
        return lockedUnless((polyline.plineFlags & kPlineConstRadius) != 0);
    case kPropPlineStartAngle:
        return lockedUnless((polyline.plineFlags & kPlineStartVector) != 0);
    case kPropPlineHasEndAngle:
        return lockedUnless(!closed);
    case kPropPlineEndAngle:
        return lockedUnless((polyline.plineFlags & kPlineEndVector) != 0 && !closed);
    case kPropVertexFixed:
        return lockedUnless(!IsOpenEnd(polyline, polyline.CurrentVertex()));
    case kPropVertexRadius:
    case kRowCornerTangent:
    case kRowCornerBisector:
        if ((polyline.plineFlags & kPlineConstRadius) != 0 || IsOpenEnd(polyline, polyline.CurrentVertex()))
            return row.switches | kPropReadOnly;
        return row.switches;
    default:
        return row.switches;
    }
}

std::u16string Flag(uint32_t flags, uint32_t bit)
{
    return FlagText((flags & bit) != 0);
}

// A typed 0 or 1 into a switch of the current vertex.
bool PutVertexSwitch(KxDbPolyline& polyline, int propertyId, std::u16string_view text)
{
    return ParseIntegerThen(text, [&](int32_t value) {
        ValueCells().boolValue = value != 0;
        if (polyline.CurrentVertex())
            polyline.CurrentVertex()->PutProp(propertyId, PropCellKind::Bool);
    });
}

using Pline = KxDbPolyline;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// The values the polyline serves itself; the vertex rows' texts come from the current vertex first
// and the fill rows' texts from the fill rows' helpers. The window's rows follow the fit type in the
// row lists above.
constexpr KxPropSpec<Pline> kProps[] = {
    {{kPropPlineFit, 0, 0, nullptr},
     "kxPropPlineFit",
     KxPropValue::Int,
     [](const Pline& o, Cells& cells) { return (cells.intValue = o.fitType, true); },
     [](Pline& o, const Cells& cells, Cell) { return o.SetFitType(cells.intValue); },
     [](const Pline& o, Text& text) { return (text = platform::FormatInteger(o.fitType), true); },
     [](Pline& o, Typed text) {
         const std::optional<int32_t> type = ParsePlainInteger(text);
         return type && o.SetFitType(*type);
     }},
    {{kPropPlineVertexCount, 0, 0, nullptr},
     "kxPropPlineVertexCount",
     KxPropValue::Int,
     [](const Pline& o, Cells& cells) {
         return (cells.intValue = o.SimplifiedCount() >= 2 ? o.SimplifiedCount() : o.VertexCount(), true);
     },
     nullptr,
     [](const Pline& o, Text& text) { return (text = platform::FormatInteger(o.VertexCount()), true); }},
    {{kPropPlinePathCount, 0, 0, nullptr},
     "kxPropPlinePathCount",
     KxPropValue::Int,
     [](const Pline& o, Cells& cells) { return (cells.intValue = o.pathCount, true); }},
    {{kPropPlineConstWidth, 0, 0, nullptr},
     "kxPropPlineConstWidth",
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) {
         cells.floatValue = o.constWidth;
         cells.boolValue = (o.plineFlags & kPlineConstWidth) != 0;
         return true;
     },
     [](Pline& o, const Cells& cells, Cell cell) { // A switch puts the width already held back onto every vertex.
         o.SetConstWidth(cell == Cell::Bool ? o.constWidth : cells.floatValue);
         return true;
     },
     [](const Pline& o, Text& text) {
         return (text = (o.plineFlags & kPlineConstWidth) != 0 ? FormatDistance(o.constWidth, o.GetDrawing()) : u"*",
                 true);
     },
     [](Pline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetConstWidth(v); }); }},
    {{kPropPlineConstRadius, 0, 0, nullptr},
     "kxPropPlineConstRadius",
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) {
         cells.floatValue = o.constRadius;
         cells.boolValue = (o.plineFlags & kPlineConstRadius) != 0;
         return true;
     },
     [](Pline& o, const Cells& cells, Cell cell) {
         if (cell != Cell::Bool)
             return o.SetConstRadius(cells.floatValue);
         o.SetHasConstRadius(cells.boolValue);
         return true;
     },
     [](const Pline& o, Text& text) { return (text = FormatDistance(o.constRadius, o.GetDrawing()), true); },
     [](Pline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetConstRadius(v); }); }},
    {{kRowHasConstRadius, 0, 0, nullptr},
     nullptr,
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineConstRadius), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetHasConstRadius(v != 0); }); }},
    {{kPropPlineChamfer, 0, 0, nullptr},
     "kxPropPlineChamfer",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = (o.plineFlags & kPlineChamfer) != 0, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetChamfer(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineChamfer), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetChamfer(v != 0); }); }},
    {{kPropPlineLength, 0, 0, nullptr},
     "kxPropPlineLength",
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.cachedLength, true); },
     nullptr,
     [](const Pline& o, Text& text) { return (text = FormatDistance(o.cachedLength, o.GetDrawing()), true); }},
    {{kPropPlineArea, 0, 0, nullptr},
     "kxPropPlineArea",
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.cachedArea, true); },
     nullptr,
     [](const Pline& o, Text& text) { return (text = FormatReal(o.cachedArea, kAreaPrecision), true); }},
    {{kPropPlineClosed, 0, 0, nullptr},
     "kxPropPlineClosed",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.IsClosed(), true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetClosed(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineClosed), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetClosed(v != 0); }); }},
    {{kPropPlineFilled, 0, 0, nullptr},
     "kxPropPlineFilled",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagFilled), true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetFilled(cells.boolValue), true); },
     nullptr,
     [](Pline& o, Typed text) { // Only a closed polyline fills.
         return ParseIntegerThen(text, [&](int32_t v) {
             if (o.IsClosed())
                 o.SetFilled(v != 0);
         });
     }},
    {{kPropPlineBorder, 0, 0, nullptr},
     "kxPropPlineBorder",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagBorder), true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetBorder(cells.boolValue), true); },
     nullptr,
     [](Pline& o, Typed text) {
         return ParseIntegerThen(text, [&](int32_t v) {
             if (o.IsClosed() && o.HasFlag(kEntFlagFilled))
                 o.SetBorder(v != 0);
         });
     }},
    {{kPropEntBorderColor, 0, 0, nullptr},
     "kxPropEntBorderColor",
     KxPropValue::Text,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) {
         const std::optional<int32_t> position = ParsePlainInteger(text);
         uint32_t color = 0;
         if (!position || !ColorAtListPosition(o.GetDrawing(), *position, color))
             return false;
         o.SetBorderColor(color);
         return true;
     }},
    FillAlphaRow<Pline>(),
    {{kPropPlineHasStartAngle, 0, 0, nullptr},
     "kxPropPlineHasStartAngle",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = (o.plineFlags & kPlineStartVector) != 0, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetHasStartAngle(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineStartVector), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetHasStartAngle(v != 0); }); }},
    {{kPropPlineStartAngle, 0, 0, nullptr},
     "kxPropPlineStartAngle",
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.startAngle, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetStartAngle(cells.floatValue), true); },
     [](const Pline& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.startAngle), true);
     },
     [](Pline& o, Typed text) { return ParseAngleThen(o, text, &KxDbPolyline::SetStartAngle); }},
    {{kPropPlineHasEndAngle, 0, 0, nullptr},
     "kxPropPlineHasEndAngle",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = (o.plineFlags & kPlineEndVector) != 0, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetHasEndAngle(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineEndVector), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetHasEndAngle(v != 0); }); }},
    {{kPropPlineEndAngle, 0, 0, nullptr},
     "kxPropPlineEndAngle",
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.endAngle, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetEndAngle(cells.floatValue), true); },
     [](const Pline& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.endAngle), true);
     },
     [](Pline& o, Typed text) { return ParseAngleThen(o, text, &KxDbPolyline::SetEndAngle); }},
    {{kPropPlineCounterClockwise, 0, 0, nullptr},
     "kxPropPlineCounterClockwise",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.orientation != 0, true); }},
    {{kPropPlineClockwise, 0, 0, nullptr},
     "kxPropPlineClockwise",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.orientation == 0, true); }},
    {{kPropPlineUniformZ, 0, 0, nullptr},
     "kxPropPlineUniformZ",
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.IsElevationUniform(), true); }},
    {{kPropPlineElevation, 0, 0, nullptr},
     "kxPropPlineElevation",
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const Pline& o, Text& text) {
         return (text = o.IsElevationUniform() ? FormatDistance(o.Z(), o.GetDrawing()) : u"*", true);
     },
     [](Pline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetElevation(v); }); }},
    {{kRowVertexIndex, 0, 0, nullptr},
     nullptr,
     KxPropValue::Int,
     nullptr,
     nullptr,
     [](const Pline& o, Text& text) {
         return (text = platform::FormatInteger(o.CurrentVertex() ? o.CurrentVertex()->GetIndex() : -1), true);
     },
     [](Pline& o, Typed text) {
         const std::optional<int32_t> index = ParsePlainInteger(text);
         KxVertex* vertex = o.FirstVertex();
         for (int i = 0; index && vertex && i < *index; ++i)
             vertex = vertex->NextVertex();
         if (!index || *index < 0 || !vertex)
             return false;
         o.SetCurrentVertex(vertex);
         return true;
     }},
    {{kPropVertexPathEnd, 0, 0, nullptr},
     "kxPropVertexPathEnd",
     KxPropValue::Bool,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) { return PutVertexSwitch(o, kPropVertexPathEnd, text); }},
    {{kPropVertexFixed, 0, 0, nullptr},
     "kxPropVertexFixed",
     KxPropValue::Bool,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) { return PutVertexSwitch(o, kPropVertexFixed, text); }},
    {{kPropVertexStartWidth, 0, 0, nullptr},
     "kxPropVertexStartWidth",
     KxPropValue::Float,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) {
         return ParseNumberThen(text, [&](double v) {
             if (o.CurrentVertex())
                 o.SetVertexStartWidth(*o.CurrentVertex(), v);
         });
     }},
    {{kPropVertexEndWidth, 0, 0, nullptr},
     "kxPropVertexEndWidth",
     KxPropValue::Float,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) { // The last vertex of an open polyline has no segment to end.
         return ParseNumberThen(text, [&](double v) {
             if (o.CurrentVertex() && o.CurrentVertex()->Successor())
                 o.SetVertexEndWidth(*o.CurrentVertex(), v);
         });
     }},
    {{kPropVertexArcLength, 0, 0, nullptr},
     "kxPropVertexArcLength",
     KxPropValue::Float,
     nullptr,
     nullptr,
     nullptr,
     [](Pline&, Typed) { return true; }},
    {{kPropVertexArcRadius, 0, 0, nullptr},
     "kxPropVertexArcRadius",
     KxPropValue::Float,
     nullptr,
     nullptr,
     nullptr,
     [](Pline&, Typed) { return true; }},
};

} // namespace polyline_properties_detail

std::span<const KxPropSpec<KxDbPolyline>> KxDbPolyline::PropTable()
{
    return polyline_properties_detail::kProps;
}

int KxDbPolyline::GetSubCount() const
{
    return CommonThenFitRowCount(polyline_properties_detail::kCommonRows, polyline_properties_detail::FitRows(fitType));
}

bool KxDbPolyline::ListProps(int position, KxPropDesc& descriptor) const
{
    using namespace polyline_properties_detail;
    const KxPropRow* row = CommonThenFitRow(kCommonRows, FitRows(fitType), position);
    if (!row)
        return false;
    const KxPropRow& entry = *row;
    FillEntityRow(*this, entry, RowSwitches(*this, entry), descriptor);
    if (entry.propertyId == kPropPlineFit)
        for (int type :
             {kPlineFitBulge, kPlineFitQuad, kPlineFitCubic, kPlineFitSpline, kPlineFitRound, kPlineFitLinQuad})
            descriptor.AddChoice(type);
    return true;
}

bool KxDbPolyline::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace polyline_properties_detail;
    if (GetFillRowText(*this, kFillRows, propertyId, text))
        return true;
    const KxVertex* previous = current_ ? Previous(*this, *current_) : nullptr;
    if (std::optional<std::u16string> vertexText = VertexRowText(GetDrawing(), current_, previous, propertyId)) {
        text = std::move(*vertexText);
        return true;
    }
    return TextByTable<Pline>(kProps, *this, propertyId, text);
}

bool KxDbPolyline::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbPolyline>(polyline_properties_detail::kProps, *this, propertyId);
}

bool KxDbPolyline::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbPolyline>(polyline_properties_detail::kProps, *this, propertyId, cell);
}

bool KxDbPolyline::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace polyline_properties_detail;
    const KxVertex* previous = current_ ? Previous(*this, *current_) : nullptr;
    std::optional<bool> taken = PutVertexRowText(GetDrawing(), current_, previous, propertyId, text);
    if (!taken)
        taken = ParseByTable<Pline>(kProps, *this, propertyId, text);
    if (*taken)
        SetFlagBits(kEntFlagRefresh, true);
    return *taken;
}

void KxDbPolyline::SetVertexStartWidth(KxVertex& vertex, double width)
{
    vertex.startWidth = width > 0 ? width : 0;
    vertex.NotifyChanged(kPropVertexStartWidth);
    VertexWidthChanged(vertex.startWidth);
}

void KxDbPolyline::SetVertexEndWidth(KxVertex& vertex, double width)
{
    vertex.endWidth = width > 0 ? width : 0;
    vertex.NotifyChanged(kPropVertexEndWidth);
    VertexWidthChanged(vertex.endWidth);
}

void KxDbPolyline::VertexWidthChanged(double width)
{
    if (width > 0) {
        plineFlags |= kPlineWidths;
        SetFilled(false);
    }
    if ((plineFlags & kPlineConstWidth) != 0 && width != constWidth)
        SetFlag(kPlineConstWidth, false, kPropPlineConstWidth);
    SetFlagBits(kEntFlagRefresh, true);
}

void KxDbPolyline::SetElevation(double z)
{
    for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        vertex->z = z;
    SetZ(z);
}

} // namespace kx
