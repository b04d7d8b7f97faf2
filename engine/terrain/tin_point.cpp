#include "terrain/tin_point.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"
#include "terrain/tin_text_field.h"

#include <cstring>
#include <iterator>

namespace kx {

namespace tin_point_detail {
// Longest name or description a point record may carry; longer names are read and then dropped.
constexpr size_t kMaxRecordText = 509;
// Record versions from which points carry a type and a name, and no leading identifier.
constexpr int kVersionTypedPoints = 4;
// Bytes of a typed point's number, position, type and name flag in the binary form.
constexpr size_t kFixedFieldBytes = sizeof(int32_t) + 3 * sizeof(double) + sizeof(int32_t) + 1;
// What a point without texts answers.
const std::u16string kNoText;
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

CTinPoint::Texts& CTinPoint::OwnTexts()
{
    if (!texts_)
        texts_ = std::make_unique<Texts>();
    return *texts_;
}

void CTinPoint::SetName(std::u16string_view text)
{
    if (!text.empty() && text.size() <= kMaxNameLength)
        OwnTexts().name.assign(text);
    else if (texts_)
        texts_->name.clear();
}

void CTinPoint::SetDescription(std::u16string_view text)
{
    if (!text.empty())
        OwnTexts().description.assign(text);
    else if (texts_)
        texts_->description.clear();
}

const std::u16string& CTinPoint::Name() const
{
    return texts_ ? texts_->name : tin_point_detail::kNoText;
}

const std::u16string& CTinPoint::Description() const
{
    return texts_ ? texts_->description : tin_point_detail::kNoText;
}

bool CTinPoint::Write(CVyStream& stream) const
{
    stream.WriteInt4(number);
    stream.WriteFloat8(x);
    stream.WriteFloat8(y);
    stream.WriteFloat8(z);
    stream.WriteInt4(type);
    WriteFlaggedText(stream, Name());
    WriteFlaggedText(stream, Description());
    return !stream.Failed();
}

bool CTinPoint::Read(int recordVersion, CVyStream& stream)
{
    using namespace tin_point_detail;
    if (recordVersion < kVersionTypedPoints)
        ReadRecordId(stream);
    // The fields go to locals first and to the point together: stores into the point in between
    // would make every following read fetch the stream's state again.
    int32_t readNumber = 0;
    double position[3] = {};
    int32_t readType = kNoType;
    bool named = false;
    const bool typed = recordVersion >= kVersionTypedPoints;
    if (typed && !stream.InTextForm()) {
        // Number, position, type and name flag lie end to end: one read for them all, as a million
        // points would otherwise pay four.
        unsigned char scratch[kFixedFieldBytes];
        if (const unsigned char* fixed = stream.ReadBytesInPlace(kFixedFieldBytes, scratch)) {
            std::memcpy(&readNumber, fixed, sizeof readNumber);
            std::memcpy(position, fixed + sizeof readNumber, sizeof position);
            std::memcpy(&readType, fixed + sizeof readNumber + sizeof position, sizeof readType);
            named = fixed[kFixedFieldBytes - 1] != 0;
        }
    } else {
        readNumber = stream.ReadInt4();
        stream.ReadFloat8s(position, std::size(position));
        if (typed) {
            readType = stream.ReadInt4();
            named = stream.ReadInt1() != 0;
        }
    }
    number = readNumber;
    x = position[0];
    y = position[1];
    z = position[2];
    type = readType;
    std::u16string text;
    if (named)
        ReadTextAfterFlag(stream, kMaxRecordText, text);
    SetName(text);
    ReadFlaggedText(stream, kMaxRecordText, text);
    SetDescription(text);
    return !stream.Failed();
}

} // namespace kx
