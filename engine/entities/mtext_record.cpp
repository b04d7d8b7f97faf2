// The multi-line text's own record fields, after the common entity record.
#include "database/text_style.h"
#include "entities/mtext.h"
#include "entities/text_shared.h"
#include "foundation/vy_stream.h"

#include <cmath>
#include <string>

namespace kx {

namespace mtext_record_detail {

constexpr int kLastVersionWithOldFields = 40;
// Read steps over these three values and does not keep them.
constexpr int kOldFieldCount = 3;
constexpr int kFirstVersionWithoutOldElevation = 54;
constexpr int kFirstVersionWithWidthAndOblique = 55;

} // namespace mtext_record_detail

// The fields are written in the newest layout whatever version the text was read from. Width
// factor and oblique angle must stay between the character spacing and the string, where Read
// looks for them.
bool KxDbMText::Write(CVyStream& stream)
{
    stream.WriteInt8(int64_t(text.style ? text.style->id : 0), "Text style ID");
    stream.WriteFloat8(position.x, "Position X");
    stream.WriteFloat8(position.y, "Position Y");
    stream.WriteFloat8(text.height, "Height");
    stream.WriteFloat8(text.rotation, "Rotation angle");
    stream.WriteInt1(text.attachment, "Alignment");
    stream.WriteInt1(text.mirror, "Mirror");
    stream.WriteFloat8(text.wrapWidth, "Word-wrap width");
    stream.WriteFloat8(text.lineSpacing, "Line spacing");
    stream.WriteFloat8(text.charSpacing, "Char spacing");
    stream.WriteFloat8(text.widthFactor, "Width Scale");
    stream.WriteFloat8(text.oblique, "Oblique angle");
    stream.WriteText(text.Text(), "Text string (Unicode)");
    return !stream.Failed();
}

bool KxDbMText::Read(CVyStream& stream)
{
    using namespace mtext_record_detail;
    const int version = stream.FileVersion();
    text.style = ReadTextStyleField(stream, *this);
    if (!text.style)
        return false;
    // The values are dropped, but they have to be read: otherwise the position would be taken from
    // their bytes and every later field would be shifted.
    if (version <= kLastVersionWithOldFields)
        for (int i = 0; i < kOldFieldCount; ++i)
            stream.ReadFloat8();
    position.x = stream.ReadFloat8();
    position.y = stream.ReadFloat8();
    // A version 40 file has both the three dropped values and this elevation; a version 50 file
    // has only the elevation.
    if (version < kFirstVersionWithoutOldElevation)
        SetZ(stream.ReadFloat8());
    text.height = stream.ReadFloat8();
    text.rotation = stream.ReadFloat8();
    text.attachment = stream.ReadInt1();
    text.mirror = stream.ReadInt1();
    text.wrapWidth = stream.ReadFloat8();
    text.lineSpacing = stream.ReadFloat8();
    text.charSpacing = stream.ReadFloat8();
    // Older files lack both fields. They get a factor of 1 and not 0, because 0 would make the
    // text follow its style's width.
    text.widthFactor = 1;
    text.oblique = 0;
    if (version >= kFirstVersionWithWidthAndOblique) {
        text.widthFactor = stream.ReadFloat8();
        text.oblique = stream.ReadFloat8();
    }
    // The record holds the angle alone, so both are worked out again. The angle itself stays as
    // stored, not normalised as TurnTo would do.
    cosine = std::cos(text.rotation);
    sine = std::sin(text.rotation);
    std::u16string string;
    if (!ReadTextStringField(stream, string))
        return false;
    // The string goes in last, through the setter, so the changed bit and the notice come when the
    // other fields are in place.
    SetText(string);
    return !stream.Failed();
}

} // namespace kx
