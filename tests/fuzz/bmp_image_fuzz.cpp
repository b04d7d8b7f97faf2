// BMP images from outside: any bytes read as a BMP file image. A refused image leaves no pixels; a
// picture that was read writes an image that reads back and writes the same bytes again.
#include "foundation/vy_dib.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace bmp_image_fuzz_detail {
std::vector<uint8_t> ImageOf(const kx::CVyDib& picture)
{
    std::vector<uint8_t> image(picture.ToBmpImage(nullptr));
    picture.ToBmpImage(image.data());
    return image;
}
} // namespace bmp_image_fuzz_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace bmp_image_fuzz_detail;
    kx::CVyDib picture;
    if (!picture.FromBmpImage(data, size)) {
        if (picture.HasPixels())
            std::abort();
        return 0;
    }
    uint8_t red, green, blue;
    picture.GetPixelRGB(picture.Width() - 1, picture.Height() - 1, red, green, blue);

    const std::vector<uint8_t> written = ImageOf(picture);
    kx::CVyDib reread;
    if (!reread.FromBmpImage(written.data(), written.size()) || ImageOf(reread) != written)
        std::abort();
    return 0;
}
