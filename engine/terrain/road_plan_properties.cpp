// The road plan's property rows, their texts and its typed property values. The vertex rows show the
// current vertex and its curve element.
#include "terrain/road_plan.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>

namespace kx {

namespace road_plan_properties_detail {

constexpr int kRO = kPropReadOnly;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_RPLAN"},
    {kPropRPlanLength, kPropKindText, kRO, u"PROP_RPLAN_LEN"},
    {kPropRPlanMarkArcs, kPropKindSwitch, 0, u"PROP_RPLAN_MARKARC"},
    {kPropRPlanMarkSize, kPropKindText, 0, u"PROP_RPLAN_MARKSIZE"},
    {kPropRPlanVertexCount, kPropKindText, kRO, u"PROP_RPLAN_NVERS"},
    {0, kPropKindHeader, 0, u"PROP_RPLAN_VER"},
    {kPropRPlanVertexIndex, kPropKindText, 0, u"PROP_RPLAN_IVER"},
    {kPropRPlanVertexX, kPropKindText, kRO, u"PROP_RPLAN_X"},
    {kPropRPlanVertexY, kPropKindText, kRO, u"PROP_RPLAN_Y"},
    {kPropRPlanTurnAngle, kPropKindText, kRO, u"PROP_RPLAN_ANGLE"},
    {kPropRPlanDirection, kPropKindText, kRO, u"PROP_RPLAN_DIRANG"},
    {kPropRPlanRadius, kPropKindText, kRO, u"PROP_RPLAN_R"},
    {kPropRPlanEntryLength, kPropKindText, kRO, u"PROP_RPLAN_L1"},
    {kPropRPlanArcLength, kPropKindText, kRO, u"PROP_RPLAN_ARCLEN"},
    {kPropRPlanExitLength, kPropKindText, kRO, u"PROP_RPLAN_L2"},
    {kPropRPlanEntryAngle, kPropKindText, kRO, u"PROP_RPLAN_ANGL1"},
    {kPropRPlanArcAngle, kPropKindText, kRO, u"PROP_RPLAN_ANGARC"},
    {kPropRPlanExitAngle, kPropKindText, kRO, u"PROP_RPLAN_ANGL2"},
    {kPropRPlanBisector, kPropKindText, kRO, u"PROP_RPLAN_BISEC"},
    {kPropRPlanLineBefore, kPropKindText, kRO, u"PROP_RPLAN_LINE1"},
    {kPropRPlanTangentBefore, kPropKindText, kRO, u"PROP_RPLAN_T1"},
    {kPropRPlanTangentAfter, kPropKindText, kRO, u"PROP_RPLAN_T2"},
    {kPropRPlanLineAfter, kPropKindText, kRO, u"PROP_RPLAN_LINE2"},
    {kPropRPlanStartChainage, kPropKindText, kRO, u"PROP_RPLAN_DIST1"},
    {kPropRPlanCurveLength, kPropKindText, kRO, u"PROP_RPLAN_CURVLEN"},
    {kPropRPlanEndChainage, kPropKindText, kRO, u"PROP_RPLAN_DIST2"},
};

enum class Format { distance, angle, direction, integer, flag };

struct Value {
    double number;
    Format format;
};

bool IsVertexId(int propertyId)
{
    return propertyId >= kPropRPlanVertexX && propertyId <= kPropRPlanEndChainage;
}

// The value of the identifier; none for an identifier the plan does not serve, or a vertex
// identifier while there is no current vertex.
std::optional<Value> ValueOf(const KxDbRPlan& plan, int propertyId)
{
    switch (propertyId) {
    case kPropRPlanLength:
        return Value{plan.TotalLength(), Format::distance};
    case kPropRPlanMarkArcs:
        return Value{plan.markArcs ? 1.0 : 0.0, Format::flag};
    case kPropRPlanMarkSize:
        return Value{plan.markerSize, Format::distance};
    case kPropRPlanVertexCount:
        return Value{double(plan.VertexCount()), Format::integer};
    case kPropRPlanVertexIndex:
        return Value{double(plan.CurrentIndex()), Format::integer};
    default:
        break;
    }
    const KxRPlanRec* v = plan.Current();
    if (!IsVertexId(propertyId) || !v)
        return std::nullopt;
    const KxRPlanValues& value = v->values;
    const KxRPlanCurve& e = value.curve;
    const KxRPlanRec* previous = v->PrevVertex();
    const KxRPlanRec* next = v->NextVertex();
    switch (propertyId) {
    case kPropRPlanVertexX:
        return Value{value.position.x, Format::distance};
    case kPropRPlanVertexY:
        return Value{value.position.y, Format::distance};
    case kPropRPlanTurnAngle:
        return Value{e.deflection, Format::angle};
    case kPropRPlanDirection:
        return Value{next ? AngleFromPoints(next->values.position, value.position) : 0, Format::direction};
    case kPropRPlanRadius:
        return Value{value.radius, Format::distance};
    case kPropRPlanEntryLength:
        return Value{value.entryLength, Format::distance};
    case kPropRPlanExitLength:
        return Value{value.exitLength, Format::distance};
    case kPropRPlanEntryAngle:
        return Value{e.entryAngle, Format::angle};
    case kPropRPlanArcAngle:
        return Value{e.circularAngle, Format::angle};
    case kPropRPlanExitAngle:
        return Value{e.exitAngle, Format::angle};
    case kPropRPlanBisector:
        return Value{e.external, Format::distance};
    case kPropRPlanArcLength:
        return Value{e.circularLength, Format::distance};
    case kPropRPlanCurveLength:
        return Value{e.totalLength, Format::distance};
    case kPropRPlanLineBefore:
        return Value{previous ? value.startChainage - previous->values.endChainage : 0, Format::distance};
    case kPropRPlanTangentBefore:
        return Value{e.entryTangent, Format::distance};
    case kPropRPlanTangentAfter:
        return Value{e.exitTangent, Format::distance};
    case kPropRPlanLineAfter:
        return Value{next ? next->values.startChainage - value.endChainage : 0, Format::distance};
    case kPropRPlanStartChainage:
        return Value{value.startChainage, Format::distance};
    default: // kPropRPlanEndChainage
        return Value{value.endChainage, Format::distance};
    }
}

std::u16string TextOf(const KxDbRPlan& plan, int propertyId, const Value& value)
{
    const KxDbDrawing* drawing = plan.GetDrawing();
    switch (value.format) {
    case Format::distance:
        return FormatDistance(value.number, drawing);
    case Format::integer:
        return platform::FormatInteger(int32_t(value.number));
    case Format::flag:
        return FlagText(value.number != 0);
    case Format::direction:
        return FormatAngle(kAngleUnitOfDrawing, drawing, true, value.number);
    case Format::angle:
        break;
    }
    std::u16string text = FormatAngle(kAngleUnitOfDrawing, drawing, false, value.number);
    if (propertyId == kPropRPlanTurnAngle && value.number != 0)
        text += plan.Current()->values.curve.turnLeft ? u" Left" : u" Right";
    return text;
}

} // namespace road_plan_properties_detail

