// The polyline's typed property values (3301 to 3320), its property rows by fit type and their
// texts, and the width and elevation setters the rows share with the commands. Every put answers
// whether the value was taken.
#include "entities/polyline.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "entities/vertex_rows.h"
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

// Describes the polyline to the property window and carries values both ways. Row lists, one
// shared and one per fit type, settle which rows are shown and in what order, while kProps says
// how a value is read, put, shown as text or parsed. ListProps and GetSubCount draw on the lists;
// the text and value methods use the table, texts only after the vertex rows have had their turn.
// Vertex rows act on the current vertex, which the vertex index row selects. Vertex widths end in
// VertexWidthChanged, which brings the width, constant-width and fill flags into line.
constexpr KxFillRowIds kFillRows{kxPropPlineFilled, kxPropPlineBorder};

// These rows stand before the fit type's own, whatever the fit. The fit row carries kPropRelist
// because a new fit type swaps the rows that follow.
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
constexpr KxPropRow kVertexZ{kxPropVertexZ, kPropKindText, 0, u"PROP_PLINE_VERZ"};
constexpr KxPropRow kPathEnd{kxPropVertexPathEnd, kPropKindSwitch, 0, u"PROP_PLINE_ENDPATH"};

// Only this fit lists the vertex bulge and the start and end widths; the round fit uses the same
// bulge field as a corner radius and lists kCornerRows instead.
constexpr auto kBulgeRows = JoinRows({kVertexCount}, kCurrentVertexRows, {kVertexZ, kBulgeRow, kPathEnd}, kSegmentRows,
                                     {{kxPropVertexStartWidth, kPropKindText, 0, u"PROP_PLINE_WSTA"},
                                      {kxPropVertexEndWidth, kPropKindText, 0, u"PROP_PLINE_WEND"}});

constexpr auto kBSplineRows = JoinRows({kVertexCount}, kCurrentVertexRows, {kVertexZ, kPathEnd});

