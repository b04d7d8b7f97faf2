/*
 * Edits the angular dimension's stored points, text position and extension line flags, and copies,
 * snapshots and transforms them. A setter stores its value, marks the layout for rebuilding and
 * reports a property number; the arc ends, radius and measured angle follow only when
 * UpdateGeometry runs. MoveGrip uses the same setters but runs UpdateGeometry itself.
 * SetTextPositionFromPoint computes the text position from the last layout's arc, and the next
 * layout turns it back into a text point.
 */
#include "entities/dim_angular.h"

#include "database/grip.h"
#include "database/sel_set.h"
#include "entities/dim_measure_text.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>

namespace kx {

namespace dim_angular_detail {

// GetGeomSnapshot fills this by position, so the field order must match its initializer list; the
// nine points share one type, and the compiler would accept a swap.
struct Snapshot {
    CGePoint center, def1, def2, def3, def4, arcEnd1, arcEnd2, arcPoint, textPoint;
    double radius, textPosition;
};

// Text positions the setter takes lie strictly between these.
constexpr double kTextPositionLimit = 10;

} // namespace dim_angular_detail

std::u16string KxDbDimAng::DimensionText() const
{
    // measured_ holds the angle of the last layout, so the text is only as current as that layout.
    return ComposedText(DimAngleText(StyleValues(), measured_));
}

// The number is passed in because the same point is reported in two ways: SetDefPoint1 sends
// kPropDimAngDef1, while SetCoordinate sends the edited coordinate's own number. Changed comes
// last, when the new value is already stored.
void KxDbDimAng::SetPoint(CGePoint& target, const CGePoint& point, int propertyId)
{
    target = point;
    MarkRefresh();
    Changed(propertyId);
}

void KxDbDimAng::SetCenter(const CGePoint& point)
{
    if (!IsFourPoint())
        SetPoint(center, point, kPropDimAngCenter);
}

void KxDbDimAng::SetDefPoint1(const CGePoint& point)
{
    SetPoint(defPoint1, point, kPropDimAngDef1);
}

void KxDbDimAng::SetDefPoint2(const CGePoint& point)
{
    SetPoint(defPoint2, point, kPropDimAngDef2);
}

void KxDbDimAng::SetDefPoint3(const CGePoint& point)
{
    SetPoint(defPoint3, point, kPropDimAngDef3);
}

void KxDbDimAng::SetDefPoint4(const CGePoint& point)
{
    SetPoint(defPoint4, point, kPropDimAngDef4);
}

// The next layout takes the radius from this point, then puts the point back a quarter of the way
// along the arc: on an arc from 0 to 80 degrees it ends up at 20 degrees.
void KxDbDimAng::SetArcPoint(const CGePoint& point)
{
    SetPoint(arcPoint, point, kPropDimAngArc);
}

bool KxDbDimAng::SetCoordinate(int propertyId, double value)
{
    // The centre's rows are the centre form's, those of the lines' far ends the four-point form's.
    struct Row {
        int x, y;
        CGePoint KxDbDimAng::*point;
        bool centreForm, fourPointForm;
    };
    static constexpr Row kRows[] = {
        {kxPropDimAngCenterX, kxPropDimAngCenterY, &KxDbDimAng::center, true, false},
        {kxPropDimAngDef1X, kxPropDimAngDef1Y, &KxDbDimAng::defPoint1, true, true},
        {kxPropDimAngDef2X, kxPropDimAngDef2Y, &KxDbDimAng::defPoint2, true, true},
        {kxPropDimAngDef3X, kxPropDimAngDef3Y, &KxDbDimAng::defPoint3, false, true},
        {kxPropDimAngDef4X, kxPropDimAngDef4Y, &KxDbDimAng::defPoint4, false, true},
        {kxPropDimAngArcX, kxPropDimAngArcY, &KxDbDimAng::arcPoint, true, true},
    };
    for (const Row& row : kRows) {
        if (propertyId != row.x && propertyId != row.y)
            continue;
        // Refused before anything is written, so a centre coordinate sent to a four-point
        // dimension can't overwrite the computed crossing.
        if (!(IsFourPoint() ? row.fourPointForm : row.centreForm))
            return false;
        CGePoint point = this->*row.point;
        (propertyId == row.x ? point.x : point.y) = value;
        SetPoint(this->*row.point, point, propertyId);
        return true;
    }
    return false;
}

bool KxDbDimAng::SetTextPosition(double position)
{
    using dim_angular_detail::kTextPositionLimit;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(position > -kTextPositionLimit && position < kTextPositionLimit))
        return false;
    textPosition_ = position;
    MarkRefresh();
    Changed(kxPropDimAngTextPosition);
    return true;
}

