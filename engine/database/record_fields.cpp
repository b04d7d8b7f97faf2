/*
 * Reads and writes field groups that several record types share, hiding the differences between
 * format versions. Fields are taken strictly in stream order, so each function must consume
 * exactly what its layout holds or the fields after it are misread.
 */
#include "database/record_fields.h"

#include "foundation/ge_rect.h"
#include "foundation/vy_stream.h"

#include <algorithm>

namespace kx {

uint64_t ReadRecordId(CVyStream& stream)
{
    const int version = stream.FileVersion();
    if (!stream.FileForm() || version > 48)
        return static_cast<uint64_t>(stream.ReadInt8());
    const int32_t value = stream.ReadInt4();
    // Versions 40 to 48 store a second word; it is read only to move past it.
    if (version >= 40)
        stream.ReadInt4();
    // Widened through the signed type, so a stored -1 becomes 64 one-bits, not 0x00000000FFFFFFFF.
    return static_cast<uint64_t>(static_cast<int64_t>(value));
}

CGeRect ReadRect(CVyStream& stream)
{
    // Separate statements fix the reading order, which C++ would not guarantee among the arguments
    // of one call.
    const double left = stream.ReadFloat8();
    const double bottom = stream.ReadFloat8();
    const double right = stream.ReadFloat8();
    const double top = stream.ReadFloat8();
    CGeRect rect;
    rect.Set(left, bottom, right, top);
    return rect;
}

void WriteRect(CVyStream& stream, const CGeRect& rect, const char* left, const char* bottom, const char* right,
               const char* top)
{
    stream.WriteFloat8(rect.x1, left);
    stream.WriteFloat8(rect.y1, bottom);
    stream.WriteFloat8(rect.x2, right);
    stream.WriteFloat8(rect.y2, top);
}

bool ReadRawBlock(CVyStream& stream, size_t size, std::vector<uint8_t>& bytes)
{
    constexpr size_t kChunk = 64 * 1024;
    bytes.clear();
    while (bytes.size() < size) {
        const size_t start = bytes.size();
        // A size of 150000 arrives in steps of 65536, 65536 and 18928 bytes.
        bytes.resize(start + std::min(kChunk, size - start));
        if (!stream.ReadBytes(bytes.data() + start, bytes.size() - start)) {
            bytes.clear();
            return false;
        }
    }
    // A size of 0 skips the loop, so an earlier stream error still gives false.
    return !stream.Failed();
}

} // namespace kx