int KxDbRPlan::GetSubCount() const
{
    return int(std::size(road_plan_properties_detail::kRows));
}

bool KxDbRPlan::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace road_plan_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[row];
    if (entry.kind == kPropKindSwitch)
        SetSwitchRow(descriptor, entry.propertyId, entry.key, entry.switches);
    else
        FillPropRow(entry, entry.switches, descriptor);
    return true;
}

bool KxDbRPlan::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace road_plan_properties_detail;
    const std::optional<Value> value = ValueOf(*this, propertyId);
    if (!value)
        return false;
    text = TextOf(*this, propertyId, *value);
    return true;
}

bool KxDbRPlan::SetPropText(int propertyId, std::u16string_view text)
{
    switch (propertyId) {
    case kPropRPlanMarkArcs:
        markArcs = ParsePlainInteger(text).value_or(0) != 0;
        break;
    case kPropRPlanMarkSize:
        markerSize = ParsePlainNumber(text).value_or(0);
        break;
    case kPropRPlanVertexIndex:
        // An index outside the list is ignored.
        SetCurrentByIndex(ParsePlainInteger(text).value_or(-1));
        break;
    default:
        return false;
    }
    SetFlagBits(kEntFlagRefresh, true);
    return true;
}

bool KxDbRPlan::GetPropValue(int propertyId) const
{
    using namespace road_plan_properties_detail;
    const std::optional<Value> value = ValueOf(*this, propertyId);
    if (!value)
        return false;
    PropertyCells& cells = ValueCells();
    switch (value->format) {
    case Format::flag:
        cells.boolValue = value->number != 0;
        break;
    case Format::integer:
        cells.intValue = int32_t(value->number);
        break;
    default:
        cells.floatValue = value->number;
        break;
    }
    return true;
}

bool KxDbRPlan::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropRPlanMarkArcs:
        markArcs = cells.boolValue;
        return true;
    case kPropRPlanVertexIndex:
        return SetCurrentByIndex(cells.intValue);
    default: // the marker size is typed in the property window only
        return false;
    }
}

} // namespace kx
