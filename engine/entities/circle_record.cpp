// The circle's own record fields, after the common entity record.
#include "entities/circle.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

bool KxDbCircle::Write(CVyStream& stream)
{
    stream.WriteFloat8(center.x, "Center X");
    stream.WriteFloat8(center.y, "Center Y");
    stream.WriteFloat8(radius, "Radius");
    return !stream.Failed();
}

bool KxDbCircle::Read(CVyStream& stream)
{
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

} // namespace kx