void KxDbDimAng::SetExtLine1Visible(bool visible)
{
    SetDimFlagBits(kDimAngHideExt1, !visible);
    MarkRefresh();
    Changed(kxPropDimAngExt1);
}

void KxDbDimAng::SetExtLine2Visible(bool visible)
{
    SetDimFlagBits(kDimAngHideExt2, !visible);
    MarkRefresh();
    Changed(kxPropDimAngExt2);
}

void KxDbDimAng::SetTextPositionFromPoint(const CGePoint& point, double tolerance)
{
    // Without a laid-out arc there is nothing to measure the position along.
    if (!(measured_ > 0) || !(arcLength > 0))
        return;
    const double start = AngleFromPoints(arcEnd1, center);
    CGePoint middle;
    GetPolarPoint(center, start + measured_ / 2, radius_, middle);
    // The turn from the arc's start to the point, taken the way the layout takes measured_, so the
    // two can be divided: 30 degrees on a 90 degree arc gives a position of 0.333.
    const double a = AngleBetweenPoints(point, center, arcEnd1);
    if (a <= measured_) {
        textPosition_ = a / measured_;
        const double t = Tolerance(tolerance);
        // The point must be near the arc's middle itself, not just in its direction. Each axis is
        // tested alone, so the catch area is a square; a tolerance of 0 turns the snap off.
        if (t != 0 && std::fabs(point.x - middle.x) <= t && std::fabs(point.y - middle.y) <= t)
            textPosition_ = 0.5;
    } else if (ClassifyPointToSegment(CGeLine(center, middle), point) == kGeRight) {
        // The arc runs counter-clockwise, so its first end lies right of the line from the centre
        // to the middle. A point 50 away from arcEnd1 on an arc 200 long gives -0.25, which the
        // layout turns back into 50 along the tangent there.
        textPosition_ = -arcEnd1.DistanceTo(point) / arcLength;
    } else {
        // The same 50 beyond the second end gives 1.25.
        textPosition_ = arcEnd2.DistanceTo(point) / arcLength + 1;
    }
    MarkRefresh();
    Changed(kxPropDimAngTextPosition);
}

