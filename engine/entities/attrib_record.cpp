// The attribute's own record fields, after the common entity record.
#include "entities/attrib.h"

#include "database/drawing.h"
#include "database/record_fields.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "entities/text_shared.h"
#include "foundation/vy_stream.h"

#include <string>

namespace kx {

bool KxDbAttrib::Write(CVyStream& stream)
{
    // Only the low 16 bits of the mode are stored. The fields carry no position of their own, so
    // Read must take them in this same order.
    stream.WriteInt2(int16_t(mode & 0xFFFF), "Mode");
    stream.WriteInt8(int64_t(style_ ? style_->id : 0), "Text style ID");
    WritePlacement(stream, false);
    stream.WriteText(tag_, "Tag string (Unicode)");
    stream.WriteText(prompt_, "Prompt string (Unicode)");
    stream.WriteText(value_, "Value string (Unicode)");
    return !stream.Failed();
}

bool KxDbAttrib::Read(CVyStream& stream)
{
    // The cast through uint16_t stops sign extension: a stored 0x8000 reads as -32768 and becomes
    // 32768 again, without setting the upper bits of the mode.
    mode = uint16_t(stream.ReadInt2());
    const uint64_t styleId = ReadRecordId(stream);
    // A style the drawing lacks gives way to its first style; the record still reads.
    if (const KxDbDrawing* drawing = GetDrawing()) {
        auto* style = static_cast<KxDbTextStyle*>(drawing->TextStyles().FindById(styleId));
        style_ = style ? style : static_cast<KxDbTextStyle*>(drawing->TextStyles().First());
    }
    ReadPlacement(stream, false);
    // The three strings are read into locals first, so a failure among them leaves the old tag,
    // prompt and value in place, although mode, style and placement have already been replaced.
    std::u16string tag, prompt, value;
    if (!ReadTextStringField(stream, tag) || !ReadTextStringField(stream, prompt) ||
        !ReadTextStringField(stream, value))
        return false;
    SetTag(tag);
    SetPrompt(prompt);
    SetValue(value);
    return !stream.Failed();
}

} // namespace kx
