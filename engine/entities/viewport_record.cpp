// The viewport's own record fields, after the common entity record.
#include "entities/viewport.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

#include <cmath>

namespace kx {

namespace viewport_record_detail {

// Files before this version describe the view by a model window instead of a centre and scale.
constexpr int kFirstVersionWithViewScale = 54;
// Version 31 gives the window as a centre and a height.
constexpr int kVersionWithCentredWindow = 31;

} // namespace viewport_record_detail

bool KxDbViewport::Write(CVyStream& stream)
{
    stream.WriteFloat8(sheet_.x1, "Left");
    stream.WriteFloat8(sheet_.y1, "Bottom");
    stream.WriteFloat8(sheet_.x2, "Right");
    stream.WriteFloat8(sheet_.y2, "Top");
    stream.WriteFloat8(viewCenter_.x, "View center X");
    stream.WriteFloat8(viewCenter_.y, "View center Y");
    stream.WriteFloat8(viewScale_, "View scale");
    stream.WriteFloat8(viewAngle_, "View rotation angle");
    stream.WriteInt4(FrozenCount(), "Number of frozen layers");
    for (const KxFrozenLayer* frozen = FirstFrozen(); frozen; frozen = frozen->NextFrozen())
        stream.WriteInt8(int64_t(frozen->id), "ID of Frozen layer");
    return !stream.Failed();
}

bool KxDbViewport::Read(CVyStream& stream)
{
    using namespace viewport_record_detail;
    const double a = stream.ReadFloat8();
    const double b = stream.ReadFloat8();
    const double c = stream.ReadFloat8();
    const double d = stream.ReadFloat8();
    sheet_.Set(a, b, c, d);
    const int version = stream.FileVersion();
    if (version >= kFirstVersionWithViewScale) {
        viewCenter_.x = stream.ReadFloat8();
        viewCenter_.y = stream.ReadFloat8();
        viewScale_ = stream.ReadFloat8();
    } else {
        ReadRecordId(stream); // carries nothing
        double height = 0;
        if (version == kVersionWithCentredWindow) {
            viewCenter_.x = stream.ReadFloat8();
            viewCenter_.y = stream.ReadFloat8();
            height = stream.ReadFloat8();
        } else {
            const double x1 = stream.ReadFloat8();
            const double y1 = stream.ReadFloat8();
            const double x2 = stream.ReadFloat8();
            const double y2 = stream.ReadFloat8();
            viewCenter_.Set((x1 + x2) / 2, (y1 + y2) / 2);
            height = std::fabs(y2 - y1);
        }
        // A frame without height would give no usable scale: the default one stays.
        const double scale = height / sheet_.Height();
        viewScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    }
    viewAngle_ = stream.ReadFloat8();
    UpdateView(false);

    ClearFrozenLayers();
    // A damaged count may promise more entries than follow: reading stops with the stream.
    const auto count = uint32_t(stream.ReadInt4());
    KxDbDrawing* drawing = GetDrawing();
    for (uint32_t k = 0; k < count && !stream.Failed(); ++k) {
        const uint64_t layerId = ReadRecordId(stream);
        if (stream.Failed() || !drawing)
            continue;
        if (auto* layer = static_cast<KxDbLayer*>(drawing->Layers().FindById(layerId)))
            AddFrozenLayer(layer);
    }
    return !stream.Failed();
}

} // namespace kx