// Each switch stands before its angle, because RowSwitches locks the angle until the vector's flag
// is set.
constexpr auto kFitSplineRows = JoinRows({{kxPropPlineHasStartAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGSTA"},
                                          {kxPropPlineStartAngle, kPropKindText, 0, u"PROP_PLINE_ANGSTA"},
                                          {kxPropPlineHasEndAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGEND"},
                                          {kxPropPlineEndAngle, kPropKindText, 0, u"PROP_PLINE_ANGEND"},
                                          kVertexCount},
                                         kCurrentVertexRows, {kVertexZ});

// The switch needs an identifier of its own, since kxPropPlineConstRadius already names the radius
// text in the next row.
constexpr auto kRoundRows = JoinRows({{kRowHasConstRadius, kPropKindSwitch, 0, u"PROP_PLINE_HASCRAD"},
                                      {kxPropPlineConstRadius, kPropKindText, 0, u"PROP_PLINE_CRAD"},
                                      {kxPropPlineChamfer, kPropKindSwitch, 0, u"PROP_PLINE_CHAMFER"},
                                      kVertexCount},
                                     kCurrentVertexRows, {kVertexZ}, kCornerRows);

constexpr auto kLinQuadRows =
    JoinRows({kVertexCount}, kCurrentVertexRows,
             {kVertexZ, {kxPropVertexFixed, kPropKindSwitch, 0, u"PROP_PLINE_FIX"}, kPathEnd});

// The spans point at constants with static storage, so they stay valid after the return; an
// unknown fit type gives an empty one and leaves just the common rows.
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

// The switches that follow the polyline's state.
int RowSwitches(const KxDbPolyline& polyline, const KxPropRow& row)
{
    const bool closed = polyline.IsClosed();
    const bool widths = (polyline.plineFlags & kPlineWidths) != 0;
    // A border needs a fill, and a fill needs a closed outline without widths, so this condition
    // includes the one for the fill row.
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
        // A closed polyline has no free end, so the end vector is locked; the start vector stays
        // available, as it does in the grips.
        return lockedUnless(!closed);
    case kxPropPlineEndAngle:
        return lockedUnless((polyline.plineFlags & kPlineEndVector) != 0 && !closed);
    case kxPropVertexFixed:
        return lockedUnless(!IsOpenEnd(polyline, polyline.CurrentVertex()));
    case kxPropVertexRadius:
    case kRowCornerTangent:
    case kRowCornerBisector:
        return CornerRowSwitches(polyline, row, (polyline.plineFlags & kPlineConstRadius) != 0);
    default:
        return row.switches;
    }
}

// Wraps a flag bit as a function, the form in which the table's row templates take a state to
// read.
template <uint32_t Bit>
bool HasPlineFlag(const KxDbPolyline& polyline)
{
    return (polyline.plineFlags & Bit) != 0;
}

// The orientation byte is 1 for a ring that runs clockwise.
bool IsCounterClockwise(const KxDbPolyline& polyline)
{
    // Zero also stands for a ring without area, as the measuring sets 1 only for a positive sum:
    // (0,0), (0,1), (1,1), (1,0) sums to 2 and is clockwise, while the reverse order gives -2.
    return polyline.orientation == 0;
}

bool IsClockwise(const KxDbPolyline& polyline)
{
    return polyline.orientation != 0;
}

// A typed 0 or 1 into a switch of the current vertex.
template <int PropertyId>
bool PutVertexSwitch(KxDbPolyline& polyline, std::u16string_view text)
{
    return ParseIntegerThen(text, [&](int32_t value) {
        // The value travels through the shared cells, so it must be stored before PutProp is
        // called; any non-zero number counts as on.
        ValueCells().boolValue = value != 0;
        if (polyline.CurrentVertex())
            polyline.CurrentVertex()->PutProp(PropertyId, PropCellKind::Bool);
    });
}

// A typed width of the current vertex; the last vertex of an open polyline has no segment to end.
template <void (KxDbPolyline::*Set)(KxVertex&, double), bool EndsSegment>
bool PutVertexWidth(KxDbPolyline& polyline, std::u16string_view text)
{
    return ParseNumberThen(text, [&](double width) {
        KxVertex* vertex = polyline.CurrentVertex();
        // The lambda returns nothing, so a dropped end width on the last vertex of an open
        // polyline is not reported; the answer comes from the parsing alone.
        if (vertex && (!EndsSegment || vertex->Successor()))
            (polyline.*Set)(*vertex, width);
    });
}

// A typed fill or border switch, taken only while the polyline shows it: only a closed polyline fills,
// and only a filled one has a border.
template <auto Set, auto Shows>
bool PutFillSwitch(KxDbPolyline& polyline, std::u16string_view text)
{
    return ParseIntegerThen(text, [&](int32_t value) {
        if (std::invoke(Shows, polyline))
            std::invoke(Set, polyline, value != 0);
    });
}

bool IsClosedAndFilled(const KxDbPolyline& polyline)
{
    return polyline.IsClosed() && polyline.HasFlag(kEntFlagFilled);
}

// The arc length and radius of the current vertex are only shown: a typed text changes nothing.
bool IgnoreTypedText(KxDbPolyline&, std::u16string_view)
{
    return true;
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
    IntegerRow<Pline, &Pline::fitType, &Pline::SetFitType>(kxPropPlineFit, kPropKindText, nullptr),
    {{kxPropPlineVertexCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Pline& o, Cells& cells) {
         // The value is the simplified count once that reaches 2, the text the full count: 10
         // vertices simplified to 4 give value 4 and text 10, but simplified to 1 they give 10 for
         // both.
         return (cells.intValue = o.SimplifiedCount() >= 2 ? o.SimplifiedCount() : o.VertexCount(), true);
     },
     nullptr,
     [](const Pline& o, Text& text) { return (text = platform::FormatInteger(o.VertexCount()), true); }},
    ValueRow<Pline, &Pline::pathCount>(kxPropPlinePathCount),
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
         // With the flag off, constWidth no longer speaks for the vertices, so an asterisk is
         // shown instead of a number.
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
         // A number sets the radius and passes on the answer of SetConstRadius; a Bool cell only
         // turns the constant radius on or off.
         if (cell != Cell::Bool)
             return o.SetConstRadius(cells.floatValue);
         o.SetHasConstRadius(cells.boolValue);
         return true;
     },
     [](const Pline& o, Text& text) { return (text = FormatDistance(o.constRadius, o.GetDrawing()), true); },
     [](Pline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetConstRadius(v); }); }},
    WithoutTypedValue(
        SwitchRow<Pline, HasPlineFlag<kPlineConstRadius>, &Pline::SetHasConstRadius>(kRowHasConstRadius, nullptr)),
    SwitchRow<Pline, HasPlineFlag<kPlineChamfer>, &Pline::SetChamfer>(kxPropPlineChamfer, nullptr),
    DistanceRow<Pline, &Pline::cachedLength, nullptr>(kxPropPlineLength, nullptr),
    NumberRow<Pline, &Pline::cachedArea, nullptr, kAreaPrecision>(kxPropPlineArea, nullptr),
    SwitchRow<Pline, &Pline::IsClosed, &Pline::SetClosed>(kxPropPlineClosed, nullptr),
    {{kxPropPlineFilled, 0, 0, nullptr},
     KxPropValue::Bool,
     ReadAs<Pline, bool, FlagIsOn<kEntFlagFilled>{}>,
     PutAs<Pline, bool, &Pline::SetFilled>,
     nullptr,
     PutFillSwitch<&Pline::SetFilled, &Pline::IsClosed>},
    {{kxPropPlineBorder, 0, 0, nullptr},
     KxPropValue::Bool,
     ReadAs<Pline, bool, FlagIsOn<kEntFlagBorder>{}>,
     PutAs<Pline, bool, &Pline::SetBorder>,
     nullptr,
     PutFillSwitch<&Pline::SetBorder, IsClosedAndFilled>},
    {{kxPropEntBorderColor, 0, 0, nullptr},
     KxPropValue::Text,
     nullptr,
     nullptr,
     nullptr,
     [](Pline& o, Typed text) {
         // The text is a position in the colour list, not a colour value; text that is no number,
         // or a position without a colour, is refused before the border changes.
         const std::optional<int32_t> position = ParsePlainInteger(text);
         uint32_t color = 0;
         if (!position || !ColorAtListPosition(o.GetDrawing(), *position, color))
             return false;
         o.SetBorderColor(color);
         return true;
     }},
    FillAlphaRow<Pline>(),
    SwitchRow<Pline, HasPlineFlag<kPlineStartVector>, &Pline::SetHasStartAngle>(kxPropPlineHasStartAngle, nullptr),
    AngleRow<Pline, &Pline::startAngle, &Pline::SetStartAngle>(kxPropPlineStartAngle, nullptr),
    SwitchRow<Pline, HasPlineFlag<kPlineEndVector>, &Pline::SetHasEndAngle>(kxPropPlineHasEndAngle, nullptr),
    AngleRow<Pline, &Pline::endAngle, &Pline::SetEndAngle>(kxPropPlineEndAngle, nullptr),
    ValueRow<Pline, IsCounterClockwise>(kxPropPlineCounterClockwise),
    ValueRow<Pline, IsClockwise>(kxPropPlineClockwise),
    ValueRow<Pline, &Pline::IsElevationUniform>(kxPropPlineUniformZ),
    {{kxPropPlineElevation, 0, 0, nullptr},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const Pline& o, Text& text) {
         // A height is shown only if the vertices agree on it; SetElevation gives Z() the same
         // height as theirs.
         return (text = o.IsElevationUniform() ? FormatDistance(o.Z(), o.GetDrawing()) : u"*", true);
     },
     [](Pline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetElevation(v); }); }},
    {{kRowVertexIndex, 0, 0, nullptr},
     KxPropValue::Int,
     nullptr,
     nullptr,
     ShowCurrentVertexIndex<Pline>,
     [](Pline& o, Typed text) {
         const std::optional<int32_t> index = ParsePlainInteger(text);
         KxVertex* vertex = o.FirstVertex();
         // Counts from 0: typing 2 takes two steps to the third vertex, and with three vertices 3
         // runs off the end and is refused.
         for (int i = 0; index && vertex && i < *index; ++i)
             vertex = vertex->NextVertex();
         // A negative index takes no step and would pass as the first vertex, so it needs its own
         // test.
         if (!index || *index < 0 || !vertex)
             return false;
         o.SetCurrentVertex(vertex);
         return true;
     }},
    TypedTextRow<Pline>(kxPropVertexPathEnd, KxPropValue::Bool, PutVertexSwitch<kxPropVertexPathEnd>),
    TypedTextRow<Pline>(kxPropVertexFixed, KxPropValue::Bool, PutVertexSwitch<kxPropVertexFixed>),
    TypedTextRow<Pline>(kxPropVertexStartWidth, KxPropValue::Float, PutVertexWidth<&Pline::SetVertexStartWidth, false>),
    TypedTextRow<Pline>(kxPropVertexEndWidth, KxPropValue::Float, PutVertexWidth<&Pline::SetVertexEndWidth, true>),
    TypedTextRow<Pline>(kxPropVertexArcLength, KxPropValue::Float, IgnoreTypedText),
    TypedTextRow<Pline>(kxPropVertexArcRadius, KxPropValue::Float, IgnoreTypedText),
};

} // namespace polyline_properties_detail

