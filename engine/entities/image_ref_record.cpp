// The image reference's own record fields, after the common entity record.
#include "entities/image_ref.h"

#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace image_ref_record_detail {

// Files before this version hold no rotation.
constexpr int kFirstVersionWithRotation = 44;

} // namespace image_ref_record_detail

bool KxDbImageRef::Write(CVyStream& stream)
{
    stream.WriteInt8(int64_t(image_ ? image_->id : 0), "Image ID");
    stream.WriteFloat8(position.x, "Position X");
    stream.WriteFloat8(position.y, "Position Y");
    stream.WriteFloat8(width, "Width");
    stream.WriteFloat8(height, "Height");
    stream.WriteFloat8(rotation, "Rotation angle");
    stream.WriteInt1(border, "Border line");
    stream.WriteInt1(shadow, "Shadow");
    return !stream.Failed();
}

bool KxDbImageRef::Read(CVyStream& stream)
{
    const uint64_t imageId = ReadRecordId(stream);
    KxDbDrawing* drawing = GetDrawing();
    image_ = drawing ? static_cast<KxDbImage*>(drawing->Images().FindById(imageId)) : nullptr;
    // One reference to a lost image does not cost the whole drawing: the record reads on and the
    // loader drops the reference.
    imageMissing_ = image_ == nullptr;
    position.x = stream.ReadFloat8();
    position.y = stream.ReadFloat8();
    width = stream.ReadFloat8();
    height = stream.ReadFloat8();
    rotation = stream.FileVersion() >= image_ref_record_detail::kFirstVersionWithRotation ? stream.ReadFloat8() : 0;
    border = stream.ReadInt1() != 0 ? 1 : 0;
    shadow = stream.ReadInt1() != 0 ? 1 : 0;
    return !stream.Failed();
}

} // namespace kx
