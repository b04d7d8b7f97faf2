// The line's own record fields, after the common entity record.
#include "entities/line.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace line_record_detail {

constexpr int kFirstVersionWithPointHeights = 59;

} // namespace line_record_detail

bool KxDbLine::Write(CVyStream& stream)
{
    stream.WriteFloat8(x1, "Start X");
    stream.WriteFloat8(y1, "Start Y");
    stream.WriteFloat8(x2, "End X");
    stream.WriteFloat8(y2, "End Y");
    stream.WriteFloat8(StartZ(), "Start Z");
    stream.WriteFloat8(EndZ(), "End Z");
    return !stream.Failed();
}

bool KxDbLine::Read(CVyStream& stream)
{
    using namespace line_record_detail;
    const int version = stream.FileVersion();
    const bool hasOldElevation = version <= kLastVersionWithOldElevation;
    double oldElevation = 0;
    x1 = stream.ReadFloat8();
    y1 = stream.ReadFloat8();
    if (hasOldElevation)
        oldElevation = stream.ReadFloat8();
    x2 = stream.ReadFloat8();
    y2 = stream.ReadFloat8();
    if (hasOldElevation)
        oldElevation = stream.ReadFloat8();
    if (version >= kFirstVersionWithPointHeights) {
        const double start = stream.ReadFloat8();
        PutHeights(start, stream.ReadFloat8());
    }
    // Newer files keep the elevation in the common record, already read: only an old record's own
    // elevation replaces it.
    if (hasOldElevation)
        SetZ(oldElevation);
    return !stream.Failed();
}

} // namespace kx
