#pragma once
// The small pictures of the text styles manager: its three buttons and the status of a style.
#include "platform/gfx/bitmap.h"

#include <memory>

namespace kx {

enum class TextStylePicture { New, Delete, SetCurrent, Referenced, Current, Deleted, Unused };

// A 16 x 15 picture on the dialog face colour; none when no bitmap can be made.
std::shared_ptr<platform::Bitmap> MakeTextStylePicture(TextStylePicture picture);

} // namespace kx
