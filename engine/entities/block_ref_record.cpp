// The block reference's own record fields, after the common entity record, with its attributes as
// whole entity records.
#include "entities/attrib.h"
#include "entities/block_ref.h"

#include "database/block.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace block_ref_record_detail {

constexpr int kFirstVersionWithoutOldFields = 41;
constexpr int kFirstVersionWithAttributes = 37;
constexpr int kOldFieldCount = 3;

} // namespace block_ref_record_detail

bool KxDbBlockRef::Write(CVyStream& stream)
{
    stream.WriteInt8(int64_t(blockId), "Block's ID");
    stream.WriteFloat8(position.x, "Position X");
    stream.WriteFloat8(position.y, "Position Y");
    stream.WriteFloat8(rotation, "Rotation Angle");
    stream.WriteFloat8(scaleX, "Scale X");
    stream.WriteFloat8(scaleY, "Scale Y");
    const int count = ShowsAttributes() ? AttributeCount() : 0;
    stream.WriteInt2(int16_t(count), "Number of Attributes");
    if (count > 0)
        for (KxDbAttrib* attribute = FirstAttribute(); attribute;
             attribute = static_cast<KxDbAttrib*>(attribute->Next()))
            if (!attribute->WriteCommon(stream))
                return false;
    return !stream.Failed();
}

bool KxDbBlockRef::Read(CVyStream& stream)
{
    using namespace block_ref_record_detail;
    const int version = stream.FileVersion();
    // A record read back into a live reference (an undone edit) keeps the block it inserts and
    // replaces its attributes; a new one is bound after the drawing's blocks are read.
    blockId = ReadRecordId(stream);
    if (inserted_ && inserted_->id != blockId)
        inserted_ = nullptr;
    ClearAttributes();
    if (version < kFirstVersionWithoutOldFields)
        for (int i = 0; i < kOldFieldCount; ++i)
            stream.ReadFloat8();
    position.x = stream.ReadFloat8();
    position.y = stream.ReadFloat8();
    double elevation = 0;
    if (version <= kLastVersionWithOldElevation)
        elevation = stream.ReadFloat8();
    rotation = stream.ReadFloat8();
    scaleX = stream.ReadFloat8();
    scaleY = stream.ReadFloat8();
    if (version <= kLastVersionWithOldElevation)
        stream.ReadFloat8();
    if (version >= kFirstVersionWithAttributes) {
        const int count = stream.ReadInt2();
        for (int i = 0; i < count && !stream.Failed(); ++i)
            if (!AddAttribute(u"TAG", u"VALUE")->ReadCommon(stream))
                return false;
    }
    if (version <= kLastVersionWithOldElevation)
        SetZ(elevation);
    return !stream.Failed();
}

} // namespace kx
