// The single-line text laid out glyph by glyph: its baseline from the alignment, its glyph objects on
// the display and its characters exploded into polylines.
#include "database/text_style.h"
#include "display/display_builders.h"
#include "entities/glyph_output.h"
#include "entities/text.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_transform.h"

#include <algorithm>

namespace kx {

namespace text_layout_detail {

// The advance of the whole string from the origin: no rotation, slant or flags.
double TotalAdvance(KxFont* font, std::u16string_view shown, double height, double widthFactor, double charSpace)
{
    // Measures as ForEachGlyph draws, one Advance per character, so the total agrees with what is
    // shown. Spaces count here too.
    KxGlyphPlacement placement;
    placement.Set({}, height, widthFactor, 0, 0, false, false, charSpace);
    for (char16_t c : shown)
        placement.Advance(GlyphOrDefault(font, c), nullptr, &placement.insertion);
    // With rotation 0 and no backward flag the insertion point moves along x alone, so its x is
    // the string's length.
    return placement.insertion.x;
}

bool IsBlank(std::u16string_view shown)
{
    // True for an empty string as well, since no character fails the test.
    return std::all_of(shown.begin(), shown.end(), [](char16_t c) { return c == u' '; });
}

} // namespace text_layout_detail

KxFont* KxDbText::FontOf() const
{
    return style_ ? style_->Font() : nullptr;
}

bool KxDbText::StyleHidesText() const
{
    return style_ && style_->styleFlag != 0;
}

template <class Visit>
void KxDbText::ForEachGlyph(Visit visit) const
{
    KxFont* font = FontOf();
    KxGlyphPlacement placement;
    // The walk starts at baseStart, not position, so ComputeGeometry must have run after the last
    // change to the text's values.
    placement.Set(baseStart, ShownHeight(), ShownWidthFactor(), rotation, ShownOblique(),
                  (genFlags & kTextUpsideDown) != 0, (genFlags & kTextBackward) != 0, charSpace);
    for (char16_t c : ShownString()) {
        const KxGlyph& glyph = GlyphOrDefault(font, c);
        // A space is not visited but still advances, which leaves its gap.
        if (c != u' ')
            visit(glyph, placement);
        // The one placement is changed in place, so a visitor may use it only during its own call.
        placement.Advance(glyph, nullptr, &placement.insertion);
    }
}

void KxDbText::ComputeGeometry()
{
    using namespace text_layout_detail;
    // Without a style baseStart, alignPoint and length keep their former values; without a font
    // baseStart alone is set, to the insertion point.
    if (!style_)
        return;
    KxFont* font = FontOf();
    baseStart = position;
    if (!font)
        return;
    const std::u16string shown = ShownString();
    const double h = ShownHeight(), w = ShownWidthFactor();
    if (UsesAlignPoint()) {
        // For Aligned and Fit the baseline runs from position to alignPoint, so the angle is a
        // result here and any set before is overwritten.
        rotation = AngleFromPoints(alignPoint, position);
        const double d = position.DistanceTo(alignPoint);
        // Without a character to measure, the height or width factor keeps its value rather than
        // becoming infinite.
        if (alignment == kTextFit) {
            // Measured with width factor 1, so the quotient is the factor itself: 50 wide between
            // points 100 apart gives 2.
            const double advance = TotalAdvance(font, shown, h, 1, charSpace);
            if (advance > 0)
                widthFactor = d / advance;
        } else {
            // Measured at height 1, so the quotient is the height: an advance of 4 between points
            // 10 apart gives 2.5.
            const double advance = TotalAdvance(font, shown, 1, w, charSpace);
            if (advance > 0)
                height = d / advance;
        }
        length = d;
        return;
    }
    const double ax = TotalAdvance(font, shown, h, w, charSpace);
    const bool backward = (genFlags & kTextBackward) != 0;
    const bool upsideDown = (genFlags & kTextUpsideDown) != 0;
    const int column = alignment % 3; // 0 left, 1 centre, 2 right
    const int row = alignment / 3;    // 0 bottom, 1 middle, 2 top
    // Code 5 has column 2 and row 1: with an advance of 40 and a height of 10, across is 40 and up
    // is 5.
    const double across = column * ax / 2;
    const double up = row * h / 2;
    baseStart.x += backward ? across : -across;
    baseStart.y += upsideDown ? up : -up;
    CGePoint advance(ax, 0);
    // The shift was made along unrotated axes, so the start is now turned about position, which
    // stays fixed. The advance is a vector and turns about the origin.
    if (rotation != 0) {
        RotatePoint(baseStart, position, rotation);
        RotatePoint(advance, CGePoint(), rotation);
    }
    // For these alignments alignPoint is a result, the far end of the baseline, and a value stored
    // there before is lost.
    alignPoint = {baseStart.x + advance.x, baseStart.y + advance.y};
    length = ax;
}

void KxDbText::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode)
{
    using namespace text_layout_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    // Asked before the style's flag, so a blank text gets its point even in a style that hides
    // text.
    if (IsBlank(ShownString())) {
        DispAddPoint(*list, this, TransformByInsertChain(position, chain), 0, 0);
        return;
    }
    if (StyleHidesText())
        return;
    const int quality = GlyphQuality(mode);
    const bool filled = IsFilledFont(FontOf());
    const double glyphSize = ShownHeight() * ChainScale(chain);
    ForEachGlyph([&](const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        AddPlacedGlyph(*list, *this, glyph, placement, chain, quality, glyphSize, filled);
    });
}

bool KxDbText::Explode(int* count, KxDbEntity** first)
{
    if (StyleHidesText())
        return false;
    const bool filled = IsFilledFont(FontOf());
    int made = 0;
    ForEachGlyph([&](const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        ExplodeGlyph(*this, glyph, placement, filled, made, count, first);
    });
    // False for a string of spaces, whose characters ForEachGlyph does not visit.
    return made > 0;
}

bool KxDbText::ExplodeToLines(KxExplodedCopy& copy) const
{
    if (StyleHidesText())
        return false;
    const bool filled = IsFilledFont(FontOf());
    const int quality = GlyphQuality(0);
    ForEachGlyph([&](const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        AddGlyphStrokes(copy, glyph, placement, filled, quality);
    });
    // True even when no stroke was added, unlike Explode, which asks for at least one piece.
    return true;
}

} // namespace kx
