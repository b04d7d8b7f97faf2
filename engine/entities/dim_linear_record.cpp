// The linear dimensions' own record fields, after the common entity record: the head, the three
// points, the rotated dimension's angle and the override.
#include "entities/dim_linear.h"
#include "foundation/ge_angle.h"
#include "foundation/vy_stream.h"

namespace kx {

// The order of the fields is the format: ReadPoints takes them back in the same sequence, and the
// names passed along play no part in reading.
void KxDbDimLinear::WritePoints(CVyStream& stream) const
{
    WriteHead(stream);
    stream.WriteFloat8(defPoint1.x, "Def point1 X");
    stream.WriteFloat8(defPoint1.y, "Def point1 Y");
    stream.WriteFloat8(defPoint2.x, "Def point2 X");
    stream.WriteFloat8(defPoint2.y, "Def point2 Y");
    stream.WriteFloat8(textPoint.x, "Text point X");
    stream.WriteFloat8(textPoint.y, "Text point Y");
}

// Expects the head to be read already. The callers do that themselves because ReadHead can fail
// and must then stop the reading.
void KxDbDimLinear::ReadPoints(CVyStream& stream)
{
    defPoint1.x = stream.ReadFloat8();
    defPoint1.y = stream.ReadFloat8();
    defPoint2.x = stream.ReadFloat8();
    defPoint2.y = stream.ReadFloat8();
    textPoint.x = stream.ReadFloat8();
    textPoint.y = stream.ReadFloat8();
    ReadOldElevation(stream);
}

bool KxDbDimRot::Write(CVyStream& stream)
{
    WritePoints(stream);
    stream.WriteFloat8(angle, "Rotation angle");
    WriteOverride(stream);
    // Failure is checked once, after the last field, and covers the whole record.
    return !stream.Failed();
}

bool KxDbDimRot::Read(CVyStream& stream)
{
    if (!ReadHead(stream))
        return false;
    ReadPoints(stream);
    angle = stream.ReadFloat8();
    return ReadOverride(stream);
}

bool KxDbDimAli::Write(CVyStream& stream)
{
    WritePoints(stream);
    WriteOverride(stream);
    return !stream.Failed();
}

bool KxDbDimAli::Read(CVyStream& stream)
{
    if (!ReadHead(stream))
        return false;
    ReadPoints(stream);
    // The aligned record holds no angle, so it is derived here, once both points are in: (0, 0)
    // and (5, 5) give 45 degrees.
    DefPointsMoved();
    return ReadOverride(stream);
}

} // namespace kx
