// The font family: vector fonts a host adds from a module's resources, from memory or by file.
#include "engine/api/export_frame.h"
#include "foundation/font.h"
#include "foundation/font_manager.h"
#include "platform/core/module_resources.h"

#include <span>
#include <string_view>

using namespace kx;

extern "C" {

// A font from the module's resource of that number; null when the module has no such resource or
// it holds no font.
KxHandle kxAddFontRes(KxHandle moduleHandle, int resourceNumber, const KxChar* fontName)
{
    const std::span<const uint8_t> image = platform::FindModuleResource(moduleHandle, resourceNumber);
    if (image.empty())
        return nullptr;
    return ToHandle(AddFontFromResource(image, TextArg(fontName)));
}

// A font from a font image in the host's memory. The interface gives no length: only the bytes the
// image itself declares are read, and an image whose extent cannot be told is refused.
KxHandle kxAddFontBin(const void* image, const KxChar* fontName)
{
    const auto* bytes = static_cast<const uint8_t*>(image);
    const size_t size = KxFont::MemoryImageSize(bytes);
    if (size == 0)
        return nullptr;
    return ToHandle(AddFontFromResource({bytes, size}, TextArg(fontName)));
}

// A font of that name read again from the file, or added and read; no path means the font's own file
// in the Fonts folder. Null when the file cannot be read.
KxHandle kxAddFontFile(const KxChar* path, const KxChar* fontName)
{
    if (!fontName)
        return nullptr;
    return ToHandle(AddFontFile(fontName, TextArg(path)));
}

} // extern "C"
