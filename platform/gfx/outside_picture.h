#pragma once
// Pictures from outside (a server's icons, a user's photos, a drawing's raster images), decoded by the
// image library in a program of their own (picture_stream.h) and handed back only as checked pixels.
// A picture that cannot be decoded, or declares a size beyond what its use takes, is refused with
// the reason in French.
#include "platform/gfx/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// How large a picture a use takes: on each side and in all, and the use as a message names it
// ("une icône").
struct PictureLimits {
    long long side = 0;
    long long pixels = 0;
    const char16_t* use = u"";
};

// 24 or 32 bits (blue, green, red[, alpha]); Own: the picture's own depth when it is 1, 4, 8, 24 or
// 32 bits, 24 otherwise.
enum class PictureDepth { Own = 0, Rgb = 24, Rgba = 32 };

struct OutsidePicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // Blue, green, red, 0 for each colour table entry the picture has (none above 8 bits).
    std::string palette;
    // The rows, bottom first, each padded to 4 bytes.
    std::string rows;
    std::size_t stride = 0;
    // The metadata tags' texts as the library writes them, by model (0 comments, 1 main, 2 EXIF,
    // 3 GPS, 4 maker note, ...) and key.
    std::map<std::pair<int, std::string>, std::string> tags;

    const std::uint8_t* Row(int y) const
    {
        return reinterpret_cast<const std::uint8_t*>(rows.data()) + std::size_t(y) * stride;
    }
};

struct PictureReading {
    std::optional<OutsidePicture> picture;
    // Why there is none, in French, naming the picture.
    std::u16string failure;
};

// The picture of a file; its name in any failure.
PictureReading ReadPictureFile(std::u16string_view path, PictureDepth depth, const PictureLimits& limits);
// The picture these bytes hold; the name says where they came from in any failure.
PictureReading ReadPictureBytes(std::string_view bytes, std::u16string_view name, PictureDepth depth,
                                const PictureLimits& limits);
// The 24- or 32-bit picture as a device-independent bitmap, its rows taken over rather than copied
// (a 32-bit picture's colours first multiplied by their alpha, as the section holds them). None for
// another depth or no memory.
std::shared_ptr<Bitmap> TakeSection(OutsidePicture&& picture);
// The decoding program's output, checked as any outside bytes: every count within the stream and
// the limits, the depth the one asked for, nothing left over. False when it is not so.
bool ParsePictureStream(std::string stream, PictureDepth depth, const PictureLimits& limits, OutsidePicture& picture);

} // namespace platform
