// Vector-font glyph records from outside: any bytes become a glyph or are refused, and every contour
// of a glyph that was built can be placed at every curve quality.
// Input: contour count, a flags byte (bit 0: 5-byte points), contour sizes, then the point data.
#include "foundation/ge_glyph.h"
#include "foundation/ge_glyph_placement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const kx::KxGlyphRecordHeader header{7610, 10480, data[0]};
    const bool hasFlags = (data[1] & 1) != 0;
    const std::span<const uint8_t> rest(data + 2, size - 2);
    const size_t contours = header.contourCount < rest.size() ? header.contourCount : rest.size();
    kx::KxGlyph glyph;
    if (!glyph.FromFontRecord(header, hasFlags, 1000, u"", rest.first(contours), rest.subspan(contours)))
        return 0;
    if (size_t(glyph.PointCount()) != glyph.points.size())
        std::abort();
    kx::KxGlyphPlacement placement;
    placement.Set({10, 20}, 2.5, 0.8, 0.3, 0.2, false, false, 0.1);
    kx::CGeVertexList list;
    for (int mode = 0; mode <= 4; ++mode)
        for (int contour = 0; contour < glyph.ContourCount(); ++contour)
            if (!kx::PlaceGlyphContour(list, glyph, placement, mode == 0 ? 0 : contour, mode))
                std::abort();
    return 0;
}
