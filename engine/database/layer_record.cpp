// The layer's record: the common record, its colours, linetype, lineweight and pixel sizes.
#include "database/layer.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "foundation/color_value.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace layer_record_detail {

// A layer cannot take its colour from a layer or a block: stored by-values read as the foreground.
uint32_t ReadLayerColor(CVyStream& stream)
{
    const auto color = static_cast<uint32_t>(stream.ReadInt4());
    return color == kColorByLayer || color == kColorByBlock ? KxDbLayer::kDefaultColor : color;
}

} // namespace layer_record_detail

bool KxDbLayer::Write(CVyStream& stream)
{
    WriteCommon(stream, "LAYER");
    stream.WriteInt4(static_cast<int32_t>(color_), "Color");
    stream.WriteInt4(static_cast<int32_t>(borderColor_), "Border color");
    stream.WriteInt8(linetype_ ? static_cast<int64_t>(linetype_->id) : 0, "Linetype ID");
    stream.WriteInt2(static_cast<int16_t>(lineweight_), "Lineweight");
    stream.WriteFloat8(pixelSizeMin, "PixelSizeMin");
    stream.WriteFloat8(pixelSizeMax, "PixelSizeMax");
    return !stream.Failed();
}

bool KxDbLayer::Read(CVyStream& stream)
{
    if (!ReadCommon(stream))
        return false;
    if (Drawing())
        Drawing()->NoteIdRead(id);
    color_ = layer_record_detail::ReadLayerColor(stream);
    borderColor_ = layer_record_detail::ReadLayerColor(stream);
    if (!ReadLinetypeReference(stream, Drawing(), linetype_))
        return false;
    lineweight_ = stream.ReadInt2();
    pixelSizeMin = stream.ReadFloat8();
    pixelSizeMax = stream.ReadFloat8();
    return !stream.Failed();
}

} // namespace kx
