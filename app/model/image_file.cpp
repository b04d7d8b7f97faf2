#include "app/model/image_file.h"

#include "app/model/engine_properties.h"

#include "platform/core/utf.h"

#include <FreeImage.h>

namespace image_file_detail {

VideoWindowShower& Shower()
{
    static VideoWindowShower shower = nullptr;
    return shower;
}

} // namespace image_file_detail

void SetVideoWindowShower(VideoWindowShower shower)
{
    image_file_detail::Shower() = shower;
}

void cImage::ShowVideoWindow(bool show)
{
    if (const VideoWindowShower shower = image_file_detail::Shower())
        shower(show);
}

cImage::~cImage()
{
    if (bitmap)
        FreeImage_Unload(bitmap);
}

FIBITMAP* cImage::GetBitmap()
{
    if (bitmap)
        return bitmap;
    // File names reach the system in UTF-8.
    const std::string path = platform::Utf16ToUtf8(fileName);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN)
        return nullptr;
    bitmap = FreeImage_Load(format, path.c_str(), 0);
    return bitmap;
}

std::u16string cImage::GetMetadata(int model, const std::u16string& key)
{
    FIBITMAP* picture = GetBitmap();
    if (!picture)
        return u"";
    FITAG* tag = nullptr;
    const std::string name = platform::Utf16ToUtf8(key);
    if (!FreeImage_GetMetadata(static_cast<FREE_IMAGE_MDMODEL>(model), picture, name.c_str(), &tag) || !tag)
        return u"";
    const char* text = FreeImage_TagToString(static_cast<FREE_IMAGE_MDMODEL>(model), tag, nullptr);
    return text ? platform::Utf8ToUtf16(text) : u"";
}

int cImage::GetPixelWidth() const
{
    return PropInt(handle, 1407);
}

int cImage::GetPixelHeight() const
{
    return PropInt(handle, 1408);
}
