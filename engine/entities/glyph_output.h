#pragma once
// What the text kinds do with one placed glyph: its contours as a glyph object on the display, or as
// one polyline when exploded.
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_point.h"

#include <cstdint>

namespace kx {

class CDispList;
class KxDbEntity;
class KxExplodedCopy;
class KxFont;
class KxGlyph;
class KxMText;
struct CGeInsertXform;
struct KxLayoutItem;

// The curve steps of a glyph's outlines: the engine's character quality, at most 2 while a command
// drags a preview (mode 1).
int GlyphQuality(int mode);
// Whether the font's glyphs are filled outlines; no font draws strokes.
bool IsFilledFont(const KxFont* font);

// The font's glyph of the code, or the outlined box when the font lacks it or there is no font.
const KxGlyph& GlyphOrDefault(KxFont* font, uint32_t code);

// The glyph's contours (at most 160, 2,048 points in all) at the quality, mapped through the chain,
// added as one glyph object of the size with the glyph cell as its box.
void AddPlacedGlyph(CDispList& list, KxDbEntity& entity, const KxGlyph& glyph, const KxGlyphPlacement& placement,
                    const CGeInsertXform* chain, int quality, double size, bool filled);

// Where a laid-out character of the formatted text is drawn: its items lie from the origin, turned by
// the text's rotation of the cosine and sine given.
KxGlyphPlacement LayoutItemPlacement(const KxMText& text, const KxLayoutItem& item, const CGePoint& origin,
                                     double cosine, double sine);
// A laid-out character on the display in the list's current colour selector: its glyph when its code
// is above 32, and its overline and underline.
void AddLayoutItem(CDispList& list, KxDbEntity& entity, const KxLayoutItem& item, const KxGlyphPlacement& placement,
                   const CGeInsertXform* chain, int quality, double size);

// One polyline in the source's block tracing the glyph's points (a point without pen gets weight 1,
// the last of each contour the path end), closed and filled for a filled font, with the source's
// properties. Counted in `made` and, when asked, in `count`; the first one made goes to `first`.
// Nothing when the glyph has fewer than two points or the block refuses it.
void ExplodeGlyph(const KxDbEntity& source, const KxGlyph& glyph, const KxGlyphPlacement& placement, bool filled,
                  int& made, int* count, KxDbEntity** first);

// The glyph's strokes in an exploded copy: each contour traced as ExplodeGlyph traces it, its drawn
// path at the quality given as lines.
void AddGlyphStrokes(KxExplodedCopy& copy, const KxGlyph& glyph, const KxGlyphPlacement& placement, bool filled,
                     int quality);

} // namespace kx
