#pragma once
// Character shapes (glyphs) as contours of points in units of the font's size (a cell of height 1),
// built from vector-font records or TrueType outlines, with the outlined box shown for characters a
// font lacks. Point flags, when a glyph has them, mark outline points (non-zero) and quadratic
// control points between them (zero); a glyph without flags is drawn as straight segments.
#include "foundation/ge_point.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// The fields of a vector-font glyph record header that make the glyph.
struct KxGlyphRecordHeader {
    uint16_t width = 0;
    uint16_t advance = 0;
    uint8_t contourCount = 0;
};

// One point of a TrueType outline: integer coordinates and the on-curve flag.
struct KxOutlinePoint {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t flag = 0;
};

class KxGlyph {
public:
    // Clears everything, then takes the default shape.
    void Init();
    // The outlined box of width 0.8 (advance 0.9) shown for a missing character.
    void DefaultShape();
    // From a vector-font record: the contour sizes (one byte each) and the points (little-endian
    // signed 16-bit x and y, each followed by a flag byte when hasFlags), every value divided by the
    // design size. False, and the glyph left empty, when the data is too short for the contours or
    // the size is not above 0.
    bool FromFontRecord(const KxGlyphRecordHeader& header, bool hasFlags, double size, std::u16string_view glyphName,
                        std::span<const uint8_t> contourSizeBytes, std::span<const uint8_t> pointBytes);
    // From a TrueType outline: pointCount points, divided by size, with their flags. False, and the
    // glyph left empty, when the contour sizes do not add up to pointCount, the points are fewer, or
    // the size is not above 0.
    bool FromOutline(int pointCount, double size, double cellWidth, double cellAdvance,
                     std::span<const uint16_t> contourSizeCounts, std::span<const KxOutlinePoint> outline);
    // Releases the points, flags, contour sizes and name.
    void Free();

    int PointCount() const;
    int ContourCount() const { return int(contourSizes.size()); }
    bool HasFlags() const { return !flags.empty(); }
    // The font cache's accounting: 17 bytes per point, 4 per contour, 32, and the name's UTF-16
    // units with a terminator.
    uint32_t MemorySize() const;

    uint16_t code = 0;
    std::vector<CGePoint> points;
    std::vector<uint8_t> flags; // one per point, or none
    std::vector<int32_t> contourSizes;
    double width = 0;   // of the character cell
    double advance = 0; // to the next character
    std::u16string name;
};

} // namespace kx
