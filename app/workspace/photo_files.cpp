#include "app/workspace/photo_files.h"

#include "app/model/image_file.h"

#include "platform/core/clock.h"
#include "platform/core/file_system.h"
#include "platform/core/utf.h"

#include <FreeImage.h>

#include <cstring>
#include <ctime>

std::shared_ptr<platform::Bitmap> FrameBitmap(const platform::VideoFrame& frame)
{
    if (frame.width <= 0 || frame.height <= 0 || frame.rgb.size() < std::size_t(frame.width) * frame.height * 3)
        return nullptr;
    auto picture = platform::Bitmap::CreateDib(frame.width, frame.height, 24);
    if (!picture)
        return nullptr;
    // The frame's rows go top-down in red, green, blue; the bitmap's bottom-up in blue, green, red.
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* from = frame.rgb.data() + std::size_t(y) * frame.width * 3;
        std::uint8_t* to = picture->Bits() + std::size_t(frame.height - 1 - y) * picture->Stride();
        for (int x = 0; x < frame.width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return picture;
}

bool SavePhoto(const platform::Bitmap& picture, const std::u16string& file)
{
    if (picture.BitsPerPixel() != 24)
        return false;
    const int width = picture.Width(), height = picture.Height();
    FIBITMAP* image = FreeImage_Allocate(width, height, 24);
    if (!image)
        return false;
    // Both keep their rows bottom-up in blue, green, red.
    for (int y = 0; y < height; ++y)
        std::memcpy(FreeImage_GetScanLine(image, y), picture.Bits() + std::size_t(y) * picture.Stride(),
                    std::size_t(width) * 3);
    const bool saved = FreeImage_Save(FIF_JPEG, image, platform::Utf16ToUtf8(file).c_str(), JPEG_QUALITYGOOD) != 0;
    FreeImage_Unload(image);
    return saved;
}

std::shared_ptr<platform::Bitmap> LoadPhoto(const std::u16string& file)
{
    // At 32 bits the section draws from the decoded rows themselves: the photo is held once, also
    // while shown, where a 24-bit section would keep a drawing copy beside them.
    platform::PictureReading reading = platform::ReadPictureFile(file, platform::PictureDepth::Rgba, kPhotoLimits);
    return reading.picture ? platform::TakeSection(std::move(*reading.picture)) : nullptr;
}

std::u16string NewPhotoName(const std::u16string& folder)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(platform::CurrentClock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "Photo_%Y%m%d_%H%M%S", &local);
    const std::u16string stem = platform::Utf8ToUtf16(stamp);
    std::u16string name = stem + u".jpg";
    for (int n = 2; platform::FileExists(folder + u"/" + name); ++n)
        name = stem + u"_" + platform::Utf8ToUtf16(std::to_string(n)) + u".jpg";
    return name;
}
