#pragma once
// The fonts the engine knows of: the loaded fonts (the first one is the default), the fonts
// available on the machine but not loaded yet (vector-font files of the Fonts folder and installed
// TrueType faces), and the resolution of a font name, as text styles carry it, to a loaded font.
#include "foundation/font.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kx {

// The extension of the engine's vector-font files.
inline constexpr std::u16string_view kVectorFontExtension = u"kxf";

class KxAvaFont : public CVyObject {
public:
    enum Kind : uint8_t { VectorFont = 0, TrueTypeFont = 1 };

    // Whether a requested file name designates the font: the lower-cased request and file name agree
    // up to and including a dot at the same place in both; else the same against the font's name
    // followed by a dot. What follows the first dot is not compared.
    static bool MatchesName(std::u16string_view request, const KxAvaFont& font);

    uint8_t fontKind = VectorFont;
    std::u16string name;
    std::u16string fileName; // with its extension
    uint32_t fileSize = 0;
    bool loaded = false; // loaded by name once
};

// Engine start-up, once the built-in fonts are loaded: the scan of the available fonts, then the
// replacement pairs from their file in the Config folder.
void ScanFontsAndReplacements();
// Engine shut-down: the replacement pairs written back when asked, then every font freed.
void StopFonts(bool saveReplacements);

// Empties the three lists (fonts, available fonts, replacements) and restarts the font ids.
void InitFontLists();
void FreeFontLists();

const CVyList& LoadedFonts();
const CVyList& AvailableFonts();

// A vector font from a memory image, appended to the loaded fonts; none when the image is not a font.
KxFont* AddFontFromResource(std::span<const uint8_t> image, std::u16string_view name);
// A loaded font of that name (any case) is read again, with all its glyphs, from the path; otherwise
// a font of that name is appended and read. None when the read fails (a new font then stays listed,
// empty). An empty path means the font's file in the Fonts folder.
KxFont* AddFontFile(std::u16string_view name, std::u16string_view path);

// The loaded font a name or file name designates, loading an available one on first use; none when
// nothing matches.
KxFont* FindFont(std::u16string_view name);
// The same, falling back to the default font (none only while no font is loaded).
KxFont* FindOrLoadFont(std::u16string_view name);
// The first loaded font.
KxFont* DefaultFont();

// Rebuilds the available fonts: the vector-font files of the Fonts folder, then the installed
// TrueType faces.
void ScanFonts();
// One font registration as the system lists it ("Arial Bold (TrueType)", "arialbd.ttf"): a TrueType
// or collection file adds each face it names, without style words, unless listed already.
void AddRegistryFont(std::u16string_view valueName, std::u16string_view fileName, uint32_t fileSize);
// A face name without the first "Extra Bold", "Bold" and "Italic" after its first blank, with single
// blanks and none at the end ("Arial Bold Italic" gives "Arial").
std::u16string CleanFaceName(std::u16string_view name);
// The available font of exactly that name.
KxAvaFont* FindAvailableFont(std::u16string_view name);

// What text styles and the font dialog ask of a font.
std::u16string FontNameOf(const KxFont& font);
bool IsTrueTypeFont(const KxFont& font);

} // namespace kx
