/*
 * Decodes a picture file on first request and answers metadata from that same decoded picture,
 * while the pixel sizes come from the drawing's image record and need no decoding.
 */
#include "app/model/image_file.h"

#include "app/model/engine_properties.h"

#include "platform/core/utf.h"

void cImage::ShowVideoWindow(VideoWindow* video, bool show)
{
    if (video)
        video->ShowVideo(show);
}

const platform::OutsidePicture* cImage::GetBitmap()
{
    if (picture_)
        return &*picture_;
    // The picture comes from outside: the image library decodes it in a process of its own.
    platform::PictureReading reading = platform::ReadPictureFile(fileName, platform::PictureDepth::Rgb, kPhotoLimits);
    // Both results are replaced on every attempt, so a failure text never outlasts the load it
    // belongs to.
    failure_ = std::move(reading.failure);
    picture_ = std::move(reading.picture);
    return picture_ ? &*picture_ : nullptr;
}

std::u16string cImage::GetMetadata(int model, const std::u16string& key)
{
    const platform::OutsidePicture* picture = GetBitmap();
    if (!picture)
        return u"";
    // Tags are looked up by model number and UTF-8 key together.
    const auto tag = picture->tags.find({model, platform::Utf16ToUtf8(key)});
    return tag == picture->tags.end() ? u"" : platform::Utf8ToUtf16(tag->second);
}

int cImage::GetPixelWidth() const
{
    return PropInt(handle, kxPropImageWidth);
}

int cImage::GetPixelHeight() const
{
    return PropInt(handle, kxPropImageHeight);
}
