// The font family: vector fonts a host adds by file.
#include "engine/api/export_frame.h"
#include "foundation/font_manager.h"

#include <string_view>

using namespace kx;

extern "C" {

// A font of that name read again from the file, or added and read; no path means the font's own file
// in the Fonts folder. Null when the file cannot be read.
KxHandle kxAddFontFile(const KxChar* path, const KxChar* fontName)
{
    if (!fontName)
        return nullptr;
    return ToHandle(AddFontFile(fontName, path ? std::u16string_view(path) : std::u16string_view()));
}

} // extern "C"
