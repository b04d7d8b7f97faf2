#include "foundation/zlib_buffer.h"

#include <zlib.h>

namespace kx {

int64_t UncompressBuffer(size_t capacity, uint8_t* output, const uint8_t* compressed, size_t compressedLength)
{
    uLongf length = capacity;
    if (uncompress(output, &length, compressed, compressedLength) != Z_OK)
        return -1;
    return static_cast<int64_t>(length);
}

} // namespace kx
