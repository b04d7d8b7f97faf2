// The ordinate dimension's record fields, after the common entity record: the head, the definition
// and text points and the override.
#include "entities/dim_ordinate.h"
#include "foundation/vy_stream.h"

namespace kx {

bool KxDbDimOrd::Write(CVyStream& stream)
{
    WriteHead(stream);
    stream.WriteFloat8(defPoint.x, "Def point X");
    stream.WriteFloat8(defPoint.y, "Def point Y");
    stream.WriteFloat8(textPoint.x, "Text point X");
    stream.WriteFloat8(textPoint.y, "Text point Y");
    WriteOverride(stream);
    return !stream.Failed();
}

bool KxDbDimOrd::Read(CVyStream& stream)
{
    if (!ReadHead(stream))
        return false;
    const double x = stream.ReadFloat8();
    const double y = stream.ReadFloat8();
    SetDefPoint(CGePoint(x, y));
    textPoint.x = stream.ReadFloat8();
    textPoint.y = stream.ReadFloat8();
    ReadOldElevation(stream);
    return ReadOverride(stream);
}

} // namespace kx
