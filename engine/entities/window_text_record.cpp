// The window-font text's own record fields, after the common entity record. The label flag travels
// in the common flags word; the label pixel offset is not stored.
#include "database/record_fields.h"
#include "database/text_style.h"
#include "entities/text_shared.h"
#include "entities/window_text.h"
#include "foundation/vy_stream.h"

#include <string>

namespace kx {

bool KxDbTextWin::Write(CVyStream& stream)
{
    stream.WriteInt8(int64_t(style_ ? style_->id : 0), "Text style ID");
    stream.WriteFloat8(position.x, "Position X");
    stream.WriteFloat8(position.y, "Position Y");
    stream.WriteFloat8(height, "Height");
    stream.WriteFloat8(widthFactor, "Width scale factor");
    stream.WriteFloat8(rotation, "Rotation angle");
    stream.WriteInt1(uint8_t(alignment), "Alignment");
    stream.WriteText(text_, "Text string (Unicode)");
    return !stream.Failed();
}

bool KxDbTextWin::Read(CVyStream& stream)
{
    style_ = ReadTextStyleField(stream, *this);
    if (!style_)
        return false;
    position.x = stream.ReadFloat8();
    position.y = stream.ReadFloat8();
    if (stream.FileVersion() <= kLastVersionWithOldElevation)
        SetZ(stream.ReadFloat8());
    height = stream.ReadFloat8();
    widthFactor = stream.ReadFloat8();
    rotation = stream.ReadFloat8();
    alignment = stream.ReadInt1();
    std::u16string text;
    if (!ReadTextStringField(stream, text))
        return false;
    SetText(text);
    return !stream.Failed();
}

} // namespace kx
