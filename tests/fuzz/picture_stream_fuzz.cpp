// The output of the program that decodes pictures, as any bytes: a picture taken from it is within
// the limits at a depth a bitmap holds, its rows all there.
#include "platform/gfx/outside_picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::PictureLimits limits{512, 4096, u"une icône"};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const auto depth : {platform::PictureDepth::Own, platform::PictureDepth::Rgba}) {
        platform::OutsidePicture picture;
        if (!platform::ParsePictureStream(bytes, depth, limits, picture))
            continue;
        const long long pixels = static_cast<long long>(picture.width) * picture.height;
        if (picture.width <= 0 || picture.height <= 0 || picture.width > limits.side || picture.height > limits.side ||
            pixels > limits.pixels || picture.rows.size() != picture.stride * std::size_t(picture.height) ||
            picture.stride * 8 < std::size_t(picture.width) * std::size_t(picture.bitsPerPixel) ||
            picture.palette.size() > 4 * 256)
            std::abort();
        // Every row can be read whole.
        unsigned sum = 0;
        for (int y = 0; y < picture.height; ++y)
            sum += picture.Row(y)[picture.stride - 1];
        if (sum > 255u * unsigned(picture.height))
            std::abort();
    }
    return 0;
}
