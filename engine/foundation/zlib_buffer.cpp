/*
 * Stateless one-call wrappers over zlib: the caller holds the whole input and owns the output
 * buffer.
 */
#include "foundation/zlib_buffer.h"

#include <zlib.h>

namespace kx {

int64_t UncompressBuffer(size_t capacity, uint8_t* output, const uint8_t* compressed, size_t compressedLength)
{
    // zlib reads this as the room in output and overwrites it with the bytes written, so it must
    // be set before the call.
    uLongf length = capacity;
    if (uncompress(output, &length, compressed, compressedLength) != Z_OK)
        return -1;
    return static_cast<int64_t>(length);
}

int64_t CompressBuffer(int level, size_t capacity, uint8_t* output, const uint8_t* data, size_t length)
{
    uLongf packed = capacity;
    if (compress2(output, &packed, data, length, level) != Z_OK)
        return -1;
    return static_cast<int64_t>(packed);
}

size_t CompressedLengthBound(size_t length)
{
    return compressBound(length);
}

} // namespace kx
