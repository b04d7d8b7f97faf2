// The point's own record fields, after the common entity record.
#include "entities/point.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace point_record_detail {

constexpr int kFirstVersionWithCurrentLayout = 41;
constexpr size_t kOldLabelCapacity = 255;

} // namespace point_record_detail

bool KxDbPoint::Write(CVyStream& stream)
{
    stream.WriteFloat8(position_.x, "X");
    stream.WriteFloat8(position_.y, "Y");
    if (HasOwnStyle()) {
        stream.WriteFloat8(size_, "Point Size");
        stream.WriteInt2(int16_t(mode_ & 0xFFFF), "Point Mode");
    }
    return !stream.Failed();
}

bool KxDbPoint::Read(CVyStream& stream)
{
    using namespace point_record_detail;
    const int version = stream.FileVersion();
    if (version >= kFirstVersionWithCurrentLayout) {
        position_.x = stream.ReadFloat8();
        position_.y = stream.ReadFloat8();
        if (version <= kLastVersionWithOldElevation)
            SetZ(stream.ReadFloat8());
        if (HasOwnStyle()) {
            size_ = stream.ReadFloat8();
            mode_ = uint32_t(int32_t(stream.ReadInt2()));
        }
        return !stream.Failed();
    }
    // The old layout: an identifier, the position and elevation, four reals and a label, of which
    // only the position and the elevation are kept.
    ReadRecordId(stream);
    position_.x = stream.ReadFloat8();
    position_.y = stream.ReadFloat8();
    SetZ(stream.ReadFloat8());
    for (int i = 0; i < 4; ++i)
        stream.ReadFloat8();
    char16_t label[kOldLabelCapacity];
    stream.ReadText(label, kOldLabelCapacity);
    return !stream.Failed();
}

} // namespace kx
