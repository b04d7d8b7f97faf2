// The construction line's own record fields, after the common entity record.
#include "entities/xline.h"

#include "foundation/ge_angle.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace xline_record_detail {

// Older files hold an elevation and a direction vector instead of the angle.
constexpr int kFirstVersionWithAngle = 54;
constexpr int kFirstVersionWithRay = 38;

} // namespace xline_record_detail

bool KxDbXline::Write(CVyStream& stream)
{
    stream.WriteFloat8(basePoint.x, "Base point X");
    stream.WriteFloat8(basePoint.y, "Base point Y");
    stream.WriteFloat8(angle, "Direction angle");
    stream.WriteInt1(ray ? 1 : 0, "1-Ray, 0-Xline");
    return !stream.Failed();
}

bool KxDbXline::Read(CVyStream& stream)
{
    using namespace xline_record_detail;
    const int version = stream.FileVersion();
    basePoint.x = stream.ReadFloat8();
    basePoint.y = stream.ReadFloat8();
    if (version >= kFirstVersionWithAngle) {
        angle = stream.ReadFloat8();
    } else {
        SetZ(stream.ReadFloat8());
        CGePoint3 direction;
        direction.x = stream.ReadFloat8();
        direction.y = stream.ReadFloat8();
        direction.z = stream.ReadFloat8();
        angle = AngleOfVector3D(direction);
    }
    ray = version >= kFirstVersionWithRay && stream.ReadInt1() != 0;
    return !stream.Failed();
}

} // namespace kx
