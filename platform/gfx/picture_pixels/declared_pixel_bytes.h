#pragma once
// The bytes an uncompressed picture's header promises, checked against the file's size before any
// decoding: a few bytes declaring ten thousand pixels square would otherwise have the decoder make and
// fill the whole picture, or walk its pixels one by one.
#include <cstdint>
#include <string_view>

namespace platform::picture_pixels {

// False when the head of a file (its first bytes, up to a few kilobytes) is the header of an
// uncompressed BMP or PNM picture whose pixels need more bytes than the file's fileSize holds; true
// for anything else, which the decoder judges.
bool HoldsDeclaredPixels(std::string_view head, std::uint64_t fileSize);

} // namespace platform::picture_pixels
