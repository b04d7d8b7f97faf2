#pragma once
// Fonts for text output. Stands in for the Windows logical font (LOGFONTW / CreateFontIndirectW) and
// the text metrics a context answers for it (TEXTMETRICW). Face names resolve through the installed-
// font catalogue, so the Windows faces the program names ("Tahoma", "MS Sans Serif", "Arial") find
// their stand-ins.
#include <memory>
#include <string>

namespace platform {

struct FontSpec {
    std::u16string face; // family name; empty means the default family
    int height = 0;      // pixels: < 0 the character (em) height, > 0 the cell height, 0 a default
    int width = 0;       // average character width in pixels; 0 keeps the face's proportions
    int escapement = 0;  // direction of the baseline, tenths of a degree counter-clockwise
    int weight = 400;    // 400 normal, 700 bold; 0 means normal
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0; // height less the em size
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 400;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
};

class ScaledFont; // the face at its pixel size, resolved on first use and kept for the process

class Font {
public:
    Font(); // the default GUI font
    explicit Font(FontSpec spec);
    // The Windows default GUI font, which dialogs and overlays use.
    static Font DefaultGui();

    const FontSpec& Spec() const { return spec_; }
    // The resolved face at its size; none when no font is installed at all.
    const ScaledFont* Scaled() const;

    friend bool operator==(const Font& a, const Font& b) { return a.spec_ == b.spec_; }

private:
    FontSpec spec_;
    mutable std::shared_ptr<const ScaledFont> scaled_;
};

} // namespace platform
