// The multi-line text's laid-out characters placed: glyph objects, bars and lines on the display, and
// polylines when exploded.
#include "database/text_style.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "entities/glyph_output.h"
#include "entities/mtext.h"
#include "foundation/engine_options.h"
#include "foundation/font.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_insert_chain.h"

#include <algorithm>
#include <array>

namespace kx {

namespace mtext_display_detail {

// A preview draws long texts with fewer curve steps, the longest as glyph boxes.
constexpr int kPreviewQuality = 2;
constexpr size_t kFewItems = 200, kManyItems = 500;

// The quality is only ever lowered. A setting of 5 gives 2 for 199 items, 1 for 200 to 499 and 0
// from 500 on, while a setting of 1 stays 1 for any length.
int PreviewQuality(int quality, size_t items)
{
    if (quality <= kPreviewQuality)
        return quality;
    return items < kFewItems ? kPreviewQuality : items < kManyItems ? 1 : 0;
}

} // namespace mtext_display_detail

// Every laid-out item is visited in layout order, blanks and bars included, so each visitor has to
// sort out the ones it does not want.
template <class Visit>
void KxDbMText::ForEachGlyph(Visit visit) const
{
    for (const KxLayoutItem& item : text.Items())
        visit(item, GlyphOrDefault(item.font, item.code), LayoutItemPlacement(text, item, position, cosine, sine));
}

void KxDbMText::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode)
{
    using namespace mtext_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const bool preview = mode == 1;
    int quality = CurrentOptions().charQuality;
    if (preview)
        quality = PreviewQuality(quality, text.Items().size());
    // The scale of the insert chain counts too, so a text in an enlarged block is drawn for the
    // size it really has on the display.
    const double glyphSize = text.ShownHeight() * ChainScale(chain);
    ForEachGlyph([&](const KxLayoutItem& item, const KxGlyph& /*glyph*/, const KxGlyphPlacement& placement) {
        list->colorSelector = item.colour;
        if (item.code != kLayoutFractionBar) {
            AddLayoutItem(*list, *this, item, placement, chain, quality, glyphSize);
            return;
        }
        CGePoint start, end;
        GetBarSegment(item, start, end);
        // GetBarSegment leaves the insertion point out. It has to be added before the chain is
        // applied, because the chain transforms whole positions in the block.
        DispAddSegment(*list, this, TransformByInsertChain({start.x + position.x, start.y + position.y}, chain),
                       TransformByInsertChain({end.x + position.x, end.y + position.y}, chain), false);
    });
    // The selector belongs to the list and outlasts the loop. Without the reset the frame and
    // whatever is added next would take the last item's colour.
    list->colorSelector = 0;
    std::array<CGePoint, 5> frame;
    if (!preview || !GetFrameCorners(frame.data()))
        return;
    // The fifth point repeats the first to close the outline.
    frame[4] = frame[0];
    if (CDispShape* shape = DispAddShape(*list, this, int(frame.size()), 1, false, 1, nullptr, false))
        for (size_t k = 0; k < frame.size(); ++k)
            shape->SetVertex(TransformByInsertChain(frame[k], chain), int(k));
}

// The result is false when no entity was made, as for an empty text or one of blanks only.
bool KxDbMText::Explode(int* count, KxDbEntity** first)
{
    int made = 0;
    ForEachGlyph([&](const KxLayoutItem& item, const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        if (item.code <= u' ') // blanks, and bars, which are not exploded
            return;
        ExplodeGlyph(*this, glyph, placement, IsFilledFont(item.font), made, count, first);
    });
    return made > 0;
}

} // namespace kx
