// Packed bitmaps from outside (scanner and clipboard blocks): any bytes read as an information
// header, colour table and pixels. A refused block leaves no pixels; a picture that was taken fits in
// the bytes given and writes a BMP image that reads back.
#include "foundation/vy_dib.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the size given, so that the sanitizers see any read past its end.
    std::vector<uint8_t> block(data, data + size);
    kx::CVyDib picture;
    if (!picture.FromPackedDib(block.data(), block.size())) {
        if (picture.HasPixels())
            std::abort();
        return 0;
    }
    if (picture.PixelBytes() > size)
        std::abort();
    std::vector<uint8_t> image(picture.ToBmpImage(nullptr));
    picture.ToBmpImage(image.data());
    kx::CVyDib reread;
    if (!reread.FromBmpImage(image.data(), image.size()) || reread.PixelBytes() != picture.PixelBytes())
        std::abort();
    return 0;
}
