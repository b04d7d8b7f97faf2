#pragma once
// The font of a text style as the display draws it, shared by the texts of one display list. The face
// is measured once, when the style is made; its font is made for each paint at the paint's scale
// (CDispList::CreateFonts) and dropped after it.
#include "foundation/vy_object.h"
#include "platform/gfx/font.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class CDispTStyle : public CVyObject {
public:
    static constexpr size_t kMaxFaceName = 63;
    // Texts are measured in the style's font with capitals this many pixels high.
    static constexpr double kMeasurePixels = 200;
    // The largest font height made, in pixels: far more than any view shows.
    static constexpr int kMaxFontPixels = 32767;

    // The style numbered `number`. A negative height is a fixed size in pixels; a negative width
    // factor or exactly 1 is the face's natural width (0). styleBytes: bold, italic, underline,
    // strikeout. Measures the face (cap factor, average width ratio); a face that cannot be read
    // keeps 1.0 for both.
    CDispTStyle(uint64_t number, std::u16string_view faceName, double height, double widthFactor, double angle,
                const uint8_t styleBytes[4]);

    // The style was made from these values.
    bool Matches(std::u16string_view faceName, double height, double widthFactor, double angle,
                 const uint8_t styleBytes[4]) const;
    // The font for text of pixelHeight (the style's own height when fixed in pixels), drawn in a view
    // whose list angle (the negated view angle) is listAngle degrees. The height is the font's cell
    // height, chosen so that capitals stand pixelHeight high.
    platform::FontSpec MakeLogFont(double pixelHeight, double listAngle) const;

    std::u16string faceName;
    double height = 0;       // world units, or pixels when fixed
    bool fixedPixel = false; // the height is in pixels at every zoom
    double capFactor = 1.0;  // capital height / cell height of the face
    double widthRatio = 1.0; // average character width / cell height of the face
    double widthFactor = 0;  // 0: the natural width
    double angle = 0;        // degrees
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    platform::Font measuringFont;       // kMeasurePixels high, unturned
    std::optional<platform::Font> font; // during a paint

private:
    void MeasureFace();
};

} // namespace kx
