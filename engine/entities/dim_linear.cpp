/*
 * Measures and edits dimensions whose line passes through textPoint at a given angle. The line's
 * ends are not stored: the definition points are turned about textPoint by minus the angle, which
 * makes the line level, handled by x and y there, and turned back. Edits of a definition point
 * pass through SetDefPoint, which lets the kind adjust its angle, recentres the text and measures
 * again before announcing the change. The rotated kind keeps an angle of its own, while the
 * aligned kind derives it from its definition points. measured_ is a cached length, so
 * UpdateGeometry has to follow whatever alters it.
 */
#include "entities/dim_linear.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/sel_set.h"
#include "entities/dim_measure_text.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>

namespace kx {

namespace dim_linear_detail {

// The point turned about the centre by the angle.
CGePoint Turned(const CGePoint& point, const CGePoint& centre, double angle)
{
    CGePoint turned;
    GetRotatedPoint(point, centre, angle, turned);
    return turned;
}

CGePoint Middle(const CGePoint& a, const CGePoint& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Copied to and from the caller's buffer as raw bytes, so it must stay trivially copyable and the
// buffer must have room for all of it. The measured length and the centred flag are not part of
// it.
struct Snapshot {
    CGePoint def1, def2, text;
    double angle;
};

} // namespace dim_linear_detail

KxDbDimLinear::KxDbDimLinear(KxDbBlock* block, uint16_t typeCode, uint64_t objectId)
    : KxDbDim(block, typeCode, objectId)
{
}

// Drops each definition point squarely onto the line through textPoint. At angle 0, with points
// (0, 0) and (10, 2) and the text at (4, 5), the ends are (0, 5) and (10, 5).
void KxDbDimLinear::GetDimLine(CGePoint& e1, CGePoint& e2) const
{
    using dim_linear_detail::Turned;
    const CGePoint d1 = Turned(defPoint1, textPoint, -angle);
    const CGePoint d2 = Turned(defPoint2, textPoint, -angle);
    e1 = Turned(CGePoint(d1.x, textPoint.y), textPoint, angle);
    e2 = Turned(CGePoint(d2.x, textPoint.y), textPoint, angle);
}

// Takes the distance along the line, not between the points: (0, 0) and (10, 2) at angle 0 measure
// 10. textPoint is merely the pivot; moving it shifts both turned points alike and leaves the
// difference unchanged.
void KxDbDimLinear::UpdateGeometry()
{
    using dim_linear_detail::Turned;
    measured_ = std::fabs(Turned(defPoint1, textPoint, -angle).x - Turned(defPoint2, textPoint, -angle).x);
}

// Formats the cached measured_, so the text is only as fresh as the last UpdateGeometry.
std::u16string KxDbDimLinear::DimensionText() const
{
    return ComposedText(DimLengthText(StyleValues(), measured_, KeepsPointZero()));
}

void KxDbDimLinear::SetDefPoint(CGePoint& target, const CGePoint& point, int propertyId)
{
    target = point;
    // Must run before GetDimLine and UpdateGeometry, which both use the angle that an aligned
    // dimension derives from the points here.
    DefPointsMoved();
    if (dimFlags_ & kDimTextCentred) {
        CGePoint e1, e2;
        GetDimLine(e1, e2);
        // The middle lies on the same line, so the line does not shift; the text only slides along
        // it.
        textPoint = dim_linear_detail::Middle(e1, e2);
    }
    // Measured before the change is announced: whoever listens shows the new value and text.
    UpdateGeometry();
    Changed(propertyId);
}

void KxDbDimLinear::SetDefPoint1(const CGePoint& point)
{
    SetDefPoint(defPoint1, point, Ids().def1);
}

void KxDbDimLinear::SetDefPoint2(const CGePoint& point)
{
    SetDefPoint(defPoint2, point, Ids().def2);
}

void KxDbDimLinear::SetTextPoint(const CGePoint& point, bool alongLine, double tolerance)
{
    using dim_linear_detail::Turned;
    // Placing the text by hand ends the centring; the flag returns only if the point snaps to the
    // middle below.
    SetDimFlagBits(kDimTextCentred, false);
    // The line the point may snap onto is the one through the current text point.
    CGePoint e1, e2;
    GetDimLine(e1, e2);
    textPoint = point;
    // Zero puts the text exactly at the point. Any other value, including the -1 passed by the
    // grips and SetCoordinate, is converted by Tolerance first.
    if (tolerance != 0) {
        const double t = Tolerance(tolerance);
        // From here the work is done with the line turned level about its first end: m is the x of
        // its middle and q the wanted point.
        const double a = AngleFromPoints(e2, e1);
        const double m = (e1.x + Turned(e2, e1, -a).x) / 2;
        CGePoint q = Turned(point, e1, -a);
        const bool nearMiddle = m - t < q.x && q.x < m + t;
        // Along the line only the middle attracts, at any distance across. With ends (0, 5) and
        // (10, 5) and t = 1, the point (5.5, 7) becomes (5, 7) and counts as centred.
        if (alongLine) {
            if (nearMiddle) {
                q.x = m;
                SetDimFlagBits(kDimTextCentred, true);
                textPoint = Turned(q, e1, a);
            }
        } else if (e1.y - t < q.y && q.y < e1.y + t) {
            // Otherwise the point has to be near the line first, and only then can the middle
            // attract it too. With the same ends, (5.5, 5.4) becomes (5, 5), while (5.5, 7) stays
            // where it is.
            q.y = e1.y;
            if (nearMiddle) {
                q.x = m;
                SetDimFlagBits(kDimTextCentred, true);
            }
            textPoint = Turned(q, e1, a);
        }
    }
    // No new measurement is needed, since the text point does not influence the length.
    Changed(Ids().text);
}

bool KxDbDimLinear::SetCoordinate(int propertyId, double value)
{
    // The ids stand in the order x, y of the first definition point, the second and the text, so i
    // / 2 selects the point and an odd i means y: i = 3 is the y of defPoint2.
    const int* ids = Ids().coordinates;
    CGePoint point;
    for (int i = 0; i < 6; ++i) {
        if (ids[i] != propertyId)
            continue;
        const CGePoint& current = i < 2 ? defPoint1 : i < 4 ? defPoint2 : textPoint;
        // Changes a copy and hands it to the setter, so that centring, measuring and the
        // announcement happen as for a whole point.
        point = current;
        (i % 2 == 0 ? point.x : point.y) = value;
        if (i < 2)
            SetDefPoint1(point);
        else if (i < 4)
            SetDefPoint2(point);
        else
            SetTextPoint(point, false, -1);
        return true;
    }
    return false;
}

void KxDbDimLinear::GetGeomSnapshot(void* buffer) const
{
    const dim_linear_detail::Snapshot snapshot{defPoint1, defPoint2, textPoint, angle};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbDimLinear::SetGeomSnapshot(const void* buffer)
{
    dim_linear_detail::Snapshot snapshot;
    // Copying into a local first means the buffer needs no particular alignment.
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    defPoint1 = snapshot.def1;
    defPoint2 = snapshot.def2;
    textPoint = snapshot.text;
    angle = snapshot.angle;
}

bool KxDbDimLinear::GetGrip(int index, KxGrip& grip)
{
    CGePoint e1, e2;
    GetDimLine(e1, e2);
    // MoveGrip uses the same indices, so the two orders must agree.
    const CGePoint points[5] = {defPoint1, defPoint2, textPoint, e1, e2};
    if (index < 0 || index > 4)
        return false;
    grip.SetPoint(kGripPoint, points[index]);
    return true;
}

bool KxDbDimLinear::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    using dim_linear_detail::Turned;
    switch (index) {
    case 0:
        SetDefPoint1(point);
        return true;
    case 1:
        SetDefPoint2(point);
        return true;
    case 2:
        SetTextPoint(point, false, -1);
        return true;
    case 3:
    case 4: {
        // The line moves across its direction only, by the drag's across component.
        const CGePoint across = Turned(point, textPoint, -angle);
        // Keeps the text's place along the line and takes only the offset across it. At angle 0,
        // with the text at (4, 5), dragging an end to (9, 8) puts the text at (4, 8).
        textPoint = Turned(CGePoint(textPoint.x, across.y), textPoint, angle);
        return true;
    }
    default:
        return false;
    }
}

void KxDbDimLinear::Move(const CGePoint& displacement)
{
    for (CGePoint* p : {&defPoint1, &defPoint2, &textPoint})
        MovePoint(*p, displacement.x, displacement.y);
    // All three points shift alike, so the measured length still holds.
    NotifyChanged(false, 0);
}

void KxDbDimLinear::Scale(const CGePoint* base, double factorX, double factorY)
{
    const CGePoint origin = base ? *base : CGePoint();
    for (CGePoint* p : {&defPoint1, &defPoint2, &textPoint})
        ScalePoint(*p, origin, factorX, factorY);
    UpdateGeometry();
    NotifyChanged(false, 0);
}

void KxDbDimLinear::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    // The text goes first: if it is centred, the setters below work out its middle from the line
    // through its new position.
    StretchPoint(*this, textPoint, displacement);
    // StretchPoint works on a copy, and the member is set only through the setter when the point
    // was in fact moved.
    CGePoint point = defPoint1;
    if (StretchPoint(*this, point, displacement))
        SetDefPoint1(point);
    point = defPoint2;
    if (StretchPoint(*this, point, displacement))
        SetDefPoint2(point);
    UpdateGeometry();
}

void KxDbDimLinear::CopyLinearFrom(const KxDbDimLinear& source)
{
    CopyDimFrom(source);
    defPoint1 = source.defPoint1;
    defPoint2 = source.defPoint2;
    textPoint = source.textPoint;
    angle = source.angle;
}

// ---- Rotated ----

const KxDbDimLinear::PointIds& KxDbDimRot::Ids() const
{
    // The coordinates must keep the order that SetCoordinate counts on.
    static constexpr PointIds ids{{kxPropDimRotDef1X, kxPropDimRotDef1Y, kxPropDimRotDef2X, kxPropDimRotDef2Y,
                                   kxPropDimRotTextX, kxPropDimRotTextY},
                                  kPropDimRotDef1,
                                  kPropDimRotDef2,
                                  kPropDimRotText};
    return ids;
}

KxDbEntity* KxDbDimRot::Clone(KxDbBlock* target)
{
    // Without a target, or when creation fails, the result is null.
    KxDbDimRot* copy = target ? NewDimRot(*target) : nullptr;
    if (copy)
        copy->CopyLinearFrom(*this);
    return copy;
}

void KxDbDimRot::SetAngle(double value)
{
    angle = NormalizeAngle(value);
    UpdateGeometry();
    Changed(kxPropDimRotAngle);
}

void KxDbDimRot::Rotate(const CGePoint* base, double turn)
{
    const CGePoint origin = base ? *base : CGePoint();
    for (CGePoint* p : {&defPoint1, &defPoint2, &textPoint})
        RotatePoint(*p, origin, turn);
    // Points and line turn together, so the measured length does not change.
    angle = NormalizeAngle(turn + angle);
    NotifyChanged(false, 0);
}

void KxDbDimRot::Mirror(const CGeLine& axis)
{
    CGePoint e1, e2;
    // The ends have to be taken before the points are mirrored, while the points and the angle
    // still match. The new angle is then read from the mirrored ends, running from the first to
    // the second.
    GetDimLine(e1, e2);
    for (CGePoint* p : {&defPoint1, &defPoint2, &textPoint, &e1, &e2})
        MirrorPoint(*p, axis);
    angle = AngleFromPoints(e2, e1);
    NotifyChanged(false, 0);
}

// ---- Aligned ----

const KxDbDimLinear::PointIds& KxDbDimAli::Ids() const
{
    static constexpr PointIds ids{{kxPropDimAliDef1X, kxPropDimAliDef1Y, kxPropDimAliDef2X, kxPropDimAliDef2Y,
                                   kxPropDimAliTextX, kxPropDimAliTextY},
                                  kPropDimAliDef1,
                                  kPropDimAliDef2,
                                  kPropDimAliText};
    return ids;
}

KxDbEntity* KxDbDimAli::Clone(KxDbBlock* target)
{
    KxDbDimAli* copy = target ? NewDimAli(*target) : nullptr;
    if (copy) {
        copy->CopyLinearFrom(*this);
        copy->measured_ = measured_;
    }
    return copy;
}

void KxDbDimAli::DefPointsMoved()
{
    // Keeps the line parallel to the two definition points, so the measured length becomes their
    // full distance: (0, 0) and (3, 4) give 5.
    angle = AngleFromPoints(defPoint2, defPoint1);
}

void KxDbDimAli::Rotate(const CGePoint* base, double turn)
{
    const CGePoint origin = base ? *base : CGePoint();
    for (CGePoint* p : {&defPoint1, &defPoint2, &textPoint})
        RotatePoint(*p, origin, turn);
    // The angle is derived from the turned points rather than by adding the turn, and must be set
    // before UpdateGeometry uses it.
    DefPointsMoved();
    UpdateGeometry();
    NotifyChanged(false, 0);
}

void KxDbDimAli::Mirror(const CGeLine& axis)
{
    for (CGePoint* p : {&defPoint1, &defPoint2, &textPoint})
        MirrorPoint(*p, axis);
    DefPointsMoved();
    UpdateGeometry();
    NotifyChanged(false, 0);
}

} // namespace kx
