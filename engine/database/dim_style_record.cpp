// The dimension style's record: the common record, its values (in the current or the old field
// list), the arrow blocks and the text style.
#include "database/dim_style.h"

#include "database/drawing.h"
#include "database/record_fields.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "foundation/vy_stream.h"
#include "platform/core/code_page.h"

#include <cstring>

namespace kx {

namespace dim_style_record_detail {

// The first version whose records hold the current field list.
constexpr int kCurrentLayoutVersion = 60;
constexpr size_t kLegacyTemplateBytes = 16;
constexpr size_t kMaxLegacyTemplateLength = 14;

// Sign-extends the byte, so the 255 that WriteValues stores for -1 comes back as -1.
int32_t ReadSignedInt1(CVyStream& stream)
{
    return static_cast<int8_t>(stream.ReadInt1());
}

void SkipInt1(CVyStream& stream, int count)
{
    for (int i = 0; i < count; ++i)
        stream.ReadInt1();
}

void SkipInt2(CVyStream& stream)
{
    stream.ReadInt2();
}

void SkipFloat8(CVyStream& stream, int count)
{
    for (int i = 0; i < count; ++i)
        stream.ReadFloat8();
}

// The length may be at most kLegacyTemplateBytes, the size of the local buffer that takes the
// discarded bytes.
void SkipData(CVyStream& stream, size_t length)
{
    unsigned char bytes[kLegacyTemplateBytes];
    stream.ReadData(bytes, length);
}

} // namespace dim_style_record_detail

// The order of the writes is the file format and has to match Read. Stream errors are not checked
// field by field; the stream's failure state is asked once at the end.
bool KxDbDimStyle::Write(CVyStream& stream)
{
    WriteCommon(stream, "DIMSTYLE");
    WriteValues(stream);
    stream.WriteInt8(values.arrow1, "idBlock1");
    stream.WriteInt8(values.arrow2, "idBlock2");
    stream.WriteInt8(values.leaderArrow, "idBlockLdr");
    // The text style is stored by its id, with 0 for none. Read turns 0 into the drawing's first
    // text style, so a missing style does not come back as null.
    stream.WriteInt8(textStyle_ ? static_cast<int64_t>(textStyle_->id) : 0, "Text style ID");
    return !stream.Failed();
}

void KxDbDimStyle::WriteValues(CVyStream& stream) const
{
    const KxDimStyleValues& v = values;
    // Narrows to 16 bits, enough for the colour index 256 and the negative lineweight codes; a
    // value beyond -32768 to 32767 would not survive the round trip.
    auto int2 = [&](int32_t value) { stream.WriteInt2(static_cast<int16_t>(value)); };
    auto int1 = [&](int32_t value) { stream.WriteInt1(static_cast<uint8_t>(value)); };
    auto float8 = [&](double value) { stream.WriteFloat8(value); };
    int2(v.angularPrecision);
    float8(v.arrowSize);
    int2(v.angularUnitFormat);
    int2(v.angularZeroSuppression);
    float8(v.centerMark);
    int2(v.dimLineColor);
    int2(v.extLineColor);
    int2(v.textColor);
    int2(v.linearPrecision);
    int2(v.decimalSeparator);
    float8(v.extensionBeyond);
    float8(v.extensionOffset);
    float8(v.textGap);
    float8(v.measurementScale);
    int2(v.dimLineWeight);
    int2(v.extLineWeight);
    stream.WriteText(v.textTemplate);
    float8(v.roundingStep);
    float8(v.overallScale);
    int1(v.textVertical);
    int1(v.textHorizontal);
    float8(v.textHeight);
    int2(v.linearUnitFormat);
    int1(v.linearZeroSuppression);
}

// Both field lists end just before the three arrow codes, so the tail of the record is read the
// same way for old and new drawings. On failure the style may already hold some of the values
// read.
bool KxDbDimStyle::Read(CVyStream& stream)
{
    if (!ReadCommon(stream))
        return false;
    if (Drawing())
        Drawing()->NoteIdRead(id);
    // Version 60 itself takes the current list, 59 the old one.
    if (stream.FileVersion() >= dim_style_record_detail::kCurrentLayoutVersion)
        ReadValues(stream);
    else
        ReadLegacyValues(stream);
    values.arrow1 = static_cast<int64_t>(ReadRecordId(stream));
    values.arrow2 = static_cast<int64_t>(ReadRecordId(stream));
    values.leaderArrow = static_cast<int64_t>(ReadRecordId(stream));
    const uint64_t styleId = ReadRecordId(stream);
    // Checked before the lookup, since an id from a failed read means nothing.
    if (stream.Failed())
        return false;
    KxDbTextStyleTable* styles = Drawing() ? &Drawing()->TextStyles() : nullptr;
    if (styleId == 0) {
        textStyle_ = styles ? styles->FirstStyle() : nullptr;
    } else {
        // The text styles must already be in the drawing's table when dimension styles are read.
        // An id that is not found, or a style without a drawing, marks the stream as failed and
        // makes Read return false.
        textStyle_ = styles ? static_cast<KxDbTextStyle*>(styles->FindById(styleId)) : nullptr;
        if (!textStyle_)
            stream.SetError();
    }
    return !stream.Failed();
}

// Mirrors WriteValues field by field; a field added, moved or resized in one must change in the
// other, or everything after it is read from the wrong place.
void KxDbDimStyle::ReadValues(CVyStream& stream)
{
    KxDimStyleValues& v = values;
    auto int2 = [&] { return int32_t(stream.ReadInt2()); };
    auto int1 = [&] { return dim_style_record_detail::ReadSignedInt1(stream); };
    auto float8 = [&] { return stream.ReadFloat8(); };
    v.angularPrecision = int2();
    v.arrowSize = float8();
    v.angularUnitFormat = int2();
    v.angularZeroSuppression = int2();
    v.centerMark = float8();
    v.dimLineColor = int2();
    v.extLineColor = int2();
    v.textColor = int2();
    v.linearPrecision = int2();
    v.decimalSeparator = int2();
    v.extensionBeyond = float8();
    v.extensionOffset = float8();
    v.textGap = float8();
    v.measurementScale = float8();
    v.dimLineWeight = int2();
    v.extLineWeight = int2();
    // Room for 15 characters and the terminating zero; a text that cannot be read leaves the
    // template empty.
    char16_t text[KxDimStyleValues::kMaxTemplateLength + 1];
    v.textTemplate = stream.ReadText(text, KxDimStyleValues::kMaxTemplateLength + 1) ? text : u"";
    v.roundingStep = float8();
    v.overallScale = float8();
    v.textVertical = int1();
    v.textHorizontal = int1();
    v.textHeight = float8();
    v.linearUnitFormat = int2();
    v.linearZeroSuppression = int1();
}

// The record of versions before 60: many more fields, most of which the engine no longer keeps.
void KxDbDimStyle::ReadLegacyValues(CVyStream& stream)
{
    using namespace dim_style_record_detail;
    // Fills the same values as ReadValues, but in another order: the angular unit format, linear
    // precision, decimal separator and lineweights come near the end. The skips consume the fields
    // between them, so their sizes and positions matter as much as the reads.
    KxDimStyleValues& v = values;
    auto int2 = [&] { return int32_t(stream.ReadInt2()); };
    auto int1 = [&] { return ReadSignedInt1(stream); };
    auto float8 = [&] { return stream.ReadFloat8(); };
    v.angularPrecision = int2();
    // Two single bytes, two 8-byte reals and a 16-byte block, 34 bytes in all, lie between the
    // angular precision and the arrow size.
    SkipInt1(stream, 2);
    SkipFloat8(stream, 2);
    SkipData(stream, kLegacyTemplateBytes);
    v.arrowSize = float8();
    v.angularZeroSuppression = int2();
    v.centerMark = float8();
    v.dimLineColor = int2();
    v.extLineColor = int2();
    v.textColor = int2();
    SkipFloat8(stream, 2);
    v.extensionBeyond = float8();
    v.extensionOffset = float8();
    v.textGap = float8();
    v.measurementScale = float8();
    SkipInt1(stream, 1);
    // The extra zero byte ends the text even when all 16 bytes from the file are used, so strlen
    // stays inside the array.
    char templateBytes[kLegacyTemplateBytes + 1] = {};
    stream.ReadData(templateBytes, kLegacyTemplateBytes);
    // Cut after the conversion, so the limit of 14 counts UTF-16 units and not bytes of the old
    // text.
    v.textTemplate = platform::AnsiToUtf16(std::string_view(templateBytes, std::strlen(templateBytes)))
                         .substr(0, kMaxLegacyTemplateLength);
    v.roundingStep = float8();
    SkipInt1(stream, 1);
    v.overallScale = float8();
    SkipInt1(stream, 2);
    SkipFloat8(stream, 1);
    v.textHorizontal = int1();
    SkipFloat8(stream, 1);
    SkipInt1(stream, 3);
    SkipFloat8(stream, 2);
    v.textHeight = float8();
    SkipFloat8(stream, 1);
    SkipInt1(stream, 1);
    v.textVertical = int1();
    SkipInt1(stream, 1);
    v.linearZeroSuppression = int1();
    SkipInt2(stream);
    SkipInt1(stream, 1);
    SkipInt2(stream);
    SkipInt1(stream, 1);
    v.angularUnitFormat = int2();
    v.linearPrecision = int2();
    SkipInt1(stream, 4);
    SkipInt2(stream);
    SkipInt1(stream, 2);
    v.linearUnitFormat = int2();
    SkipInt1(stream, 1);
    SkipInt2(stream);
    v.decimalSeparator = int2();
    SkipInt2(stream);
    // The last fields of the old list; Read goes on with the arrow codes from here.
    v.dimLineWeight = int2();
    v.extLineWeight = int2();
}

} // namespace kx
