/*
 * Keeps a terrain point's optional texts and carries the point to and from a record stream. The
 * texts share one block, made at the first non-empty set; without it the getters answer a common
 * empty string. Reading must take the fields in exactly the order Write puts them.
 */
#include "terrain/tin_point.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"
#include "terrain/tin_text_field.h"

#include <iterator>

namespace kx {

namespace tin_point_detail {
// Longest name or description a point record may carry; longer names are read and then dropped.
constexpr size_t kMaxRecordText = 509;
// What a point without texts answers.
const std::u16string kNoText;
} // namespace tin_point_detail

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
    // A name of 99 characters is kept; one of 100 is not, and it also clears the name held before.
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

bool CTinPoint::ReadFieldByField(int recordVersion, CVyStream& stream)
{
    // A version 3 record starts with an identifier and has neither type nor name flag, so its
    // point gets type 255 and no name.
    const bool typed = recordVersion >= kVersionTypedPoints;
    if (!typed)
        ReadRecordId(stream);
    number = stream.ReadInt4();
    double position[3] = {};
    stream.ReadFloat8s(position, std::size(position));
    x = position[0];
    y = position[1];
    z = position[2];
    type = typed ? stream.ReadInt4() : kNoType;
    // The test of typed comes first so that no flag byte is taken from an older record, which
    // would shift the description that follows.
    const bool named = typed && stream.ReadInt1() != 0;
    return ReadTexts(named, stream);
}

// A record name of 120 characters is consumed, leaving the stream at the description flag, but
// SetName then leaves the point unnamed.
void CTinPoint::ReadNameAfterFlag(CVyStream& stream)
{
    std::u16string text;
    ReadTextAfterFlag(stream, tin_point_detail::kMaxRecordText, text);
    SetName(text);
}

void CTinPoint::ReadDescriptionAfterFlag(CVyStream& stream)
{
    std::u16string text;
    ReadTextAfterFlag(stream, tin_point_detail::kMaxRecordText, text);
    SetDescription(text);
}

} // namespace kx
