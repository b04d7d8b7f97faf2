// The radial and diametric dimensions' record fields, after the common entity record: the head, the
// centre, the radial point, the text point and the override.
#include "entities/dim_radial.h"
#include "foundation/ge_angle.h"
#include "foundation/vy_stream.h"

namespace kx {

bool KxDbDimRad::Write(CVyStream& stream)
{
    WriteHead(stream);
    stream.WriteFloat8(center.x, "Center point X");
    stream.WriteFloat8(center.y, "Center point Y");
    stream.WriteFloat8(radialPoint.x, "Radial point X");
    stream.WriteFloat8(radialPoint.y, "Radial point Y");
    stream.WriteFloat8(textPoint.x, "Text point X");
    stream.WriteFloat8(textPoint.y, "Text point Y");
    WriteOverride(stream);
    return !stream.Failed();
}

bool KxDbDimRad::Read(CVyStream& stream)
{
    if (!ReadHead(stream))
        return false;
    for (CGePoint* p : {&center, &radialPoint, &textPoint}) {
        p->x = stream.ReadFloat8();
        p->y = stream.ReadFloat8();
    }
    ReadOldElevation(stream);
    if (!ReadOverride(stream))
        return false;
    angle = AngleFromPoints(textPoint, center);
    measured_ = center.DistanceTo(radialPoint) * MeasuredPerRadius();
    return !stream.Failed();
}

} // namespace kx
