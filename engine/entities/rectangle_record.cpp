// The rectangle's record in drawing files.
#include "entities/rectangle.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

// The fields carry no tags that Read checks, so order and widths must match it exactly.
bool KxDbRect::Write(CVyStream& stream)
{
    stream.WriteFloat8(centre.x, "Center X");
    stream.WriteFloat8(centre.y, "Center Y");
    stream.WriteFloat8(width, "Width");
    stream.WriteFloat8(height, "Height");
    stream.WriteFloat8(rotation, "Rotation angle");
    stream.WriteFloat8(cornerRadius, "Corner radius");
    stream.WriteInt1(cornerStyle, "0-fillet, 1-chamfer");
    return !stream.Failed();
}

bool KxDbRect::Read(CVyStream& stream)
{
    const int version = stream.FileVersion();
    // These three reals are read only to step over them; otherwise every later field would be
    // misplaced.
    if (version <= kLastVersionWithLeadingReals)
        for (int i = 0; i < 3; ++i)
            stream.ReadFloat8();
    centre.x = stream.ReadFloat8();
    centre.y = stream.ReadFloat8();
    // Old records hold the elevation between centre and width.
    if (version <= kLastVersionWithOldElevation)
        SetZ(stream.ReadFloat8());
    width = stream.ReadFloat8();
    height = stream.ReadFloat8();
    rotation = stream.ReadFloat8();
    cornerRadius = stream.ReadFloat8();
    // Any nonzero byte becomes a chamfer, so the field holds one of the two known styles.
    cornerStyle = stream.ReadInt1() != 0 ? kRectChamfer : kRectFillet;
    return !stream.Failed();
}

} // namespace kx
