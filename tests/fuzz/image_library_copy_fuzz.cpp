// Bitmaps copied out of the image library's buffers: any bytes give the information header the
// library hands over; its colour table and pixel buffer are as large as the library makes them for
// that header (every entry of the depth; rows 4-byte aligned), so that the sanitizers see any copy
// the header's own numbers would push past them.
#include "foundation/vy_dib.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kx::BmpInfoHeader header{};
    std::memcpy(&header, data, std::min(sizeof header, size));
    const int entries = kx::CVyDib::PaletteEntriesFor(header.bitCount);
    const int64_t stride = kx::CVyDib::StrideFor(header.width, header.bitCount);
    const int64_t height = header.height < 0 ? -int64_t(header.height) : header.height;
    // What a library would hold for such a header; larger pictures are not worth the fuzzer's memory.
    if (stride <= 0 || height == 0 || stride > (int64_t(1) << 24) / height)
        return 0;
    std::vector<uint8_t> palette(size_t(4 * entries));
    std::vector<uint8_t> bits(size_t(stride * height));
    for (size_t k = sizeof header; k < size; ++k)
        bits[(k - sizeof header) % bits.size()] = data[k];

    kx::CVyDib picture;
    const bool taken = picture.TakeLibraryBitmap(header, entries ? palette.data() : nullptr, bits.data());
    if (!taken) {
        if (picture.HasPixels())
            std::abort();
        return 0;
    }
    if (picture.PixelBytes() > bits.size())
        std::abort();
    return 0;
}
