#pragma once
// The pictures of the workspace's tool-bar buttons, drawn here, known by their action's name.
#include "platform/gfx/bitmap.h"

#include <memory>
#include <string_view>

// 16 by 16 pixels; none for an action without a picture.
std::shared_ptr<platform::Bitmap> ToolBarPicture(std::u16string_view actionName);
