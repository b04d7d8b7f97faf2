#pragma once
// Packing and unpacking the zlib data of drawing previews and embedded raster pixels.
#include <cstddef>
#include <cstdint>

namespace kx {

// zlib's uncompress into output (capacity bytes): the unpacked length, or -1 on any zlib error
// (corrupt data, output too small).
int64_t UncompressBuffer(size_t capacity, uint8_t* output, const uint8_t* compressed, size_t compressedLength);

// zlib's compress2 at the level (0 to 9) into output (capacity bytes): the packed length, or -1 when
// the result does not fit or zlib fails.
int64_t CompressBuffer(int level, size_t capacity, uint8_t* output, const uint8_t* data, size_t length);
// The largest packed length of `length` bytes: a buffer of this size always takes the result.
size_t CompressedLengthBound(size_t length);

} // namespace kx
