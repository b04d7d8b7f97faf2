#pragma once
// A picture from outside as the program picture_pixels, which stands beside libplatform.so, hands it
// back on its standard output. The image library decodes pictures in that program only, so that a
// damaged or hostile picture can crash or exhaust nothing but it.
//
// picture_pixels <file | -> <depth> <largest side> <most pixels>: the picture of the file, or of the
// bytes of its standard input ("-"), at a depth of 24 or 32 bits (blue, green, red[, alpha]) or, with
// depth 0, at its own when that is 1, 4, 8, 24 or 32 bits (24 otherwise). In the machine's byte order
// (both ends run on one machine), each count a u32: width, height, bits per pixel, colour table
// entries, the table (4 bytes an entry: blue, green, red, 0), the rows bottom first, each padded to 4
// bytes; then the number of metadata tags and for each its u8 model, its key and its text, each as a
// length and that many bytes of UTF-8.
//
// Exit status 0: the picture follows. kTooLarge: the picture declares more than the limits allow and
// only its declared width and height follow. Any other: it could not be read.
#include <cstdint>

namespace platform::picture_stream {

inline constexpr char kProgramName[] = "picture_pixels";
inline constexpr int kTooLarge = 2;

// Metadata models the program passes on (the library's numbering: 0 comments, 1 main, 2 EXIF, 3 GPS,
// 4 maker note, ...), and at most this many tags of this many bytes each.
inline constexpr int kMetadataModels = 12;
inline constexpr std::uint32_t kMaxTags = 4096;
inline constexpr std::uint32_t kMaxTagBytes = 4096;

} // namespace platform::picture_stream
