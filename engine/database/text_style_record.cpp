// The text style's record: the common record, the font file and the text defaults.
#include "database/text_style.h"

#include "database/drawing.h"
#include "foundation/vy_stream.h"

namespace kx {

// The common record comes first and the style's own fields follow in the order Read expects. The
// bound font is not written; only its file name is.
bool KxDbTextStyle::Write(CVyStream& stream)
{
    WriteCommon(stream, "TEXTSTYLE");
    stream.WriteText(fontFile_, "Font filename");
    stream.WriteFloat8(oblique_, "Oblique angle");
    stream.WriteFloat8(widthFactor_, "Width scale factor");
    stream.WriteFloat8(height_, "Height");
    stream.WriteFloat8(defaultAngle_, "Default rotation angle");
    // One byte is enough, as the setter accepts no alignment above 12.
    stream.WriteInt1(static_cast<uint8_t>(defaultAlignment_), "Default alignment");
    stream.WriteFloat8(mtextLineSpacing_, "MText: default line spacing");
    stream.WriteFloat8(mtextCharSpacing_, "MText: default char spacing");
    return !stream.Failed();
}

bool KxDbTextStyle::Read(CVyStream& stream)
{
    // The bound font belongs to the old name, so it is dropped before anything is read. After a
    // load the style stays unbound until BindFont runs.
    font_ = nullptr;
    fontFile_.clear();
    if (!ReadCommon(stream))
        return false;
    // Has to follow ReadCommon, which sets the id reported here.
    if (Drawing())
        Drawing()->NoteIdRead(id);
    // Every name the setter stores can be read back.
    char16_t fontFile[kMaxFontFileLength + 1];
    if (stream.ReadText(fontFile, kMaxFontFileLength + 1))
        fontFile_ = fontFile;
    // The fields are assigned directly instead of through the setters, so loading does not mark
    // the drawing modified.
    oblique_ = stream.ReadFloat8();
    widthFactor_ = stream.ReadFloat8();
    height_ = stream.ReadFloat8();
    defaultAngle_ = stream.ReadFloat8();
    defaultAlignment_ = static_cast<int8_t>(stream.ReadInt1());
    mtextLineSpacing_ = stream.ReadFloat8();
    mtextCharSpacing_ = stream.ReadFloat8();
    return !stream.Failed();
}

} // namespace kx
