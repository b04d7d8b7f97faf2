#include "entities/circle.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/entity_rows.h"
#include "entities/snap_candidates.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/number_format.h"
#include "foundation/property_cells.h"
#include "foundation/vy_stream.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace kx {

namespace circle_detail {

constexpr int kLastVersionWithLeadingReals = 40;
constexpr int kLastVersionWithOldElevation = 53;
constexpr int kOutlinePoints = 72;
constexpr int kAreaPrecision = 5;

constexpr KxEntityRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_CIRCLE"},
    {kPropCircleCenterX, kPropKindText, 0, u"PROP_CIRCLE_X"},
    {kPropCircleCenterY, kPropKindText, 0, u"PROP_CIRCLE_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropCircleRadius, kPropKindText, 0, u"PROP_CIRCLE_RAD"},
    {kPropCircleDiameter, kPropKindText, 0, u"PROP_CIRCLE_DIAM"},
    {kPropCircleCircumference, kPropKindText, 0, u"PROP_CIRCLE_CFER"},
    {kPropCircleArea, kPropKindText, 0, u"PROP_CIRCLE_AREA"},
    {kPropCircleFilled, kPropKindSwitch, 0, u"PROP_CIRCLE_FILLED"},
    {kPropCircleBorder, kPropKindSwitch, 0, u"PROP_CIRCLE_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
    {kPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
};

std::u16string Decimal(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace circle_detail

KxDbCircle::KxDbCircle(KxDbBlock* block, uint64_t id) : KxDbEntity(block, kEntCircle, id) {}

bool KxDbCircle::Write(CVyStream& stream)
{
    stream.WriteFloat8(center.x, "Center X");
    stream.WriteFloat8(center.y, "Center Y");
    stream.WriteFloat8(radius, "Radius");
    return !stream.Failed();
}

bool KxDbCircle::Read(CVyStream& stream)
{
    using namespace circle_detail;
    const int version = stream.FileVersion();
    if (version <= kLastVersionWithLeadingReals)
        for (int i = 0; i < 3; ++i)
            stream.ReadFloat8();
    center.x = stream.ReadFloat8();
    center.y = stream.ReadFloat8();
    if (version <= kLastVersionWithOldElevation)
        SetZ(stream.ReadFloat8());
    // A radius that is not above 0 is not taken: the circle keeps the one it has.
    CGeCircle::SetRadius(stream.ReadFloat8());
    return !stream.Failed();
}

KxDbEntity* KxDbCircle::Clone(KxDbBlock* target)
{
    KxDbCircle* copy = target ? NewCircle(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->center = center;
    copy->CGeCircle::SetRadius(radius);
    return copy;
}

int KxDbCircle::GetSubCount() const
{
    return int(std::size(circle_detail::kRows));
}

bool KxDbCircle::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxEntityRow& entry = circle_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbCircle::GetPropText(int propertyId, std::u16string& text) const
{
    double value = 0;
    switch (propertyId) {
    case kPropCircleArea:
        text = FormatReal(kPi * radius * radius, circle_detail::kAreaPrecision);
        return true;
    case kPropCircleFilled:
        text = FlagText(HasFlag(kEntFlagFilled));
        return true;
    case kPropCircleBorder:
        text = FlagText(HasFlag(kEntFlagBorder));
        return true;
    case kPropEntBorderColor:
        text = BorderColorIndexText(*this);
        return true;
    case kPropEntFillAlpha:
        text = circle_detail::Decimal(Alpha());
        return true;
    case kPropCircleCenterX:
        value = center.x;
        break;
    case kPropCircleCenterY:
        value = center.y;
        break;
    case kPropCircleRadius:
        value = radius;
        break;
    case kPropCircleDiameter:
        value = 2 * radius;
        break;
    case kPropCircleCircumference:
        value = kTwoPi * radius;
        break;
    case kPropEntZ:
        value = Z();
        break;
    default:
        return false;
    }
    text = FormatDistance(value, GetDrawing());
    return true;
}

bool KxDbCircle::SetPropText(int propertyId, std::u16string_view text)
{
    const double value = TypedReal(text);
    switch (propertyId) {
    case kPropCircleCenterX:
        SetCenterX(value);
        return true;
    case kPropCircleCenterY:
        SetCenterY(value);
        return true;
    case kPropCircleRadius:
        SetRadius(value);
        return true;
    case kPropCircleDiameter:
        SetDiameter(value);
        return true;
    case kPropCircleCircumference:
        SetCircumference(value);
        return true;
    case kPropCircleArea:
        SetArea(value);
        return true;
    case kPropEntZ:
        SetZ(value);
        return true;
    case kPropCircleFilled:
        SetFilled(TypedInt(text) != 0);
        return true;
    case kPropCircleBorder:
        // Only a filled circle shows a border.
        if (HasFlag(kEntFlagFilled))
            SetBorder(TypedInt(text) != 0);
        return true;
    case kPropEntBorderColor:
        SetBorderColorByIndex(*this, text);
        return true;
    case kPropEntFillAlpha:
        SetAlpha(TypedInt(text));
        return true;
    default:
        return false;
    }
}

bool KxDbCircle::HitTest(KxSnapQuery& query)
{
    SnapCandidates candidates(query);
    if (query.modes & kSnapCenter)
        candidates.Offer(kSnapCenter, center);
    if (query.modes & kSnapQuadrant) {
        candidates.Offer(kSnapQuadrant, CGePoint(center.x + radius, center.y));
        candidates.Offer(kSnapQuadrant, CGePoint(center.x - radius, center.y));
        candidates.Offer(kSnapQuadrant, CGePoint(center.x, center.y + radius));
        candidates.Offer(kSnapQuadrant, CGePoint(center.x, center.y - radius));
    }
    if (query.modes & kSnapNearest) {
        CGePoint nearest;
        GetPolarPoint(center, AngleFromPoints(query.point, center), radius, nearest);
        candidates.Offer(kSnapNearest, nearest);
    }
    if (query.modes & kSnapPerpendicular) {
        if (query.hasReference) {
            const CGePoint& last = query.reference;
            const double towards = AngleFromPoints(last, center);
            CGePoint near;
            CGePoint far;
            GetPolarPoint(center, towards, radius, near);
            GetPolarPoint(center, towards, -radius, far);
            if (last.DistanceTo(center) > kGeTolerance)
                candidates.Offer(kSnapPerpendicular, near);
            if (far.DistanceTo(last) > kGeTolerance)
                candidates.Offer(kSnapPerpendicular, far);
        } else {
            DeferSnap(query, kSnapPerpendicular, this);
        }
    }
    if (query.modes & kSnapTangent) {
        CGePoint touching[2];
        if (!query.hasReference) {
            DeferSnap(query, kSnapTangent, this);
        } else if (TangentPoints(query.reference, touching)) {
            candidates.Offer(kSnapTangent, touching[0]);
            candidates.Offer(kSnapTangent, touching[1]);
        }
    }
    return candidates.Answer(query);
}

void KxDbCircle::GetGeomSnapshot(void* buffer) const
{
    const double values[3] = {center.x, center.y, radius};
    std::memcpy(buffer, values, sizeof values);
}

void KxDbCircle::SetGeomSnapshot(const void* buffer)
{
    double values[3];
    std::memcpy(values, buffer, sizeof values);
    center.Set(values[0], values[1]);
    radius = values[2];
}

bool KxDbCircle::GetGrip(int index, KxGrip& grip)
{
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, center);
        return true;
    case 1:
        grip.SetPoint(kGripPoint, CGePoint(center.x + radius, center.y));
        return true;
    case 2:
        grip.SetPoint(kGripPoint, CGePoint(center.x - radius, center.y));
        return true;
    case 3:
        grip.SetPoint(kGripPoint, CGePoint(center.x, center.y + radius));
        return true;
    case 4:
        grip.SetPoint(kGripPoint, CGePoint(center.x, center.y - radius));
        return true;
    default:
        return false;
    }
}

bool KxDbCircle::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    if (index == 0) {
        SetCenter(point);
        return true;
    }
    if (index < 1 || index > 4)
        return false;
    SetRadius(center.DistanceTo(point));
    return true;
}

void KxDbCircle::Move(const CGePoint& displacement)
{
    CGeCircle::Move(displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbCircle::Scale(const CGePoint* base, double factorX, double factorY)
{
    CGeCircle::Scale(base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbCircle::Rotate(const CGePoint* base, double angle)
{
    CGeCircle::Rotate(base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbCircle::Mirror(const CGeLine& axis)
{
    MirrorPoint(center, axis);
    GeometryChanged();
}

bool KxDbCircle::Explode(int* count, KxDbEntity** made)
{
    if (!CurrentOptions().explodeArcs)
        return false;
    CGePoint points[4 * kMaxExplodeStepsPerQuarter];
    const int n = PolygonPointCount(4 * ExplodeStepsPerQuarter());
    ToPolygon(points, n);
    return ExplodeToPolyline(*this, true, points, n, count, made);
}

bool KxDbCircle::Offset(double distance, int* count, KxDbEntity** made)
{
    // An inward offset past the centre leaves no circle to make.
    if (radius + distance <= kMinRadius || !Block())
        return false;
    KxDbCircle* circle = NewCircle(*Block());
    if (!circle)
        return false;
    circle->SetCenter(center);
    circle->SetRadius(radius + distance);
    circle->SetFilled(false);
    TakeSourceProperties(*circle, *this);
    return AnswerOneMade(*circle, count, made);
}

void KxDbCircle::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

void KxDbCircle::SetCenter(const CGePoint& point)
{
    center = point;
    Changed(kPropCircleCenter);
}

void KxDbCircle::SetCenterX(double value)
{
    center.x = value;
    Changed(kPropCircleCenterX);
}

void KxDbCircle::SetCenterY(double value)
{
    center.y = value;
    Changed(kPropCircleCenterY);
}

bool KxDbCircle::ChangeRadius(double value)
{
    if (!(value > kMinRadius))
        return false;
    radius = value;
    Changed(kPropCircleRadius);
    return true;
}

bool KxDbCircle::SetRadius(double value)
{
    return ChangeRadius(value);
}

bool KxDbCircle::SetDiameter(double value)
{
    return ChangeRadius(value / 2);
}

bool KxDbCircle::SetCircumference(double value)
{
    return ChangeRadius(value / kTwoPi);
}

bool KxDbCircle::SetArea(double value)
{
    return ChangeRadius(std::sqrt(value / kPi));
}

bool KxDbCircle::OffsetDistanceTo(const CGePoint& point, double& distance) const
{
    distance = point.DistanceTo(center) - radius;
    return distance != 0;
}

void KxDbCircle::GetGeOutline(CGeVertexList& outline) const
{
    CGePoint points[circle_detail::kOutlinePoints];
    ToPolygon(points, circle_detail::kOutlinePoints);
    outline.Clear();
    for (const CGePoint& point : points)
        outline.AddPoint(point);
    outline.AddPoint(points[0]);
}

bool KxDbCircle::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropCircleCenterX:
        cells.floatValue = center.x;
        return true;
    case kPropCircleCenterY:
        cells.floatValue = center.y;
        return true;
    case kPropCircleRadius:
        cells.floatValue = radius;
        return true;
    case kPropCircleDiameter:
        cells.floatValue = 2 * radius;
        return true;
    case kPropCircleCircumference:
        cells.floatValue = kTwoPi * radius;
        return true;
    case kPropCircleArea:
        cells.floatValue = kPi * radius * radius;
        return true;
    case kPropCircleFilled:
        cells.boolValue = HasFlag(kEntFlagFilled);
        return true;
    case kPropCircleBorder:
        cells.boolValue = HasFlag(kEntFlagBorder);
        return true;
    default:
        return false;
    }
}

bool KxDbCircle::PutPropValue(int propertyId)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropCircleCenterX:
        SetCenterX(cells.floatValue);
        return true;
    case kPropCircleCenterY:
        SetCenterY(cells.floatValue);
        return true;
    case kPropCircleRadius:
        return SetRadius(cells.floatValue);
    case kPropCircleDiameter:
        return SetDiameter(cells.floatValue);
    case kPropCircleCircumference:
        return SetCircumference(cells.floatValue);
    case kPropCircleArea:
        return SetArea(cells.floatValue);
    case kPropCircleFilled:
        SetFilled(cells.boolValue);
        return true;
    case kPropCircleBorder:
        SetBorder(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
