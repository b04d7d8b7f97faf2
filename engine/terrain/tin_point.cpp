#include "terrain/tin_point.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"
#include "terrain/tin_text_field.h"

namespace kx {

namespace tin_point_detail {
// Longest name or description a point record may carry; longer names are read and then dropped.
constexpr size_t kMaxRecordText = 509;
// Record versions from which points carry a type and a name, and no leading identifier.
constexpr int kVersionTypedPoints = 4;
} // namespace tin_point_detail

CTinPoint::CTinPoint()
{
    kind = kTinKind;
    marker = kMarker;
}

CTinPoint::CTinPoint(double px, double py, double pz, std::u16string_view pointName) : CTinPoint()
{
    x = px;
    y = py;
    z = pz;
    SetName(pointName);
}

void CTinPoint::SetName(std::u16string_view text)
{
    if (!text.empty() && text.size() <= kMaxNameLength)
        name_.assign(text);
    else
        name_.clear();
}

void CTinPoint::SetDescription(std::u16string_view text)
{
    description_.assign(text);
}

bool CTinPoint::Write(CVyStream& stream) const
{
    stream.WriteInt4(number);
    stream.WriteFloat8(x);
    stream.WriteFloat8(y);
    stream.WriteFloat8(z);
    stream.WriteInt4(type);
    WriteFlaggedText(stream, name_);
    WriteFlaggedText(stream, description_);
    return !stream.Failed();
}

bool CTinPoint::Read(int recordVersion, CVyStream& stream)
{
    using namespace tin_point_detail;
    if (recordVersion < kVersionTypedPoints)
        ReadRecordId(stream);
    number = stream.ReadInt4();
    x = stream.ReadFloat8();
    y = stream.ReadFloat8();
    z = stream.ReadFloat8();
    std::u16string text;
    if (recordVersion >= kVersionTypedPoints) {
        type = stream.ReadInt4();
        ReadFlaggedText(stream, kMaxRecordText, text);
        SetName(text);
    } else {
        type = kNoType;
        name_.clear();
    }
    ReadFlaggedText(stream, kMaxRecordText, text);
    SetDescription(text);
    return !stream.Failed();
}

} // namespace kx
