#pragma once
// Carrying glyph contours into drawing coordinates: insertion point (the cell's lower-left corner on
// the baseline), height, width factor, rotation, oblique angle, mirror flags and extra spacing.
#include "foundation/ge_glyph.h"
#include "foundation/ge_point.h"
#include "foundation/ge_vertex_list.h"

#include <cstdint>

namespace kx {

struct KxGlyphPlacement {
    // Insertion (0, 0), height 1, width factor 1, no rotation, oblique, flags or spacing.
    void Init() { *this = KxGlyphPlacement{}; }
    void Set(const CGePoint& point, double h, double factor, double angle, double slant, bool flipped, bool mirrored,
             double extraSpacing);

    // A glyph point in drawing coordinates: scaled, slanted (by the unflipped height), mirrored, then
    // rotated about the insertion point.
    CGePoint PlacePoint(const CGePoint& glyphPoint) const;
    // Places point `index` of the glyph, with its flag (1 when the glyph has none); false past the
    // glyph's points.
    bool TransformPoint(const KxGlyph& glyph, int index, CGePoint& out, uint8_t* flag) const;
    // The next insertion point (advance plus spacing along the rotation, backwards for backward text)
    // and the end of this character's cell; each optional.
    void Advance(const KxGlyph& glyph, CGePoint* cellEnd, CGePoint* next) const;

    CGePoint insertion;
    double height = 1;
    double widthFactor = 1;
    double rotation = 0;
    double oblique = 0;
    bool upsideDown = false;
    bool backward = false;
    double spacing = 0; // in size units
};

// Mode 0 places the glyph's cell (index 0 only) as a closed four-point list; otherwise contour
// `index`: through PlacePenContour with `mode` curve steps for a glyph with flags, as an open list of
// its placed points for one without. False for an index out of range.
bool PlaceGlyphContour(CGeVertexList& list, const KxGlyph& glyph, const KxGlyphPlacement& placement, int index,
                       int mode);

// Places a contour whose points carry outline flags: runs from one outline point through control
// points to the next become quadratic curves (steps points per segment when steps > 1, else the
// control midpoints), straight runs their start point; the last point closes the outline unless it
// returns to the first. The list is closed from 3 points on.
CGeVertexList& PlacePenContour(const KxGlyphPlacement& placement, const CGePoint* points, const uint8_t* flags,
                               int count, int steps, CGeVertexList& list);

// The lines drawn over and under a character: at 1.2 heights above and 0.2 below the baseline
// (mirrored for upside-down text), one advance long.
void GetOverlineSegment(const KxGlyph& glyph, const KxGlyphPlacement& placement, CGePoint& start, CGePoint& end);
void GetUnderlineSegment(const KxGlyph& glyph, const KxGlyphPlacement& placement, CGePoint& start, CGePoint& end);

} // namespace kx
