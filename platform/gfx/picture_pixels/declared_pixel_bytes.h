#pragma once
// What a picture's header declares, read before any decoding: its width and height, and the fewest
// bytes a file holding so many pixels takes in the densest coding its header allows. A few bytes
// declaring ten thousand pixels square would otherwise have the decoder make and fill the whole
// picture; and a format whose decoder cannot read its size alone would be decoded whole to learn it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::picture_pixels {

// The bytes of a picture's file: those from an offset, fewer at its end, none past it.
class PictureBytes {
public:
    virtual ~PictureBytes() = default;
    virtual std::string At(std::uint64_t offset, std::size_t length) const = 0;
    virtual std::uint64_t Size() const = 0;
};

struct DeclaredPicture {
    // Sized: read from the header. Unsized: this format's header is not read here (or not this kind of
    // it), the decoder's own reading of it counts. Damaged: the header cannot be read.
    enum class Reading { Sized, Unsized, Damaged } reading = Reading::Unsized;
    std::uint64_t width = 0, height = 0;
    std::uint64_t leastBytes = 0;
};

// `format`: the image library's number for the format (FREE_IMAGE_FORMAT).
DeclaredPicture ReadDeclaredPicture(int format, const PictureBytes& file);
// The fewest bytes a picture of that size takes in the format's densest coding, for a size the
// decoder read from a header not read here.
std::uint64_t LeastBytes(int format, std::uint64_t width, std::uint64_t height);

} // namespace platform::picture_pixels
