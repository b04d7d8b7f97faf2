/*
 * Fills a glyph from one of three sources: the built-in box, a vector-font record or a TrueType
 * outline. Both loaders empty the glyph first, check sizes before reading any point, and then
 * divide coordinates by the design size so that the cell height becomes 1. Points of all contours
 * lie in one array, and contourSizes tells how to cut it.
 */
#include "foundation/ge_glyph.h"

#include <numeric>

namespace kx {

namespace ge_glyph_detail {

// The low byte comes first, and the cast to a signed type restores negatives: FF FF reads as -1.
int16_t ReadInt16(const uint8_t* bytes)
{
    return int16_t(uint16_t(bytes[0] | bytes[1] << 8));
}

} // namespace ge_glyph_detail

void KxGlyph::Init()
{
    Free();
    DefaultShape();
}

void KxGlyph::DefaultShape()
{
    width = 0.8;
    advance = 0.9;
    // One contour of ten points runs round the outer box and back along an inner one 0.05 inside
    // it, so the frame has thickness without a second contour.
    points = {{0, 0},      {0, 1},       {0.8, 1},     {0.8, 0},     {0.1, 0},
              {0.1, 0.05}, {0.75, 0.05}, {0.75, 0.95}, {0.05, 0.95}, {0.05, 0}};
    flags.clear();
    contourSizes = {10};
}

bool KxGlyph::FromFontRecord(const KxGlyphRecordHeader& header, bool hasFlags, double size,
                             std::u16string_view glyphName, std::span<const uint8_t> contourSizeBytes,
                             std::span<const uint8_t> pointBytes)
{
    Free();
    if (!(size > 0) || contourSizeBytes.size() < header.contourCount)
        return false;
    // The sum starts as size_t, so byte-sized counts do not wrap at 255.
    const size_t total =
        std::accumulate(contourSizeBytes.begin(), contourSizeBytes.begin() + header.contourCount, size_t(0));
    const size_t stride = hasFlags ? 5 : 4;
    if (pointBytes.size() < total * stride)
        return false;
    name = glyphName;
    width = header.width / size;
    advance = header.advance / size;
    contourSizes.assign(contourSizeBytes.begin(), contourSizeBytes.begin() + header.contourCount);
    points.resize(total);
    if (hasFlags)
        flags.resize(total);
    for (size_t i = 0; i < total; ++i) {
        const uint8_t* entry = pointBytes.data() + i * stride;
        // With a design size of 1000, the bytes F4 01 read as 500 and are stored as 0.5.
        points[i] = {ge_glyph_detail::ReadInt16(entry) / size, ge_glyph_detail::ReadInt16(entry + 2) / size};
        if (hasFlags)
            flags[i] = entry[4];
    }
    return true;
}

bool KxGlyph::FromOutline(int pointCount, double size, double cellWidth, double cellAdvance,
                          std::span<const uint16_t> contourSizeCounts, std::span<const KxOutlinePoint> outline)
{
    Free();
    const long total = std::accumulate(contourSizeCounts.begin(), contourSizeCounts.end(), 0L);
    // Requiring the sizes to add up to pointCount keeps each contour's range within the point
    // array. Extra outline entries are ignored.
    if (!(size > 0) || pointCount < 0 || total != pointCount || outline.size() < size_t(pointCount))
        return false;
    width = cellWidth / size;
    advance = cellAdvance / size;
    contourSizes.assign(contourSizeCounts.begin(), contourSizeCounts.end());
    points.resize(size_t(pointCount));
    flags.resize(size_t(pointCount));
    for (int i = 0; i < pointCount; ++i) {
        points[i] = {outline[i].x / size, outline[i].y / size};
        flags[i] = outline[i].flag;
    }
    return true;
}

// The character code is left as it is, so a caller's code survives a reload.
void KxGlyph::Free()
{
    points.clear();
    flags.clear();
    contourSizes.clear();
    name.clear();
    width = 0;
    advance = 0;
}

int KxGlyph::PointCount() const
{
    return std::accumulate(contourSizes.begin(), contourSizes.end(), 0);
}

uint32_t KxGlyph::MemorySize() const
{
    // The default box counts 17·10 + 4·1 + 32 = 206 bytes, and a one-letter name would add 4.
    uint32_t bytes = 17 * uint32_t(PointCount()) + 4 * uint32_t(ContourCount()) + 32;
    if (!name.empty())
        bytes += 2 * uint32_t(name.size() + 1);
    return bytes;
}

} // namespace kx
