// The multiline's own record fields, after the common entity record.
#include "entities/mline.h"

#include "database/drawing.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace mline_record_detail {

// Files before this version hold neither the constant radius nor the vertex values.
constexpr int kFirstVersionWithValues = 58;

} // namespace mline_record_detail

// The fields go out in the order Read takes them back, so a change here needs the same change
// there. The radius and the fourth value of a vertex are written without a version test, while
// Read expects them from version 58 on.
bool KxDbMline::Write(CVyStream& stream)
{
    stream.WriteInt8(int64_t(style_ ? style_->id : 0), "Multiline style ID");
    stream.WriteInt4(int32_t(mlineFlags), "Flags");
    stream.WriteInt1(uint8_t(fitType), "Fit type, KX_PLFIT_...");
    stream.WriteInt1(uint8_t(justification), "Justification");
    stream.WriteFloat8(scale, "Mline scale");
    stream.WriteFloat8(constRadius, "Const radius");
    stream.WriteInt4(vertexCount_, "Number of vertices");
    // The count has already gone out from vertexCount_, so the list must hold just that many
    // vertices, or Read will refuse the record.
    for (const KxVertex* vertex = FirstVertex(); vertex && !stream.Failed(); vertex = vertex->NextVertex()) {
        stream.WriteFloat8(vertex->point.x, "X");
        stream.WriteFloat8(vertex->point.y, "Y");
        stream.WriteFloat8(vertex->z, "Z");
        stream.WriteFloat8(vertex->bulge, "Bulge/Radius/Fix");
    }
    return !stream.Failed();
}

bool KxDbMline::Read(CVyStream& stream)
{
    using namespace mline_record_detail;
    const int version = stream.FileVersion();
    const uint64_t styleId = ReadRecordId(stream);
    const KxDbDrawing* drawing = GetDrawing();
    // The record holds an ID, so the style must already be in the drawing's table. Without a
    // drawing or a match the record fails before any other field is taken.
    style_ = drawing ? static_cast<KxDbMlineStyle*>(drawing->MlineStyles().FindById(styleId)) : nullptr;
    if (!style_) {
        stream.SetError();
        return false;
    }
    mlineFlags = uint32_t(stream.ReadInt4());
    fitType = stream.ReadInt1();
    justification = stream.ReadInt1();
    scale = stream.ReadFloat8();
    // In a version 57 file the count follows directly here, and a vertex takes three values
    // instead of four.
    constRadius = version >= kFirstVersionWithValues ? stream.ReadFloat8() : 0;
    const int32_t count = stream.ReadInt4();
    // A damaged count stops at the end of the bytes: no vertex is made from a failed read.
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        CGePoint point;
        point.x = stream.ReadFloat8();
        point.y = stream.ReadFloat8();
        const double z = stream.ReadFloat8();
        const double value = version >= kFirstVersionWithValues ? stream.ReadFloat8() : 0;
        // The loop condition is tested before the four reads, so a failure among them has to be
        // caught here, before AddVertex.
        if (stream.Failed())
            break;
        AddVertex(point, value)->z = z;
    }
    // A count of 5 with bytes for 3 vertices ends here with 3, and a negative count ends here with
    // none. The comparison takes in the whole list, so it relies on the multiline having no
    // vertices before Read.
    if (vertexCount_ != count) {
        stream.SetError();
        return false;
    }
    SetFlagBits(kEntFlagRefresh, true);
    return !stream.Failed();
}

} // namespace kx
