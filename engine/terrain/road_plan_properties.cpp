// The road plan's property table: its rows, their texts and its typed property values. The vertex
// rows show the current vertex and its curve element, and nothing while there is none.
#include "terrain/road_plan.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

namespace kx {

namespace road_plan_properties_detail {

using Plan = KxDbRPlan;
using Vertex = KxRPlanRec;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr int kRO = kPropReadOnly;

// How a vertex row shows its number: a distance, an angle between directions, or a direction.
enum class Format { distance, angle, direction };

// Distances and angles both take their units from the plan's drawing; only a direction passes true
// for FormatAngle's flag, so a turn and a bearing go through different formatting.
std::u16string Formatted(const Plan& plan, Format format, double value)
{
    const KxDbDrawing* drawing = plan.GetDrawing();
    if (format == Format::distance)
        return FormatDistance(value, drawing);
    return FormatAngle(kAngleUnitOfDrawing, drawing, format == Format::direction, value);
}

// Builds a read-only row for one number of the current vertex. The getter is a template argument,
// so the lambdas capture nothing and can be stored as plain function pointers in a constexpr
// table. The typed value and the text both come from that one getter and cannot drift apart.
template <int Id, Format Shown, double (*Value)(const Vertex&)>
constexpr KxPropSpec<Plan> VertexRow(const char16_t* key)
{
    return {{Id, kPropKindText, kRO, key},
            KxPropValue::Float,
            [](const Plan& o, Cells& cells) {
                const Vertex* v = o.Current();
                // The comma stores the number and then yields true. With no current vertex the &&
                // stops first, so the cells keep what they held and the row answers false.
                return v && (cells.floatValue = Value(*v), true);
            },
            nullptr,
            [](const Plan& o, Text& text) {
                const Vertex* v = o.Current();
                return v && (text = Formatted(o, Shown, Value(*v)), true);
            }};
}

// The typed settings redraw the plan.
template <class Set>
bool Redrawn(Plan& plan, Set set)
{
    set();
    // Raised after the setting has changed, and true is returned whatever the text was: an
    // unreadable marker size, for example, is stored as 0 and still counts as handled.
    plan.SetFlagBits(kEntFlagRefresh, true);
    return true;
}

// Each row gives its id, kind, flags and tag, then the value type and up to four functions: read
// the value, put a value, show the text, take typed text. A nullptr or a missing function closes
// that route, which is how the vertex rows stay read-only. The tags must match those in the
// strings table.
constexpr KxPropSpec<Plan> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_RPLAN"}},
    {{kxPropRPlanLength, kPropKindText, kRO, u"PROP_RPLAN_LEN"},
     KxPropValue::Float,
     [](const Plan& o, Cells& cells) { return (cells.floatValue = o.TotalLength(), true); },
     nullptr,
     [](const Plan& o, Text& text) { return (text = FormatDistance(o.TotalLength(), o.GetDrawing()), true); }},
    {{kxPropRPlanMarkArcs, kPropKindSwitch, 0, u"PROP_RPLAN_MARKARC"},
     KxPropValue::Bool,
     [](const Plan& o, Cells& cells) { return (cells.boolValue = o.markArcs, true); },
     [](Plan& o, const Cells& cells, Cell) { return (o.markArcs = cells.boolValue, true); },
     [](const Plan& o, Text& text) { return (text = FlagText(o.markArcs), true); },
     [](Plan& o, Typed text) { return Redrawn(o, [&] { o.markArcs = ParsePlainInteger(text).value_or(0) != 0; }); }},
    // The marker size is typed in the property window only.
    {{kxPropRPlanMarkSize, kPropKindText, 0, u"PROP_RPLAN_MARKSIZE"},
     KxPropValue::Float,
     [](const Plan& o, Cells& cells) { return (cells.floatValue = o.markerSize, true); },
     nullptr,
     [](const Plan& o, Text& text) { return (text = FormatDistance(o.markerSize, o.GetDrawing()), true); },
     [](Plan& o, Typed text) { return Redrawn(o, [&] { o.markerSize = ParseBoxNumber(text).value_or(0); }); }},
    IntegerRow<Plan, &Plan::VertexCount, nullptr>(kxPropRPlanVertexCount, kPropKindText, u"PROP_RPLAN_NVERS",
                                                  kPropReadOnly),
    {{0, kPropKindHeader, 0, u"PROP_RPLAN_VER"}},
    // A typed index outside the list is ignored; a put one is refused.
    {{kxPropRPlanVertexIndex, kPropKindText, 0, u"PROP_RPLAN_IVER"},
     KxPropValue::Int,
     [](const Plan& o, Cells& cells) { return (cells.intValue = o.CurrentIndex(), true); },
     [](Plan& o, const Cells& cells, Cell) { return o.SetCurrentByIndex(cells.intValue); },
     [](const Plan& o, Text& text) { return (text = platform::FormatInteger(o.CurrentIndex()), true); },
     [](Plan& o, Typed text) {
         // Text that is no integer goes in as -1. The result of SetCurrentByIndex is dropped here,
         // so typing reports success even for a refused index, while the put function above passes
         // the refusal on.
         return Redrawn(o, [&] { o.SetCurrentByIndex(ParsePlainInteger(text).value_or(-1)); });
     }},
    VertexRow<kxPropRPlanVertexX, Format::distance, [](const Vertex& v) { return v.values.position.x; }>(
        u"PROP_RPLAN_X"),
    VertexRow<kxPropRPlanVertexY, Format::distance, [](const Vertex& v) { return v.values.position.y; }>(
        u"PROP_RPLAN_Y"),
    // The deflection says which way the road turns.
    {{kxPropRPlanTurnAngle, kPropKindText, kRO, u"PROP_RPLAN_ANGLE"},
     KxPropValue::Float,
     VertexRow<kxPropRPlanTurnAngle, Format::angle, [](const Vertex& v) { return v.values.curve.deflection; }>(nullptr)
         .read,
     nullptr,
     [](const Plan& o, Text& text) {
         // Written out instead of taken from VertexRow because the text needs a side word after
         // the angle. The typed value still borrows VertexRow's reader, whose null tag goes
         // unused.
         const Vertex* v = o.Current();
         if (!v)
             return false;
         text = Formatted(o, Format::angle, v->values.curve.deflection);
         // A deflection of exactly zero turns neither way and gets no side word.
         if (v->values.curve.deflection != 0)
             text += u" " + std::u16string(GetLangText(v->values.curve.turnLeft ? u"PROP_LEFT" : u"PROP_RIGHT"));
         return true;
     }},
    VertexRow<kxPropRPlanDirection, Format::direction,
              [](const Vertex& v) {
                  // This is the direction leaving the vertex, towards the next one; the last
                  // vertex has none and shows 0.
                  const Vertex* next = v.NextVertex();
                  return next ? AngleFromPoints(next->values.position, v.values.position) : 0;
              }>(u"PROP_RPLAN_DIRANG"),
    VertexRow<kxPropRPlanRadius, Format::distance, [](const Vertex& v) { return v.values.radius; }>(u"PROP_RPLAN_R"),
    VertexRow<kxPropRPlanEntryLength, Format::distance, [](const Vertex& v) { return v.values.entryLength; }>(
        u"PROP_RPLAN_L1"),
    VertexRow<kxPropRPlanArcLength, Format::distance, [](const Vertex& v) { return v.values.curve.circularLength; }>(
        u"PROP_RPLAN_ARCLEN"),
    VertexRow<kxPropRPlanExitLength, Format::distance, [](const Vertex& v) { return v.values.exitLength; }>(
        u"PROP_RPLAN_L2"),
    VertexRow<kxPropRPlanEntryAngle, Format::angle, [](const Vertex& v) { return v.values.curve.entryAngle; }>(
        u"PROP_RPLAN_ANGL1"),
    VertexRow<kxPropRPlanArcAngle, Format::angle, [](const Vertex& v) { return v.values.curve.circularAngle; }>(
        u"PROP_RPLAN_ANGARC"),
    VertexRow<kxPropRPlanExitAngle, Format::angle, [](const Vertex& v) { return v.values.curve.exitAngle; }>(
        u"PROP_RPLAN_ANGL2"),
    VertexRow<kxPropRPlanBisector, Format::distance, [](const Vertex& v) { return v.values.curve.external; }>(
        u"PROP_RPLAN_BISEC"),
    VertexRow<kxPropRPlanLineBefore, Format::distance,
              [](const Vertex& v) {
                  // The straight is the gap between two curves: if the previous one ends at 118
                  // and this vertex starts at 198, the row shows 80. The first vertex has nothing
                  // before it and shows 0.
                  const Vertex* previous = v.PrevVertex();
                  return previous ? v.values.startChainage - previous->values.endChainage : 0;
              }>(u"PROP_RPLAN_LINE1"),
    VertexRow<kxPropRPlanTangentBefore, Format::distance, [](const Vertex& v) { return v.values.curve.entryTangent; }>(
        u"PROP_RPLAN_T1"),
    VertexRow<kxPropRPlanTangentAfter, Format::distance, [](const Vertex& v) { return v.values.curve.exitTangent; }>(
        u"PROP_RPLAN_T2"),
    VertexRow<kxPropRPlanLineAfter, Format::distance,
              [](const Vertex& v) {
                  // The mirror of the line before: the value here equals the next vertex's line
                  // before its curve. The last vertex shows 0.
                  const Vertex* next = v.NextVertex();
                  return next ? next->values.startChainage - v.values.endChainage : 0;
              }>(u"PROP_RPLAN_LINE2"),
    VertexRow<kxPropRPlanStartChainage, Format::distance, [](const Vertex& v) { return v.values.startChainage; }>(
        u"PROP_RPLAN_DIST1"),
    VertexRow<kxPropRPlanCurveLength, Format::distance, [](const Vertex& v) { return v.values.curve.totalLength; }>(
        u"PROP_RPLAN_CURVLEN"),
    VertexRow<kxPropRPlanEndChainage, Format::distance, [](const Vertex& v) { return v.values.endChainage; }>(
        u"PROP_RPLAN_DIST2"),
};

} // namespace road_plan_properties_detail

// The single source for all the property methods below, none of which names a property itself, so
// a new row needs adding to the table only. The array is static, so the span stays valid for the
// whole run.
std::span<const KxPropSpec<KxDbRPlan>> KxDbRPlan::PropTable()
{
    return road_plan_properties_detail::kProps;
}

// Counted from the table without looking at the plan, so the number stays the same when there is
// no current vertex.
int KxDbRPlan::GetSubCount() const
{
    return ListedRowCount(PropTable());
}

// Takes a position in the listing, while the methods below take a property id.
bool KxDbRPlan::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow(PropTable(), *this, row, descriptor);
}

bool KxDbRPlan::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(PropTable(), *this, propertyId, text);
}

// Ends in the row's typed-text function, so the marker settings and the vertex index pass through
// Redrawn.
bool KxDbRPlan::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable(PropTable(), *this, propertyId, text);
}

bool KxDbRPlan::GetPropValue(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

// Of the rows written out in the table, only the marker switch and the vertex index have a put
// function.
bool KxDbRPlan::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