std::span<const KxPropSpec<KxDbPolyline>> KxDbPolyline::PropTable()
{
    return polyline_properties_detail::kProps;
}

// Must agree with the positions ListProps accepts, hence the same two lists; the count changes
// with the fit type.
int KxDbPolyline::GetSubCount() const
{
    return CommonThenFitRowCount(polyline_properties_detail::kCommonRows, polyline_properties_detail::FitRows(fitType));
}

bool KxDbPolyline::ListProps(int position, KxPropDesc& descriptor) const
{
    using namespace polyline_properties_detail;
    // A null row means that the position has none. RowSwitches is handed in so that the locks
    // follow the polyline's state at the time of listing.
    const KxPropRow* row =
        ListCommonThenFitRow<KxDbPolyline>(*this, kCommonRows, FitRows(fitType), position, RowSwitches, descriptor);
    if (!row)
        return false;
    const KxPropRow& entry = *row;
    if (entry.propertyId == kxPropPlineFit)
        for (int type :
             {kPlineFitBulge, kPlineFitQuad, kPlineFitCubic, kPlineFitSpline, kPlineFitRound, kPlineFitLinQuad})
            descriptor.AddChoice(type);
    return true;
}

bool KxDbPolyline::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace polyline_properties_detail;
    // The fill rows come first because their table entries, such as kxPropPlineFilled, have no
    // text reader of their own.
    if (GetFillRowText(*this, kFillRows, propertyId, text))
        return true;
    // An empty optional means the property is no vertex row, and the table is asked next.
    if (std::optional<std::u16string> vertexText =
            VertexRowText(GetDrawing(), current_, PreviousVertex(*this, current_), propertyId)) {
        text = std::move(*vertexText);
        return true;
    }
    return TextByTable<Pline>(kProps, *this, propertyId, text);
}

