// The Bezier curve's own record fields, after the common entity record.
#include "entities/bezier.h"

#include "foundation/vy_stream.h"

namespace kx {

bool KxDbBezier2::Write(CVyStream& stream)
{
    // Only the flags and source values are stored, with each angle directly after its point. Read
    // depends on exactly this order.
    stream.WriteInt1(flags, "Flags");
    stream.WriteFloat8(start.x, "Start X");
    stream.WriteFloat8(start.y, "Start Y");
    stream.WriteFloat8(startAngle, "Start Angle");
    stream.WriteFloat8(end.x, "End X");
    stream.WriteFloat8(end.y, "End Y");
    stream.WriteFloat8(endAngle, "End Angle");
    return !stream.Failed();
}

bool KxDbBezier2::Read(CVyStream& stream)
{
    flags = stream.ReadInt1();
    start.x = stream.ReadFloat8();
    start.y = stream.ReadFloat8();
    startAngle = stream.ReadFloat8();
    end.x = stream.ReadFloat8();
    end.y = stream.ReadFloat8();
    endAngle = stream.ReadFloat8();
    // The record holds no vertex or length, so they are derived once both ends and both angles are
    // in. This also runs after a failed read, which only the return value reports.
    UpdateGeometry();
    return !stream.Failed();
}

} // namespace kx