void KxDbDimAng::GetGeomSnapshot(void* buffer) const
{
    const dim_angular_detail::Snapshot snapshot{center,  defPoint1, defPoint2, defPoint3, defPoint4,    arcEnd1,
                                                arcEnd2, arcPoint,  textPoint, radius_,   textPosition_};
    // The buffer must have room for a whole Snapshot; memcpy asks nothing of its alignment.
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbDimAng::SetGeomSnapshot(const void* buffer)
{
    dim_angular_detail::Snapshot s;
    std::memcpy(&s, buffer, sizeof s);
    center = s.center;
    defPoint1 = s.def1;
    defPoint2 = s.def2;
    defPoint3 = s.def3;
    defPoint4 = s.def4;
    arcEnd1 = s.arcEnd1;
    arcEnd2 = s.arcEnd2;
    arcPoint = s.arcPoint;
    textPoint = s.textPoint;
    radius_ = s.radius;
    textPosition_ = s.textPosition;
    // The measured value and the rest of the layout follow the restored points.
    MarkRefresh();
}

bool KxDbDimAng::GetGrip(int index, KxGrip& grip)
{
    const CGePoint centreForm[5] = {center, defPoint1, defPoint2, arcPoint, textPoint};
    // The order must match the setter tables in MoveGrip, with the text point last.
    const CGePoint fourPoint[6] = {defPoint1, defPoint3, defPoint2, defPoint4, arcPoint, textPoint};
    const int count = IsFourPoint() ? 6 : 5;
    if (index < 0 || index >= count)
        return false;
    grip.SetPoint(kGripPoint, IsFourPoint() ? fourPoint[index] : centreForm[index]);
    return true;
}

bool KxDbDimAng::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    using Setter = void (KxDbDimAng::*)(const CGePoint&);
    static constexpr Setter kCentreForm[4] = {&KxDbDimAng::SetCenter, &KxDbDimAng::SetDefPoint1,
                                              &KxDbDimAng::SetDefPoint2, &KxDbDimAng::SetArcPoint};
    static constexpr Setter kFourPoint[5] = {&KxDbDimAng::SetDefPoint1, &KxDbDimAng::SetDefPoint3,
                                             &KxDbDimAng::SetDefPoint2, &KxDbDimAng::SetDefPoint4,
                                             &KxDbDimAng::SetArcPoint};
    // The text grip has no entry in the tables: its index equals the number of setters, which is
    // why the range check lets that value through.
    const int setters = IsFourPoint() ? 5 : 4;
    if (index < 0 || index > setters)
        return false;
    if (index == setters)
        SetTextPositionFromPoint(point, -1);
    else
        (this->*(IsFourPoint() ? kFourPoint : kCentreForm)[index])(point);
    // The next drag of the text grip measures against arcEnd1, measured_ and arcLength, so they
    // have to be current.
    UpdateGeometry();
    return true;
}

void KxDbDimAng::Transformed()
{
    MarkRefresh();
    NotifyChanged(false, 0);
}

void KxDbDimAng::Move(const CGePoint& displacement)
{
    // The arc ends and extension targets are not visited; they keep their old places until the
    // layout rebuilds them.
    ForEachPoint([&](CGePoint& p) { MovePoint(p, displacement.x, displacement.y); });
    Transformed();
}

void KxDbDimAng::Scale(const CGePoint* base, double factorX, double factorY)
{
    const CGePoint origin = base ? *base : CGePoint();
    // Unequal factors can change the angle itself, which the next layout measures anew.
    ForEachPoint([&](CGePoint& p) { ScalePoint(p, origin, factorX, factorY); });
    Transformed();
}

void KxDbDimAng::Rotate(const CGePoint* base, double turn)
{
    const CGePoint origin = base ? *base : CGePoint();
    ForEachPoint([&](CGePoint& p) { RotatePoint(p, origin, turn); });
    Transformed();
}

void KxDbDimAng::Mirror(const CGeLine& axis)
{
    // Both flags are read before either setter runs, or the second would get back what the first
    // wrote. The layout numbers the ends counter-clockwise: an arc from 0 to 90 degrees mirrored
    // in the horizontal axis runs from -90 to 0, so the leg at 0 turns from first into second.
    const bool first = !(dimFlags_ & kDimAngHideExt1);
    const bool second = !(dimFlags_ & kDimAngHideExt2);
    SetExtLine1Visible(second);
    SetExtLine2Visible(first);
    ForEachPoint([&](CGePoint& p) { MirrorPoint(p, axis); });
    Transformed();
}

void KxDbDimAng::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    ForEachPoint([&](CGePoint& p) { StretchPoint(*this, p, displacement); });
    MarkRefresh();
}

KxDbEntity* KxDbDimAng::Clone(KxDbBlock* target)
{
    KxDbDimAng* copy = target ? NewDimAng(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->CopyDimFrom(*this);
    copy->defPoint1 = defPoint1;
    copy->defPoint2 = defPoint2;
    copy->defPoint3 = defPoint3;
    copy->defPoint4 = defPoint4;
    copy->arcPoint = arcPoint;
    copy->center = center;
    copy->arcEnd1 = arcEnd1;
    copy->arcEnd2 = arcEnd2;
    // radius_ is not copied here; the layout derives it from the centre and the arc point.
    copy->textPosition_ = textPosition_;
    return copy;
}

} // namespace kx