bool KxDbPolyline::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbPolyline>(polyline_properties_detail::kProps, *this, propertyId);
}

// The cell kind says which cell holds the new value, which lets one property take a number or a
// switch, as the constant width and radius do.
bool KxDbPolyline::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbPolyline>(polyline_properties_detail::kProps, *this, propertyId, cell);
}

bool KxDbPolyline::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace polyline_properties_detail;
    // Three outcomes: taken, refused, or not a vertex row. Only the last goes on to the table, so
    // a refused vertex text is not tried a second time.
    std::optional<bool> taken =
        PutVertexRowText(GetDrawing(), current_, PreviousVertex(*this, current_), propertyId, text);
    if (!taken)
        taken = ParseByTable<Pline>(kProps, *this, propertyId, text);
    if (*taken)
        SetFlagBits(kEntFlagRefresh, true);
    return *taken;
}

// Zero, negative and not-a-number widths all become 0, and the stored value rather than the given
// one decides the flags.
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
    // Widths and fill exclude each other, so a positive width turns the fill off. A width of 0
    // leaves kPlineWidths set, as other vertices may still be wide.
    if (width > 0) {
        plineFlags |= kPlineWidths;
        SetFilled(false);
    }
    // With a constant width of 0.5, setting a vertex to 0.5 again keeps the flag and 0.2 drops it.
    if ((plineFlags & kPlineConstWidth) != 0 && width != constWidth)
        SetFlag(kPlineConstWidth, false, kxPropPlineConstWidth);
    SetFlagBits(kEntFlagRefresh, true);
}

// Moves the vertices and the polyline's own Z together; the elevation text shows Z() on behalf of
// the vertices, so a height set on one side only would be misreported.
void KxDbPolyline::SetElevation(double z)
{
    for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        vertex->z = z;
    SetZ(z);
}

} // namespace kx
