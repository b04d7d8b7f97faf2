#pragma once
// The icons the engine gives its dialogs, a small (16 × 16) and a big (32 × 32) one: the engine's own
// picture until the host replaces either with an icon handle or an icon file (global properties 113
// and 114).
#include "platform/ui/icon.h"

#include <string_view>

namespace kx {

// None when the host cleared it.
platform::Icon EngineIcon(platform::IconSize size);
// The handle is kept as it is given.
void SetEngineIcon(platform::IconSize size, platform::Icon icon);
// The picture of an image file (BMP, or any format of the image library once it is loaded) at the
// icon's side; an empty path clears the icon. False, with the icon unchanged, when the file does not
// load.
bool SetEngineIconFile(platform::IconSize size, std::u16string_view path);

} // namespace kx
