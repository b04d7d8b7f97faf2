/*
 * Keeps the geometry of the radial and diametric dimensions consistent while points are set,
 * dragged by grips, transformed or copied. The three points, the ray's angle, the measured value
 * and the inside flag are shared state: a setter stores one point, derives the others from it,
 * refreshes the flag and reports the change. Property edits and grip drags end in those same
 * setters, while whole-dimension transforms work on the points directly. The diametric kind reuses
 * this through virtual identifiers and a factor of 2, and adds a far point that is computed rather
 * than stored.
 */
#include "entities/dim_radial.h"

#include "database/grip.h"
#include "entities/dim_measure_text.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>

namespace kx {

namespace dim_radial_detail {

// Copied byte by byte to and from the caller's buffer, so it has to stay trivially copyable. The
// measured value is left out because it follows from the centre and the radial point.
struct Snapshot {
    CGePoint center, radial, text;
    double angle;
};

CGePoint Polar(const CGePoint& base, double angle, double distance)
{
    CGePoint point;
    GetPolarPoint(base, angle, distance, point);
    return point;
}

} // namespace dim_radial_detail

const KxDbDimRad::PointIds& KxDbDimRad::Ids() const
{
    // SetCoordinate relies on this order: X before Y, and the centre, the radial point and the
    // text point in turn. The table is static, so the returned reference stays valid.
    static constexpr PointIds ids{{kxPropDimRadCenterX, kxPropDimRadCenterY, kxPropDimRadRadialX, kxPropDimRadRadialY,
                                   kxPropDimRadTextX, kxPropDimRadTextY},
                                  kPropDimRadCenter,
                                  kPropDimRadRadial,
                                  kPropDimRadText};
    return ids;
}

std::u16string KxDbDimRad::DimensionText() const
{
    return ComposedText(DimLengthText(StyleValues(), measured_, false), DefaultPrefix());
}

// The comparison is strict: with a radius of 5, text 3 from the centre sets the flag, while text
// exactly on the circle counts as outside.
void KxDbDimRad::UpdateTextSide()
{
    SetDimFlagBits(kDimTextInside, center.DistanceTo(textPoint) < center.DistanceTo(radialPoint));
}

void KxDbDimRad::MoveRayPoint(CGePoint& target, const CGePoint& point, int propertyId)
{
    // Has to be taken before the store below, because the target may be the radial point itself.
    const double offset = radialPoint.DistanceTo(textPoint);
    target = point;
    angle = AngleFromPoints(radialPoint, center);
    measured_ = center.DistanceTo(radialPoint) * MeasuredPerRadius();
    // The flag still holds the side from before the move, and inside text lies back towards the
    // centre, hence the minus. With the centre at (0, 0), the radial point at (5, 0) and text at
    // (3, 0), moving the radial point to (8, 0) keeps the offset of 2 and puts the text at (6, 0).
    textPoint = dim_radial_detail::Polar(radialPoint, angle, (dimFlags_ & kDimTextInside) ? -offset : offset);
    // Worked out again because a short new radius can carry inside text past the centre: an offset
    // of 2 with a radius of 1 puts it 1 beyond, which no longer counts as inside.
    UpdateTextSide();
    Changed(propertyId);
}

void KxDbDimRad::SetCenter(const CGePoint& point)
{
    MoveRayPoint(center, point, Ids().center);
}

void KxDbDimRad::SetRadialPoint(const CGePoint& point)
{
    MoveRayPoint(radialPoint, point, Ids().radial);
}

void KxDbDimRad::SetTextPoint(const CGePoint& point, double tolerance)
{
    const double t = Tolerance(tolerance);
    // The candidate lies as far from the centre as the dragged point, so taking it changes the
    // direction but not the distance.
    const CGePoint onRay = dim_radial_detail::Polar(center, angle, center.DistanceTo(point));
    // A tolerance of 0 turns the snap off, and the ray then goes through the given point.
    if (t != 0 && std::fabs(point.x - onRay.x) <= t && std::fabs(point.y - onRay.y) <= t) {
        textPoint = onRay;
    } else {
        textPoint = point;
        angle = AngleFromPoints(point, center);
    }
    // The radius comes from the measured value, which a text drag leaves alone. With the centre at
    // (0, 0) and a radius of 5, text dropped at (0, 8) turns the ray upwards and puts the radial
    // point at (0, 5).
    radialPoint = dim_radial_detail::Polar(center, angle, Radius());
    UpdateTextSide();
    Changed(Ids().text);
}

bool KxDbDimRad::SetCoordinate(int propertyId, double value)
{
    // Taken through the virtual Ids, so the same search serves the diametric kind with its own
    // identifiers.
    const int* ids = Ids().coordinates;
    for (int i = 0; i < 6; ++i) {
        if (ids[i] != propertyId)
            continue;
        // Indices 0 and 1 are the centre, 2 and 3 the radial point, 4 and 5 the text, with even
        // ones for X. Index 3 therefore changes radialPoint.y and keeps its X.
        CGePoint point = i < 2 ? center : i < 4 ? radialPoint : textPoint;
        (i % 2 == 0 ? point.x : point.y) = value;
        if (i < 2)
            SetCenter(point);
        else if (i < 4)
            SetRadialPoint(point);
        else
            SetTextPoint(point, -1);
        return true;
    }
    return false;
}

// The buffer must hold at least the size of the Snapshot structure; no length is passed to check
// it.
void KxDbDimRad::GetGeomSnapshot(void* buffer) const
{
    const dim_radial_detail::Snapshot snapshot{center, radialPoint, textPoint, angle};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbDimRad::SetGeomSnapshot(const void* buffer)
{
    dim_radial_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    center = snapshot.center;
    radialPoint = snapshot.radial;
    textPoint = snapshot.text;
    angle = snapshot.angle;
    // Derived again from the restored points, as the snapshot does not carry it.
    measured_ = center.DistanceTo(radialPoint) * MeasuredPerRadius();
}

bool KxDbDimRad::GetGrip(int index, KxGrip& grip)
{
    const CGePoint points[3] = {center, radialPoint, textPoint};
    if (index < 0 || index > 2)
        return false;
    grip.SetPoint(kGripPoint, points[index]);
    return true;
}

bool KxDbDimRad::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    switch (index) {
    case 0:
        SetCenter(point);
        return true;
    case 1:
        SetRadialPoint(point);
        return true;
    case 2:
        SetTextPoint(point, -1);
        return true;
    default:
        return false;
    }
}

// A shift changes neither the ray's direction nor the radius, so the angle and the measured value
// stay as they are.
void KxDbDimRad::Move(const CGePoint& displacement)
{
    for (CGePoint* p : {&center, &radialPoint, &textPoint})
        MovePoint(*p, displacement.x, displacement.y);
    NotifyChanged(false, 0);
}

void KxDbDimRad::Scale(const CGePoint* base, double factorX, double factorY)
{
    const CGePoint origin = base ? *base : CGePoint();
    for (CGePoint* p : {&center, &radialPoint, &textPoint})
        ScalePoint(*p, origin, factorX, factorY);
    // The distance has changed with the points. A factor of 2 on a radius of 5 gives 10 for the
    // radial kind and 20 for the diametric one.
    measured_ = center.DistanceTo(radialPoint) * MeasuredPerRadius();
    NotifyChanged(false, 0);
}

void KxDbDimRad::Rotate(const CGePoint* base, double turn)
{
    const CGePoint origin = base ? *base : CGePoint();
    for (CGePoint* p : {&center, &radialPoint, &textPoint})
        RotatePoint(*p, origin, turn);
    // Turning keeps distances, so the angle alone is refreshed, from the text point as Read does
    // it.
    angle = AngleFromPoints(textPoint, center);
    NotifyChanged(false, 0);
}

void KxDbDimRad::Mirror(const CGeLine& axis)
{
    for (CGePoint* p : {&center, &radialPoint, &textPoint})
        MirrorPoint(*p, axis);
    angle = AngleFromPoints(textPoint, center);
    NotifyChanged(false, 0);
}

void KxDbDimRad::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

// Both kinds clone through this. The measured value is copied as it stands, a radius or a
// diameter, so source and copy must be of the same kind.
void KxDbDimRad::CopyRadialFrom(const KxDbDimRad& source)
{
    CopyDimFrom(source);
    center = source.center;
    radialPoint = source.radialPoint;
    textPoint = source.textPoint;
    angle = source.angle;
    measured_ = source.measured_;
}

// Gives null when there is no target block or no new dimension could be made in it.
KxDbEntity* KxDbDimRad::Clone(KxDbBlock* target)
{
    KxDbDimRad* copy = target ? NewDimRad(*target) : nullptr;
    if (copy)
        copy->CopyRadialFrom(*this);
    return copy;
}

// ---- Diametric ----

const KxDbDimRad::PointIds& KxDbDimDia::Ids() const
{
    static constexpr PointIds ids{{kxPropDimDiaCenterX, kxPropDimDiaCenterY, kxPropDimDiaRadialX, kxPropDimDiaRadialY,
                                   kxPropDimDiaTextX, kxPropDimDiaTextY},
                                  kPropDimDiaCenter,
                                  kPropDimDiaRadial,
                                  kPropDimDiaText};
    return ids;
}

KxDbEntity* KxDbDimDia::Clone(KxDbBlock* target)
{
    KxDbDimDia* copy = target ? NewDimDia(*target) : nullptr;
    if (copy)
        copy->CopyRadialFrom(*this);
    return copy;
}

// Goes back from the radial point by the measured value, which is the whole diameter here. With
// the centre at (0, 0), the radial point at (5, 0) and a measured 10, the result is (-5, 0).
CGePoint KxDbDimDia::FarPoint() const
{
    return dim_radial_detail::Polar(radialPoint, angle, -measured_);
}

void KxDbDimDia::SetFarPoint(const CGePoint& point)
{
    // Mirrors the point through the centre, which stays put: with the centre at (2, 0), a far
    // point at (-7, 0) puts the radial point at (11, 0).
    SetRadialPoint(CGePoint(2 * center.x - point.x, 2 * center.y - point.y));
}

bool KxDbDimDia::GetGrip(int index, KxGrip& grip)
{
    // The far point takes index 2 and pushes the text to 3, so MoveGrip has to be overridden with
    // the same numbering.
    const CGePoint points[4] = {center, radialPoint, FarPoint(), textPoint};
    if (index < 0 || index > 3)
        return false;
    grip.SetPoint(kGripPoint, points[index]);
    return true;
}

bool KxDbDimDia::MoveGrip(int index, const CGePoint& point, double gripAngle, bool detach)
{
    switch (index) {
    case 2:
        SetFarPoint(point);
        return true;
    case 3:
        SetTextPoint(point, -1);
        return true;
    default:
        // The centre and the radial point have the same indices in both kinds, so the base handles
        // them.
        return index >= 0 && index < 2 && KxDbDimRad::MoveGrip(index, point, gripAngle, detach);
    }
}

} // namespace kx
