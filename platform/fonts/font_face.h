#pragma once
// A TrueType face opened at a pixel height, on FreeType. Stands in for a GDI font selected into a
// display device context and read with GetTextMetrics, GetGlyphOutline (native outlines and
// metrics) and GetFontUnicodeRanges.
#include "platform/fonts/font_catalogue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Pixel measures of a face at its height, rounded as the Windows text metrics are.
struct FontTextMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0; // height less the em size: room for accents inside the cell
    int externalLeading = 0; // extra space the font asks for between lines
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// The pixel box of a glyph: its ink (black box) placed from the pen position, and the advance.
struct GlyphMetrics {
    int blackBoxWidth = 1;
    int blackBoxHeight = 1;
    int originX = 0; // left of the black box from the pen position
    int originY = 0; // top of the black box above the baseline
    int cellIncX = 0;
    int cellIncY = 0;
};

// One outline point in pixels, y upwards from the baseline.
struct OutlinePoint {
    double x = 0;
    double y = 0;
    bool onCurve = true;
};

// A closed contour that starts on the curve. On-curve points joined to the next on-curve point are
// lines; runs of control points between two on-curve points are quadratic splines (two control
// points in a row imply the on-curve point midway). When the contour ends with a spline its final
// on-curve point, the start point again, is listed; otherwise a line closes it implicitly.
using OutlineContour = std::vector<OutlinePoint>;

struct GlyphOutline {
    GlyphMetrics metrics;
    std::vector<OutlineContour> contours; // none for a blank glyph such as the space
};

// A run of consecutive code points the face has glyphs for.
struct UnicodeRange {
    char32_t first = 0;
    std::uint32_t count = 0;
};

class FontFace {
public:
    // Opens an installed face. A positive height is the cell height (ascent + descent), a negative
    // one the em height, as for a Windows font; 0 gives a 16-pixel cell. None when the file cannot
    // be read as a scalable face.
    static std::unique_ptr<FontFace> Open(const InstalledFace& face, int height);
    // Resolves the face name first (ResolveFace).
    static std::unique_ptr<FontFace> Open(std::u16string_view faceName, int height, int weight = 0,
                                          bool italic = false);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const InstalledFace& Face() const { return face_; }
    const FontTextMetrics& TextMetrics() const { return metrics_; }
    // Pixels per font design unit.
    double Scale() const { return scale_; }

    // The outline and metrics of the glyph of a code point; a code point the face lacks gives its
    // missing-glyph box, as Windows does. None when the glyph cannot be read or is not made of lines
    // and quadratic splines (a cubic PostScript outline).
    std::optional<GlyphOutline> Outline(char32_t code) const;
    bool Covers(char32_t code) const;
    std::vector<UnicodeRange> UnicodeRanges() const;

private:
    struct FreeType;
    FontFace(InstalledFace face, std::unique_ptr<FreeType> freeType, int height);

    InstalledFace face_;
    std::unique_ptr<FreeType> freeType_;
    double scale_ = 1;
    FontTextMetrics metrics_;
};

} // namespace platform
