// The common table record: the fields every record of the drawing's tables starts with, before the
// kind's own fields.
#include "database/table_record.h"

#include "database/record_fields.h"
#include "foundation/vy_stream.h"

#include <string>
#include <vector>

namespace kx {

// The order of the writes is the file layout, and ReadCommon takes the fields back in the same
// order, so a change here needs its match there. Single write failures are not looked at; the
// stream's state at the end gives the answer.
bool KxDbTableRecord::WriteCommon(CVyStream& stream, std::string_view tag) const
{
    const std::string idLabel = std::string(tag.substr(0, 32)) + " ID -----------";
    stream.WriteInt8(static_cast<int64_t>(id), idLabel.c_str());
    stream.WriteText(name_, "Name");
    stream.WriteText(description_, "Description");
    stream.WriteInt4(static_cast<int32_t>(flags_), "Flags");
    for (int32_t value : userInts)
        stream.WriteInt4(value, "User Int");
    for (double value : userReals)
        stream.WriteFloat8(value, "User Float");
    // The flag decides whether a size follows, and ReadCommon tests the same flag. A flagged
    // record of size 0 writes the size and no bytes.
    if (flags_ & kRecordHasXData) {
        stream.WriteInt4(xdataSize_, "XData size");
        if (xdataSize_ > 0)
            stream.WriteBytes(xdata_.get(), static_cast<size_t>(xdataSize_));
    }
    return !stream.Failed();
}

bool KxDbTableRecord::ReadCommon(CVyStream& stream)
{
    ClearXData();
    id = ReadRecordId(stream);

    // One buffer serves both texts, so kMaxNameLength must not exceed kMaxDescriptionLength.
    char16_t text[kMaxDescriptionLength + 1];
    if (stream.ReadText(text, kMaxNameLength + 1))
        SetName(text);
    if (stream.ReadText(text, kMaxDescriptionLength + 1))
        SetDescription(text);
    flags_ = static_cast<uint32_t>(stream.ReadInt4());

    // Files below version 45 end the common record at the flags; the user values then stay as they
    // were.
    if (stream.FileVersion() >= 45) {
        for (int32_t& value : userInts)
            value = stream.ReadInt4();
        for (double& value : userReals)
            value = stream.ReadFloat8();
        if (flags_ & kRecordHasXData) {
            const int32_t size = stream.ReadInt4();
            std::vector<uint8_t> bytes;
            // The test for a positive size comes first: a negative one cast to size_t would ask
            // for a huge block.
            if (size > 0 && ReadRawBlock(stream, size_t(size), bytes) && SetXDataSize(size))
                SetXData(bytes.data());
        }
    }
    return !stream.Failed();
}

} // namespace kx
