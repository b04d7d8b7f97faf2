// The arc's own record fields, after the common entity record.
#include "entities/arc.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace arc_record_detail {

constexpr int kLastVersionWithoutFlags = 38;

} // namespace arc_record_detail

bool KxDbArc::Write(CVyStream& stream)
{
    stream.WriteFloat8(center.x, "Center X");
    stream.WriteFloat8(center.y, "Center Y");
    stream.WriteFloat8(radius, "Radius");
    stream.WriteFloat8(startAngle, "Start Angle");
    stream.WriteFloat8(sweep, "Arc Angle");
    stream.WriteInt1(sector ? 1 : 0, "Arc flags");
    return !stream.Failed();
}

bool KxDbArc::Read(CVyStream& stream)
{
    using namespace arc_record_detail;
    const int version = stream.FileVersion();
    if (version <= kLastVersionWithLeadingReals)
        for (int i = 0; i < 3; ++i)
            stream.ReadFloat8();
    center.x = stream.ReadFloat8();
    center.y = stream.ReadFloat8();
    const bool hasOldElevation = version <= kLastVersionWithOldElevation;
    const double oldElevation = hasOldElevation ? stream.ReadFloat8() : 0;
    radius = stream.ReadFloat8();
    CGeArc::SetStartAngle(stream.ReadFloat8());
    CGeArc::SetSweep(stream.ReadFloat8());
    sector = version > kLastVersionWithoutFlags && stream.ReadInt1() != 0;
    // Newer files keep the elevation in the common record, already read: only an old record's own
    // elevation replaces it.
    if (hasOldElevation)
        SetZ(oldElevation);
    return !stream.Failed();
}

} // namespace kx
