// The single-line text's own record fields, after the common entity record.
#include "database/record_fields.h"
#include "database/text_style.h"
#include "entities/text.h"
#include "entities/text_shared.h"
#include "foundation/vy_stream.h"

#include <string>

namespace kx {

namespace text_record_detail {

// A version 40 record still has the old numbers ahead of the position; a version 41 record starts
// with the position.
constexpr int kFirstVersionWithoutOldFields = 41;
constexpr int kFirstVersionWithCharSpace = 35;
constexpr int kOldFieldCount = 3;

} // namespace text_record_detail

bool KxDbText::Write(CVyStream& stream)
{
    // Read looks this identifier up among the drawing's text styles.
    stream.WriteInt8(int64_t(style_ ? style_->id : 0), "Text style ID");
    WritePlacement(stream, true);
    stream.WriteText(text_, "Text string (Unicode)");
    return !stream.Failed();
}

void KxDbText::WritePlacement(CVyStream& stream, bool withCharSpace) const
{
    stream.WriteFloat8(position.x, "Position X");
    stream.WriteFloat8(position.y, "Position Y");
    stream.WriteFloat8(height, "Height");
    stream.WriteFloat8(widthFactor, "Width scale factor");
    stream.WriteFloat8(rotation, "Rotation angle");
    stream.WriteFloat8(oblique, "Obliquing angle");
    if (withCharSpace)
        stream.WriteFloat8(charSpace, "Char space");
    // Written ahead of the fit point because the reader needs it to know whether two more numbers
    // follow.
    stream.WriteInt1(alignment, "Alignment");
    if (UsesAlignPoint()) {
        stream.WriteFloat8(alignPoint.x, "Fit point X");
        stream.WriteFloat8(alignPoint.y, "Fit point Y");
    }
    stream.WriteInt1(genFlags, "Generation flags");
}

bool KxDbText::Read(CVyStream& stream)
{
    // The style is looked up at once, so the drawing's text styles must be there before its texts
    // are read.
    style_ = ReadTextStyleField(stream, *this);
    if (!style_)
        return false;
    // Write always stores the character spacing, but a version 34 record has none; reading it
    // there would shift every later field.
    ReadPlacement(stream, stream.FileVersion() >= text_record_detail::kFirstVersionWithCharSpace);
    // Read into a local string, so a failed read leaves the text's own string as it was.
    std::u16string text;
    if (!ReadTextStringField(stream, text))
        return false;
    SetText(text);
    return !stream.Failed();
}

void KxDbText::ReadPlacement(CVyStream& stream, bool withCharSpace)
{
    using namespace text_record_detail;
    const int version = stream.FileVersion();
    // The old numbers are read and dropped only to bring the stream to the position.
    if (version < kFirstVersionWithoutOldFields)
        for (int i = 0; i < kOldFieldCount; ++i)
            stream.ReadFloat8();
    position.x = stream.ReadFloat8();
    position.y = stream.ReadFloat8();
    // Older files keep the elevation between Y and the height, so it must be taken at this point.
    if (version <= kLastVersionWithOldElevation)
        SetZ(stream.ReadFloat8());
    height = stream.ReadFloat8();
    widthFactor = stream.ReadFloat8();
    rotation = stream.ReadFloat8();
    oblique = stream.ReadFloat8();
    if (withCharSpace)
        charSpace = stream.ReadFloat8();
    // Set before UsesAlignPoint is asked, in the order WritePlacement uses.
    alignment = stream.ReadInt1();
    if (UsesAlignPoint()) {
        alignPoint.x = stream.ReadFloat8();
        alignPoint.y = stream.ReadFloat8();
    }
    genFlags = stream.ReadInt1();
}

} // namespace kx
