// The ellipse's own record fields, after the common entity record.
#include "entities/ellipse.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

// The order and width of these fields are the file format: Read takes them back in the same
// sequence.
bool KxDbEllipse::Write(CVyStream& stream)
{
    stream.WriteFloat8(center.x, "Center X");
    stream.WriteFloat8(center.y, "Center Y");
    stream.WriteFloat8(majorRadius, "Radius1");
    stream.WriteFloat8(minorRadius, "Radius2");
    stream.WriteFloat8(rotation, "Rotation angle");
    stream.WriteFloat8(startAngle, "Start angle");
    stream.WriteFloat8(sweep, "Arc included angle");
    stream.WriteInt1(sector ? 1 : 0, "Ellipse Flags");
    return !stream.Failed();
}

bool KxDbEllipse::Read(CVyStream& stream)
{
    const int version = stream.FileVersion();
    // Older records begin with three extra reals, read and dropped so that the centre is taken
    // from the right place.
    if (version <= kLastVersionWithLeadingReals)
        for (int i = 0; i < 3; ++i)
            stream.ReadFloat8();
    center.x = stream.ReadFloat8();
    center.y = stream.ReadFloat8();
    // Newer files keep the elevation in the common record, already read.
    if (version <= kLastVersionWithOldElevation)
        SetZ(stream.ReadFloat8());
    // Both radii are read into locals first, since C++ does not fix the order in which call
    // arguments are evaluated.
    const double radius1 = stream.ReadFloat8();
    const double radius2 = stream.ReadFloat8();
    SetRadii(radius1, radius2);
    CGeEllipse::SetRotation(stream.ReadFloat8());
    CGeEllipse::SetStartAngle(stream.ReadFloat8());
    CGeEllipse::SetSweep(stream.ReadFloat8());
    sector = stream.ReadInt1() != 0;
    // Failure is tested only here, so after a false answer the fields may already have changed.
    return !stream.Failed();
}

} // namespace kx
