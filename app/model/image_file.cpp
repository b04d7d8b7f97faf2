#include "app/model/image_file.h"

#include "app/model/engine_properties.h"
#include "app/model/program_context.h"

#include "platform/core/utf.h"

#include <FreeImage.h>
#include <cstring>

void SetVideoWindowShower(VideoWindowShower shower)
{
    if (ProgramContext* program = FindProgram())
        program->showVideoWindow = shower;
}

void cImage::ShowVideoWindow(bool show)
{
    if (const ProgramContext* program = FindProgram(); program && program->showVideoWindow)
        program->showVideoWindow(show);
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
    // The picture comes from outside: the image library decodes it in a process of its own.
    platform::PictureReading reading = platform::ReadPictureFile(fileName, platform::PictureDepth::Rgb, kPhotoLimits);
    failure_ = std::move(reading.failure);
    if (!reading.picture)
        return nullptr;
    const platform::OutsidePicture& picture = *reading.picture;
    bitmap = FreeImage_Allocate(picture.width, picture.height, 24);
    if (!bitmap) {
        failure_ = u"Mémoire insuffisante pour l'image « " + fileName + u" ».";
        return nullptr;
    }
    // Both keep their rows bottom-up in blue, green, red.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(FreeImage_GetScanLine(bitmap, y), picture.Row(y), std::size_t(picture.width) * 3);
    tags_ = std::move(reading.picture->tags);
    return bitmap;
}

std::u16string cImage::GetMetadata(int model, const std::u16string& key)
{
    if (!GetBitmap())
        return u"";
    const auto tag = tags_.find({model, platform::Utf16ToUtf8(key)});
    return tag == tags_.end() ? u"" : platform::Utf8ToUtf16(tag->second);
}

int cImage::GetPixelWidth() const
{
    return PropInt(handle, kxPropImageWidth);
}

int cImage::GetPixelHeight() const
{
    return PropInt(handle, kxPropImageHeight);
}
