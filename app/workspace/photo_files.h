#pragma once
// Pictures of the video window: a camera's frame as a bitmap to paint, written as a JPEG photo,
// and a photo file read back to be shown.
#include "platform/gfx/bitmap.h"
#include "platform/video/video_devices.h"

#include <memory>
#include <string>

// The frame as a 24-bit bitmap; none for an empty frame.
std::shared_ptr<platform::Bitmap> FrameBitmap(const platform::VideoFrame& frame);
// Writes the 24-bit bitmap as a JPEG file; false when it could not be written.
bool SavePhoto(const platform::Bitmap& picture, const std::u16string& file);
// The picture of an image file as a 32-bit bitmap, its colours premultiplied by its alpha; none
// when it cannot be read.
std::shared_ptr<platform::Bitmap> LoadPhoto(const std::u16string& file);
// A name for a photo taken at the platform clock's time, "Photo_20240101_093000.jpg", with a number
// added when the folder already has a file of that name.
std::u16string NewPhotoName(const std::u16string& folder);
