// The common entity record: the fields every entity record of a drawing file or clipboard block
// starts with, before the kind's own fields.
#include "database/entity.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

#include <vector>

namespace kx {

namespace entity_record_detail {

// Flags that describe the current session only; a record read never carries them.
constexpr uint32_t kSessionFlags = kEntFlagHighlight | kEntFlagSelected | kEntFlagPickMark | kEntFlagExploded;

// The standard linetype "Continuous" (kind 1), the fallback of an unknown linetype identifier.
KxDbTableRecord* ContinuousLinetype(const KxDbLinetypeTable& linetypes)
{
    // Null when no record is of kind 1; the entity read then has no linetype, which WriteCommon
    // stores as 0.
    for (KxDbTableRecord* record = linetypes.First(); record; record = record->NextRecord())
        if ((record->Flags() & kRecordLinetypeKindMask) == 1)
            return record;
    return nullptr;
}

} // namespace entity_record_detail

// Writes the fields in the order ReadCommon takes them at the current version, then lets Write add
// the kind's own. A change to the sequence has to be made in both.
bool KxDbEntity::WriteCommon(CVyStream& stream)
{
    stream.WriteInt8(static_cast<int64_t>(id), "ID");
    // An entity outside a block stores 0 for both identifiers, keeping the record's layout the
    // same.
    if (block_) {
        stream.WriteInt8(static_cast<int64_t>(layer_ ? layer_->id : 0), "Layer ID");
        stream.WriteInt8(static_cast<int64_t>(linetype_ ? linetype_->id : 0), "Linetype ID");
    } else {
        stream.WriteInt8(0, "id");
        stream.WriteInt8(0, "id");
    }
    stream.WriteInt4(static_cast<int32_t>(color_), "Color");
    stream.WriteFloat4(LinetypeScale(), "Linetype scale");
    // Only the selected flag is masked here; ReadCommon clears the other session flags.
    stream.WriteInt4(static_cast<int32_t>(flags_ & ~kEntFlagSelected), "Flags");
    stream.WriteInt2(lineweight_, "Lineweight");
    if (flags_ & kEntFlagBorder)
        stream.WriteInt4(static_cast<int32_t>(borderColor_), "Border Color");
    stream.WriteFloat8(Z(), "Z coord");
    stream.WriteInt1(alpha_, "Alpha");
    stream.WriteInt4(UserData(), "UserData");
    if (flags_ & kEntFlagHasXData) {
        stream.WriteInt4(XDataSize(), "XData size");
        // The payload pointer stands just past the header, so stepping back includes it. The size
        // written counts the payload alone: a size of 16 is followed by 18 bytes.
        if (const uint8_t* payload = XDataPayload())
            stream.WriteBytes(payload - kXDataHeaderBytes, size_t(XDataSize()) + kXDataHeaderBytes);
    }
    if (stream.Failed())
        return false;
    return Write(stream);
}

bool KxDbEntity::ReadCommon(CVyStream& stream)
{
    const int version = stream.FileVersion();
    id = ReadRecordId(stream);
    const uint64_t layerId = ReadRecordId(stream);
    const uint64_t linetypeId = ReadRecordId(stream);

    // Without a drawing the identifiers are still consumed, but the layer and linetype pointers
    // stay as they were.
    if (KxDbDrawing* drawing = GetDrawing()) {
        drawing->NoteIdRead(id);
        KxDbLayerTable& layers = drawing->Layers();
        KxDbTableRecord* layer = layers.FindById(layerId);
        layer_ = layer ? layer : layers.First();
        KxDbTableRecord* linetype = drawing->Linetypes().FindById(linetypeId);
        linetype_ = linetype ? linetype : entity_record_detail::ContinuousLinetype(drawing->Linetypes());
    }

    color_ = static_cast<uint32_t>(stream.ReadInt4());
    PutRare(&KxEntityRareValues::linetypeScale, stream.ReadFloat4());
    // The 16-bit cast keeps a stored 0x8000 from being sign-extended into the upper flag bits.
    flags_ = version <= 40 ? static_cast<uint16_t>(stream.ReadInt2()) : static_cast<uint32_t>(stream.ReadInt4());
    if (version < 58)
        flags_ &= ~kEntFlagOld20000;
    lineweight_ = stream.ReadInt2();
    if (flags_ & kEntFlagBorder)
        borderColor_ = static_cast<uint32_t>(stream.ReadInt4());
    if (version > 53)
        PutRare(&KxEntityRareValues::z, stream.ReadFloat8());
    if (version > 62)
        alpha_ = stream.ReadInt1();
    PutRare(&KxEntityRareValues::userData, stream.ReadInt4());

    // The flags word read promises extra data; only what is really read is kept.
    const bool promisesXData = (flags_ & kEntFlagHasXData) != 0;
    // Cleared first, so that the flag comes back only when SetXDataSize has made a buffer.
    flags_ &= ~kEntFlagHasXData;
    DropXData();
    if (version > 50) {
        if (version == 51 && (flags_ & kEntFlagOldExtra)) {
            uint8_t skipped[16];
            stream.ReadBytes(skipped, sizeof skipped);
        }
        if (promisesXData) {
            const int32_t size = stream.ReadInt4();
            std::vector<uint8_t> bytes;
            // The block is read before SetXDataSize judges the size, so a payload that is too
            // large is dropped with its bytes already consumed.
            if (size > 0 && ReadRawBlock(stream, size_t(size) + kXDataHeaderBytes, bytes) && SetXDataSize(size)) {
                // SetXDataBytes fills only the payload, so the two header bytes are copied here.
                rare_->xdata[0] = bytes[0];
                rare_->xdata[1] = bytes[1];
                SetXDataBytes(bytes.data() + kXDataHeaderBytes);
            }
        }
    }
    // Versions 41 to 53 hold three doubles here; they are read and dropped so that Read starts at
    // the kind's own fields.
    if (version > 40 && version < 54) {
        stream.ReadFloat8();
        stream.ReadFloat8();
        stream.ReadFloat8();
    }
    flags_ &= ~entity_record_detail::kSessionFlags;

    // The common fields are already overwritten at this point, so a false result does not mean an
    // unchanged entity.
    if (stream.Failed())
        return false;
    return Read(stream);
}

} // namespace kx
