/*
 * Places an entity's grips and resolves their drags. A grip stores its point and angle in drawing
 * units, while its offset is in pixels, so the drawn position is worked out for each view's scale.
 */
#include "database/grip.h"

#include "database/entity.h"
#include "foundation/engine_options.h"
#include "foundation/ge_transform.h"
#include "platform/ui/input.h"

namespace kx {

CGePoint DraggedGripPoint(const KxDbEntity& entity, int index, const CGePoint& point)
{
    return platform::IsKeyDown(platform::key::Control) ? entity.HeldGripPoint(index, point) : point;
}

// The base is built afresh and the selected mark keeps its default.
KxGrip::KxGrip(const KxGrip& other)
    : CVyObject(),
      entity(other.entity),
      index(other.index),
      point(other.point),
      basePoint(other.basePoint),
      gripKind(other.gripKind),
      angle(other.angle)
{
}

void KxGrip::SetPoint(uint8_t newKind, const CGePoint& at)
{
    gripKind = newKind;
    point = at;
    basePoint = at;
}

// With a grip size of 8 and pixels 0.5 units wide, kGripHandle lies (8 + 12) * 0.5 = 10 units
// along the angle.
CGePoint KxGrip::GetPoint(double pixelSize) const
{
    const double gripSize = CurrentOptions().gripSize;
    double pixels = 0;
    switch (gripKind) {
    case kGripPoint:
    case kGripOnCurve:
        return point;
    case kGripRotation:
    case kGripFar:
        pixels = 32;
        break;
    case kGripHandle:
        pixels = gripSize + 12;
        break;
    case kGripVector:
        pixels = gripSize + 25;
        break;
    case kGripLong:
        pixels = gripSize * 3.7;
        break;
    default:
        return CGePoint();
    }
    CGePoint drawn;
    GetPolarPoint(point, angle, pixels * pixelSize, drawn);
    return drawn;
}

} // namespace kx
