// The ECW image's own record fields, after the common entity record.
#include "entities/ecw_image.h"

#include "foundation/vy_stream.h"

namespace kx {

bool KxDbECW::Write(CVyStream& stream)
{
    stream.WriteText(path_, "Image filename (Unicode)");
    stream.WriteFloat8(position_.x, "Position X");
    stream.WriteFloat8(position_.y, "Position Y");
    stream.WriteFloat8(width_, "Width");
    stream.WriteFloat8(height_, "Height");
    stream.WriteInt1(borderLine_ ? 1 : 0, "Border line");
    return !stream.Failed();
}

bool KxDbECW::Read(CVyStream& stream)
{
    KeepView(nullptr);
    path_.clear();
    info_ = EcwImageInfo();
    char16_t path[kPathCapacity];
    stream.ReadText(path, kPathCapacity);
    position_.x = stream.ReadFloat8();
    position_.y = stream.ReadFloat8();
    width_ = stream.ReadFloat8();
    height_ = stream.ReadFloat8();
    borderLine_ = stream.ReadInt1() != 0;
    if (stream.Failed())
        return false;
    // The stored path stays even when the file does not open, so that the next save keeps it.
    path_ = path;
    OpenImage(nullptr, path_);
    return true;
}

} // namespace kx
