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
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <span>

namespace kx {

namespace polyline_properties_detail {

// A row identifier that only the property window uses.
constexpr int kRowHasConstRadius = 2;

constexpr KxFillRowIds kFillRows{kxPropPlineFilled, kxPropPlineBorder};

constexpr KxPropRow kCommonRows[] = {
    {0, kPropKindHeader, 0, u"PROP_PLINE"},
    {kxPropPlineFit, kPropKindChoice, kPropRelist, u"PROP_PLINE_FIT"},
    {kxPropPlineClosed, kPropKindSwitch, 0, u"PROP_PLINE_CLOSED"},
    {kxPropPlineFilled, kPropKindSwitch, 0, u"PROP_PLINE_FILLED"},
    {kxPropPlineBorder, kPropKindSwitch, 0, u"PROP_PLINE_BORDER"},
    {kxPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
    {kxPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
    {kxPropPlineElevation, kPropKindText, 0, u"PROP_PLINE_Z"},
    {kxPropPlineConstWidth, kPropKindText, 0, u"PROP_PLINE_W"},
    {kxPropPlineLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_LEN"},
    {kxPropPlineArea, kPropKindText, kPropReadOnly, u"PROP_PLINE_AREA"},
};

constexpr KxPropRow kVertexCount{kxPropPlineVertexCount, kPropKindText, kPropReadOnly, u"PROP_PLINE_NVERS"};
constexpr KxPropRow kVertexHeader{0, kPropKindHeader, 0, u"PROP_PLINE_VER"};
constexpr KxPropRow kVertexIndex{kRowVertexIndex, kPropKindText, 0, u"PROP_PLINE_IVER"};
constexpr KxPropRow kVertexX{kxPropVertexX, kPropKindText, 0, u"PROP_PLINE_VERX"};
constexpr KxPropRow kVertexY{kxPropVertexY, kPropKindText, 0, u"PROP_PLINE_VERY"};
constexpr KxPropRow kVertexZ{kxPropVertexZ, kPropKindText, 0, u"PROP_PLINE_VERZ"};
constexpr KxPropRow kPathEnd{kxPropVertexPathEnd, kPropKindSwitch, 0, u"PROP_PLINE_ENDPATH"};

constexpr KxPropRow kBulgeRows[] = {
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kxPropVertexBulge, kPropKindText, 0, u"PROP_PLINE_BULGE"},
    kPathEnd,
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
    {kxPropVertexStartWidth, kPropKindText, 0, u"PROP_PLINE_WSTA"},
    {kxPropVertexEndWidth, kPropKindText, 0, u"PROP_PLINE_WEND"},
};

constexpr KxPropRow kBSplineRows[] = {kVertexCount, kVertexHeader, kVertexIndex, kVertexX,
                                      kVertexY,     kVertexZ,      kPathEnd};

constexpr KxPropRow kFitSplineRows[] = {
    {kxPropPlineHasStartAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGSTA"},
    {kxPropPlineStartAngle, kPropKindText, 0, u"PROP_PLINE_ANGSTA"},
    {kxPropPlineHasEndAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGEND"},
    {kxPropPlineEndAngle, kPropKindText, 0, u"PROP_PLINE_ANGEND"},
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
};

constexpr KxPropRow kRoundRows[] = {
    {kRowHasConstRadius, kPropKindSwitch, 0, u"PROP_PLINE_HASCRAD"},
    {kxPropPlineConstRadius, kPropKindText, 0, u"PROP_PLINE_CRAD"},
    {kxPropPlineChamfer, kPropKindSwitch, 0, u"PROP_PLINE_CHAMFER"},
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kxPropVertexRadius, kPropKindText, 0, u"PROP_PLINE_RADIUS"},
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
    {kxPropVertexFixed, kPropKindSwitch, 0, u"PROP_PLINE_FIX"},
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
    case kxPropPlineFilled:
        return lockedUnless(closed && !widths);
    case kxPropPlineBorder:
    case kxPropEntBorderColor:
        return lockedUnless(bordered);
    case kxPropPlineConstRadius:
        return lockedUnless((polyline.plineFlags & kPlineConstRadius) != 0);
    case kxPropPlineStartAngle:
        return lockedUnless((polyline.plineFlags & kPlineStartVector) != 0);
    case kxPropPlineHasEndAngle:
        return lockedUnless(!closed);
    case kxPropPlineEndAngle:
        return lockedUnless((polyline.plineFlags & kPlineEndVector) != 0 && !closed);
    case kxPropVertexFixed:
        return lockedUnless(!IsOpenEnd(polyline, polyline.CurrentVertex()));
    case kxPropVertexRadius:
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
    {{kxPropPlineFit, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Pline& o, Cells& cells) { return (cells.intValue = o.fitType, true); },
     [](Pline& o, const Cells& cells, Cell) { return o.SetFitType(cells.intValue); },
     [](const Pline& o, Text& text) { return (text = platform::FormatInteger(o.fitType), true); },
     [](Pline& o, Typed text) {
         const std::optional<int32_t> type = ParsePlainInteger(text);
         return type && o.SetFitType(*type);
     }},
    {{kxPropPlineVertexCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Pline& o, Cells& cells) {
         return (cells.intValue = o.SimplifiedCount() >= 2 ? o.SimplifiedCount() : o.VertexCount(), true);
     },
     nullptr,
     [](const Pline& o, Text& text) { return (text = platform::FormatInteger(o.VertexCount()), true); }},
    {{kxPropPlinePathCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Pline& o, Cells& cells) { return (cells.intValue = o.pathCount, true); }},
    {{kxPropPlineConstWidth, 0, 0, nullptr},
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
    {{kxPropPlineConstRadius, 0, 0, nullptr},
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
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineConstRadius), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetHasConstRadius(v != 0); }); }},
    {{kxPropPlineChamfer, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = (o.plineFlags & kPlineChamfer) != 0, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetChamfer(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineChamfer), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetChamfer(v != 0); }); }},
    {{kxPropPlineLength, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.cachedLength, true); },
     nullptr,
     [](const Pline& o, Text& text) { return (text = FormatDistance(o.cachedLength, o.GetDrawing()), true); }},
    {{kxPropPlineArea, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.cachedArea, true); },
     nullptr,
     [](const Pline& o, Text& text) { return (text = FormatReal(o.cachedArea, kAreaPrecision), true); }},
    {{kxPropPlineClosed, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.IsClosed(), true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetClosed(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineClosed), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetClosed(v != 0); }); }},
    {{kxPropPlineFilled, 0, 0, nullptr},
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
    {{kxPropPlineBorder, 0, 0, nullptr},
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
    {{kxPropEntBorderColor, 0, 0, nullptr},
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
    {{kxPropPlineHasStartAngle, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = (o.plineFlags & kPlineStartVector) != 0, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetHasStartAngle(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineStartVector), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetHasStartAngle(v != 0); }); }},
    {{kxPropPlineStartAngle, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.startAngle, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetStartAngle(cells.floatValue), true); },
     [](const Pline& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.startAngle), true);
     },
     [](Pline& o, Typed text) { return ParseAngleThen(o, text, &KxDbPolyline::SetStartAngle); }},
    {{kxPropPlineHasEndAngle, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = (o.plineFlags & kPlineEndVector) != 0, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetHasEndAngle(cells.boolValue), true); },
     [](const Pline& o, Text& text) { return (text = Flag(o.plineFlags, kPlineEndVector), true); },
     [](Pline& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetHasEndAngle(v != 0); }); }},
    {{kxPropPlineEndAngle, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Pline& o, Cells& cells) { return (cells.floatValue = o.endAngle, true); },
     [](Pline& o, const Cells& cells, Cell) { return (o.SetEndAngle(cells.floatValue), true); },
     [](const Pline& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.endAngle), true);
     },
     [](Pline& o, Typed text) { return ParseAngleThen(o, text, &KxDbPolyline::SetEndAngle); }},
    {{kxPropPlineCounterClockwise, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.orientation != 0, true); }},
    {{kxPropPlineClockwise, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.orientation == 0, true); }},
    {{kxPropPlineUniformZ, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Pline& o, Cells& cells) { return (cells.boolValue = o.IsElevationUniform(), true); }},
    {{kxPropPlineElevation, 0, 0, nullptr},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const Pline& o, Text& text) {
         return (text = o.IsElevationUniform() ? FormatDistance(o.Z(), o.GetDrawing()) : u"*", true);
     },
     [](Pline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetElevation(v); }); }},
    {{kRowVertexIndex, 0, 0, nullptr},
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
    {{kxPropVertexPathEnd, 0, 0, nullptr},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) { return PutVertexSwitch(o, kxPropVertexPathEnd, text); }},
    {{kxPropVertexFixed, 0, 0, nullptr},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) { return PutVertexSwitch(o, kxPropVertexFixed, text); }},
    {{kxPropVertexStartWidth, 0, 0, nullptr},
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
    {{kxPropVertexEndWidth, 0, 0, nullptr},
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
    {{kxPropVertexArcLength, 0, 0, nullptr},
     KxPropValue::Float,
     nullptr,
     nullptr,
     nullptr,
     [](Pline&, Typed) { return true; }},
    {{kxPropVertexArcRadius, 0, 0, nullptr},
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
    if (entry.propertyId == kxPropPlineFit)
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
    vertex.NotifyChanged(kxPropVertexStartWidth);
    VertexWidthChanged(vertex.startWidth);
}

void KxDbPolyline::SetVertexEndWidth(KxVertex& vertex, double width)
{
    vertex.endWidth = width > 0 ? width : 0;
    vertex.NotifyChanged(kxPropVertexEndWidth);
    VertexWidthChanged(vertex.endWidth);
}

void KxDbPolyline::VertexWidthChanged(double width)
{
    if (width > 0) {
        plineFlags |= kPlineWidths;
        SetFilled(false);
    }
    if ((plineFlags & kPlineConstWidth) != 0 && width != constWidth)
        SetFlag(kPlineConstWidth, false, kxPropPlineConstWidth);
    SetFlagBits(kEntFlagRefresh, true);
}

void KxDbPolyline::SetElevation(double z)
{
    for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        vertex->z = z;
    SetZ(z);
}

} // namespace kx
