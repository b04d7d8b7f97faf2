// The arc text's own record fields, after the common entity record.
#include "entities/arc_text.h"

#include "database/text_style.h"
#include "entities/text_shared.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace arc_text_record_detail {

// Files before this version hold three reals first, not used any more.
constexpr int kFirstVersionWithoutLeadingReals = 41;
// Files before this version hold the elevation after the centre.
constexpr int kFirstVersionWithoutElevation = 54;

} // namespace arc_text_record_detail

// The order and width of these fields are the file format, and Read takes them back in the same
// sequence. The elevation is not written here.
bool KxDbArcText::Write(CVyStream& stream)
{
    stream.WriteFloat8(center.x, "Center X");
    stream.WriteFloat8(center.y, "Center Y");
    stream.WriteFloat8(radius, "Radius");
    stream.WriteFloat8(angle, "Position Angle");
    stream.WriteInt1(direction, "Text direction");
    // An arc text without a style stores id 0.
    stream.WriteInt8(int64_t(style_ ? style_->id : 0), "Text style ID");
    stream.WriteFloat8(height, "Height");
    stream.WriteFloat8(widthFactor, "Width scale factor");
    stream.WriteFloat8(charSpace, "Char space");
    stream.WriteInt1(uint8_t(alignment), "Alignment");
    stream.WriteText(text_, "Text string (Unicode)");
    return !stream.Failed();
}

bool KxDbArcText::Read(CVyStream& stream)
{
    using namespace arc_text_record_detail;
    const int version = stream.FileVersion();
    // The three old reals are read and dropped so that the centre starts at the right place in the
    // stream.
    if (version < kFirstVersionWithoutLeadingReals)
        for (int i = 0; i < 3; ++i)
            stream.ReadFloat8();
    center.x = stream.ReadFloat8();
    center.y = stream.ReadFloat8();
    // The elevation has to be consumed here, but it is applied only after the style and text have
    // been read.
    const double elevation = version < kFirstVersionWithoutElevation ? stream.ReadFloat8() : 0;
    radius = stream.ReadFloat8();
    angle = stream.ReadFloat8();
    // Any nonzero byte becomes 1, so direction holds just 0 or 1.
    direction = stream.ReadInt1() != 0 ? 1 : 0;
    style_ = ReadTextStyleField(stream, *this);
    // Without a style the read stops, with centre, radius, angle and direction already
    // overwritten.
    if (!style_)
        return false;
    height = stream.ReadFloat8();
    widthFactor = stream.ReadFloat8();
    charSpace = stream.ReadFloat8();
    alignment = int8_t(stream.ReadInt1());
    std::u16string text;
    if (!ReadTextStringField(stream, text, kMaxLength))
        return false;
    // The dereference relies on the text having been read under the same kMaxLength limit.
    text_ = *KeptTextString(text, kMaxLength);
    if (version < kFirstVersionWithoutElevation)
        SetZ(elevation);
    SetFlagBits(kEntFlagRefresh, true);
    return !stream.Failed();
}

} // namespace kx
