// The leader's own record fields, after the common entity record. The knee and the landing are
// derived, so they are not stored.
#include "database/dim_style.h"
#include "entities/leader.h"
#include "entities/text_shared.h"
#include "foundation/vy_stream.h"

#include <string>

namespace kx {

bool KxDbLeader::Write(CVyStream& stream)
{
    WriteHead(stream);
    stream.WriteFloat8(origin.x, "Origin point X");
    stream.WriteFloat8(origin.y, "Origin point Y");
    stream.WriteFloat8(textPoint.x, "Text point X");
    stream.WriteFloat8(textPoint.y, "Text point Y");
    stream.WriteFloat8(landingDistance_, "Landing distance");
    stream.WriteText(text.Text(), "Text (Unicode)");
    stream.WriteInt1(uint8_t(alignment_), "Alignment");
    return !stream.Failed();
}

bool KxDbLeader::Read(CVyStream& stream)
{
    if (!ReadHead(stream))
        return false;
    for (CGePoint* p : {&origin, &textPoint}) {
        p->x = stream.ReadFloat8();
        p->y = stream.ReadFloat8();
    }
    landingDistance_ = stream.ReadFloat8();
    ReadOldElevation(stream);
    std::u16string string;
    if (!ReadTextStringField(stream, string))
        return false;
    alignment_ = stream.ReadInt1();
    text.SetText(string);
    text.style = DimStyle() ? DimStyle()->TextStyle() : nullptr;
    MarkRefresh();
    return !stream.Failed();
}

} // namespace kx
