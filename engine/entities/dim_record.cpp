// The record fields every dimension kind shares: the head (style identifier and flags), the old
// elevation of early versions and the override.
#include "database/dim_style.h"
#include "database/record_fields.h"
#include "entities/dim.h"
#include "foundation/vy_stream.h"

#include <array>

namespace kx {

void KxDbDim::WriteHead(CVyStream& stream) const
{
    stream.WriteInt8(int64_t(style_ ? style_->id : 0), "Dimension style ID");
    stream.WriteInt4(int32_t(dimFlags_), "Flags");
}

bool KxDbDim::ReadHead(CVyStream& stream)
{
    style_ = DimStyleForRecord(GetDrawing(), ReadRecordId(stream));
    if (!style_) {
        stream.SetError();
        return false;
    }
    dimFlags_ = uint32_t(stream.ReadInt4());
    return !stream.Failed();
}

void KxDbDim::ReadOldElevation(CVyStream& stream)
{
    if (stream.FileVersion() <= kLastVersionWithOldElevation)
        SetZ(stream.ReadFloat8());
}

void KxDbDim::WriteOverride(CVyStream& stream) const
{
    stream.WriteText(override_, "Text override (Unicode)");
}

bool KxDbDim::ReadOverride(CVyStream& stream)
{
    std::array<char16_t, kMaxOverrideLength + 1> buffer;
    if (!stream.ReadText(buffer.data(), buffer.size()))
        return false;
    SetTextOverride(buffer.data());
    MarkRefresh();
    return !stream.Failed();
}

} // namespace kx
