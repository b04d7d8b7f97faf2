// Vector-font images from outside: any bytes become a font or are refused, every glyph the directory
// names is read or left absent, and what is read stays inside the image.
#include "foundation/font.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<kx::KxFont> font = kx::KxFont::FromMemory(std::span<const uint8_t>(data, size), u"", 1);
    if (!font)
        return 0;
    uint32_t loaded = 0;
    for (const kx::KxFontDirectoryEntry& entry : font->Directory()) {
        font->GetGlyph(entry.code);
        if (entry.glyph) {
            ++loaded;
            if (size_t(entry.glyph->PointCount()) != entry.glyph->points.size())
                std::abort();
        }
    }
    if (loaded != font->GlyphsLoaded())
        std::abort();
    uint16_t code = 0;
    font->FindGlyphByName(u"A", code);
    return 0;
}
