#pragma once
// Unpacking the zlib data of drawing previews and embedded raster pixels.
#include <cstddef>
#include <cstdint>

namespace kx {

// zlib's uncompress into output (capacity bytes): the unpacked length, or -1 on any zlib error
// (corrupt data, output too small).
int64_t UncompressBuffer(size_t capacity, uint8_t* output, const uint8_t* compressed, size_t compressedLength);

} // namespace kx
