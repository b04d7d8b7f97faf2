#pragma once
// What text styles need of the font manager: resolving the font name a style carries to a loaded
// font. The font manager owns its fonts and installs these lookups when it starts; until then (and
// in a process without fonts) styles stay unbound and keep their font file names.
#include "foundation/engine_context.h"

#include <string>
#include <string_view>

namespace kx {

class KxFont; // a loaded font, owned by the font manager

// The font manager sets all of them or none.
struct KxFontLookups {
    // The loaded font that the name or file name designates, loading an available font when needed;
    // null when nothing matches.
    KxFont* (*match)(std::u16string_view name) = nullptr;
    // The font texts fall back to (the first loaded); null while no font is loaded.
    KxFont* (*defaultFont)() = nullptr;
    // The font's own name.
    std::u16string (*nameOf)(const KxFont& font) = nullptr;
    // Whether the font is a system TrueType font (window-font texts can draw with it).
    bool (*isTrueType)(const KxFont& font) = nullptr;
};

inline KxFontLookups& FontLookups()
{
    return EngineArea<KxFontLookups>();
}

} // namespace kx
