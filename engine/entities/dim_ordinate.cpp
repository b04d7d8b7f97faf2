/*
 * Holds the editing side of the ordinate dimension: a definition point, a text point and a flag
 * choosing X or Y, from which the measured value is cached for the text. The two point setters
 * raise a change event for their property, while moves, scalings, rotations and mirrorings alter
 * both points first and then notify once through Transformed. Code that writes the definition
 * point or the axis flag directly must see that UpdateGeometry runs, or the label shows the old
 * coordinate.
 */
#include "entities/dim_ordinate.h"

#include "database/grip.h"
#include "database/sel_set.h"
#include "entities/dim_measure_text.h"
#include "entities/entity_creation.h"
#include "foundation/ge_transform.h"

#include <cmath>
#include <cstring>

namespace kx {

std::u16string KxDbDimOrd::DimensionText() const
{
    return ComposedText(DimLengthText(StyleValues(), measured_, false));
}

void KxDbDimOrd::UpdateGeometry()
{
    measured_ = IsXOrdinate() ? defPoint.x : defPoint.y;
}

void KxDbDimOrd::SetDefPoint(const CGePoint& point)
{
    defPoint = point;
    UpdateGeometry();
    // Only the labelled coordinate follows: for an X ordinate with text at (5, 10), moving the
    // point to (7, 2) puts the text at (7, 10).
    if (dimFlags_ & kDimOrdTextAligned)
        (IsXOrdinate() ? textPoint.x : textPoint.y) = IsXOrdinate() ? point.x : point.y;
    Changed(kPropDimOrdDef);
}

void KxDbDimOrd::SetTextPoint(const CGePoint& point, double tolerance)
{
    // Alignment is dropped first and has to be earned again below, so text placed away from the
    // point stops following it.
    SetDimFlagBits(kDimOrdTextAligned, false);
    textPoint = point;
    const double t = Tolerance(tolerance);
    double& moved = IsXOrdinate() ? textPoint.x : textPoint.y;
    const double target = IsXOrdinate() ? defPoint.x : defPoint.y;
    // For an X ordinate at x = 10 with t = 1.25, text at 11 snaps to 10 and is aligned; at 11.25
    // it stays, as the comparison is strict.
    if (t != 0 && std::fabs(moved - target) < t) {
        moved = target;
        SetDimFlagBits(kDimOrdTextAligned, true);
    }
    Changed(kPropDimOrdText);
}

void KxDbDimOrd::SetAxisFlag(bool xAxis)
{
    SetDimFlagBits(kDimOrdXAxis, xAxis);
    // Switching axis changes what is measured: a point at (3, 8) goes from 3 to 8.
    UpdateGeometry();
}

void KxDbDimOrd::GetGeomSnapshot(void* buffer) const
{
    // The buffer must have room for two points, definition point first. The flags are not part of
    // the snapshot.
    const CGePoint points[2] = {defPoint, textPoint};
    std::memcpy(buffer, points, sizeof points);
}

void KxDbDimOrd::SetGeomSnapshot(const void* buffer)
{
    CGePoint points[2];
    std::memcpy(points, buffer, sizeof points);
    defPoint = points[0];
    textPoint = points[1];
    // The measured value is not in the snapshot, so it is recomputed from the restored point.
    UpdateGeometry();
}

bool KxDbDimOrd::GetGrip(int index, KxGrip& grip)
{
    if (index < 0 || index > 1)
        return false;
    grip.SetPoint(kGripPoint, index == 0 ? defPoint : textPoint);
    return true;
}

bool KxDbDimOrd::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    if (index == 0) {
        SetDefPoint(point);
        UpdateGeometry();
        return true;
    }
    if (index == 1) {
        // The negative tolerance asks for snapping within half the text height while dragging.
        SetTextPoint(point, -1);
        return true;
    }
    return false;
}

void KxDbDimOrd::Transformed()
{
    MarkRefresh();
    NotifyChanged(false, 0);
}

void KxDbDimOrd::Move(const CGePoint& displacement)
{
    for (CGePoint* p : {&defPoint, &textPoint})
        MovePoint(*p, displacement.x, displacement.y);
    Transformed();
}

void KxDbDimOrd::Scale(const CGePoint* base, double factorX, double factorY)
{
    const CGePoint origin = base ? *base : CGePoint();
    for (CGePoint* p : {&defPoint, &textPoint})
        ScalePoint(*p, origin, factorX, factorY);
    Transformed();
}

void KxDbDimOrd::Rotate(const CGePoint* base, double angle)
{
    const CGePoint origin = base ? *base : CGePoint();
    for (CGePoint* p : {&defPoint, &textPoint})
        RotatePoint(*p, origin, angle);
    Transformed();
}

void KxDbDimOrd::Mirror(const CGeLine& axis)
{
    for (CGePoint* p : {&defPoint, &textPoint})
        MirrorPoint(*p, axis);
    Transformed();
}

void KxDbDimOrd::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    if (StretchPoint(*this, defPoint, displacement))
        MarkRefresh();
    StretchPoint(*this, textPoint, displacement);
}

KxDbEntity* KxDbDimOrd::Clone(KxDbBlock* target)
{
    // Without a target block, or when creation fails, the result is null, so callers must check
    // it.
    KxDbDimOrd* copy = target ? NewDimOrd(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->CopyDimFrom(*this);
    copy->defPoint = defPoint;
    copy->textPoint = textPoint;
    copy->measured_ = measured_;
    return copy;
}

} // namespace kx
