// The multiline style's record: the common record, the fill colour, the end angles and the lines.
#include "database/mline_style.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "foundation/vy_stream.h"

namespace kx {

// The order and widths here have to match Read, which takes the fields back one after another
// without their labels. Stream errors are not tested field by field; the result at the end covers
// them all.
bool KxDbMlineStyle::Write(CVyStream& stream)
{
    WriteCommon(stream, "Mline style");
    stream.WriteInt4(static_cast<int32_t>(fillColor), "FillColor");
    stream.WriteFloat8(startAngle, "Start Angle");
    stream.WriteFloat8(endAngle, "End Angle");
    stream.WriteInt1(static_cast<uint8_t>(count_), "Number of lines");
    for (uint32_t i = 0; i < count_; ++i) {
        const KxMlineElement& line = lines_[i];
        stream.WriteInt4(static_cast<int32_t>(line.color), "Line color");
        stream.WriteInt8(line.linetype ? static_cast<int64_t>(line.linetype->id) : 0, "Linetype ID");
        stream.WriteFloat8(line.offset, "Offset");
    }
    return !stream.Failed();
}

bool KxDbMlineStyle::Read(CVyStream& stream)
{
    // An index left from earlier contents could lie beyond the lines about to be read.
    current_ = 0;
    if (!ReadCommon(stream))
        return false;
    if (Drawing())
        Drawing()->NoteIdRead(id);
    fillColor = static_cast<uint32_t>(stream.ReadInt4());
    startAngle = stream.ReadFloat8();
    endAngle = stream.ReadFloat8();
    const uint32_t count = stream.ReadInt1();
    // Checked before the loop, because the count decides how far lines_ is indexed.
    if (count > kMaxLines) {
        stream.SetError();
        return false;
    }
    lines_.fill(KxMlineElement{});
    count_ = 0;
    for (uint32_t i = 0; i < count && !stream.Failed(); ++i) {
        KxMlineElement& line = lines_[i];
        line.color = static_cast<uint32_t>(stream.ReadInt4());
        if (!ReadLinetypeReference(stream, Drawing(), line.linetype))
            return false;
        line.offset = stream.ReadFloat8();
        // Raised only after the line's linetype reference was accepted: if the third line's
        // reference is refused, Read returns false with count_ at 2.
        count_ = i + 1;
    }
    SortLines();
    return !stream.Failed();
}

} // namespace kx
