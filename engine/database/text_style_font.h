#pragma once
// What text styles need of the font manager: resolving the font name a style carries to a loaded
// font. The lookups start on the font manager, which owns its fonts; while it has loaded none, styles
// stay unbound and keep their font file names. Tests may put other lookups in their place.
#include "foundation/engine_context.h"
#include "foundation/font_manager.h"

#include <string>
#include <string_view>

namespace kx {

// Set all of them or none.
struct KxFontLookups {
    // The loaded font that the name or file name designates, loading an available font when needed;
    // null when nothing matches.
    KxFont* (*match)(std::u16string_view name) = FindFont;
    // The font texts fall back to (the first loaded); null while no font is loaded.
    KxFont* (*defaultFont)() = DefaultFont;
    // The font's own name.
    std::u16string (*nameOf)(const KxFont& font) = FontNameOf;
    // Whether the font is a system TrueType font (window-font texts can draw with it).
    bool (*isTrueType)(const KxFont& font) = IsTrueTypeFont;
};

inline KxFontLookups& FontLookups()
{
    return EngineArea<KxFontLookups>();
}

} // namespace kx
